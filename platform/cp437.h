// Code page 437 text. Inside the program and in every file, text is CP437
// bytes; source code writes it as UTF-8 literals turned into CP437 at compile
// time with the _cp suffix:  outtextxy(40, 422, "Luodaan DATA"_cp);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cp437 {

// The Unicode code point of each CP437 byte 0x80..0xFF.
inline constexpr std::array<char32_t, 128> upper_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The pilcrow and the section sign sit among the control codes, as 0x14 and
// 0x15; line entry takes the section sign as a character.
inline constexpr std::uint8_t pilcrow = 0x14;
inline constexpr std::uint8_t section_sign = 0x15;

// The Unicode code point that a CP437 byte stands for. Bytes below 0x80 are
// ASCII; other control codes stay themselves (the program prints none).
constexpr char32_t to_unicode(std::uint8_t byte) {
    if (byte == pilcrow)
        return 0x00B6;
    if (byte == section_sign)
        return 0x00A7;
    return byte < 0x80 ? char32_t{byte} : upper_half[byte - 0x80];
}

// The CP437 byte for a code point, if there is one.
constexpr std::optional<std::uint8_t> from_unicode(char32_t cp) {
    if (cp == 0x00B6)
        return pilcrow;
    if (cp == 0x00A7)
        return section_sign;
    if (cp < 0x80)
        return static_cast<std::uint8_t>(cp);
    for (std::size_t i = 0; i < upper_half.size(); ++i)
        if (upper_half[i] == cp)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence starting at text[pos]; advances pos. Malformed
// input yields U+FFFD and skips one byte.
constexpr char32_t decode_utf8(std::string_view text, std::size_t& pos) {
    auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte_at(pos);
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte_at(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte_at(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

// Decodes one UTF-8 sequence at text[pos] as the standard has it (no
// overlong form, no surrogate, nothing past U+10FFFF) and advances pos past
// it; nothing for a malformed one, pos then unchanged. For checking text
// from outside, which the lenient decoder above would take.
std::optional<char32_t> decode_utf8_strictly(std::string_view text, std::size_t& pos);
// Appends the UTF-8 bytes of a code point of the Basic Multilingual Plane,
// where every CP437 and Windows-1252 character is.
void append_utf8(std::string& out, char32_t cp);

// UTF-8 text to CP437; characters with no CP437 byte are dropped.
std::string from_utf8(std::string_view utf8);
// CP437 text to UTF-8.
std::string to_utf8(std::string_view cp437);

// A string literal as a template argument, for the _cp suffix below.
template <std::size_t N> struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
};

// A zero-terminated CP437 text of at most N - 1 bytes, made at compile time.
template <std::size_t N> struct Text {
    char bytes[N]{};
    std::size_t size = 0;
    constexpr const char* c_str() const { return bytes; }
    constexpr std::string_view view() const { return {bytes, size}; }
};

template <std::size_t N> consteval Text<N> convert(const Utf8Literal<N>& lit) {
    Text<N> out;
    std::string_view in(lit.text, N - 1);
    std::size_t pos = 0;
    while (pos < in.size()) {
        char32_t cp = decode_utf8(in, pos);
        auto byte = from_unicode(cp);
        if (!byte)
            throw "character with no code page 437 byte in a _cp literal";
        out.bytes[out.size++] = static_cast<char>(*byte);
    }
    return out;
}

template <Utf8Literal L> struct Holder { static constexpr auto value = convert(L); };

} // namespace platform::cp437

// "PÄÄVALIKKO"_cp is a const char* to the CP437 bytes, with static storage.
template <platform::cp437::Utf8Literal L> constexpr const char* operator""_cp() {
    return platform::cp437::Holder<L>::value.c_str();
}
