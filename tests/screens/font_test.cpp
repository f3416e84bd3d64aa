// The fonts as the screens rely on them: the 8x8 cell, the label widths the
// centring rule assumes, the rows that text at the info line and on buttons
// may use, the title's place, the composed Finnish letters and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen/font.h"
#include "platform/screen/font_bitmap.h"
#include "platform/screen/screen.h"

namespace {

namespace font = platform::screen::font;
using platform::screen::Screen;

constexpr std::uint8_t colour = 9;

struct Bounds {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    int count = 0;
    double centre_x() const { return (left + right) / 2.0; }
    double centre_y() const { return (top + bottom) / 2.0; }
};

Bounds bounds_of(const Screen& s) {
    Bounds b;
    for (int y = 0; y < platform::screen::height; ++y)
        for (int x = 0; x < platform::screen::width; ++x)
            if (s.at(x, y) != 0) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

// Text drawn alone on a clear screen.
struct Drawn {
    Screen screen;
    int advance = 0;
    Bounds ink;
    Drawn(int f, int size, int x, int y, std::string_view text) {
        advance = font::draw(screen, f, size, x, y, text, colour);
        this->ink = bounds_of(screen);
    }
};

// The console font's glyphs as the PSF file has them, read apart from the
// generated tables.
std::vector<unsigned char> console_font() {
    std::vector<unsigned char> data;
    FILE* p = popen("gzip -dc /usr/share/consolefonts/cp865-8x8.psf.gz", "r");
    if (p == nullptr)
        return data;
    int c;
    while ((c = std::fgetc(p)) != EOF)
        data.push_back(static_cast<unsigned char>(c));
    pclose(p);
    return data;
}

std::array<std::uint8_t, 8> psf_rows(const std::vector<unsigned char>& psf, unsigned char byte) {
    std::array<std::uint8_t, 8> rows{};
    std::copy_n(psf.begin() + 4 + byte * 8, 8, rows.begin());
    return rows;
}

// The 8x8 pattern drawn at (x, y) with each dot size x size pixels.
void expect_bitmap_at(const Screen& s, int x, int y, int size,
                      const std::array<std::uint8_t, 8>& rows, unsigned char byte) {
    for (int r = 0; r < 8 * size; ++r)
        for (int c = 0; c < 8 * size; ++c) {
            const bool set = rows[r / size] & (0x80 >> (c / size));
            ASSERT_EQ(s.at(x + c, y + r) != 0, set)
                << "byte " << int(byte) << " size " << size << " pixel " << c << "," << r;
        }
}

TEST(BitmapFont, EveryByteAdvancesItsCellAndDrawsInsideIt) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    for (int size : {1, 2, 5, 10}) {
        EXPECT_EQ(font::width(font::bitmap_8x8, size, all), 8 * size * 255);
        for (unsigned char byte : {'W', 'g', '_', '\xDB', '\x8E'}) {
            const std::string one(1, static_cast<char>(byte));
            Drawn d(font::bitmap_8x8, size, 100, 50, one);
            EXPECT_EQ(d.advance, 8 * size) << int(byte);
            EXPECT_GE(d.ink.left, 100);
            EXPECT_LE(d.ink.right, 100 + 8 * size - 1);
            EXPECT_GE(d.ink.top, 50);
            EXPECT_LE(d.ink.bottom, 50 + 8 * size - 1);
        }
    }
    // The full block fills the cell.
    Drawn block(font::bitmap_8x8, 1, 100, 50, "\xDB");
    EXPECT_EQ(block.ink.count, 64);
}

TEST(BitmapFont, GlyphsAreTheConsoleFontsAndTheCodePage437Ones) {
    const auto psf = console_font();
    ASSERT_GE(psf.size(), 4u + 256 * 8) << "cannot read the console font";
    for (unsigned char byte : {'A', 'g', '0', '\x8E', '\x8F', '\x99', '\x84', '\xB2'})
        for (int size : {1, 3}) {
            Drawn d(font::bitmap_8x8, size, 200, 100, std::string(1, static_cast<char>(byte)));
            expect_bitmap_at(d.screen, 200, 100, size, psf_rows(psf, byte), byte);
        }
    // Where code page 865 has other letters, the code page 437 glyphs show.
    for (const auto& g : font::cp437_glyphs) {
        EXPECT_NE(g.rows, psf_rows(psf, g.byte));
        Drawn d(font::bitmap_8x8, 2, 10, 10, std::string(1, static_cast<char>(g.byte)));
        expect_bitmap_at(d.screen, 10, 10, 2, g.rows, g.byte);
    }
}

// The main menu's buttons: x 236, 160 wide, the face x 237 to 396.
TEST(SmallFont, LabelsComeOutCentredByTheButtonRule) {
    struct Case {
        const char* label;
        int button_x, width;
    };
    const Case cases[] = {
        {"JOUKKUEET", 236, 160},    {"LAJI", 236, 160},
        {"OTTELU", 236, 160},       {"TILINPITO", 236, 160},
        {"HELPPI", 236, 160},       {"ABOUT", 236, 160},
        {"POISTU", 236, 160},       {"PÄÄVALIKKO"_cp, 236, 160},
        {"VALITSE LAJI", 236, 160}, {"LUO UUSI LAJI", 236, 160},
        {"OK", 268, 100},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(std::string_view(c.label).size());
        const int x = static_cast<int>(c.button_x + c.width / 2 - 3.8 * n);
        Drawn d(font::small, 5, x, 133, c.label);
        const double face_centre = c.button_x + 1 + (c.width - 1) / 2.0;
        EXPECT_NEAR(d.ink.centre_x(), face_centre, 2.0) << c.label;
        EXPECT_NEAR(d.advance, 7.6 * n, 1.0) << c.label;
        EXPECT_EQ(d.advance, font::width(font::small, 5, c.label)) << c.label;
    }
}

TEST(SmallFont, TextStaysInsideTheInfoLineAndTheButtonFace) {
    // Help lines at (40, 422) inside the info line, y 424 to 438.
    for (const char* text :
         {"Lisää/poista joukkueita, tutki/muuta niiden tilastoja, tutki sarjataulukkoa"_cp,
          "Täältä saat apua ohjelman käyttöä koskevissa ongelmissa"_cp,
          "ÅÄÖ åäö gjpqy (Jäg) [Öljy] {|} ÉÜÇç ñÑ £½"_cp}) {
        Drawn d(font::small, 5, 40, 422, text);
        EXPECT_GE(d.ink.top, 424) << text;
        EXPECT_LE(d.ink.bottom, 438) << text;
        EXPECT_GE(d.ink.left, 40) << text;
        EXPECT_LE(d.ink.right, 608) << text;
    }
    // A label at y + 3 on a face of rows y + 1 to y + 20, capitals centred.
    for (const char* label : {"JOUKKUEET", "PÄÄVALIKKO"_cp, "LUO UUSI LAJI", "HELPPI"}) {
        Drawn d(font::small, 5, 281, 133, label);
        EXPECT_GE(d.ink.top, 131) << label;
        EXPECT_LE(d.ink.bottom, 150) << label;
    }
    Drawn capitals(font::small, 5, 281, 133, "HELLO");
    EXPECT_NEAR(capitals.ink.centre_y(), 140.5, 1.0);
    EXPECT_EQ(capitals.ink.bottom - capitals.ink.top + 1, 10); // cap height 9
}

TEST(SmallFont, OtherSizesScaleTheSizeFiveMetrics) {
    // "VERSIO 1.1" at (343, 35) between the title's bevel and the frame line.
    Drawn version(font::small, 4, 343, 35, "VERSIO 1.1");
    EXPECT_GE(version.ink.top, 36);
    EXPECT_LE(version.ink.bottom, 47);
    const int at5 = font::width(font::small, 5, "JOUKKUEET");
    EXPECT_NEAR(font::width(font::small, 4, "JOUKKUEET"), at5 * 4 / 5.0, 1);
    EXPECT_NEAR(font::width(font::small, 10, "JOUKKUEET"), at5 * 2.0, 1);
    Drawn big(font::small, 10, 0, 0, "H");
    EXPECT_NEAR(big.ink.top, 8, 1);
    EXPECT_NEAR(big.ink.bottom, 26, 1);
}

TEST(TitleFont, RaveloFitsBetweenTheBevelTheFrameAndTheVersion) {
    Drawn title(font::sans_serif, 4, 190, 1, "Ravelo");
    EXPECT_GE(title.ink.top, 6);
    EXPECT_LE(title.ink.bottom, 46);
    EXPECT_LT(title.ink.right, 335);
    EXPECT_GE(title.ink.left, 190);
    Drawn r(font::sans_serif, 4, 190, 1, "R");
    const int cap_height = r.ink.bottom - r.ink.top;
    EXPECT_GE(cap_height, 25);
    EXPECT_LE(cap_height, 30);
}

TEST(StrokedFonts, FinnishLettersAreTheBaseLetterWithMarksAbove) {
    struct Case {
        const char* base;
        const char* composed;
        bool two_marks;
    };
    const Case cases[] = {
        {"A", "Ä"_cp, true}, {"O", "Ö"_cp, true},  {"a", "ä"_cp, true},
        {"o", "ö"_cp, true}, {"A", "Å"_cp, false}, {"a", "å"_cp, false},
    };
    for (int f : {font::small, font::sans_serif})
        for (int size : {4, 5})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string("font ") + std::to_string(f) + " size " +
                             std::to_string(size) + " " + c.base);
                Drawn base(f, size, 100, 100, c.base);
                Drawn composed(f, size, 100, 100, c.composed);
                EXPECT_EQ(base.advance, composed.advance);
                Bounds marks;
                for (int y = 0; y < platform::screen::height; ++y)
                    for (int x = 0; x < platform::screen::width; ++x) {
                        const bool in_base = base.screen.at(x, y) != 0;
                        const bool in_composed = composed.screen.at(x, y) != 0;
                        ASSERT_FALSE(in_base && !in_composed) << x << "," << y;
                        if (in_composed && !in_base) {
                            ASSERT_LT(y, base.ink.top) << "a mark off the top at " << x;
                            marks.left = std::min(marks.left, x);
                            marks.right = std::max(marks.right, x);
                            ++marks.count;
                        }
                    }
                ASSERT_GT(marks.count, 0);
                if (c.two_marks) {
                    // One dot each side of the letter's middle, apart.
                    EXPECT_LT(marks.left, base.ink.centre_x());
                    EXPECT_GT(marks.right, base.ink.centre_x());
                    EXPECT_GE(marks.right - marks.left, 2);
                }
            }
}

