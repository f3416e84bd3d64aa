// Mouse: the services of the DOS mouse driver that the program asks for.
#pragma once

#include <cstdint>
#include <span>

namespace platform::mouse {

struct State {
    int x = 0;       // 0 to 639
    int y = 0;       // 0 to 479
    int buttons = 0; // bit 0 left button down, bit 1 right button down
};

// Show the pointer: raises the visibility counter, never above 0.
void show();
// Hide the pointer: lowers the visibility counter.
void hide();
// Whether the counter is 0, the pointer shown.
bool visible();
// The pointer position and buttons now. Presents the screen and takes the
// user's input; waits for it when nothing changed since the last read.
State read();
// Sets the pointer shape: 16 words of screen mask, then 16 of cursor mask.
void set_shape(int hot_x, int hot_y, std::span<const std::uint16_t, 32> masks);

} // namespace platform::mouse
