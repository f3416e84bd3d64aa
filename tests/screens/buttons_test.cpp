// Buttons, arrows and the screen areas, drawn in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/screen/screen.h"
#include "platform/screen/text_watch.h"
#include "ui/buttons.h"

namespace {

struct Label {
    int x, y, colour;
};
std::vector<Label> labels;

class Buttons : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(platform::script::load(""), "");
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, ".");
        labels.clear();
        platform::screen::watch_text([](int x, int y, int colour, std::string_view) {
            labels.push_back({x, y, colour});
        });
    }
    void TearDown() override { platform::screen::watch_text(nullptr); }
    static int at(int x, int y) { return platform::screen::the_screen().at(x, y); }
};

TEST_F(Buttons, CentredLabelsCountSevenPointSixPixelsACharacter) {
    struct Case {
        int x, leveys, tila;
        const char* texti;
        int expected_x;
    };
    const Case cases[] = {
        {268, 100, 0, "OK", 310},            // 318 - 7.6 = 310.4
        {268, 100, 1, "OK", 311},            // the 1 goes in before truncation
        {236, 160, 0, "PÄÄVALIKKO"_cp, 278}, // 316 - 38 = 278
        {236, 160, 1, "PÄÄVALIKKO"_cp, 279},
        {268, 101, 0, "OK", 310}, // w/2 truncates: 268 + 50 - 7.6
        // Longer than the face: not clipped, and starts left of the button.
        {300, 20, 0, "HYVIN PITKÄ NIMI"_cp, 249},
    };
    for (const Case& c : cases) {
        labels.clear();
        PIIRRA_NAPPULA(c.x, 200, c.tila, 20, c.leveys, c.texti, 0, 203, 1);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].x, c.expected_x) << c.texti << " tila " << c.tila;
        EXPECT_EQ(labels[0].y, 203);
        EXPECT_EQ(labels[0].colour, 7);
    }
    // Not centred: the label goes where the caller says.
    labels.clear();
    PIIRRA_NAPPULA(100, 100, 1, 20, 100, "X", 123, 102, 0);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].x, 123);
    EXPECT_EQ(getcolor(), 7);
}

TEST_F(Buttons, PressingSwapsTheEdgeColours) {
    PIIRRA_NAPPULA(100, 100, 1, 20, 160, "", 0, 103, 1);
    EXPECT_EQ(at(150, 100), 1); // top
    EXPECT_EQ(at(100, 110), 7); // left
    EXPECT_EQ(at(150, 122), 5); // bottom
    EXPECT_EQ(at(262, 110), 2); // right
    EXPECT_EQ(at(150, 110), 3); // face
    EXPECT_EQ(at(263, 110), 0); // nothing beyond x + leveys + 2
    EXPECT_EQ(at(150, 123), 0); // nor beyond y + korkeus + 2
}

TEST_F(Buttons, ArrowsPointDownOrUpOrNowhere) {
    setcolor(7);
    PIIRRA_NUOLI(100, 100, 0);
    EXPECT_EQ(at(102, 102), 7);
    EXPECT_EQ(at(142, 106), 7);
    EXPECT_EQ(at(182, 102), 7);
    EXPECT_EQ(at(142, 103), 0);
    PIIRRA_NUOLI(100, 200, 1);
    EXPECT_EQ(at(102, 207), 7);
    EXPECT_EQ(at(142, 203), 7);
    EXPECT_EQ(at(182, 207), 7);
    const auto before = platform::screen::the_screen().pixels;
    PIIRRA_NUOLI(100, 300, 2);
    EXPECT_EQ(platform::screen::the_screen().pixels, before);
}

TEST_F(Buttons, ClearingAnAreaLeavesColourTwoAndThePen) {
    moveto(1, 1);
    TYHJENNA();
    EXPECT_EQ(getcolor(), 2);
    EXPECT_EQ(getx(), 40);
    EXPECT_EQ(gety(), 67);
    EXPECT_EQ(at(34, 52), 4);
    EXPECT_EQ(at(606, 414), 4);
    EXPECT_EQ(at(33, 52), 0);
    EXPECT_EQ(at(607, 414), 0);
    EXPECT_EQ(at(34, 51), 0);
    EXPECT_EQ(at(34, 415), 0);

    setcolor(7);
    moveto(5, 5);
    TYHJENNA_INFO();
    EXPECT_EQ(getcolor(), 2);
    EXPECT_EQ(getx(), 5) << "only TYHJENNA moves the pen";
    EXPECT_EQ(at(33, 424), 4);
    EXPECT_EQ(at(608, 438), 4);
    EXPECT_EQ(at(609, 438), 0);

    TYHJENNA_ISO_INFO();
    EXPECT_EQ(at(123, 445), 4);
    EXPECT_EQ(at(373, 459), 4);
    EXPECT_EQ(at(374, 459), 0);
}

bool drawn(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (platform::screen::the_screen().at(x, y) != 0)
                return true;
    return false;
}

TEST_F(Buttons, TextsWhoseTopIsInTheWorkAreaStayInsideIt) {
    const std::string wide(100, 'X');
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(7);
    // Until the rule is set, a text runs wherever it goes.
    outtextxy(40, 200, wide.c_str());
    EXPECT_TRUE(drawn(607, 200, 639, 207));

    struct Case {
        int x, y;
        bool clipped;
        // A rectangle outside the work area that the text reaches unless
        // it is clipped.
        int out_x0, out_y0, out_x1, out_y1;
    };
    const Case cases[] = {
        {40, 200, true, 607, 200, 639, 207},  // past the right edge
        {-400, 100, true, 0, 100, 33, 107},   // from left of the screen
        {40, 410, true, 40, 415, 600, 417},   // the last rows of the work area
        {40, 52, true, 607, 52, 639, 59},     // the first row
        {40, 422, false, 607, 422, 639, 429}, // the info line keeps its own
        {40, 44, false, 607, 44, 639, 51},    // above the work area's rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        initgraph(nullptr, nullptr, ".");
        RAJAA_TEKSTIT_TYOALUEESEEN();
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        setcolor(7);
        outtextxy(c.x, c.y, wide.c_str());
        EXPECT_EQ(drawn(c.out_x0, c.out_y0, c.out_x1, c.out_y1), !c.clipped);
        EXPECT_TRUE(drawn(34, c.y, 606, c.y + 7)) << "the part inside is drawn";
    }

    // A viewport that clips closer still clips, and a text puts the clip
    // back as it was.
    setviewport(100, 100, 200, 200, 1);
    outtextxy(0, 0, wide.c_str());
    setviewport(0, 0, 639, 479, 1);
    EXPECT_TRUE(drawn(100, 100, 200, 107));
    EXPECT_FALSE(drawn(201, 100, 639, 107));
    line(0, 300, 639, 300);
    EXPECT_TRUE(drawn(620, 300, 639, 300)) << "lines are not texts";
    settextclip(0, 0, -1, -1);
}

} // namespace