TEST(SmallFont, DotsAreDotsAndTheFullStopStandsOnTheBaseline) {
    // A full stop read as a raised dash turns 7.3.1996 into 7-3-1996.
    for (int size : {4, 5}) {
        SCOPED_TRACE("size " + std::to_string(size));
        Drawn h(font::small, size, 100, 100, "H");
        Drawn stop(font::small, size, 100, 100, ".");
        Drawn comma(font::small, size, 100, 100, ",");
        Drawn colon(font::small, size, 100, 100, ":");
        Drawn x(font::small, size, 100, 100, "x");
        EXPECT_EQ(stop.ink.bottom, h.ink.bottom);
        EXPECT_GE(stop.ink.right - stop.ink.left, 1) << "at least two pixels wide";
        EXPECT_GE(stop.ink.bottom - stop.ink.top, 1) << "at least two pixels high";
        EXPECT_LE(stop.ink.bottom - stop.ink.top, 2);
        // The comma hangs below the baseline; the colon's dots stand at the
        // x-height and on the baseline.
        EXPECT_GT(comma.ink.bottom, h.ink.bottom);
        EXPECT_EQ(colon.ink.bottom, h.ink.bottom);
        EXPECT_EQ(colon.ink.top, x.ink.top);
    }
}

TEST(StrokedFonts, BytesWithNoGlyphDrawNothingButAdvance) {
    for (const char* text : {"\xB0", "\x01", "\xE1"}) {
        Drawn d(font::small, 5, 100, 100, text);
        EXPECT_EQ(d.ink.count, 0);
        EXPECT_GE(d.advance, 4);
        EXPECT_LE(d.advance, 10);
    }
}

