// The font data compiled into the program. tools/fontgen writes the tables
// at build time from Debian's font files; font.cpp draws with them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform::screen::font::tables {

// A point of a stroked glyph in half units of its Hershey design grid (x to
// the right, y downwards). A point whose x is pen_up ends a stroke.
struct Point {
    std::int8_t x, y;
};
inline constexpr std::int8_t pen_up = -128;

// One glyph: its left and right side (the advance is right - left) and its
// strokes, points[first] to points[first + count - 1].
struct Glyph {
    std::int16_t left = 0, right = 0;
    std::uint32_t first = 0, count = 0;
};

struct StrokeFont {
    // Indexed by code page 437 byte.
    std::span<const Glyph, 256> glyphs;
    std::span<const Point> points;
    // Top of the capitals and the baseline, in half units.
    int cap_top;
    int baseline;
};

// The console font's 256 glyphs of 8 rows, the leftmost pixel in the high
// bit, in the glyph order of code page 865.
extern const std::array<std::uint8_t, 256 * 8> console_8x8;

// Simplex sans-serif for the small font, the sans-serif face of the title,
// and the faces that stand in for triplex and gothic.
extern const StrokeFont small_face;
extern const StrokeFont sans_face;
extern const StrokeFont triplex_face;
extern const StrokeFont gothic_face;

} // namespace platform::screen::font::tables
