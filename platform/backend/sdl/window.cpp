#include "platform/backend/sdl/window.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include "platform/backend/sdl/placement.h"
#include "platform/screen/screen.h"
#include "platform/system.h"

namespace platform::sdl {
namespace {

[[noreturn]] void cannot_open(const char* what) {
    std::cerr << "ravelo: cannot open the window: " << what << ": " << SDL_GetError() << "\n";
    throw PowerOff{1};
}

// The display less panels and docks (the whole display where the window
// manager names none).
Area usable_area(int display) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0)
        return {0, 0, screen::width, screen::height};
    return {r.x, r.y, r.w, r.h};
}

} // namespace

Window::Video::Video() {
    // SDL's default renderer loads GL, which costs some 90 MB resident and
    // more than doubles the time to the first picture; a 16-colour 640x480
    // screen needs no GPU. The software renderer draws straight into the window's
    // own X image. These are hints of normal priority: SDL_RENDER_DRIVER or
    // SDL_FRAMEBUFFER_ACCELERATION set in the environment still win.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        cannot_open("SDL_Init");
    // With no display to reach, SDL falls back to drivers that show nothing;
    // a window nobody can see would wait for a click forever. They stay
    // available to whoever asks for them by name in SDL_VIDEODRIVER.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        std::cerr << "ravelo: cannot open the window: no display found"
                     " (is DISPLAY or WAYLAND_DISPLAY set?)\n";
        throw PowerOff{1};
    }
}

Window::Video::~Video() { SDL_Quit(); }

Window::Window() : frame_(static_cast<std::size_t>(screen::width) * screen::height) {
    // A menu left alone for long should let the screen saver start, as it
    // would under any other program.
    SDL_EnableScreenSaver();

    // Until the window manager has framed the window its borders are
    // unknown, so the first guess fits the bare window; fit_to_desktop()
    // makes room for the frame once the window has been mapped.
    const Placement guess = place_window(usable_area(0), {});
    window_.reset(SDL_CreateWindow("Ravelo", guess.x, guess.y, screen::width * guess.factor,
                                   screen::height * guess.factor, SDL_WINDOW_RESIZABLE));
    if (!window_)
        cannot_open("SDL_CreateWindow");
    fit_to_desktop(guess);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_)
        cannot_open("SDL_CreateRenderer");
    // The logical size keeps the aspect at any window size, with black bars
    // where the window is wider or taller than 4:3.
    if (SDL_RenderSetLogicalSize(renderer_.get(), screen::width, screen::height) != 0)
        cannot_open("SDL_RenderSetLogicalSize");
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, screen::width, screen::height));
    if (!texture_)
        cannot_open("SDL_CreateTexture");

    // The program draws its own pointer into the picture.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

Window::~Window() { SDL_StopTextInput(); }

void Window::fit_to_desktop(const Placement& guess) {
    // SDL_CreateWindow returns once the window is mapped; a window manager
    // sets the frame's extents before it maps the window, so the event that
    // tells SDL of them is already waiting.
    SDL_PumpEvents();
    Borders b;
    if (SDL_GetWindowBordersSize(window_.get(), &b.top, &b.left, &b.bottom, &b.right) != 0)
        return;
    if (b.top == 0 && b.left == 0 && b.bottom == 0 && b.right == 0)
        return;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    const Placement p = place_window(usable_area(display), b);
    if (p.factor != guess.factor)
        SDL_SetWindowSize(window_.get(), screen::width * p.factor, screen::height * p.factor);
    SDL_SetWindowPosition(window_.get(), p.x, p.y);
}

void Window::present() {
    const screen::Screen& s = screen::the_screen();
    if (!lost_ && s.generation == shown_generation_)
        return;
    screen::compose_argb(s, frame_);
    SDL_UpdateTexture(texture_.get(), nullptr, frame_.data(),
                      screen::width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
    shown_generation_ = s.generation;
    lost_ = false;
}

void Window::toggle_full_screen() {
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    lost_ = true;
}

} // namespace platform::sdl
