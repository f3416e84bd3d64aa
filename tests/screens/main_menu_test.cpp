// The main menu and the about box, driven through ravelo-script.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace {

// True when any pixel of the info line's inside is not its colour 4: a help
// line is shown.
bool help_line_shown(const test::Picture& pic) {
    for (int y = 424; y <= 438; ++y)
        for (int x = 33; x <= 608; ++x)
            if (pic.at(x, y) != test::olive(4))
                return true;
    return false;
}

test::Picture shot_after(const std::string& actions) {
    test::TempDir dir;
    auto run = test::run_script(dir.path, actions + "shot s.png\n");
    EXPECT_EQ(run.status, 2) << run.err;
    return test::read_png(dir / "s.png");
}

// The TILINPITO button's face at (250, 225) is colour 3 on the menu; the
// about box has only work area there.
bool menu_shown(const test::Picture& pic) { return pic.at(250, 225) == test::olive(3); }
bool about_shown(const test::Picture& pic) {
    return pic.at(250, 225) == test::olive(4) && pic.at(275, 245) == test::olive(3);
}

TEST(MainMenu, HelpLineFollowsThePointerOverEntries) {
    struct Case {
        int x, y;
        bool over;
    };
    const Case cases[] = {
        {300, 140, true},  {236, 130, true},  {396, 140, true},  {397, 140, false},
        {235, 140, false}, {300, 150, true},  {300, 151, false}, {300, 129, false},
        {300, 155, false}, {300, 300, false}, {316, 330, true},  {316, 361, false},
    };
    for (const Case& c : cases) {
        auto pic = shot_after("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        EXPECT_EQ(help_line_shown(pic), c.over) << "pointer at " << c.x << "," << c.y;
    }
}

TEST(MainMenu, HelpLineGoesWhenThePointerLeavesAndChangesBetweenEntries) {
    EXPECT_FALSE(help_line_shown(shot_after("move 300 140\nmove 300 155\n")));

    test::TempDir dir;
    auto run = test::run_script(dir.path, "move 300 140\nshot a.png\nmove 300 170\nshot b.png\n"
                                          "move 310 175\nshot c.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    auto a = test::read_png(dir / "a.png"), b = test::read_png(dir / "b.png"),
         c = test::read_png(dir / "c.png");
    ASSERT_TRUE(help_line_shown(a));
    ASSERT_TRUE(help_line_shown(b));
    bool same = true;
    for (int y = 424; y <= 438 && same; ++y)
        for (int x = 33; x <= 608 && same; ++x)
            same = a.at(x, y) == b.at(x, y);
    EXPECT_FALSE(same) << "JOUKKUEET and LAJI have different help lines";
    for (int y = 424; y <= 438; ++y)
        for (int x = 33; x <= 608; ++x)
            ASSERT_EQ(b.at(x, y), c.at(x, y)) << "moving within LAJI keeps its line";
}

TEST(MainMenu, OnlyTheLeftButtonChooses) {
    EXPECT_TRUE(menu_shown(shot_after("move 316 320\nrpress\nrrelease\n")));
    EXPECT_TRUE(menu_shown(shot_after("click 100 100\n")));
    // Both buttons act as the left one.
    EXPECT_TRUE(about_shown(shot_after("move 316 320\nrpress\npress\nrelease\nrrelease\n")));
    // Holding the button down outside and moving onto an entry chooses it.
    EXPECT_TRUE(about_shown(shot_after("move 100 100\npress\nmove 316 320\nrelease\n")));
}

TEST(MainMenu, AboutBoxClosesOnlyOnOk) {
    test::TempDir dir;
    auto run = test::run_script(dir.path, "click 316 320\nshot about.png\n"
                                          "click 100 100\nclick 369 240\nclick 318 251\n"
                                          "move 318 240\nrpress\nrrelease\nshot still.png\n"
                                          "click 318 240\nshot back.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(about_shown(test::read_png(dir / "about.png")));
    EXPECT_TRUE(about_shown(test::read_png(dir / "still.png")));
    EXPECT_TRUE(menu_shown(test::read_png(dir / "back.png")));
}

TEST(MainMenu, BalanceAndHelpOpenTheirScreensAndReturn) {
    struct Case {
        int y;             // the entry
        const char* leave; // what leaves its screen: Enter on the balance, OK on the help
    };
    for (const Case& c : {Case{230, "key Enter\n"}, Case{260, "click 462 393\n"}}) {
        test::TempDir dir;
        auto run =
            test::run_script(dir.path, "click 316 " + std::to_string(c.y) + "\nshot open.png\n" +
                                           c.leave + "move 620 20\nshot back.png\n");
        ASSERT_EQ(run.status, 2) << run.err;
        EXPECT_FALSE(menu_shown(test::read_png(dir / "open.png"))) << "entry at y " << c.y;
        EXPECT_TRUE(menu_shown(test::read_png(dir / "back.png"))) << "entry at y " << c.y;
    }
}

TEST(MainMenu, PoistuAndClosingTheWindowEndTheProgram) {
    // A whole line, so that the shell's prompt starts on a line of its own.
    const char* goodbye = "Kiitos, että käytit Raveloa\n";
    for (const char* script : {"click 316 350\n", "move 300 140\nclose\n", "close\n"}) {
        test::TempDir dir;
        auto run = test::run_script(dir.path, script);
        EXPECT_EQ(run.status, 0) << script << run.err;
        EXPECT_EQ(run.out, goodbye) << script;
    }
}

TEST(Harness, ExitStatusTellsHowTheRunEnded) {
    struct Case {
        const char* script;
        int status;
    };
    const Case cases[] = {
        {"", 2},                  // the script ran out at the menu
        {"key a\n", 3},           // a key while the menu reads the mouse
        {"jump 1 2\n", 1},        // not a command
        {"move 1\n", 1},          // a command missing an argument
        {"date 1996-13-01\n", 1}, // no such date
        {"# only a comment\n\n", 2},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        auto run = test::run_script(dir.path, c.script);
        EXPECT_EQ(run.status, c.status) << c.script << run.err;
        EXPECT_TRUE(run.out.empty()) << "no shut-down when the run does not end by itself";
    }
    test::TempDir dir;
    auto run = test::run_script(dir.path, "move 300 140\nkey a\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
}

TEST(Harness, PointerIsCompositedIntoTheShot) {
    // The arrow's tip pixel is colour 0 (showing as 3); one down and right of
    // it the body is white.
    auto pic = shot_after("move 100 300\n");
    EXPECT_EQ(pic.at(100, 300), test::olive(3));
    EXPECT_EQ(pic.at(101, 301), (platform::screen::Rgb8{255, 255, 255}));
    EXPECT_EQ(pic.at(100, 298), test::olive(4));
}

} // namespace
