// A fresh folder with DATA in it, the current directory while the test
// runs, removed with everything in it at the end: the data files' routines
// take the files they work on by DOS paths relative to it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace records_test {

class Folder {
  public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::filesystem::path path;

  private:
    std::filesystem::path previous_;
};

std::string read(const std::filesystem::path& file);
void write(const std::filesystem::path& file, std::string_view bytes);

} // namespace records_test
