// The scripted backend: user actions come from a script, the screen goes to
// PNG files on request; the script's printer statuses go to the files
// printer.
#include <algorithm>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/script/parser.h"
#include "platform/backend/script/png.h"
#include "platform/backend/script/script.h"
#include "platform/command_line.h"
#include "platform/printing/files.h"
#include "platform/screen/screen.h"
#include "platform/system.h"

namespace platform {
namespace {

using script::Command;
using script::Kind;

const command_line::Program program{
    "ravelo-script",
    "Usage: ravelo-script SCRIPT\n"
    "       ravelo-script [--help | --version]\n",
    "Runs Ravelo without a window: the user's actions come from SCRIPT, one\n"
    "command a line (the manual page lists them), and the screen can be saved\n"
    "as a picture at any moment. Pictures go where the script names them; the\n"
    "bytes sent to the printer go to printer-device.bin and printer-port-N.bin.\n",
    "Exit status: 0 when the program ended by itself; 1 for a bad script or\n"
    "another failure; 2 when the script ran out while the program still asked\n"
    "for input; 3 when the script was out of step with the program; 64 for a\n"
    "command line it cannot take.\n",
    1,
};

bool is_mouse(Kind k) {
    return k == Kind::move || k == Kind::press || k == Kind::release || k == Kind::rpress ||
           k == Kind::rrelease;
}

bool is_key(Kind k) { return k == Kind::key || k == Kind::type; }

class ScriptBackend final : public Backend {
  public:
    // On a bad script, the run keeps the script it had.
    std::string load(std::string_view text) {
        auto parsed = script::parse(text);
        if (const auto* error = std::get_if<script::Error>(&parsed))
            return "line " + std::to_string(error->line) + ": " + error->reason;
        auto& loaded = std::get<script::Script>(parsed);
        commands_ = std::move(loaded.commands);
        date_ = loaded.date;
        printing::files::set_statuses(loaded.printer_statuses);
        printing::files::set_job_fate(loaded.printer_job);
        next_ = 0;
        pending_keys_.clear();
        buttons_ = 0;
        auto& p = screen::the_screen().pointer;
        p.x = screen::width / 2;
        p.y = screen::height / 2;
        return {};
    }

    std::optional<int> start(int argc, char** argv) override {
        std::vector<std::string> operands;
        if (auto status = command_line::answer(program, argc, argv, operands, std::cout, std::cerr))
            return status;
        const std::string& file = operands.front();
        std::ifstream f(file, std::ios::binary);
        if (!f) {
            std::cerr << "ravelo-script: cannot read " << file << "\n";
            return 1;
        }
        std::stringstream text;
        text << f.rdbuf();
        if (std::string err = load(text.str()); !err.empty()) {
            std::cerr << "ravelo-script: " << file << ": " << err << "\n";
            return 1;
        }
        return std::nullopt;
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

  private:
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

    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::deque<char> pending_keys_;
    std::optional<Date> date_;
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
