// The real window: an SDL window with a renderer and one streaming texture
// that shows the 640x480 screen, letterboxed at any window size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::sdl {

struct Placement;

class Window {
  public:
    // Starts SDL's video subsystem and opens the window. Throws PowerOff{1}
    // after a message on stderr when there is no window to be had.
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the screen if it changed since the last present, or if the
    // window lost its picture (exposed, resized).
    void present();
    void picture_lost() { lost_ = true; }
    void toggle_full_screen();

  private:
    // Makes room for the window manager's frame: a smaller factor if the
    // frame would not fit the desktop at the guessed one, and the frame moved
    // inside the usable area.
    void fit_to_desktop(const Placement& guess);

    struct Deleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    // Quits SDL when the window is gone; declared first, so destroyed last.
    struct Video {
        Video();
        ~Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
    };

    Video video_;
    std::unique_ptr<SDL_Window, Deleter> window_;
    std::unique_ptr<SDL_Renderer, Deleter> renderer_;
    std::unique_ptr<SDL_Texture, Deleter> texture_;
    std::vector<std::uint32_t> frame_;
    std::uint64_t shown_generation_ = 0;
    bool lost_ = true;
};

} // namespace platform::sdl
