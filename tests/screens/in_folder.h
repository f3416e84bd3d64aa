// The screens' data folder for in-process tests.
#pragma once

#include <filesystem>
#include <string>

#include "records/data_folder.h"
#include "tests/support/harness.h"

namespace test {

// For in-process tests: while it lives, the screens work in a fresh folder of
// its own (KANSIO, created with DATA, when asked, and the ELITSER league's
// team file and match list as the active ones), and the scripted printer
// prints into it; the folder and the active paths go back as they were.
// The working directory is never changed: a test names the folder's files
// by absolute paths (dir / "DATA/ELITSER.JOU"), so that it runs the same
// from wherever ctest is started.
class InFolder {
  public:
    explicit InFolder(bool with_data = true);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    TempDir dir;

  private:
    Kansio saved_kansio_;
    char saved_tilasto_[50];
    char saved_tiedosto_[50];
};

// The absolute path of a file in the screens' folder (KANSIO's root: the
// InFolder's folder while one lives), such as in_folder("DATA/ELITSER.JOU").
std::string in_folder(const std::filesystem::path& relative);

} // namespace test
