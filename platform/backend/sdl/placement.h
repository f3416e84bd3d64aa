// Where the window goes on the desktop and how large it is: the picture at
// the largest whole multiple of 640x480 whose frame, the window manager's
// title bar and borders included, fits the usable area (the desktop less
// panels and docks), and the frame centred in that area.
#pragma once

namespace platform::sdl {

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// What the window manager adds around the window, in pixels; all 0 without
// a window manager or before it has framed the window.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

struct Placement {
    int factor = 1;   // the window is 640x480 times this
    int x = 0, y = 0; // where the window's inside (not its frame) goes
};

// At least factor 1 even where nothing fits; then the frame starts at the
// area's top-left corner, so that the title bar stays within reach.
Placement place_window(const Area& usable, const Borders& borders);

} // namespace platform::sdl