TEST(Fonts, TextPastTheScreenEdgesIsCut) {
    const std::string text = "WÄgjW\xDB\xDBW";
    for (int f : {font::bitmap_8x8, font::small, font::sans_serif, font::triplex, font::gothic}) {
        SCOPED_TRACE(f);
        // Off the right edge: nothing comes back at the left of the next rows.
        Drawn right(f, 10, 600, 100, text);
        EXPECT_GT(right.ink.count, 0);
        EXPECT_GE(right.ink.left, 600);
        // Off the left edge: the visible part shows, nothing at the right.
        Drawn left(f, 10, -60, 100, text);
        EXPECT_GT(left.ink.count, 0);
        EXPECT_LE(left.ink.right, -60 + font::width(f, 10, text));
        EXPECT_LT(left.ink.left, 20);
        // Past the top and the bottom and far away: no write outside the
        // frame, and nothing wraps round into it.
        Drawn top(f, 10, 300, -20, text);
        EXPECT_GT(top.ink.count, 0);
        EXPECT_LE(top.ink.bottom, 240);
        Drawn bottom(f, 10, 300, 440, text);
        EXPECT_GT(bottom.ink.count, 0);
        EXPECT_GE(bottom.ink.top, 440);
        for (auto [x, y] : {std::pair{INT_MAX, INT_MAX},
                            {INT_MIN, INT_MIN},
                            {INT_MIN, 100},
                            {100, INT_MAX},
                            {-1000000, 200}}) {
            Drawn far(f, 10, x, y, text);
            EXPECT_EQ(far.ink.count, 0) << x << "," << y;
        }
    }
}

} // namespace
