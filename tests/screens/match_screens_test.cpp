// The match search as the user meets it, through ravelo-script: from the
// main menu to the result page and the statistics screens and back, checked
// on the pictures and the result file.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "tests/support/harness.h"

namespace {

const std::string HEADER = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                           "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";

// Main menu OTTELU, then the match menu's ETSI OTTELU; the search kinds;
// the picker's first column; the result screen's buttons; POISTU.
const std::string ETSI = "click 316 200\nclick 316 180\n";
std::string kind(int k) { return "click 316 " + std::to_string(120 + 30 * k) + "\n"; }
std::string place(int n) { return "click 316 " + std::to_string(90 + 25 * n) + "\n"; }
const std::string TILASTOT = "click 95 393\n";
const std::string OK = "click 460 393\n";
const std::string POISTU = "click 316 350\n";

struct Box {
    int x0, y0, x1, y1;
};

int count(const test::Picture& p, Box b, int colour) {
    return test::ink(p, b.x0, b.y0, b.x1, b.y1, colour);
}

TEST(MatchScreens, FromTheMainMenuToTheResultsAndTheStatisticsAndBack) {
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    test::write_file(dir / "DATA/ELITSER.JOU",
                     HEADER + "*KOTKAT<5 2 0 0 7 2 0 1 0 1 1 >\n*SUDET<1 0 1 1 4 5 1 0 1 2 7 >\n");
    std::string remark;
    while (remark.size() < 400)
        remark += platform::cp437::from_utf8("Kotkat hallitsi alusta loppuun, ");
    test::write_file(dir / "DATA/ELITSER.LST",
                     "\n[010995]\n*KOTKAT-SUDET(3-2){" + platform::cp437::from_utf8("Hyvä peli") +
                         "\n\n[030995]\n*SUDET-KOTKAT(2-3)j{" + remark + "\n");

    const auto run = test::run_script(
        dir.path, ETSI + "move 600 20\nshot search.png\n" + kind(1) + place(0) +
                      "move 600 20\nshot page.png\n" + TILASTOT + "move 600 20\nshot one.png\n" +
                      "click 320 310\n" + OK + ETSI + kind(4) + place(1) + place(0) + TILASTOT +
                      "move 600 20\nshot two.png\nclick 320 395\n" + OK + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;

    // The search screen: seven buttons at x 195, 242 wide, 30 apart, each
    // with its label in colour 7 on its face.
    const auto search = test::read_png(dir / "search.png");
    for (int k = 0; k < 7; ++k) {
        const Box face{197, 142 + 30 * k, 436, 159 + 30 * k};
        EXPECT_GT(count(search, face, 3), 3000) << "button " << k;
        EXPECT_GT(count(search, face, 7), 40) << "label " << k;
    }

    // The page: both lines, the second wrapping over many rows; nothing of
    // them below the panel, and the six buttons whole under it.
    const auto page = test::read_png(dir / "page.png");
    EXPECT_GT(count(page, {38, 50, 330, 62}, 2), 100) << "the first line";
    EXPECT_GT(count(page, {340, 60, 606, 180}, 2), 2000) << "the wrapped remarks";
    EXPECT_EQ(count(page, {34, 373, 606, 380}, 2), 0) << "text at the panel's end";
    for (const Box face : {Box{42, 385, 149, 402}, Box{162, 385, 269, 402}, Box{282, 385, 389, 402},
                           Box{422, 385, 503, 402}}) {
        EXPECT_GT(count(page, face, 3), 1200) << face.x0;
        EXPECT_GT(count(page, face, 7), 20) << face.x0;
    }
    // The scroll buttons carry their arrows.
    EXPECT_GT(count(page, {515, 384, 597, 391}, 7), 60);
    EXPECT_GT(count(page, {515, 396, 597, 403}, 7), 60);

    // One team: the block, and the streak under the all-games column.
    const auto one = test::read_png(dir / "one.png");
    EXPECT_GT(count(one, {40, 150, 600, 270}, 2), 3000) << "the statistics block";
    EXPECT_GT(count(one, {446, 275, 560, 287}, 2), 80) << "Voittoputki: VV";
    EXPECT_GT(count(one, {272, 302, 369, 319}, 3), 1200) << "OK";

    // Two teams: the head-to-head lines above both blocks.
    const auto two = test::read_png(dir / "two.png");
    EXPECT_GT(count(two, {50, 55, 450, 82}, 2), 400) << "the two lines";
    EXPECT_GT(count(two, {40, 100, 600, 220}, 2), 3000) << "the first block";
    EXPECT_GT(count(two, {40, 250, 600, 370}, 2), 3000) << "the second block";
    EXPECT_GT(count(two, {272, 387, 369, 404}, 3), 1200) << "OK";

    // The last search, between SUDET and KOTKAT, left its two matches.
    EXPECT_EQ(test::read_file(dir / "~RVLO110.TMP"),
              "010995: KOTKAT-SUDET 3-2" + std::string(20, ' ') +
                  platform::cp437::from_utf8("Hyvä peli") + "\n030995: SUDET-KOTKAT 2-3ja." +
                  std::string(17, ' ') + remark + "\n");
}

TEST(MatchScreens, ThePrintersMessageGoesWithTheResultScreen) {
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    test::write_file(dir / "DATA/ELITSER.JOU",
                     HEADER + "*KOTKAT<2 1 0 0 3 2 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 1 2 3 >\n");
    test::write_file(dir / "DATA/ELITSER.LST", "\n[010995]\n*KOTKAT-SUDET(3-2){\n");
    const std::string away = "move 600 20\n";
    struct Case {
        const char* what;
        std::string before; // to the message
        std::string after;  // from there on to where it must be gone
    };
    const Case cases[] = {
        // A page of a team's matches: the message stays while the page is
        // shown and goes with it, to the statistics or to the main menu.
        {"statistics", ETSI + kind(1) + place(0) + "click 335 393\n", TILASTOT + away},
        {"league table", ETSI + kind(1) + place(0) + "click 335 393\n", "click 215 393\n" + away},
        {"OK", ETSI + kind(1) + place(0) + "click 335 393\n", OK + away},
        {"full list", ETSI + kind(6) + "click 220 393\n", "click 330 393\n" + away},
        // The date's screen ends with its click: the match menu after it
        // tells what printing said, until its next choice.
        {"date", ETSI + kind(5) + "type 010995\nkey Enter\nclick 260 390\n" + away,
         "click 316 180\n" + away},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run =
            test::run_script(dir.path, "printer 0 200\n" + c.before + "shot during.png\n" +
                                           c.after + "shot after.png\n");
        ASSERT_EQ(run.status, 2) << run.err;
        EXPECT_TRUE(test::info_line_has_text(test::read_png(dir / "during.png")));
        EXPECT_FALSE(test::info_line_has_text(test::read_png(dir / "after.png")));
    }
}

} // namespace
