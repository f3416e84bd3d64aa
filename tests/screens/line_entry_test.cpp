// Line entry run in-process on the scripted keyboard: what it stores, what
// it leaves on the screen and where it leaves the pen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/script/script.h"
#include "platform/graphics.h"
#include "platform/screen/font.h"
#include "platform/screen/screen.h"
#include "tests/support/harness.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"

namespace {

using platform::screen::Screen;
using platform::screen::the_screen;

struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
};

// A character the screen should show: its cell's corner, byte and colour.
struct Shown {
    Point at;
    char byte;
    int colour;
};

// A rectangle, corners included.
struct Rect {
    int x0, y0, x1, y1;
};

Rect cell_of(Point p) { return {p.x, p.y, p.x + 7, p.y + 7}; }

// Where character i of an entry started at `start` stands, when the first
// line holds `first` characters: continuation lines start at x 45, 15
// pixels apart, and hold 70 characters each.
Point cell(Point start, int first, int i) {
    if (i < first)
        return {start.x + 8 * i, start.y};
    const int j = i - first;
    return {45 + 8 * (j % 70), start.y + 15 * (1 + j / 70)};
}

// The cursor mark is drawn at the pen before the pen wraps, so it stands past
// x 600 at the end of every line it filled and is erased there to colour 4,
// which matters where that lies beyond the work area (x 607, 608).
std::vector<Rect> line_end_marks(Point start, int first, int count) {
    std::vector<Rect> marks;
    if (count >= first)
        marks.push_back({start.x + 8 * first, start.y, start.x + 8 * first, start.y + 6});
    for (int line = 1; first + 70 * line <= count; ++line)
        marks.push_back({605, start.y + 15 * line, 605, start.y + 15 * line + 6});
    return marks;
}

// The letters A to Z over and over, n of them.
std::string letters(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('A' + i % 26);
    return s;
}

std::string typed(const std::string& text) { return "type " + text + "\n"; }
std::string keys(const char* name, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string("key ") + name + "\n";
    return s;
}

class LineEntry : public ::testing::Test {
  protected:
    // Loads the keys, opens the screen with the work area cleared, and puts
    // the pen at `start` with the caller's colour and a text style that is
    // not the 8x8 font, so that echoing in it shows in the pen's moves.
    void prepare(const std::string& script, Point start, int colour = 7) {
        ASSERT_EQ(platform::script::load(script), "");
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, ".");
        TYHJENNA();
        pristine = the_screen();
        settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
        moveto(start.x, start.y);
        setcolor(colour);
    }

    void run() {
        const int pointer = the_screen().pointer.counter;
        LUE();
        EXPECT_EQ(the_screen().pointer.counter, pointer) << "the pointer was hidden or shown";
    }

    void expect_text(const std::string& text) {
        EXPECT_EQ(std::string(merkkijono), text);
        for (std::size_t i = text.size(); i < sizeof merkkijono; ++i)
            ASSERT_EQ(merkkijono[i], 0) << "byte " << i;
    }

    void expect_pen(Point p) { EXPECT_EQ((Point{getx(), gety()}), p); }

    // The screen must be the cleared one with exactly these characters on
    // it, as the 8x8 font draws them, over the rectangles given cleared to
    // colour 4: no cursor mark, nothing left of characters taken back.
    void expect_screen(const std::vector<Shown>& shown, const std::vector<Rect>& cleared = {}) {
        Screen expected = pristine;
        for (const Rect& r : cleared)
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x)
                    expected.set(x, y, 4);
        for (const Shown& s : shown)
            platform::screen::font::draw(expected, platform::screen::font::bitmap_8x8, 1, s.at.x,
                                         s.at.y, std::string_view(&s.byte, 1),
                                         static_cast<std::uint8_t>(s.colour));
        const Screen& actual = the_screen();
        for (int y = 0; y < platform::screen::height; ++y)
            for (int x = 0; x < platform::screen::width; ++x)
                if (actual.at(x, y) != expected.at(x, y)) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(actual.at(x, y))
                                  << ", expected " << int(expected.at(x, y));
                    return;
                }
    }

    // Characters laid out from `start` in one colour.
    static std::vector<Shown> laid_out(const std::string& text, Point start, int first,
                                       int colour) {
        std::vector<Shown> shown;
        for (int i = 0; i < static_cast<int>(text.size()); ++i)
            shown.push_back({cell(start, first, i), text[i], colour});
        return shown;
    }

    Screen pristine;
};

TEST_F(LineEntry, EnterAtOnceLeavesNothing) {
    std::memset(merkkijono, 'X', sizeof merkkijono);
    prepare("key Enter\n", {100, 200});
    run();
    expect_text("");
    expect_screen({});
    expect_pen({100, 200});
}

