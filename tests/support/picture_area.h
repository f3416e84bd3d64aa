// Checks a part of a saved picture against the expected drawing: the test
// draws what should be there (texts with the program's own fonts, marks) on
// a screen of palette indices, and the area is compared pixel by pixel
// through the olive colour scheme.
#pragma once

#include <string>

#include "platform/screen/screen.h"
#include "tests/support/harness.h"

namespace test {

// A screen all in one colour, colour 4 (the work area's) unless told, with
// drawing clipped to the area.
platform::screen::Screen blank_area(platform::screen::Rect area, int colour = 4);

// Empty when the picture shows exactly the expected screen inside the area;
// otherwise where it first differs.
std::string area_differs(const Picture& picture, const platform::screen::Screen& expected,
                         platform::screen::Rect area);

} // namespace test
