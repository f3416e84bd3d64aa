#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace platform::files {

#ifdef RAVELO_FAULT_HOOK
namespace fault {
namespace {

struct State {
    bool recording = false;
    long long fail_at = 0;
    Mode mode = Mode::off;
    std::vector<Entry> log;
};
State& state() {
    static State s;
    return s;
}

// True once an injected power loss has struck: Mode::from, its step tried.
bool power_lost() {
    const State& s = state();
    return s.recording && s.mode == Mode::from && static_cast<long long>(s.log.size()) >= s.fail_at;
}

} // namespace

void inject(long long n, Mode mode) {
    State& s = state();
    s.recording = true;
    s.fail_at = n;
    s.mode = mode;
    s.log.clear();
}

void clear() { state() = State{}; }

const std::vector<Entry>& steps() { return state().log; }

} // namespace fault

namespace {

// Whether the step fails by the injected fault; every step is counted while
// a fault is injected. A failing step sets errno as a full disk would.
bool step_fails(fault::Step step, const std::string& path) {
    fault::State& s = fault::state();
    if (!s.recording)
        return false;
    const long long n = static_cast<long long>(s.log.size()) + 1;
    const bool fails = (s.mode == fault::Mode::once && n == s.fail_at) ||
                       (s.mode == fault::Mode::from && n >= s.fail_at);
    s.log.push_back({step, path, fails});
    if (fails)
        errno = ENOSPC;
    return fails;
}

} // namespace
#else
namespace fault {
namespace {
// The programs have no fault hook: no step fails but by the disk.
constexpr bool power_lost() { return false; }
} // namespace
} // namespace fault
namespace {
constexpr bool step_fails(fault::Step, const std::string&) { return false; }
} // namespace
#endif

std::string host_path(std::string_view dos_path) {
    std::string path(dos_path);
    // A path from the root is the host's already.
    if (path.starts_with('/'))
        return path;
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

std::optional<std::string> read_whole(std::string_view dos_path) {
    const Stream f = open(dos_path, "rb");
    if (!f)
        return std::nullopt;
    // Read into memory of the file's size, as the file is when opened: a
    // string grown as it is read would hold up to twice as much on its way
    // there. Whatever the file has grown by since comes after.
    std::string bytes;
    if (const std::optional<std::uintmax_t> n = size(f.get()); n && *n < bytes.max_size()) {
        bytes.resize(static_cast<std::size_t>(*n));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
    }
    bytes += read_rest(f.get());
    if (std::ferror(f.get()))
        return std::nullopt;
    return bytes;
}

std::optional<std::uintmax_t> size(std::FILE* stream) {
    if (std::fseek(stream, 0, SEEK_END) != 0)
        return std::nullopt;
    const long bytes = std::ftell(stream);
    std::rewind(stream);
    if (bytes < 0)
        return std::nullopt;
    return static_cast<std::uintmax_t>(bytes);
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

bool is_missing(std::string_view dos_path) {
    struct stat st {};
    return ::stat(host_path(dos_path).c_str(), &st) != 0 && errno == ENOENT;
}

bool remove(std::string_view dos_path) {
    const std::string path = host_path(dos_path);
    return !step_fails(fault::Step::remove, path) && ::unlink(path.c_str()) == 0;
}

namespace {

std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

void sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a path names once every symbolic link on the way is followed;
// empty for a loop of links.
std::string final_target(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0)
            return {};
        link.resize(static_cast<std::size_t>(n));
        const std::string folder = folder_of(path);
        path = link.starts_with('/') || folder == "." ? link : folder + link;
    }
    return {};
}

bool is_name_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The file a rewrite would replace, and whether it may.
struct Target {
    std::string path; // every link followed; empty for a loop of links
    bool exists = false;
    struct stat old {};
    Writable writable = Writable::no;
};

Target target_of(std::string_view dos_path) {
    Target t;
    t.path = final_target(host_path(dos_path));
    if (t.path.empty())
        return t;
    t.exists = ::stat(t.path.c_str(), &t.old) == 0;
    if (t.exists && !S_ISREG(t.old.st_mode))
        return t;
    if (t.exists && ((t.old.st_mode & 0222) == 0 || ::access(t.path.c_str(), W_OK) != 0)) {
        t.writable = Writable::read_only;
        return t;
    }
    // The temporary file goes beside it.
    const std::string folder = folder_of(t.path);
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        t.writable = Writable::yes;
    return t;
}

} // namespace

Writable can_replace(std::string_view dos_path) { return target_of(dos_path).writable; }

Replacement::Replacement(std::string_view dos_path, Durability durability)
    : durability_(durability) {
    failed_ = true;
    const Target t = target_of(dos_path);
    target_ = t.path;
    if (t.writable == Writable::read_only)
        read_only_ = true;
    if (t.path.empty() || (t.exists && !S_ISREG(t.old.st_mode)) || read_only_)
        return;
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    const bool exists = t.exists;
    const struct stat& old = t.old;
    if (exists)
        mode = old.st_mode & 07777;
    std::string pattern = target_ + std::string(temporary_marker) + "XXXXXX";
    if (step_fails(fault::Step::write, target_))
        return;
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return;
    // The old group where we may set it (it takes the owner or root; else
    // the new file has the group a new file gets), then the old mode, which
    // a change of group may have cut.
    if (exists && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        errno = 0;
    ::fchmod(fd, mode);
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return;
    }
    temporary_ = pattern;
    failed_ = false;
}
Replacement::~Replacement() {
    if (stream_ != nullptr)
        std::fclose(stream_);
    // After an injected power loss the temporary file stays, as it would
    // on the disk, for the next start to clear.
    if (!committed_ && !temporary_.empty() && !fault::power_lost())
        ::unlink(temporary_.c_str());
}

bool Replacement::write(std::string_view bytes) {
    if (stream_ == nullptr || failed_ || step_fails(fault::Step::write, target_) ||
        std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool Replacement::prepare() {
    if (prepared_)
        return true;
    if (stream_ == nullptr || committed_ || failed_)
        return false;
    const bool synced = durability_ == Durability::synced;
    bool ok = !step_fails(fault::Step::flush, target_) && std::fflush(stream_) == 0 &&
              (!synced || ::fsync(fileno(stream_)) == 0);
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    failed_ = !ok;
    prepared_ = ok;
    return ok;
}

bool Replacement::commit() {
    if (committed_ || !prepare())
        return false;
    if (step_fails(fault::Step::rename, target_) ||
        ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failed_ = true;
        return false;
    }
    committed_ = true;
    if (durability_ == Durability::synced)
        sync_folder(folder_of(target_));
    return true;
}

bool is_temporary_name(std::string_view name) {
    const auto at = name.rfind(temporary_marker);
    if (at == std::string_view::npos || at == 0)
        return false;
    const std::string_view letters = name.substr(at + temporary_marker.size());
    return letters.size() == 6 && std::all_of(letters.begin(), letters.end(), is_name_char);
}

int remove_leftovers(std::string_view dos_folder) {
    const std::string folder = host_path(dos_folder);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!is_temporary_name(name))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

void fail_writes_past_size_limit() {
    // Ignored, the signal leaves the write to fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
}

InstanceLock::InstanceLock(std::string_view dos_path) {
    const std::string path = host_path(dos_path);
    // Never through a symbolic link, which could make the file elsewhere,
    // and without waiting on anything that is not a file.
    constexpr int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0666);
    // A lock file that is read-only to this user (another user's, in a
    // shared folder) still takes a lock through a descriptor for reading.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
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
