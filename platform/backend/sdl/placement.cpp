#include "platform/backend/sdl/placement.h"

#include <algorithm>

#include "platform/screen/screen.h"

namespace platform::sdl {
namespace {

// Where a frame of the given length starts so that it lies centred in the
// area's span, or at the span's start when it is longer than the span.
int centred(int start, int span, int frame) { return start + std::max(0, (span - frame) / 2); }

} // namespace

Placement place_window(const Area& usable, const Borders& borders) {
    const int room_w = usable.w - borders.left - borders.right;
    const int room_h = usable.h - borders.top - borders.bottom;
    Placement p;
    p.factor = std::max(1, std::min(room_w / screen::width, room_h / screen::height));
    const int frame_w = screen::width * p.factor + borders.left + borders.right;
    const int frame_h = screen::height * p.factor + borders.top + borders.bottom;
    p.x = centred(usable.x, usable.w, frame_w) + borders.left;
    p.y = centred(usable.y, usable.h, frame_h) + borders.top;
    return p;
}

} // namespace platform::sdl
