// Whole screens against golden pictures. After a deliberate change of a
// screen, make the pictures anew with RAVELO_UPDATE_GOLDEN=1 and look at
// them before committing. A picture that differs is kept in the build
// folder's tests/golden-failures/ with a picture of the differences.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame.h"
#include "league/league_menu.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/screen/screen.h"
#include "standings/league_table.h"
#include "standings/statistics_view.h"
#include "tests/screens/in_folder.h"
#include "tests/support/harness.h"
#include "ui/buttons.h"

namespace {

namespace fs = std::filesystem;

// The picture against tests/golden/NAME.
void compare_picture(const std::string& name, const test::Picture& shown) {
    const fs::path golden = fs::path(RAVELO_SOURCE_DIR) / "tests/golden" / name;
    // The golden picture is rewritten before it is read, so an updating run compares the shot with
    // itself and passes; only a look at the new picture tells whether it is right.
    if (std::getenv("RAVELO_UPDATE_GOLDEN") != nullptr)
        test::write_png(golden, shown);
    auto expected = test::read_png(golden);
    // The differences in red over a dimmed copy of the golden picture.
    test::Picture diff = expected;
    int differing = 0;
    for (std::size_t i = 0; i < diff.pixels.size(); ++i) {
        auto& p = diff.pixels[i];
        if (expected.pixels[i] == shown.pixels[i]) {
            // A third of 255 is 85, so even a matching pixel of full red is too dark to be taken
            // for a differing one.
            p = {static_cast<std::uint8_t>(p.r / 3), static_cast<std::uint8_t>(p.g / 3),
                 static_cast<std::uint8_t>(p.b / 3)};
        } else {
            p = {255, 0, 0};
            ++differing;
        }
    }
    // Pictures are written only on a difference, so a passing run leaves those of an earlier
    // failure in place. For about.png they are about.actual.png and about.diff.png.
    if (differing != 0) {
        const fs::path kept = fs::path(RAVELO_BINARY_DIR) / "tests/golden-failures";
        fs::create_directories(kept);
        const std::string stem = fs::path(name).stem().string();
        test::write_png(kept / (stem + ".actual.png"), shown);
        test::write_png(kept / (stem + ".diff.png"), diff);
        ADD_FAILURE() << name << ": " << differing << " pixels differ; the shot and the "
                      << "differences are in " << kept;
    }
}

// The screen after the script, against tests/golden/NAME.
void compare_with_golden(const std::string& name, const std::string& script) {
    test::TempDir dir;
    // The shot line is appended as it is, so the script given must end with a line feed.
    auto run = test::run_script(dir.path, script + "shot shot.png\n");
    // Status 2 means the script ran out with the program still open, as these do; a failure
    // returns from here before the shot is read.
    ASSERT_EQ(run.status, 2) << run.err;
    compare_picture(name, test::read_png(dir / "shot.png"));
}

TEST(Golden, MainMenuWithHelpLine) {
    compare_with_golden("main_menu.png", "date 1996-03-07\nmove 320 200\n");
}

TEST(Golden, AboutBox) {
    compare_with_golden("about.png", "date 1996-03-07\nclick 316 320\nmove 420 300\n");
}

// Screens drawn in-process, on the frame, from a team file of the test's
// own: the screens that call them draw the same routines with the same
// buttons.
class GoldenScreen : public ::testing::Test {
  public:
    // Public, because the elitser table below names the type from outside the fixture.
    struct Team {
        const char* name; // UTF-8
        int stats[11];
    };

  protected:
    // folder_ is constructed before this runs, so KANSIO already points to the test's own folder.
    // initgraph must come before the first drawing call; the tests then draw on the frame that
    // PIIRRA_MENU and TYHJENNA leave.
    void SetUp() override {
        ASSERT_EQ(platform::script::load("date 1996-03-07\n"), "");
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, ".");
        PIIRRA_MENU();
        TYHJENNA();
    }
    void TearDown() override { platform::script::load(""); }

    // Six header lines, then a line for each team with a space after every number, the last
    // included: TPS becomes "*TPS<60 16 2 4 81 40 12 2 8 60 52 >". Names go out in code page 437,
    // so KÄRPÄT has the same bytes as the name the tests ask ESITA_TILASTOT for.
    static void write_league(const std::vector<Team>& teams) {
        std::string file = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                           "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
        for (const Team& t : teams) {
            file += "*" + platform::cp437::from_utf8(t.name) + "<";
            for (int v : t.stats)
                file += std::to_string(v) + " ";
            file += ">\n";
        }
        test::write_file(test::in_folder("DATA/ELITSER.JOU"), file);
    }
    static test::Picture picture() {
        return {platform::screen::compose(platform::screen::the_screen())};
    }

    test::InFolder folder_;
};

