/*
 * Keeps the frame as palette indices and turns them into colours only when a picture is asked for.
 * Lines go through Screen::set, which clips and raises the generation. Both compose functions
 * share one routine that lays the pointer over a copy and then looks up colours, so a pointer or
 * palette change needs no redrawing.
 */
#include "platform/screen/screen.h"

#include <algorithm>
#include <cstdlib>

namespace platform::screen {

const std::array<Rgb6, 16> standard_palette = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// Until the program gives a shape, the pointer shows nothing: every pixel
// of its square lets the screen through.
const PointerShape default_pointer = [] {
    PointerShape shape{};
    for (int row = 0; row < 16; ++row)
        shape[row] = 0xFFFF;
    return shape;
}();

Screen::Screen() { reset(); }

void Screen::reset() {
    std::fill(pixels.begin(), pixels.end(), 0);
    palette = standard_palette;
    background = 0;
    clip = {};
    // Only the shape is reset: position, hot spot and counter stay as they were.
    pointer.shape = default_pointer;
    ++generation;
}

Screen& the_screen() {
    static Screen screen;
    return screen;
}

void draw_line(Screen& s, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    // A line wholly off the screen draws nothing, however far off it lies.
    if ((x1 < 0 && x2 < 0) || (x1 >= width && x2 >= width) || (y1 < 0 && y2 < 0) ||
        (y1 >= height && y2 >= height))
        return;
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Bresenham's error term, with dy held negative. Both tests below use the same e2, so one step
    // can move in x and y together: (0,0) to (3,1) sets (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
        s.set(x1, y1, colour);
        if (x1 == x2 && y1 == y2)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

namespace {

// The palette index the user sees at each pixel, pointer included.
template <typename Out> void compose_indices(const Screen& s, Out&& put) {
    // A copy, so the pointer never gets into the frame and needs no erasing when it moves.
    std::vector<std::uint8_t> shown = s.pixels;
    const Pointer& p = s.pointer;
    if (p.counter == 0) {
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 16; ++col) {
                int x = p.x + col - p.hot_x;
                int y = p.y + row - p.hot_y;
                if (x < 0 || x >= width || y < 0 || y >= height)
                    continue;
                int bit = 15 - col;
                // The masks cover all four index bits: AND 1 with XOR 0 keeps the pixel, 0 with 0
                // gives index 0, and 1 with 1 inverts it, turning 1 into 14.
                std::uint8_t and_mask = (p.shape[row] >> bit) & 1 ? 0x0F : 0x00;
                std::uint8_t xor_mask = (p.shape[16 + row] >> bit) & 1 ? 0x0F : 0x00;
                std::uint8_t& px = shown[y * width + x];
                px = static_cast<std::uint8_t>((px & and_mask) ^ xor_mask);
            }
        }
    }
    std::array<Rgb8, 16> look{};
    for (int i = 0; i < 16; ++i) {
        // Index 0 takes the colour of the background's palette entry; entry 0 itself shows only
        // while the background is 0.
        const Rgb6& c = s.palette[i == 0 ? s.background & 15 : i];
        look[i] = {to_8bit(c.r), to_8bit(c.g), to_8bit(c.b)};
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        put(i, look[shown[i]]);
}

} // namespace

std::vector<Rgb8> compose(const Screen& s) {
    std::vector<Rgb8> out(s.pixels.size());
    compose_indices(s, [&](std::size_t i, Rgb8 c) { out[i] = c; });
    return out;
}

void compose_argb(const Screen& s, std::span<std::uint32_t> out) {
    compose_indices(s, [&](std::size_t i, Rgb8 c) {
        // The top byte is set to 0xFF; out needs room for every pixel of the frame.
        out[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    });
}

} // namespace platform::screen
