#include "platform/backend/sdl/window.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include "platform/screen/screen.h"
#include "platform/system.h"

namespace platform::sdl {
namespace {

[[noreturn]] void cannot_open(const char* what) {
    std::cerr << "ravelo: cannot open the window: " << what << ": " << SDL_GetError() << "\n";
    throw PowerOff{1};
}

// The largest whole multiple of 640x480 that fits the desktop, at least 1.
int scale_factor() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    return std::max(1, std::min(usable.w / screen::width, usable.h / screen::height));
}

} // namespace

Window::Video::Video() {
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

    const int factor = scale_factor();
    window_.reset(SDL_CreateWindow("Ravelo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   screen::width * factor, screen::height * factor,
                                   SDL_WINDOW_RESIZABLE));
    if (!window_)
        cannot_open("SDL_CreateWindow");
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
