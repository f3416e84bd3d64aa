// The three glyphs in which code page 437 differs from the console font's
// code page 865 (there ø, Ø and ¤), drawn for the 8x8 font in the same style:
// rows from the top, the leftmost pixel in the high bit.
#pragma once

#include <array>
#include <cstdint>

namespace platform::screen::font {

struct BitmapGlyph {
    std::uint8_t byte;
    std::array<std::uint8_t, 8> rows;
};

inline constexpr std::array<BitmapGlyph, 3> cp437_glyphs = {{
    // ¢
    {0x9B, {0x18, 0x7E, 0xD8, 0xD8, 0xD8, 0x7E, 0x18, 0x00}},
    // ¥
    {0x9D, {0x66, 0x66, 0x3C, 0x7E, 0x18, 0x7E, 0x18, 0x00}},
    // »
    {0xAF, {0x00, 0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00}},
}};

} // namespace platform::screen::font