TEST_F(LineEntry, KeyTableStoresAndEchoesCapitals) {
    struct Case {
        const char* script;
        const char* stored; // CP437 bytes
    };
    const Case cases[] = {
        {"type ab\n", "AB"},
        {"type zAZ09\n", "ZAZ09"},
        {"type äöåÄÖÅ\n", "\x8E\x99\x8F\x8E\x99\x8F"},
        {"type -=_/()!?\\'#$%&[]{}+*;,:.<>\"@|\n", "-=_/()!?\\'#$%&[]{}+*;,:.<>\"@|"},
        {"type a b\nkey Space\n", "A B "},
        {"type £½§\n", "\x9C\xAB\x15"},
        // Outside the table: nothing stored, drawn or moved.
        {"type a^`~b\nkey Tab\nkey Escape\nkey Up\nkey F1\nkey Delete\ntype éü¢c\n", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        prepare(std::string(c.script) + "key Enter\n", {100, 200}, 7);
        run();
        const std::string stored = c.stored;
        expect_text(stored);
        expect_screen(laid_out(stored, {100, 200}, 63, 7));
        expect_pen({100 + 8 * static_cast<int>(stored.size()), 200});
    }
}

TEST_F(LineEntry, BackspaceClearsCellsBackToTheStart) {
    prepare("type ab\n" + keys("Backspace", 3) + "key Enter\n", {100, 200});
    // Marks in the two cells and in the column after them, which the
    // Backspaces must clear whatever the glyphs cover.
    for (int x = 100; x <= 116; x += 4)
        for (int y = 200; y <= 208; y += 4)
            the_screen().set(x, y, 9);
    run();
    expect_text("");
    expect_screen({});
    expect_pen({100, 200});
}

TEST_F(LineEntry, EchoColourTurnsToTwoAfterABackspace) {
    struct Case {
        const char* script;
        std::vector<Shown> shown;
        int colour_after;
    };
    const Case cases[] = {
        {"type ab\nkey Backspace\ntype c\n", {{{100, 200}, 'A', 7}, {{108, 200}, 'C', 2}}, 2},
        // A Backspace on an empty entry does nothing at all.
        {"key Backspace\ntype a\n", {{{100, 200}, 'A', 7}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        prepare(std::string(c.script) + "key Enter\n", {100, 200}, 7);
        run();
        std::string text;
        for (const Shown& s : c.shown)
            text += s.byte;
        expect_text(text);
        expect_screen(c.shown);
        EXPECT_EQ(getcolor(), c.colour_after);
    }
}

TEST_F(LineEntry, WrapsPastX600ToContinuationLines) {
    struct Case {
        Point start;
        int first; // characters on the first line
    };
    const Case cases[] = {
        {{540, 100}, 8},  // 540 + 8 * 8 = 604
        {{137, 126}, 58}, // 137 + 58 * 8 = 601
        {{40, 67}, 71},   // 40 + 70 * 8 = 600 is not past it
        {{601, 200}, 0},  // past it before the first character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Fills the first line and one continuation line, and starts a third.
        const std::string text = letters(c.first + 70 + 1);
        prepare(typed(text) + "key Enter\n", c.start, 7);
        run();
        expect_text(text);
        const auto shown = laid_out(text, c.start, c.first, 7);
        if (c.first > 0) {
            EXPECT_EQ(shown[c.first - 1].at, (Point{c.start.x + 8 * (c.first - 1), c.start.y}));
        }
        EXPECT_EQ(shown[c.first].at, (Point{45, c.start.y + 15}));
        EXPECT_EQ(shown[c.first + 69].at, (Point{597, c.start.y + 15}));
        EXPECT_EQ(shown[c.first + 70].at, (Point{45, c.start.y + 30}));
        expect_screen(shown, line_end_marks(c.start, c.first, static_cast<int>(text.size())));
        expect_pen({53, c.start.y + 30});
    }
}

TEST_F(LineEntry, BackspaceCrossesWrapsAndKeepsBufferAndScreenInStep) {
    struct Case {
        Point start;
        int first; // characters on the first line
        int count; // typed first
        int backspaces;
        std::string more; // typed after the Backspaces
    };
    const Case cases[] = {
        {{540, 100}, 8, 9, 1, ""},      // stays on the continuation line
        {{540, 100}, 8, 9, 2, "XY"},    // one line up, and wrapping again
        {{540, 100}, 8, 79, 72, "Z"},   // across two wraps in a row
        {{137, 126}, 58, 58, 1, "Q"},   // right after the wrap, before any key there
        {{40, 67}, 71, 146, 146, "AB"}, // everything, back to the start
        {{601, 200}, 0, 2, 2, "C"},     // an empty first line is never entered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " typed, " + std::to_string(c.backspaces) +
                     " taken back");
        const std::string first_text = letters(c.count);
        prepare(typed(first_text) + keys("Backspace", c.backspaces) +
                    (c.more.empty() ? "" : typed(c.more)) + "key Enter\n",
                c.start, 7);
        const int kept = c.count - c.backspaces;
        // Marks in every cell taken back; erasing must clear them.
        for (int i = kept; i < c.count; ++i) {
            const Point p = cell(c.start, c.first, i);
            the_screen().set(p.x + 1, p.y + 1, 9);
            the_screen().set(p.x + 7, p.y + 7, 9);
        }
        run();

        const std::string text = first_text.substr(0, kept) + c.more;
        expect_text(text);
        auto shown = laid_out(text, c.start, c.first, 7);
        for (int i = kept; i < static_cast<int>(shown.size()); ++i)
            shown[i].colour = 2;
        const int most = std::max(c.count, static_cast<int>(text.size()));
        auto cleared = line_end_marks(c.start, c.first, most);
        for (int i = kept; i < c.count; ++i)
            cleared.push_back(cell_of(cell(c.start, c.first, i)));
        expect_screen(shown, cleared);
        const Point next = cell(c.start, c.first, static_cast<int>(text.size()));
        // Enter right after a line fills leaves the pen wrapped already.
        expect_pen(next);
    }
}

TEST_F(LineEntry, TakesAtMost999Characters) {
    struct Case {
        std::string after; // keys after 1005 letters
        std::string text;
    };
    const std::string full = letters(999);
    const Case cases[] = {
        {"type -a\n", full},
        {"key Backspace\ntype q\n", full.substr(0, 998) + "Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        prepare(typed(letters(1005)) + c.after + "key Enter\n", {40, 67}, 2);
        run();
        expect_text(c.text);
        expect_screen(laid_out(c.text, {40, 67}, 71, 2), line_end_marks({40, 67}, 71, 999));
        expect_pen(cell({40, 67}, 71, 999));
    }
}

TEST_F(LineEntry, StopsTakingCharactersAtTheBottomOfTheWorkArea) {
    // From (300, 241) the first line holds 38 characters and eleven more
    // lines of 70 fit above the work area's last row, 414: 808 in all.
    const Point start{300, 241};
    const std::string full = letters(808);
    prepare(typed(letters(1200)) + "key Enter\n", start, 2);
    run();
    expect_text(full);
    expect_screen(laid_out(full, start, 38, 2), line_end_marks(start, 38, 808));
    // The pen stays at the end of the last line; nothing below the work
    // area was touched, so a message there can still be read.
    expect_pen(cell(start, 38, 807) + Point{8, 0});
}

TEST_F(LineEntry, LeavesTheSmallFontSize5) {
    prepare("type a\nkey Enter\n", {100, 200});
    run();
    // The pen's advance tells the font; the text is one whose width differs
    // in each font that could be left in force.
    const char* text = "MMMMMMMMMMMMMMMMMMMM";
    namespace font = platform::screen::font;
    const int small5 = font::width(font::small, 5, text);
    ASSERT_NE(small5, font::width(font::bitmap_8x8, 1, text));
    ASSERT_NE(small5, font::width(font::sans_serif, 4, text));
    moveto(0, 0);
    outtext(text);
    EXPECT_EQ(getx(), small5);
}

TEST_F(LineEntry, CursorMarkStandsAtThePenWhileWaiting) {
    test::TempDir dir;
    const std::string shot = "shot " + dir.path.string() + "/";
    // Start at (540, 100): the mark before any key, after eight characters
    // (at the end of the line: it is drawn before the pen wraps), after the
    // ninth on the next line, and after two Backspaces back on the first.
    prepare(shot + "0.png\n" + typed(letters(8)) + shot + "1.png\n" + typed("I") + shot +
                "2.png\n" + keys("Backspace", 2) + shot + "3.png\nkey Enter\n",
            {540, 100}, 7);
    run();
    const Point marks[] = {{540, 100}, {604, 100}, {53, 115}, {596, 100}};
    const auto& pal = the_screen().palette[1];
    const platform::screen::Rgb8 mark_colour{platform::screen::to_8bit(pal.r),
                                             platform::screen::to_8bit(pal.g),
                                             platform::screen::to_8bit(pal.b)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto pic = test::read_png(dir / (std::to_string(i) + ".png"));
        std::vector<Point> found;
        for (int y = 52; y <= 414; ++y)
            for (int x = 34; x <= 606; ++x)
                if (pic.at(x, y) == mark_colour)
                    found.push_back({x, y});
        std::vector<Point> expected;
        for (int dy = 0; dy < 7; ++dy)
            expected.push_back({marks[i].x, marks[i].y + dy});
        EXPECT_EQ(found, expected);
    }
}

} // namespace
