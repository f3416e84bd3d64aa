// The real window's backend: the screen in an SDL window, the mouse and the
// keyboard from its events, the date from the system clock.
#include <SDL.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/window.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "platform/screen/screen.h"
#include "platform/system.h"

namespace platform {
namespace {

// How long a mouse read with nothing new waits for the user before it
// returns the same state again. The program polls the mouse in tight loops;
// this is what keeps a menu left alone from using a core.
constexpr int idle_wait_ms = 500;

// The BIOS kept this many keys typed ahead; later ones were dropped.
constexpr std::size_t key_buffer_size = 15;

const command_line::Program program{
    "ravelo",
    "Usage: ravelo [--help | --version]\n",
    "Ravelo is a sports bettor's workbench: the teams, matches and table of a\n"
    "league, its matches searched and scored into percentages, and a betting\n"
    "balance. It opens one 640x480 window, worked with the mouse, all in\n"
    "Finnish.\n",
    "From the desktop menu, ravelo-launcher starts Ravelo in ~/Ravelo, which it\n"
    "makes on the first start.\n"
    "\n"
    "Exit status: 0 after POISTU or a closed window; 1 when the window cannot\n"
    "open or another Ravelo already runs in the folder; 64 for a command line\n"
    "it cannot take.\n",
    0,
};

bool operator==(const mouse::State& a, const mouse::State& b) {
    return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

// The byte of a key that gives no text input, or nothing for keys the
// program never sees (function keys, cursor keys, ...).
std::optional<std::uint8_t> control_key(SDL_Keycode key) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_TAB:
        return 9;
    default:
        return std::nullopt;
    }
}

class SdlBackend final : public Backend {
  public:
    std::optional<int> start(int argc, char** argv) override {
        std::vector<std::string> operands;
        return command_line::answer(program, argc, argv, operands, std::cout, std::cerr);
    }

    void open_screen() override {
        if (!window_)
            window_ = std::make_unique<sdl::Window>();
    }

    void close_screen() override { window_.reset(); }

    mouse::State read_mouse() override {
        present();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (handle(e))
                return returned(state());
        if (state() == last_returned_) {
            // Nothing new: wait for the user, then take what came, still
            // stopping at the first button transition.
            present();
            if (SDL_WaitEventTimeout(&e, idle_wait_ms) && !handle(e))
                while (SDL_PollEvent(&e))
                    if (handle(e))
                        break;
        }
        return returned(state());
    }

    std::uint8_t read_key() override {
        for (;;) {
            present();
            if (!keys_.empty()) {
                std::uint8_t b = keys_.front();
                keys_.pop_front();
                return b;
            }
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, idle_wait_ms))
                handle(e);
        }
    }

    Date today() override { return system_date(); }

  private:
    void present() {
        if (window_)
            window_->present();
    }

    mouse::State state() const {
        const auto& p = screen::the_screen().pointer;
        return {p.x, p.y, buttons_};
    }

    mouse::State returned(mouse::State s) {
        last_returned_ = s;
        return s;
    }

    // Event coordinates come already mapped to the 640x480 logical screen,
    // but not clamped: the letterbox border lies outside it.
    static void move_pointer(int x, int y) {
        auto& s = screen::the_screen();
        x = std::clamp(x, 0, screen::width - 1);
        y = std::clamp(y, 0, screen::height - 1);
        if (x != s.pointer.x || y != s.pointer.y) {
            s.pointer.x = x;
            s.pointer.y = y;
            ++s.generation;
        }
    }

    void type(std::uint8_t byte) {
        if (keys_.size() < key_buffer_size)
            keys_.push_back(byte);
    }

    void type_text(std::string_view utf8) {
        std::size_t pos = 0;
        while (pos < utf8.size())
            if (auto byte = cp437::from_unicode(cp437::decode_utf8(utf8, pos)))
                type(*byte);
    }

    void key_down(const SDL_KeyboardEvent& k) {
        const SDL_Keycode key = k.keysym.sym;
        const bool alt = k.keysym.mod & KMOD_ALT;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
            if (!k.repeat && window_)
                window_->toggle_full_screen();
            return;
        }
        if (auto byte = control_key(key))
            type(*byte);
    }

    // Takes one event into the state. True when a mouse button went down or
    // up, which a read must return before it looks at later events.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            throw WindowClosed{};
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                throw WindowClosed{};
            if (window_ && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                window_->picture_lost();
            return false;
        case SDL_MOUSEMOTION:
            move_pointer(e.motion.x, e.motion.y);
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                            : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                                  : 0;
            if (bit == 0)
                return false;
            move_pointer(e.button.x, e.button.y);
            const int before = buttons_;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                buttons_ |= bit;
            else
                buttons_ &= ~bit;
            return buttons_ != before;
        }
        case SDL_TEXTINPUT:
            type_text(e.text.text);
            return false;
        case SDL_KEYDOWN:
            key_down(e.key);
            return false;
        default:
            return false;
        }
    }

    std::unique_ptr<sdl::Window> window_;
    int buttons_ = 0;
    mouse::State last_returned_{-1, -1, -1};
    std::deque<std::uint8_t> keys_;
};

} // namespace

// Never destroyed: when the X server goes away, Xlib ends the process from
// inside a call, and SDL calls made from a destructor at exit on the broken
// connection would spin forever. The system frees the window with the
// process.
Backend& backend() {
    static SdlBackend* b = new SdlBackend;
    return *b;
}

} // namespace platform
