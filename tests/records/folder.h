// A fresh folder with DATA in it, removed with everything in it at the end.
// The routines take it as a Kansio; a test names its files by absolute paths
// (at("DATA/ELITSER.JOU"), or kansio.polku of a DOS path), never by the
// working directory, which stays as it was.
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
    // The absolute path of a file in the folder.
    std::string at(const std::filesystem::path& relative) const {
        return (path / relative).string();
    }

  private:
    Folder* outer_;
};

// The Kansio of the innermost Folder alive.
Kansio& kansio();
// The absolute path of a file in the innermost Folder alive.
std::string at(const std::filesystem::path& relative);

// A file's bytes, and a file written whole; a relative path is one in the
// innermost Folder alive ("DATA/ELITSER.JOU").
std::string read(const std::filesystem::path& file);
void write(const std::filesystem::path& file, std::string_view bytes);

// A step of the fault hook as a failure message names it.
const char* step_name(platform::files::fault::Step s);

// Turns the fault hook off when the test leaves the scope, however it leaves.
struct FaultOff {
    ~FaultOff() { platform::files::fault::clear(); }
};

} // namespace records_test
