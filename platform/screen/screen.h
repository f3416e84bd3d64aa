// The state of the VGA card and the mouse driver that the program draws on:
// a 640x480 frame of palette indices, the 16-entry palette, the background
// colour, and the pointer (shape, position, visibility counter). Backends
// turn it into the picture the user sees with compose().
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::screen {

inline constexpr int width = 640;
inline constexpr int height = 480;

// A colour register: red, green and blue, 0 to 63 each.
struct Rgb6 {
    std::uint8_t r = 0, g = 0, b = 0;
};

// One 8-bit RGB pixel as the user sees it.
struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// A 6-bit component as an 8-bit one.
constexpr std::uint8_t to_8bit(std::uint8_t c6) {
    return static_cast<std::uint8_t>((c6 * 255 + 31) / 63);
}

// The mouse pointer: 16 words of screen mask, then 16 words of cursor mask,
// one word per row, most significant bit leftmost.
using PointerShape = std::array<std::uint16_t, 32>;

struct Pointer {
    int x = width / 2;
    int y = height / 2;
    // The driver's counter: 0 shows the pointer, each hide lowers it by one.
    // The pointer is hidden when the program starts.
    int counter = -1;
    int hot_x = 0;
    int hot_y = 0;
    PointerShape shape{};
};

// A rectangle of pixels, corners included.
struct Rect {
    int left = 0, top = 0, right = width - 1, bottom = height - 1;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct Screen {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(width * height, 0);
    // Drawing lands only inside it (the graphics library's viewport); the
    // whole screen unless a viewport clips.
    Rect clip;
    std::array<Rgb6, 16> palette{};
    int background = 0;
    Pointer pointer;
    // Raised by every change of what the user would see; a backend presents
    // again only when it moved.
    std::uint64_t generation = 0;

    Screen();
    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
    void set(int x, int y, std::uint8_t colour) {
        if (clip.contains(x, y)) {
            pixels[y * width + x] = colour & 15;
            ++generation;
        }
    }
    void reset();
};

// The standard 16-colour VGA palette, which initgraph loads.
extern const std::array<Rgb6, 16> standard_palette;
// The driver's pointer before a shape is set: nothing visible.
extern const PointerShape default_pointer;

// The one screen, the VGA card of the machine.
Screen& the_screen();

// A one-pixel line, both ends included; what falls off the screen is dropped.
void draw_line(Screen& s, int x1, int y1, int x2, int y2, std::uint8_t colour);

// The picture as the user sees it: index 0 in the background colour's look,
// the pointer laid over by the AND/XOR rule while its counter is 0.
std::vector<Rgb8> compose(const Screen& s);
// The same as 0x00RRGGBB words, for a streaming texture.
void compose_argb(const Screen& s, std::span<std::uint32_t> out);

} // namespace platform::screen
