/*
 * Runs programs as child processes in a chosen folder and collects what they leave for a test to
 * inspect: exit status, output, files and 640x480 pictures. Script and data runs both end in
 * run_program, which catches output in files under a TempDir, while run_and_kill reads a pipe live
 * because it has to react to lines as they arrive. Pictures are judged by exact pixel values from
 * olive.
 */
#include "tests/support/harness.h"

#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test {

TempDir::TempDir() {
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable buffer, and the real folder
    // name exists only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "ravelo-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir() {
    // The error_code form reports filesystem errors without throwing; an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

RaveloRunning::RaveloRunning(const std::filesystem::path& dir) {
    // held() dereferences lock_ without a check, so it relies on this constructor filling it.
    lock_.emplace((dir / "DATA" / "RVLO110.LCK").string());
}

int ink(const Picture& p, int x0, int y0, int x1, int y1, int colour) {
    // Both corners count: the info line's rectangle is 561 by 15 pixels. Keep x within 0 to 639,
    // since at() checks only the combined index. Colours 0 and 3 look alike, so asking for one
    // also counts the other.
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += p.at(x, y) == olive(colour);
    return n;
}

bool info_line_has_text(const Picture& p) { return ink(p, 40, 424, 600, 438) > 0; }

std::string read_file(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Run run_script(const std::filesystem::path& dir, std::string_view script) {
    return run_script_with(RAVELO_SCRIPT, dir, script);
}

Run run_program(const std::filesystem::path& program, const std::filesystem::path& dir,
                const std::vector<std::string>& arguments) {
    // Must outlive the read_file calls below, since its destructor deletes the captured output.
    TempDir outputs;
    const std::string out_file = (outputs / "out").string();
    const std::string err_file = (outputs / "err").string();
    // These pointers borrow from program and arguments. execv does not modify the strings, which
    // makes the const_cast acceptable, and it needs the closing null.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Status 126 means the folder could not be entered, 125 that redirection failed and 127 that
    // the program could not be started. _exit skips the exit handlers and stdio buffers copied
    // from the test. A relative program path is resolved from dir, because chdir comes first.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The program works in its data folder, as a user starts it there:
        // the child's working directory, never the test's.
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        // Output goes to files, so a child that prints a lot cannot block on a full pipe while the
        // parent waits.
        if (!std::freopen(out_file.c_str(), "wb", stdout) ||
            !std::freopen(err_file.c_str(), "wb", stderr) ||
            !std::freopen("/dev/null", "rb", stdin))
            ::_exit(125);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    Run r;
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = read_file(out_file);
    r.err = read_file(err_file);
    return r;
}

Run run_script_with(const std::filesystem::path& program, const std::filesystem::path& dir,
                    std::string_view script) {
    // Replaces any script.txt already in dir; the bare name is enough as argument because the
    // child starts there.
    write_file(dir / "script.txt", script);
    return run_program(program, dir, {"script.txt"});
}

Run run_data(const std::filesystem::path& dir, const std::vector<std::string>& arguments) {
    return run_program(RAVELO_DATA, dir, arguments);
}

Killed run_and_kill(const std::filesystem::path& dir, const char* program, int lines,
                    std::chrono::microseconds delay) {
    int report[2];
    if (::pipe(report) != 0)
        throw std::runtime_error("pipe failed");
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    // Each side closes the pipe end it does not use. If the parent kept its write end, read would
    // never report end of file and the loops below could hang.
    if (pid == 0) {
        ::dup2(report[1], STDOUT_FILENO);
        ::close(report[0]);
        ::close(report[1]);
        // As above: the child starts in the folder it works on.
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(report[1]);
    std::string seen;
    char buffer[256];
    auto count = [&] { return static_cast<int>(std::count(seen.begin(), seen.end(), '\n')); };
    // A read may bring half a line or several, so newlines are counted over everything seen:
    // "luotu\npoi" is one line so far. The loop also ends when the child closes its output early.
    while (count() < lines) {
        const ssize_t n = ::read(report[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    Killed k;
    // Includes the time to fork and start the program, since the clock started before both.
    k.until_lines = std::chrono::steady_clock::now() - start;
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // False when the child exited by itself before the kill; until waitpid collects it, its pid
    // cannot pass to another process.
    k.by_signal = WIFSIGNALED(status);
    // Bytes already in the pipe outlive the child, so lines printed during the delay are collected
    // here.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    std::istringstream in(seen);
    for (std::string line; std::getline(in, line);)
        k.lines.push_back(line);
    return k;
}

Picture read_png(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        throw std::runtime_error("cannot read " + file.string());
    // Set after the header is read, because that call fills in the file's own format; the final
    // read then converts to RGB.
    image.format = PNG_FORMAT_RGB;
    if (image.width != 640 || image.height != 480)
        throw std::runtime_error("picture is not 640x480: " + file.string());
    Picture p;
    p.pixels.resize(640 * 480);
    // A stride of 0 means tightly packed rows, so Rgb8 has to be exactly three bytes.
    if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + file.string());
    return p;
}

void write_png(const std::filesystem::path& file, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 640;
    image.height = 480;
    image.format = PNG_FORMAT_RGB;
    // The picture must hold all 307,200 pixels, as its size is not checked here.
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + file.string());
}

platform::screen::Rgb8 olive(int index) {
    // -1 marks index 6 as outside the scheme. Red and green share one level and blue stays 0.
    static const int level[8] = {15, 5, 10, 15, 20, 25, -1, 30};
    if (index < 0 || index > 7 || level[index] < 0)
        throw std::invalid_argument("colour outside the olive scheme");
    auto c = platform::screen::to_8bit(static_cast<std::uint8_t>(level[index]));
    return {c, c, 0};
}

} // namespace test
