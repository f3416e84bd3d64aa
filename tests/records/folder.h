// A fresh folder with DATA in it, the current directory while the test
// runs, removed with everything in it at the end: the data files' routines
// take the files they work on by DOS paths relative to it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "records/data_folder.h"

namespace records_test {

class Folder {
  public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::filesystem::path path;
    // The folder as the routines take it.
    Kansio kansio;

  private:
    std::filesystem::path previous_;
    Folder* outer_;
};

// The Kansio of the innermost Folder alive.
Kansio& kansio();

std::string read(const std::filesystem::path& file);
void write(const std::filesystem::path& file, std::string_view bytes);

// A step of the fault hook as a failure message names it.
const char* step_name(platform::files::fault::Step s);

// Turns the fault hook off when the test leaves the scope, however it leaves.
struct FaultOff {
    ~FaultOff() { platform::files::fault::clear(); }
};

} // namespace records_test
