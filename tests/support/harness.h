// Helpers for tests that drive the program through ravelo-script and look
// at what it leaves: files, output and saved pictures.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/screen/screen.h"

namespace test {

// A 640x480 RGB picture read back from a PNG.
struct Picture {
    std::vector<platform::screen::Rgb8> pixels;
    platform::screen::Rgb8 at(int x, int y) const { return pixels.at(y * 640 + x); }
};

// A fresh empty folder, removed with everything in it at the end.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

// The lock a running Ravelo holds on its folder, DATA/RVLO110.LCK, held for
// as long as the object lives.
class RaveloRunning {
  public:
    explicit RaveloRunning(const std::filesystem::path& dir);
    RaveloRunning(const RaveloRunning&) = delete;
    RaveloRunning& operator=(const RaveloRunning&) = delete;
    bool held() const { return lock_->held(); }

  private:
    std::optional<platform::files::InstanceLock> lock_;
};

// How many pixels of the rectangle (corners included) show the olive colour.
int ink(const Picture& p, int x0, int y0, int x1, int y1, int colour = 2);
// Whether the info line holds text.
bool info_line_has_text(const Picture& p);

struct Run {
    int status = -1; // exit status, or -1 when killed by a signal
    std::string out; // standard output
    std::string err; // standard error
};

// Runs the program with the arguments in `dir` (its working directory, set
// in the child alone), its standard input empty and no display named to
// open a window on; what it prints is caught outside `dir`, so the folder
// holds only what the program left there.
Run run_program(const std::filesystem::path& program, const std::filesystem::path& dir,
                const std::vector<std::string>& arguments);
// Runs ravelo-script in `dir` on the script text (saved as script.txt there).
Run run_script(const std::filesystem::path& dir, std::string_view script);
// The same with another copy of ravelo-script, such as one installed
// elsewhere.
Run run_script_with(const std::filesystem::path& program, const std::filesystem::path& dir,
                    std::string_view script);

// Runs ravelo-data in `dir` with the arguments, its standard input empty.
Run run_data(const std::filesystem::path& dir, const std::vector<std::string>& arguments);

// A helper program that prints a line after each step of its work, killed
// with SIGKILL once it has printed `lines` lines and then run for `delay`
// more: a kill at a random moment of the next step, whatever the disk's
// speed.
struct Killed {
    std::vector<std::string> lines;         // every line it printed before the kill
    std::chrono::nanoseconds until_lines{}; // how long the first `lines` took
    bool by_signal = false;                 // it was still running
};
Killed run_and_kill(const std::filesystem::path& dir, const char* program, int lines,
                    std::chrono::microseconds delay);

Picture read_png(const std::filesystem::path& file);
void write_png(const std::filesystem::path& file, const Picture& picture);

// The look of each colour the frame's olive scheme uses, as a picture shows
// it; colour 0 shows as colour 3.
platform::screen::Rgb8 olive(int index);

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, std::string_view bytes);

} // namespace test