// In falling order of the first number, with ILVES and TAPPARA level at 47.
const std::vector<GoldenScreen::Team> elitser = {
    {"TPS", {60, 16, 2, 4, 81, 40, 12, 2, 8, 60, 52}},
    {"KÄRPÄT", {58, 14, 3, 3, 62, 35, 11, 5, 4, 51, 47}},
    {"HIFK", {52, 13, 2, 7, 70, 55, 10, 2, 8, 58, 60}},
    {"ILVES", {47, 12, 3, 5, 66, 50, 8, 3, 11, 50, 61}},
    {"TAPPARA", {47, 11, 5, 6, 59, 48, 9, 2, 9, 55, 58}},
    {"JOKERIT", {45, 10, 3, 7, 60, 51, 9, 4, 9, 49, 57}},
    {"LUKKO", {41, 10, 2, 10, 55, 59, 7, 5, 10, 42, 55}},
    {"ÄSSÄT", {40, 9, 4, 7, 51, 52, 7, 4, 11, 45, 63}},
    {"HPK", {38, 9, 2, 9, 48, 50, 7, 4, 11, 40, 58}},
    {"JYP", {33, 8, 3, 9, 45, 54, 5, 4, 13, 38, 65}},
    {"KALPA", {28, 6, 4, 12, 40, 60, 5, 2, 15, 35, 70}},
    {"BLUES", {25, 6, 3, 13, 41, 66, 4, 2, 16, 33, 72}},
};

TEST_F(GoldenScreen, StatisticsOfOneTeam) {
    write_league(elitser);
    ESITA_TILASTOT("K\x8ERP\x8ET", 135);
    PIIRRA_NAPPULA(270, 300, 0, 20, 100, "OK", 0, 303, 1);
    compare_picture("statistics_block.png", picture());
}

TEST_F(GoldenScreen, TwoTeamsCompared) {
    write_league(elitser);
    // ESITA_TILASTOT is given no colour, so it is set before each of the two blocks.
    setcolor(7);
    ESITA_TILASTOT("K\x8ERP\x8ET", 65);
    setcolor(2);
    ESITA_TILASTOT("TAPPARA", 215);
    PIIRRA_NAPPULA(270, 370, 0, 20, 100, "OK", 0, 373, 1);
    compare_picture("statistics_compared.png", picture());
}

// The league table as the team menu shows it, with its two buttons.
void team_menu_table() {
    SARJATAULUKKO(195, 60, 1);
    PIIRRA_NAPPULA(210, 380, 0, 20, 100, "TULOSTA", 0, 383, 1);
    PIIRRA_NAPPULA(320, 380, 0, 20, 100, "OK", 0, 383, 1);
}

TEST_F(GoldenScreen, LeagueTableOfTwelveTeams) {
    write_league(elitser);
    team_menu_table();
    compare_picture("league_table_12.png", picture());
}

TEST_F(GoldenScreen, LeagueTableOfThirtyNineTeams) {
    // The count is also the loop's bound below; with fewer names the array would end in null
    // pointers.
    const char* const towns[39] = {
        "ESPOO",        "HELSINKI",    "TAMPERE",   "VANTAA",    "OULU",       "TURKU",
        "JYVÄSKYLÄ",    "LAHTI",       "KUOPIO",    "PORI",      "KOUVOLA",    "JOENSUU",
        "LAPPEENRANTA", "HÄMEENLINNA", "VAASA",     "SEINÄJOKI", "ROVANIEMI",  "MIKKELI",
        "KOTKA",        "SALO",        "PORVOO",    "KOKKOLA",   "HYVINKÄÄ",   "LOHJA",
        "JÄRVENPÄÄ",    "RAUMA",       "KAJAANI",   "KERAVA",    "SAVONLINNA", "NOKIA",
        "KANGASALA",    "YLÖJÄRVI",    "RIIHIMÄKI", "RAAHE",     "VIHTI",      "IMATRA",
        "TORNIO",       "KIRKKONUMMI", "NURMIJÄRVI"};
    std::vector<Team> teams;
    for (int i = 0; i < 39; ++i) {
        // Fixed formulas give the same table on every run. w is at most 22 and d % 5 at most 4, so
        // l never falls below 4. For i = 1, w is 7, d is 5 and l is 30 - 7 - 0 = 23.
        const int w = (i * 7) % 23, d = (i * 5) % 7, l = 30 - w - d % 5;
        // The total counts w twice and d once, as VOITTO:2 and TASAPELI:1 do. Halves are taken as
        // x / 2 and x - x / 2, so odd values lose nothing: w = 7 splits into 3 and 4.
        teams.push_back({towns[i],
                         {2 * w + d, w / 2, d / 2, l / 2, 3 * w + 20, 2 * l + 25, w - w / 2,
                          d - d / 2, l - l / 2, 2 * w + 18, 3 * l + 10}});
    }
    write_league(teams);
    team_menu_table();
    compare_picture("league_table_39.png", picture());
}

} // namespace
