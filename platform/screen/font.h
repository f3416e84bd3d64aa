// Text drawing for the graphics layer: the 8x8 bitmap font and the stroked
// fonts, with the metrics the screens are laid out for.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/screen.h"

namespace platform::screen::font {

// Font numbers as settextstyle takes them.
inline constexpr int bitmap_8x8 = 0;
inline constexpr int triplex = 1;
inline constexpr int small = 2;
inline constexpr int sans_serif = 3;
inline constexpr int gothic = 4;

// Draws CP437 text with the top-left corner of its cell at (x, y) in the
// colour; pixels off the screen are dropped. Returns how far the pen moves.
int draw(Screen& s, int font, int size, int x, int y, std::string_view text, std::uint8_t colour);

// How far the pen moves over the text, in pixels.
int width(int font, int size, std::string_view text);

} // namespace platform::screen::font
