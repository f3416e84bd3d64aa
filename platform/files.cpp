#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::files {

std::string host_path(std::string_view dos_path) {
    std::string path(dos_path);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    while (path.size() > 2 && path.starts_with("./"))
        path.erase(0, 2);
    return path;
}

Stream open(std::string_view dos_path, const char* mode) {
    return Stream(std::fopen(host_path(dos_path).c_str(), mode));
}

std::string read_rest(std::FILE* stream) {
    std::string bytes;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, stream)) > 0;)
        bytes.append(block, n);
    return bytes;
}

bool make_dir(std::string_view dos_path) { return ::mkdir(host_path(dos_path).c_str(), 0777) == 0; }

bool is_file(std::string_view dos_path) {
    struct stat st {};
    return ::stat(host_path(dos_path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_dir(std::string_view dos_path) {
    struct stat st {};
    return ::stat(host_path(dos_path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool remove(std::string_view dos_path) { return ::unlink(host_path(dos_path).c_str()) == 0; }

namespace {

std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

void sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Replacement::Replacement(std::string_view dos_path) : target_(host_path(dos_path)) {
    std::string pattern = target_ + ".XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return;
    // Keep the permissions a plainly created file would have.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return;
    }
    temporary_ = pattern;
}

Replacement::~Replacement() {
    if (stream_ != nullptr)
        std::fclose(stream_);
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool Replacement::write(std::string_view bytes) {
    if (stream_ == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool Replacement::commit() {
    if (stream_ == nullptr || committed_ || failed_)
        return false;
    bool ok = std::fflush(stream_) == 0 && ::fsync(fileno(stream_)) == 0;
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    if (!ok || ::rename(temporary_.c_str(), target_.c_str()) != 0)
        return false;
    committed_ = true;
    sync_folder(folder_of(target_));
    return true;
}

InstanceLock::InstanceLock(std::string_view dos_path) {
    int fd = ::open(host_path(dos_path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        taken_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform::files
