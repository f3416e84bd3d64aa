#include "tests/fuzz/fuzz.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

fs::path folder;
std::optional<Kansio> the_kansio;

void remove_folder() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace

Folder::Folder() {
    if (folder.empty()) {
        std::error_code error;
        const fs::path shm = "/dev/shm";
        const fs::path base =
            fs::is_directory(shm, error) && ::access(shm.c_str(), W_OK | X_OK) == 0
                ? shm
                : fs::temp_directory_path();
        std::string pattern = (base / "ravelo-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder = pattern;
        std::atexit(remove_folder);
    }
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        fs::remove_all(e.path());
    fs::create_directory(folder / "DATA");
    the_kansio.emplace(folder);
}

Folder::~Folder() { the_kansio.reset(); }

Kansio& kansio() { return *the_kansio; }

std::string at(const std::string& path) {
    return path.starts_with('/') ? path : (folder / path).string();
}

std::string read(const std::string& path) {
    std::ifstream in(at(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(at(path), ignored);
}

void write(const std::string& path, std::string_view bytes) {
    std::ofstream out(at(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

void make_read_only(const std::string& path) { fs::permissions(at(path), fs::perms::owner_read); }

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(at(dir)))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::uint8_t Input::byte() {
    if (at_ >= bytes_.size())
        return 0;
    return static_cast<std::uint8_t>(bytes_[at_++]);
}

std::string_view Input::text() {
    const std::size_t n = std::min<std::size_t>(byte(), bytes_.size() - at_);
    const std::string_view t = bytes_.substr(at_, n);
    at_ += n;
    return t;
}

long number(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && std::string_view(" \t\n\v\f\r").find(t[i]) != std::string_view::npos)
        ++i;
    long sign = 1;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        sign = t[i++] == '-' ? -1 : 1;
    long value = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        if (value < 1'000'000)
            value = std::min(value * 10 + (t[i] - '0'), 1'000'000L);
    return sign * value;
}

bool good_file_name(std::string_view s) {
    return !s.empty() && s.size() <= 8 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

void failed(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: the check failed: %s\n", file, line, what);
    std::abort();
}

void failed(const char* file, int line, const char* what, const std::string& left,
            const std::string& right) {
    std::fprintf(stderr, "%s:%d: the check failed: %s\n  left:  %s\n  right: %s\n", file, line,
                 what, left.c_str(), right.c_str());
    std::abort();
}

std::string escaped(std::string_view text) {
    std::string s = "\"";
    for (char c : text.substr(0, 4000)) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            s += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            s += hex;
        }
    }
    return s + (text.size() > 4000 ? "\"..." : "\"");
}

} // namespace fuzz
