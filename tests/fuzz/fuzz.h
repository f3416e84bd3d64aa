// What the fuzz targets share: a folder of the process's own, emptied for
// each input; the small reading of an input's leading control bytes; files
// read and written whole; and the check that stops the run at once, so that
// libFuzzer keeps the input that failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "records/data_folder.h"

namespace fuzz {

// While it lives, kansio() is a folder of this process's own (on a tmpfs
// where the machine has one, since every rewrite flushes to disk), empty but
// for an empty DATA. The working directory stays where the process started,
// where libFuzzer reads and writes its corpus by relative paths. The first
// one makes the folder, which goes when the process ends (a run that crashed
// leaves it: ravelo-fuzz-XXXXXX there).
class Folder {
  public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};
// The folder of the Folder alive, as the records routines take it.
Kansio& kansio();

// The absolute path of a path in the folder ("DATA/FUZZ.JOU"); one from the
// root as it is. The helpers below take their paths so.
std::string at(const std::string& path);

// A file's bytes; empty when it is missing.
std::string read(const std::string& path);
bool exists(const std::string& path);
void write(const std::string& path, std::string_view bytes);
// Makes the file read-only as a user does: no write bit at all.
void make_read_only(const std::string& path);
// The names in a folder ("." the folder itself, "DATA"), sorted.
std::vector<std::string> names_in(const std::string& folder);

// An input: control bytes read from its start, the rest the file's bytes.
// Past the end every byte reads as 0 and every text as empty.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}
    std::uint8_t byte();
    // A length byte, then that many bytes.
    std::string_view text();
    std::string_view rest() { return bytes_.substr(at_); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The reference reading of a number, written apart from the program's: blanks
// (space, tab, line feed, vertical tab, form feed, carriage return) skipped,
// a sign, the digits up to the first other byte, held at a million either
// way; no digits give 0.
long number(std::string_view text);

// A league's file name as the catalogue takes one: one to eight capital
// letters A-Z and digits.
bool good_file_name(std::string_view name);

[[noreturn]] void failed(const char* file, int line, const char* what);
[[noreturn]] void failed(const char* file, int line, const char* what, const std::string& left,
                         const std::string& right);

// A value as a failed check shows it: a number, or a text with its bytes
// outside printable ASCII as \xNN.
std::string escaped(std::string_view text);
template <typename T> std::string shown(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return escaped(std::string_view(value));
    else
        return "(not shown)";
}

} // namespace fuzz

#define FUZZ_CHECK_EQ(left, right)                                                                 \
    do {                                                                                           \
        const auto& fuzz_left = (left);                                                            \
        const auto& fuzz_right = (right);                                                          \
        if (!(fuzz_left == fuzz_right))                                                            \
            fuzz::failed(__FILE__, __LINE__, #left " == " #right, fuzz::shown(fuzz_left),          \
                         fuzz::shown(fuzz_right));                                                 \
    } while (false)

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? static_cast<void>(0) : fuzz::failed(__FILE__, __LINE__, #condition))
