// The betting balance, driven through ravelo-script: what each typed amount
// does to the balance, what the screen shows, and that the settings file
// holds every change at once.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/screen/font.h"
#include "tests/support/harness.h"
#include "tests/support/picture_area.h"

namespace {

namespace font = platform::screen::font;
using platform::screen::Rect;

const char* const OPEN_BALANCE = "click 316 230\n";
const char* const POISTU = "click 316 350\n";

std::string settings(int balance) {
    return "LAJI:1,\nTILINPIDON SALDO:" + std::to_string(balance) + ",";
}

// The balance screen's two lines, with the balance shown in the first, and
// the cursor mark of the entry at (540, 71) before anything is typed.
std::string screen_differs(const test::Picture& pic, const std::string& balance) {
    const Rect area{34, 52, 606, 100};
    auto expected = test::blank_area(area);
    using platform::cp437::from_utf8;
    // Drawn in three pieces, each where the previous one ended.
    int x = 40;
    for (const std::string& piece :
         {std::string("Kerroinpeli saldosi on tällähetkellä "), balance, std::string("mk")})
        x += font::draw(expected, font::small, 5, x, 50, from_utf8(piece), 2);
    font::draw(expected, font::small, 5, 40, 65,
               from_utf8("Paljonko rahaa haluat lisätä/poistaa(etumerkiksi miinus) saldosta?"), 2);
    for (int y = 71; y <= 77; ++y)
        expected.set(540, y, 1);
    return test::area_differs(pic, expected, area);
}

// The info line holding exactly the message.
std::string info_line_differs(const test::Picture& pic, const char* utf8) {
    const Rect area{33, 424, 608, 438};
    auto expected = test::blank_area(area);
    font::draw(expected, font::small, 5, 40, 422, platform::cp437::from_utf8(utf8), 2);
    return test::area_differs(pic, expected, area);
}

TEST(Balance, AnAmountChangesTheBalanceAndTheNextVisitShowsIt) {
    test::TempDir dir;
    auto run =
        test::run_script(dir.path, std::string(OPEN_BALANCE) + "shot first.png\n" +
                                       "type -150\nkey Enter\n" + OPEN_BALANCE + "shot next.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(screen_differs(test::read_png(dir / "first.png"), "0"), "");
    EXPECT_EQ(screen_differs(test::read_png(dir / "next.png"), "-150"), "");
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings(-150));
}

TEST(Balance, TypedAmounts) {
    struct Case {
        int before;
        const char* typed;
        int after;
        const char* refusal; // the info line's message, or null
    };
    const char* const amount_too_large =
        "Summa ei mahdu saldoon (-32768...32767), saldoa ei muutettu";
    const char* const balance_too_large =
        "Uusi saldo ei mahdu (-32768...32767), saldoa ei muutettu";
    const char* const no_number =
        "Summan pitää alkaa luvulla (esim. 25 tai -150), saldoa ei muutettu";
    const Case cases[] = {
        {0, "-150", -150, nullptr},
        {100, "", 100, nullptr}, // Enter alone
        {100, "+25", 125, nullptr},
        {100, "25mk", 125, nullptr},
        {100, "  7", 107, nullptr},
        // Text that does not start with a number is refused, not taken as 0.
        {100, "mk25", 100, no_number},
        {100, "abc", 100, no_number},
        {100, "-", 100, no_number},
        {100, "- 5", 100, no_number},
        {100, "   ", 100, no_number},
        {5, "-5", 0, nullptr},
        {0, "-32768", -32768, nullptr},
        {-32768, "32767", -1, nullptr},
        {32767, "1", 32767, balance_too_large},
        {-32768, "-1", -32768, balance_too_large},
        {32000, "800", 32000, balance_too_large},
        // An amount that does not fit is refused even where the sum would.
        {-20000, "40000", -20000, amount_too_large},
        {0, "-32769", 0, amount_too_large},
        {0, "99999999999999999999", 0, amount_too_large},
        {0, "-4294967296", 0, amount_too_large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\" on " + std::to_string(c.before));
        test::TempDir dir;
        test::write_file(dir / "RVLO110.CFG", settings(c.before));
        std::string script = std::string(OPEN_BALANCE) + "type " + c.typed + "\nkey Enter\n";
        if (c.refusal != nullptr)
            script += "shot refused.png\nkey Space\n";
        auto run = test::run_script(dir.path, script + POISTU);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings(c.after));
        if (c.refusal != nullptr) {
            EXPECT_EQ(info_line_differs(test::read_png(dir / "refused.png"), c.refusal), "");
        }
    }
}

TEST(Balance, ARefusalWaitsForAKeyAndGoesWithTheScreen) {
    test::TempDir dir;
    test::write_file(dir / "RVLO110.CFG", settings(32767));
    // Without the key the script runs out while the program waits for it;
    // the balance was never changed, so nothing was written.
    auto run = test::run_script(dir.path, std::string(OPEN_BALANCE) + "type 1\nkey Enter\n");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings(32767));

    run = test::run_script(dir.path, std::string(OPEN_BALANCE) +
                                         "type 1\nkey Enter\nkey x\nmove 300 300\nshot menu.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    auto menu = test::read_png(dir / "menu.png");
    EXPECT_EQ(menu.at(250, 225), test::olive(3)) << "the main menu is back";
    EXPECT_FALSE(test::info_line_has_text(menu));
}

TEST(Balance, SurvivesARestart) {
    test::TempDir dir;
    auto run =
        test::run_script(dir.path, std::string(OPEN_BALANCE) + "type 77\nkey Enter\n" + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    run = test::run_script(dir.path, std::string(OPEN_BALANCE) + "shot s.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(screen_differs(test::read_png(dir / "s.png"), "77"), "");
}

TEST(Balance, AChangeIsSavedAtOnceWithoutTheShutDown) {
    test::TempDir dir;
    test::write_file(dir / "RVLO110.CFG", settings(10));
    // The script runs out right after the change: no shut-down follows.
    auto run = test::run_script(dir.path, std::string(OPEN_BALANCE) + "type -150\nkey Enter\n");
    ASSERT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(run.out.empty()) << "no goodbye line: the run did not end through the shut-down";
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings(-140));

    run = test::run_script(dir.path, std::string(OPEN_BALANCE) + "shot s.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(screen_differs(test::read_png(dir / "s.png"), "-140"), "");
}

} // namespace
