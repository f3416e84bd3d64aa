#include "tests/records/folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace records_test {

namespace {

Folder* innermost = nullptr;

std::filesystem::path made_folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ravelo-records-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

} // namespace

Kansio& kansio() {
    if (innermost == nullptr)
        throw std::logic_error("no records_test::Folder");
    return innermost->kansio;
}

std::string at(const std::filesystem::path& relative) {
    return (kansio().juuri() / relative).string();
}

Folder::Folder() : path(made_folder()), kansio(path), outer_(innermost) {
    innermost = this;
    std::filesystem::create_directory(path / "DATA");
}

Folder::~Folder() {
    innermost = outer_;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

const char* step_name(platform::files::fault::Step s) {
    using platform::files::fault::Step;
    switch (s) {
    case Step::write:
        return "write";
    case Step::flush:
        return "flush";
    case Step::rename:
        return "rename";
    case Step::remove:
        return "remove";
    }
    return "?";
}

namespace {

// A relative path is one in the innermost folder alive.
std::filesystem::path in_folder(const std::filesystem::path& file) {
    return file.is_absolute() ? file : kansio().juuri() / file;
}

} // namespace

std::string read(const std::filesystem::path& file) {
    std::ifstream in(in_folder(file), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(in_folder(file), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace records_test
