// Placeholder until the font tables are generated: text advances but draws
// nothing.
#include "platform/screen/font.h"

namespace platform::screen::font {

int draw(Screen&, int font, int size, int, int, std::string_view text, std::uint8_t) {
    return width(font, size, text);
}

int width(int font, int size, std::string_view text) {
    return font == bitmap_8x8 ? 8 * size * static_cast<int>(text.size())
                              : static_cast<int>(text.size()) * 38 * size / 25;
}

} // namespace platform::screen::font
