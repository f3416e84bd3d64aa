// The screen frame: colours, bevels, panels and the date, as a scripted run
// shows them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/frame.h"
#include "platform/backend/script/script.h"
#include "platform/graphics.h"
#include "platform/screen/font.h"
#include "platform/screen/screen.h"
#include "tests/support/harness.h"
#include "ui/state.h"

namespace {

using platform::screen::Rgb8;

struct Point {
    int x, y, colour;
};

// A picture of the main menu with the pointer parked over the title, where
// it covers nothing the checks look at.
const test::Picture& menu_picture() {
    static const test::Picture picture = [] {
        test::TempDir dir;
        auto run = test::run_script(dir.path, "date 1996-03-07\nmove 620 20\nshot menu.png\n");
        EXPECT_EQ(run.status, 2) << run.err;
        return test::read_png(dir / "menu.png");
    }();
    return picture;
}

TEST(Frame, BevelsFramePiecesAndPanels) {
    const Point points[] = {
        // Screen bevel: top 7, left 1 drawn over it, bottom 2, right 5.
        {320, 0, 7},
        {320, 5, 7},
        {0, 0, 1},
        {1, 1, 1},
        {2, 240, 1},
        {5, 240, 1},
        {320, 477, 2},
        {320, 479, 2},
        {637, 240, 5},
        {639, 1, 5},
        {638, 1, 7},
        // Inside the bevel, colour 0 shows as colour 3.
        {6, 6, 3},
        {15, 20, 3},
        {620, 200, 3},
        {20, 470, 3},
        {630, 440, 3},
        // Work area frame: top 2, left 7, bottom 5, right 1.
        {300, 48, 2},
        {300, 51, 2},
        {30, 200, 7},
        {33, 200, 7},
        {300, 418, 5},
        {300, 415, 5},
        {610, 200, 1},
        {607, 200, 1},
        {610, 48, 1},
        {30, 418, 5},
        // Work area in colour 4, edge to edge.
        {34, 52, 4},
        {606, 52, 4},
        {34, 414, 4},
        {606, 414, 4},
        {100, 300, 4},
        // Info line: a pressed panel (top 1, left 7, bottom 5, right 2), colour 4 inside.
        {300, 423, 1},
        {32, 430, 7},
        {300, 439, 5},
        {609, 430, 2},
        {33, 424, 4},
        {608, 438, 4},
        // Date panel.
        {60, 444, 1},
        {32, 452, 7},
        {60, 460, 5},
        {117, 452, 2},
        {33, 445, 4},
        {116, 459, 4},
        // League panel.
        {200, 444, 1},
        {122, 452, 7},
        {200, 460, 5},
        {374, 452, 2},
        {123, 445, 4},
        {373, 459, 4},
    };
    const auto& pic = menu_picture();
    for (const Point& p : points)
        EXPECT_EQ(pic.at(p.x, p.y), test::olive(p.colour)) << "at " << p.x << "," << p.y;
}

TEST(Frame, ButtonEdgesAndFace) {
    // JOUKKUEET: up, at (236, 130), 160 wide, face 20 high. The drawn button
    // reaches x 398 and y 152.
    const Point points[] = {
        {300, 130, 7}, {236, 130, 1}, {236, 140, 1}, {237, 140, 3}, {300, 152, 2},
        {300, 151, 2}, {398, 140, 5}, {397, 140, 5}, {398, 130, 5}, {237, 131, 3},
        {396, 150, 3}, {250, 145, 3}, {399, 140, 4}, {300, 153, 4},
    };
    const auto& pic = menu_picture();
    for (const Point& p : points)
        EXPECT_EQ(pic.at(p.x, p.y), test::olive(p.colour)) << "at " << p.x << "," << p.y;
}

TEST(Frame, TitleAndVersionDrawnInColourSeven) {
    const auto& pic = menu_picture();
    auto ink = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += pic.at(x, y) == test::olive(7);
        return n;
    };
    EXPECT_GT(ink(190, 6, 340, 46), 100) << "title";
    EXPECT_GT(ink(343, 36, 440, 47), 30) << "version";
}

// The date panel and paivays, drawn in-process for each date.
TEST(Frame, DatePanelAndPaivays) {
    struct Case {
        const char* date;
        std::vector<const char*> shown; // drawn one after the other
        const char* paivays;
    };
    const Case cases[] = {
        {"1996-03-07", {"7", ".", "3", ".", "1996"}, "070396"},
        {"2000-01-01", {"1", ".", "1", ".", "2000"}, "010100"},
        {"1995-12-25", {"25", ".", "12", ".", "1995"}, "251295"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(platform::script::load(std::string("date ") + c.date + "\n"), "");
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, ".");
        PIIRRA_MENU();
        EXPECT_STREQ(paivays, c.paivays);

        // The panel holds exactly the date text in colour 2 on colour 4.
        platform::screen::Screen expected;
        for (int y = 445; y <= 459; ++y)
            for (int x = 33; x <= 116; ++x)
                expected.set(x, y, 4);
        int x = 38;
        for (const char* piece : c.shown)
            x += platform::screen::font::draw(expected, SMALL_FONT, 5, x, 444, piece, 2);
        const auto& shown = platform::screen::the_screen();
        int differing = 0;
        for (int y = 445; y <= 459; ++y)
            for (int x = 33; x <= 116; ++x)
                differing += shown.at(x, y) != expected.at(x, y);
        EXPECT_EQ(differing, 0) << c.date;
    }
}

} // namespace
