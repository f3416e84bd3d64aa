#include "cli/transliteration.h"

#include <algorithm>
#include <cstddef>

#include "platform/cp437.h"
#include "records/team_file.h"
#include "records/typed_text.h"

namespace ravelo_data {

namespace {

// The plain letters of U+00C0 to U+00FF; empty for × and ÷, which have
// none.
constexpr const char* LATIN_1[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "Y"};

// U+0100 to U+017F in runs: each plain letter for so many code points, the
// capital and the small letter of each in turn.
struct Run {
    const char* plain;
    int count;
};
constexpr Run LATIN_EXTENDED_A[] = {{"A", 6},  {"C", 8},  {"D", 4}, {"E", 10}, {"G", 8},  {"H", 4},
                                    {"I", 10}, {"IJ", 2}, {"J", 2}, {"K", 3},  {"L", 10}, {"N", 9},
                                    {"O", 6},  {"OE", 2}, {"R", 6}, {"S", 8},  {"T", 6},  {"U", 12},
                                    {"W", 2},  {"Y", 3},  {"Z", 6}, {"S", 1}};

// The plain letters of a Latin letter line entry cannot type, its ASCII
// form for a typographic mark; null for anything else.
const char* plain(char32_t cp) {
    if (cp >= 0xC0 && cp <= 0xFF)
        return *LATIN_1[cp - 0xC0] != '\0' ? LATIN_1[cp - 0xC0] : nullptr;
    if (cp >= 0x100 && cp <= 0x17F) {
        char32_t first = 0x100;
        for (const Run& r : LATIN_EXTENDED_A) {
            if (cp < first + static_cast<char32_t>(r.count))
                return r.plain;
            first += static_cast<char32_t>(r.count);
        }
    }
    switch (cp) {
    case 0x0218: // Ș ș, the Romanian letters with a comma below
    case 0x0219:
        return "S";
    case 0x021A: // Ț ț
    case 0x021B:
        return "T";
    case 0x1E9E: // ẞ
        return "SS";
    case 0x00B4: // ´
    case 0x02BC: // ʼ
    case 0x2018: // ‘
    case 0x2019: // ’
    case 0x201A: // ‚
    case 0x201B: // ‛
    case 0x2032: // ′
        return "'";
    case 0x201C: // “
    case 0x201D: // ”
    case 0x201E: // „
        return "\"";
    case 0x2010: // the hyphens and dashes
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212: // −
        return "-";
    case 0x2026: // …
        return "...";
    }
    return nullptr;
}

bool combining(char32_t cp) { return cp >= 0x0300 && cp <= 0x036F; }

constexpr char32_t DIAERESIS = 0x0308;
constexpr char32_t RING = 0x030A;
const char A_DIAERESIS = static_cast<char>(platform::cp437::from_unicode(U'Ä').value());
const char O_DIAERESIS = static_cast<char>(platform::cp437::from_unicode(U'Ö').value());
const char A_RING = static_cast<char>(platform::cp437::from_unicode(U'Å').value());

} // namespace

std::string as_typed(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = platform::cp437::decode_utf8(utf8, pos);
        if (combining(cp)) {
            // A letter written as its plain letter and a mark.
            if (!out.empty() && cp == DIAERESIS && out.back() == 'A')
                out.back() = A_DIAERESIS;
            else if (!out.empty() && cp == DIAERESIS && out.back() == 'O')
                out.back() = O_DIAERESIS;
            else if (!out.empty() && cp == RING && out.back() == 'A')
                out.back() = A_RING;
            continue;
        }
        if (const auto byte = platform::cp437::from_unicode(cp))
            if (const int stored = TALLENNETTAVA(*byte)) {
                out += static_cast<char>(stored);
                continue;
            }
        const char* letters = plain(cp);
        out += letters != nullptr ? letters : " ";
    }
    return out;
}

std::string as_team_name(std::string_view utf8) {
    std::string name = as_typed(utf8);
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return KIELLETYT_MERKIT.find(c) != std::string_view::npos; }, ' ');
    return SIISTITTY_NIMI(name);
}

} // namespace ravelo_data
