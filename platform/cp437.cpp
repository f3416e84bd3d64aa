#include "platform/cp437.h"

namespace platform::cp437 {

std::string from_utf8(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (auto byte = from_unicode(decode_utf8(utf8, pos)))
            out.push_back(static_cast<char>(*byte));
    }
    return out;
}

std::string to_utf8(std::string_view text) {
    std::string out;
    for (char c : text) {
        char32_t cp = to_unicode(static_cast<std::uint8_t>(c));
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace platform::cp437
