/*
 * Builds a one-colour screen on which a test draws its expectation, then compares it with a saved
 * picture inside an area, translating indices through olive.
 */
#include "tests/support/picture_area.h"

namespace test {

platform::screen::Screen blank_area(platform::screen::Rect area, int colour) {
    platform::screen::Screen s;
    for (auto& p : s.pixels)
        p = static_cast<std::uint8_t>(colour);
    s.clip = area;
    return s;
}

std::string area_differs(const Picture& picture, const platform::screen::Screen& expected,
                         platform::screen::Rect area) {
    // Edges are inclusive, scanned row by row; an expected index of 6 makes olive throw.
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (picture.at(x, y) != olive(expected.at(x, y)))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") should be colour " + std::to_string(expected.at(x, y));
    return {};
}

} // namespace test
