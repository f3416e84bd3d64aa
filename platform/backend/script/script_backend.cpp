// The scripted backend: user actions come from a script, the screen goes to
// PNG files on request, the printer to files in the current directory.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/script/png.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/screen/screen.h"
#include "platform/system.h"

namespace platform {
namespace {

enum class Kind { move, press, release, rpress, rrelease, key, type, shot, close };

struct Command {
    Command(Kind k, int l) : kind(k), line(l) {}
    Kind kind;
    int line = 0;
    int x = 0, y = 0;
    std::string bytes; // key or type: CP437 bytes; an ignored key has none
    std::string file;  // shot
};

bool is_mouse(Kind k) {
    return k == Kind::move || k == Kind::press || k == Kind::release || k == Kind::rpress ||
           k == Kind::rrelease;
}

bool is_key(Kind k) { return k == Kind::key || k == Kind::type; }

std::optional<int> parse_int(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

// The bytes a named key gives: one, or none for keys the keyboard passes
// over (function and cursor keys). nullopt for an unknown name.
std::optional<std::string> key_bytes(std::string_view name) {
    static const std::pair<std::string_view, char> named[] = {
        {"Enter", 13}, {"Backspace", 8}, {"Escape", 27}, {"Tab", 9}, {"Space", 32}};
    for (auto [n, b] : named)
        if (name == n)
            return std::string(1, b);
    static const std::string_view passed_over[] = {
        "Up",     "Down",   "Left", "Right", "Home", "End", "PageUp", "PageDown",
        "Insert", "Delete", "F1",   "F2",    "F3",   "F4",  "F5",     "F6",
        "F7",     "F8",     "F9",   "F10",   "F11",  "F12"};
    if (std::find(std::begin(passed_over), std::end(passed_over), name) != std::end(passed_over))
        return std::string();
    std::size_t pos = 0;
    if (name.empty())
        return std::nullopt;
    char32_t cp = cp437::decode_utf8(name, pos);
    if (pos != name.size())
        return std::nullopt;
    auto byte = cp437::from_unicode(cp);
    return byte ? std::string(1, static_cast<char>(*byte)) : std::string();
}

class ScriptBackend final : public Backend {
  public:
    std::string load(std::string_view text) {
        commands_.clear();
        next_ = 0;
        pending_keys_.clear();
        date_.reset();
        statuses_.fill(0);
        buttons_ = 0;
        auto& p = screen::the_screen().pointer;
        p.x = screen::width / 2;
        p.y = screen::height / 2;

        std::istringstream in{std::string(text)};
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            if (!raw.empty() && raw.back() == '\r')
                raw.pop_back();
            if (std::string err = parse_line(raw, number); !err.empty())
                return "line " + std::to_string(number) + ": " + err;
        }
        return {};
    }

    int start(int argc, char** argv) override {
        if (argc != 2) {
            std::cerr << "usage: ravelo-script SCRIPT\n";
            return 1;
        }
        std::ifstream f(argv[1], std::ios::binary);
        if (!f) {
            std::cerr << "ravelo-script: cannot read " << argv[1] << "\n";
            return 1;
        }
        std::stringstream text;
        text << f.rdbuf();
        if (std::string err = load(text.str()); !err.empty()) {
            std::cerr << "ravelo-script: " << argv[1] << ": " << err << "\n";
            return 1;
        }
        return 0;
    }

    void open_screen() override {}
    void close_screen() override {}

    mouse::State read_mouse() override {
        if (!pending_keys_.empty())
            out_of_step(commands_[next_ - 1],
                        "the program reads the mouse in the middle of typed text");
        run_immediate();
        if (next_ >= commands_.size())
            throw PowerOff{2};
        const Command& c = commands_[next_];
        if (!is_mouse(c.kind))
            out_of_step(c, "the program reads the mouse, but the script types a key");
        ++next_;
        auto& s = screen::the_screen();
        switch (c.kind) {
        case Kind::move:
            s.pointer.x = std::clamp(c.x, 0, screen::width - 1);
            s.pointer.y = std::clamp(c.y, 0, screen::height - 1);
            ++s.generation;
            break;
        case Kind::press:
            buttons_ |= 1;
            break;
        case Kind::release:
            buttons_ &= ~1;
            break;
        case Kind::rpress:
            buttons_ |= 2;
            break;
        case Kind::rrelease:
            buttons_ &= ~2;
            break;
        default:
            break;
        }
        return {s.pointer.x, s.pointer.y, buttons_};
    }

    std::uint8_t read_key() override {
        for (;;) {
            if (!pending_keys_.empty()) {
                auto b = static_cast<std::uint8_t>(pending_keys_.front());
                pending_keys_.pop_front();
                return b;
            }
            run_immediate();
            if (next_ >= commands_.size())
                throw PowerOff{2};
            const Command& c = commands_[next_];
            if (!is_key(c.kind))
                out_of_step(c, "the program waits for a key, but the script uses the mouse");
            ++next_;
            pending_keys_.assign(c.bytes.begin(), c.bytes.end());
        }
    }

    Date today() override { return date_ ? *date_ : system_date(); }

    std::uint8_t printer_status(int port) override { return statuses_[port]; }

    void printer_send(int port, std::uint8_t byte) override {
        append("printer-port-" + std::to_string(port) + ".bin",
               std::string(1, static_cast<char>(byte)));
    }

    void printer_write(std::span<const char> bytes) override {
        append("printer-device.bin", std::string(bytes.data(), bytes.size()));
    }

  private:
    std::string parse_line(const std::string& raw, int number) {
        std::string_view line = raw;
        auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            return {};
        line.remove_prefix(first);
        auto space = line.find(' ');
        std::string_view verb = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
        // Arguments other than type's text may carry trailing blanks.
        std::string_view args = rest;
        while (!args.empty() && (args.back() == ' ' || args.back() == '\t'))
            args.remove_suffix(1);
        auto words = split(args);

        Command c(Kind::close, number);
        if (verb == "date") {
            int y = 0, m = 0, d = 0;
            if (words.size() != 1 ||
                std::sscanf(std::string(words[0]).c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 ||
                words[0].size() != 10 || m < 1 || m > 12 || d < 1 || d > 31)
                return "date wants YYYY-MM-DD";
            date_ = Date{y, m, d};
            return {};
        }
        if (verb == "printer") {
            auto port = words.size() == 2 ? parse_int(words[0]) : std::nullopt;
            auto status = words.size() == 2 ? parse_int(words[1]) : std::nullopt;
            if (!port || !status || *port < 0 || *port > 4 || *status < 0 || *status > 255)
                return "printer wants a port 0-4 and a status 0-255";
            statuses_[*port] = static_cast<std::uint8_t>(*status);
            return {};
        }
        if (verb == "move" || verb == "click") {
            auto x = words.size() == 2 ? parse_int(words[0]) : std::nullopt;
            auto y = words.size() == 2 ? parse_int(words[1]) : std::nullopt;
            if (!x || !y)
                return std::string(verb) + " wants X Y";
            c.kind = Kind::move;
            c.x = *x;
            c.y = *y;
            commands_.push_back(c);
            if (verb == "click") {
                commands_.emplace_back(Kind::press, number);
                commands_.emplace_back(Kind::release, number);
            }
            return {};
        }
        static const std::pair<std::string_view, Kind> bare[] = {{"press", Kind::press},
                                                                 {"release", Kind::release},
                                                                 {"rpress", Kind::rpress},
                                                                 {"rrelease", Kind::rrelease},
                                                                 {"close", Kind::close}};
        for (auto [name, kind] : bare) {
            if (verb == name) {
                if (!words.empty())
                    return std::string(verb) + " takes no arguments";
                c.kind = kind;
                commands_.push_back(c);
                return {};
            }
        }
        if (verb == "key") {
            auto bytes = words.size() == 1 ? key_bytes(words[0]) : std::nullopt;
            if (!bytes)
                return "unknown key";
            c.kind = Kind::key;
            c.bytes = *bytes;
            commands_.push_back(c);
            return {};
        }
        if (verb == "type") {
            c.kind = Kind::type;
            c.bytes = cp437::from_utf8(rest);
            commands_.push_back(c);
            return {};
        }
        if (verb == "shot") {
            if (words.size() != 1)
                return "shot wants a file name";
            c.kind = Kind::shot;
            c.file = std::string(words[0]);
            commands_.push_back(c);
            return {};
        }
        return "unknown command '" + std::string(verb) + "'";
    }

    static std::vector<std::string_view> split(std::string_view s) {
        std::vector<std::string_view> out;
        std::size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
                ++i;
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\t')
                ++j;
            if (j > i)
                out.push_back(s.substr(i, j - i));
            i = j;
        }
        return out;
    }

    // shot and close happen as soon as they are next and the program asks
    // for input.
    void run_immediate() {
        while (next_ < commands_.size()) {
            const Command& c = commands_[next_];
            if (c.kind == Kind::shot) {
                ++next_;
                if (!script::write_png(c.file, screen::compose(screen::the_screen()))) {
                    std::cerr << "ravelo-script: line " << c.line << ": cannot write " << c.file
                              << "\n";
                    throw PowerOff{1};
                }
            } else if (c.kind == Kind::close) {
                ++next_;
                throw WindowClosed{};
            } else {
                return;
            }
        }
    }

    [[noreturn]] void out_of_step(const Command& c, const char* what) {
        std::cerr << "ravelo-script: script out of step at line " << c.line << ": " << what << "\n";
        throw PowerOff{3};
    }

    static void append(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::deque<char> pending_keys_;
    std::optional<Date> date_;
    std::array<std::uint8_t, 5> statuses_{};
    int buttons_ = 0;
};

ScriptBackend& the_backend() {
    static ScriptBackend b;
    return b;
}

} // namespace

Backend& backend() { return the_backend(); }

std::string script::load(std::string_view text) { return the_backend().load(text); }

} // namespace platform
