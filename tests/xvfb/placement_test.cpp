// Where the window goes: the largest whole factor whose frame fits the
// usable area, and the frame centred in it.
#include <gtest/gtest.h>

#include "platform/backend/sdl/placement.h"

namespace {

using platform::sdl::Area;
using platform::sdl::Borders;
using platform::sdl::place_window;

struct Case {
    const char* what;
    Area usable;
    Borders borders;
    int factor, x, y;
};

// Openbox's default theme: a 20-pixel title bar, 1-pixel sides and a
// 5-pixel bottom edge.
constexpr Borders openbox{20, 1, 5, 1};

TEST(WindowPlacement, FitsTheFrameInTheUsableArea) {
    const Case cases[] = {
        {"no window manager", {0, 0, 1280, 1024}, {}, 2, 0, 32},
        {"1280x1024 has no room for the side borders at 2",
         {0, 0, 1280, 1024},
         openbox,
         1,
         320,
         279},
        {"the frame exactly fits", {0, 0, 1282, 1010}, openbox, 2, 1, 32},
        {"one pixel short of fitting", {0, 0, 1281, 1010}, openbox, 1, 320, 272},
        {"the title bar decides", {0, 0, 1920, 1080}, {30, 0, 0, 0}, 2, 320, 75},
        {"a panel at the top", {0, 24, 1280, 1000}, {}, 2, 0, 44},
        {"a second monitor", {1920, 0, 1280, 1024}, {}, 2, 1920, 32},
        {"nothing fits: factor 1 from the corner", {10, 20, 600, 400}, openbox, 1, 11, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = place_window(c.usable, c.borders);
        EXPECT_EQ(p.factor, c.factor);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

} // namespace
