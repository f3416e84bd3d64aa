// Every call that scripts/check-layers.sh refuses above platform/, for the
// ctest layers.symbols, which holds the check against this object: it must
// name each of them. Never linked into anything.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

std::FILE* opens_a_file(const char* name) { return std::fopen(name, "rb"); }

[[noreturn]] void ends_the_program(int status) { std::exit(status); }

std::filesystem::path asks_the_folder() { return std::filesystem::current_path(); }

void moves_the_folder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::current_path(folder, error);
}
