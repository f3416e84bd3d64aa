/*
 * Keeps the pointer's visibility counter and shape in the shared screen state, and takes position
 * and buttons from the backend.
 */
#include "platform/mouse.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/screen/screen.h"

namespace platform::mouse {

void show() {
    auto& s = screen::the_screen();
    // After two hides the counter is -2, so two shows are needed; generation moves only when
    // visibility changes.
    if (s.pointer.counter < 0 && ++s.pointer.counter == 0)
        ++s.generation;
}

void hide() {
    auto& s = screen::the_screen();
    if (s.pointer.counter-- == 0)
        ++s.generation;
}

bool visible() { return screen::the_screen().pointer.counter == 0; }

State read() { return backend().read_mouse(); }

void set_shape(int hot_x, int hot_y, std::span<const std::uint16_t, 32> masks) {
    auto& p = screen::the_screen().pointer;
    std::copy(masks.begin(), masks.end(), p.shape.begin());
    p.hot_x = hot_x;
    p.hot_y = hot_y;
    ++screen::the_screen().generation;
}

} // namespace platform::mouse
