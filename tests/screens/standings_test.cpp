// The statistics block and the league table, drawn in-process on small team
// files in a temporary folder: every text with its place and colour, the
// table's lines as pixels, and the print file byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "league/league_menu.h"
#include "league/team_file.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen/font.h"
#include "platform/screen/screen.h"
#include "platform/screen/text_watch.h"
#include "platform/system.h"
#include "standings/league_table.h"
#include "standings/statistics_view.h"
#include "tests/screens/in_folder.h"
#include "tests/support/harness.h"
#include "ui/buttons.h"
#include "ui/state.h"

namespace {

namespace fs = std::filesystem;
using platform::screen::the_screen;

std::string header(const std::string& win, const std::string& draw, const std::string& loss,
                   const std::string& playoff = "8", const std::string& qualification = "11") {
    return "VOITTO:" + win + ",\nTASAPELI:" + draw + ",\nH\x8EVI\x99:" + loss +
           ",\nJATKOAIKA:1,\nPUDOTUSPELI VIIVA:" + playoff + ",\nKARSINTA VIIVA:" + qualification +
           ",\n";
}

std::string record(const std::string& name, const std::string& numbers) {
    return "*" + name + "<" + numbers + ">\n";
}

// One drawn text: where, in which colour, and at which size of the font in
// use.
struct Piece {
    int x, y, colour, size;
    std::string text;
};
std::vector<Piece> pieces;
int text_size = 5;

// A line of text as the user reads it: pieces drawn one right after another
// on the same row join into one.
struct Line {
    int x, y, colour;
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
};
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "(" << l.x << ", " << l.y << ", colour " << l.colour << ") \""
              << platform::cp437::to_utf8(l.text) << "\"";
}

std::vector<Line> lines() {
    std::vector<Line> out;
    int end_x = 0;
    for (const Piece& p : pieces) {
        if (!out.empty() && out.back().y == p.y && p.x == end_x && out.back().colour == p.colour)
            out.back().text += p.text;
        else
            out.push_back({p.x, p.y, p.colour, p.text});
        end_x = p.x + platform::screen::font::width(SMALL_FONT, p.size, p.text);
    }
    return out;
}

// The joined text that starts at (x, y), or "" when none does.
std::string text_at(int x, int y) {
    for (const Line& l : lines())
        if (l.x == x && l.y == y)
            return l.text;
    return "";
}

std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const Line& l : lines())
        out.push_back(l.text);
    return out;
}

// Statistics 0 to 10 as a record writes them.
std::string numbers(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += std::to_string(v) + " ";
    return s;
}

class Standings : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, ".");
    }

    void SetUp() override {
        platform::screen::watch_text([](int x, int y, int colour, std::string_view text) {
            pieces.push_back({x, y, colour, text_size, std::string(text)});
        });
        // A key for a message that waits, and a second one to tell whether
        // it was taken.
        ASSERT_EQ(platform::script::load("key Enter\nkey x\n"), "");
        TYHJENNA();
        pieces.clear();
    }

    void TearDown() override {
        platform::screen::watch_text(nullptr);
        platform::script::load("");
    }

    static void write_team_file(const std::string& bytes) {
        test::write_file(test::in_folder("DATA/ELITSER.JOU"), bytes);
    }

    // The block of one team, in colour `colour` and the small font at size 5
    // as the callers leave them.
    static void show(const char* name, int y, int colour = 2) {
        settextstyle(SMALL_FONT, HORIZ_DIR, 5);
        text_size = 5;
        setcolor(colour);
        ESITA_TILASTOT(name, y);
    }

    static void table(int x = 195, int y = 60, int keskitys = 1) {
        settextstyle(SMALL_FONT, HORIZ_DIR, 5);
        text_size = 4; // the table's rows
        setcolor(2);
        SARJATAULUKKO(x, y, keskitys);
    }

    // The next key the script holds: Enter while nothing waited for a key,
    // 'x' once a message took the Enter.
    static int next_key() {
        try {
            return getch();
        } catch (const platform::PowerOff&) {
            return 0;
        }
    }

    test::InFolder folder_;
};

// --- The statistics block ------------------------------------------------

TEST_F(Standings, BlockShowsEveryLineOfTheThreeColumns) {
    write_team_file(header("2", "1", "0") +
                    record("ILVES", numbers({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})) +
                    record("KOTKAT", numbers({99, 5, 2, 1, 20, 10, 3, 1, 4, 12, 15})));
    valinta = 4;
    const int counter = the_screen().pointer.counter;
    show("KOTKAT", 135, 5);

    const int y = 135;
    // A plain array: clang 14 cannot take _cp literals in a vector's braces.
    const Line expected_lines[] = {
        {296, y, 5, "KOTKAT"}, // 320 - 4 * 6
        {50, y + 20, 5, "KOTIPELIT,8kpl"},
        {60, y + 35, 5, "Pisteet: 12"},
        {60, y + 50, 5, "Voitot: 5kpl, 63%"}, // 62.5 rounds up
        {60, y + 65, 5, "Tasapelit: 2kpl, 25%"},
        {60, y + 80, 5, "Häviöt: 1kpl, 13%"_cp},
        {60, y + 95, 5, "Tehdyt: 20kpl, "},
        {60, y + 110, 5, "Päästetyt: 10kpl, "_cp},
        {60, y + 125, 5, "Tehdyt-Päästetyt: 10"_cp},
        {233, y + 20, 5, "VIERASPELIT,8kpl"},
        {243, y + 35, 5, "Pisteet: 7"},
        {243, y + 50, 5, "Voitot: 3kpl, 38%"},
        {243, y + 65, 5, "Tasapelit: 1kpl, 13%"},
        {243, y + 80, 5, "Häviöt: 4kpl, 50%"_cp},
        {243, y + 95, 5, "Tehdyt: 12kpl, "},
        {243, y + 110, 5, "Päästetyt: 15kpl, "_cp},
        {243, y + 125, 5, "Tehdyt-Päästetyt: -3"_cp},
        {435, y + 20, 5, "KAIKKI PELIT,16kpl"},
        {445, y + 35, 5, "Pisteet: 19"}, // counted afresh: the stored 99 plays no part
        {445, y + 50, 5, "Voitot: 8kpl, 50%"},
        {445, y + 65, 5, "Tasapelit: 3kpl, 19%"},
        {445, y + 80, 5, "Häviöt: 5kpl, 31%"_cp},
        {445, y + 95, 5, "Tehdyt: 32kpl, "},
        {445, y + 110, 5, "Päästetyt: 25kpl, "_cp},
        {445, y + 125, 5, "Tehdyt-Päästetyt: 7"_cp},
    };
    const std::vector<Line> expected(std::begin(expected_lines), std::end(expected_lines));
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(getcolor(), 5);
    EXPECT_EQ(valinta, 0);
    EXPECT_EQ(the_screen().pointer.counter, counter);
    const std::int16_t want[11] = {99, 5, 2, 1, 20, 10, 3, 1, 4, 12, 15};
    EXPECT_TRUE(std::equal(std::begin(want), std::end(want), std::begin(TILASTOT)));
    EXPECT_EQ(next_key(), 13) << "the block waits for nothing";
}

TEST_F(Standings, ColumnsWithoutGamesShowOnlyTheirCount) {
    write_team_file(header("3", "1", "0") +
                    record("KOTKAT", numbers({9, 0, 0, 0, 0, 0, 2, 0, 1, 3, 2})) +
                    record("HIFK", numbers({0, 0, 0, 0, 5, 5, 0, 0, 0, 1, 0})));
    show("KOTKAT", 65);
    std::vector<std::string> kotkat = texts();
    ASSERT_EQ(kotkat.size(), 1u + 1 + 8 + 8);
    EXPECT_EQ(lines()[1], (Line{50, 85, 2, "KOTIPELIT, 0kpl"}));
    EXPECT_EQ(kotkat[2], "VIERASPELIT,3kpl");
    EXPECT_EQ(kotkat[3], "Pisteet: 6");
    EXPECT_EQ(kotkat[10], "KAIKKI PELIT,3kpl");
    EXPECT_EQ(kotkat[12], "Voitot: 2kpl, 67%");

    // No games at all: the three counts and nothing under them, whatever
    // the goals say.
    pieces.clear();
    show("HIFK", 215);
    const std::vector<Line> expected = {{304, 215, 2, "HIFK"},
                                        {50, 235, 2, "KOTIPELIT, 0kpl"},
                                        {233, 235, 2, "VIERASPELIT, 0kpl"},
                                        {435, 235, 2, "KAIKKI PELIT, 0kpl"}};
    EXPECT_EQ(lines(), expected);
}

TEST_F(Standings, PercentagesRoundInTheirColumnsOrder) {
    struct Case {
        long x, n;
        bool all_games;
        int percent;
    };
    const Case cases[] = {
        {1, 8, false, 13},    {1, 8, true, 13},     // a half rounds up
        {1, 3, false, 33},    {2, 3, true, 67},     //
        {21, 40, false, 53},  {21, 40, true, 52},   // (21 / 40) * 100 lands under 52.5
        {42, 80, true, 52},   {63, 120, true, 52},  //
        {53, 200, true, 26},  {59, 200, true, 29},  //
        {53, 200, false, 27}, {59, 200, false, 30}, //
        {0, 5, true, 0},      {5, 5, false, 100},   {5, 5, true, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PROSENTTI(c.x, c.n, c.all_games), c.percent)
            << c.x << " of " << c.n << (c.all_games ? " over all games" : " at home");

    // The same 21 wins in 40 games, at home and over all games.
    write_team_file(header("2", "1", "0") +
                    record("KOTKAT", numbers({42, 21, 0, 19, 60, 50, 0, 0, 0, 0, 0})));
    show("KOTKAT", 135);
    const std::vector<std::string> shown = texts();
    EXPECT_EQ(shown[3], "Voitot: 21kpl, 53%");
    EXPECT_EQ(shown[5], "Häviöt: 19kpl, 48%"_cp);
    EXPECT_EQ(shown[9], "VIERASPELIT, 0kpl");
    EXPECT_EQ(shown[12], "Voitot: 21kpl, 52%");
    EXPECT_EQ(shown[14], "Häviöt: 19kpl, 48%"_cp);
}

TEST_F(Standings, PointsFollowTheHeaderAndNeverWrap) {
    struct Case {
        const char* what;
        std::string header;
        std::string stats;
        const char* home_points;
        const char* all_points;
    };
    const std::string football = numbers({99, 10, 5, 3, 20, 27, 0, 0, 0, 0, 0});
    const Case cases[] = {
        // The stored 99 plays no part.
        {"football: 10 wins, 5 draws, 3 losses", header("3", "1", "0"), football, "Pisteet: 35",
         "Pisteet: 35"},
        // Only the byte after the colon counts, and a byte that is no digit
        // 0 to 6 earns nothing, as when the stored points were counted.
        {"a 7 and a 10", header("7", "10", "2"), football, "Pisteet: 11", "Pisteet: 11"},
        {"a letter", header("x", "1", "1"), football, "Pisteet: 8", "Pisteet: 8"},
        // 9999 wins at 6 points is past 16 bits, and so is their sum.
        {"four-digit figures", header("6", "0", "0"),
         numbers({0, 9999, 0, 0, 9999, 0, 9999, 0, 0, 9999, 0}), "Pisteet: 59994",
         "Pisteet: 119988"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_team_file(c.header + record("KOTKAT", c.stats));
        pieces.clear();
        show("KOTKAT", 135);
        EXPECT_EQ(text_at(60, 170), c.home_points);
        EXPECT_EQ(text_at(445, 170), c.all_points);
    }
    EXPECT_EQ(text_at(60, 260), "Tehdyt-Päästetyt: 9999"_cp);
    pieces.clear();
    write_team_file(header("3", "1", "0") + record("KOTKAT", football));
    show("KOTKAT", 135);
    EXPECT_EQ(text_at(60, 260), "Tehdyt-Päästetyt: -7"_cp);
}

TEST_F(Standings, FiguresOfFourCharactersOrMoreShowWhole) {
    write_team_file(
        header("1", "1", "1") +
        record("ABCDEFGHIJKLM", numbers({0, 9999, 1000, 9999, 0, 9999, 0, 0, 9999, 9999, -999})));
    show("ABCDEFGHIJKLM", 135);
    const std::vector<Line> shown = lines();
    ASSERT_EQ(shown.size(), 25u);
    EXPECT_EQ(shown[0], (Line{268, 135, 2, "ABCDEFGHIJKLM"})); // 320 - 4 * 13
    EXPECT_EQ(shown[1].text, "KOTIPELIT,20998kpl");
    EXPECT_EQ(shown[2].text, "Pisteet: 20998");
    EXPECT_EQ(shown[3].text, "Voitot: 9999kpl, 48%");
    EXPECT_EQ(shown[4].text, "Tasapelit: 1000kpl, 5%");
    EXPECT_EQ(shown[8].text, "Tehdyt-Päästetyt: -9999"_cp);
    EXPECT_EQ(shown[9].text, "VIERASPELIT,9999kpl");
    EXPECT_EQ(shown[15].text, "Päästetyt: -999kpl, "_cp);
    EXPECT_EQ(shown[16].text, "Tehdyt-Päästetyt: 10998"_cp);
    EXPECT_EQ(shown[17].text, "KAIKKI PELIT,30997kpl");
    EXPECT_EQ(shown[20].text, "Tasapelit: 1000kpl, 3%");
    EXPECT_EQ(shown[21].text, "Häviöt: 19998kpl, 65%"_cp);
    EXPECT_EQ(shown[22].text, "Tehdyt: 9999kpl, ");
    EXPECT_EQ(shown[23].text, "Päästetyt: 9000kpl, "_cp);
    EXPECT_EQ(shown[24].text, "Tehdyt-Päästetyt: 999"_cp);
}

TEST_F(Standings, FiguresOfFiveCharactersAndLongNamesStayWholeInsideTheWorkArea) {
    // Sums of two statistics reach five characters; a line that would run
    // past the work area starts as far left as it must, the others where
    // they always do.
    write_team_file(
        header("1", "1", "1") +
        record("KOTKAT", numbers({0, 9999, 9999, 9999, -999, 9999, 9999, 9999, 9999, -999, 9999})) +
        record(std::string(300, 'N'), numbers({3, 1, 0, 0, 5, 2, 0, 0, 0, 0, 0})));
    show("KOTKAT", 135);
    ASSERT_EQ(lines().size(), 25u);
    // Each piece starts where the one before it ended.
    for (const Piece& p : pieces)
        EXPECT_LE(p.x + platform::screen::font::width(SMALL_FONT, 5, p.text), 604) << p.text;
    EXPECT_EQ(text_at(435, 155), "KAIKKI PELIT,59994kpl");
    EXPECT_EQ(text_at(445, 185), "Voitot: 19998kpl, 33%");
    EXPECT_EQ(pieces.back().text, "-21996");
    EXPECT_EQ(pieces.back().x + platform::screen::font::width(SMALL_FONT, 5, "-21996"), 604);
    EXPECT_EQ(lines().back().text, "Tehdyt-Päästetyt: -21996"_cp);

    // A name too long to centre starts at the left margin.
    pieces.clear();
    show(std::string(300, 'N').c_str(), 135);
    EXPECT_EQ(lines().at(0), (Line{40, 135, 2, std::string(300, 'N')}));

    // In the table a name ends before the points; a name typed in shows
    // whole.
    pieces.clear();
    table();
    ASSERT_GE(pieces.size(), 2u);
    const std::string cut = pieces[0].text;
    EXPECT_EQ(std::string(300, 'N').rfind(cut, 0), 0u) << "the start of the name";
    EXPECT_GT(cut.size(), 10u);
    EXPECT_LE(platform::screen::font::width(SMALL_FONT, 4, cut), 126);
    EXPECT_EQ(text_at(195, pieces[0].y + 10), "KOTKAT");
}

TEST_F(Standings, BlockOfTheFirstOfTwoNamesakesAndOfAMissingTeam) {
    write_team_file(header("2", "1", "0") +
                    record("KOTKAT", numbers({2, 1, 0, 0, 3, 1, 0, 0, 0, 0, 0})) +
                    record("KOTKAT", numbers({0, 0, 0, 7, 0, 9, 0, 0, 0, 0, 0})));
    show("KOTKAT", 135);
    EXPECT_EQ(text_at(60, 185), "Voitot: 1kpl, 100%");
    EXPECT_EQ(text_at(60, 215), "Häviöt: 0kpl, 0%"_cp);
    EXPECT_EQ(text_at(445, 215), "Häviöt: 0kpl, 0%"_cp);

    // A team that is not there is told of, and no block stands under its
    // name; the colour is the caller's again.
    pieces.clear();
    const std::int16_t before[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::copy(std::begin(before), std::end(before), std::begin(TILASTOT));
    show("ILVES", 135, 5);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0], (Line{40, 90, 2, "Joukkuetta ei löytynyt"_cp}));
    EXPECT_EQ(next_key(), 'x');
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(TILASTOT)));
    EXPECT_EQ(getcolor(), 5);
}

// --- The league table ----------------------------------------------------

// The header's lines and n teams named T1, T2, ... with 2 * (n - i) points,
// each one ranked by its points alone.
std::string teams(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const int points = 2 * (n - i);
        s += record("T" + std::to_string(i + 1),
                    numbers({points, n - i, 0, i, 10 + i, 5, 0, 0, 0, 0, 0}));
    }
    return s;
}

std::string print_file() { return test::read_file(test::in_folder("~RVLO110.PRN")); }
const std::string separator = std::string(40, '\xC4') + "\n";

// Every row of a one-column table: the name at x and its figures.
std::vector<Line> table_rows(int x, int first_row, int colour,
                             const std::vector<std::vector<std::string>>& rows) {
    std::vector<Line> out;
    int y = first_row;
    for (const auto& r : rows) {
        out.push_back({x, y, colour, r[0]});
        out.push_back({x + 130, y, colour, r[1]});
        out.push_back({x + 160, y, colour, r[2]});
        out.push_back({x + 180, y, colour, r[3]});
        out.push_back({x + 200, y, colour, r[4]});
        out.push_back({x + 220, y, colour, r[5]});
        y += 10;
    }
    return out;
}

// A line along the whole row y from x to x + 260 in the colour.
bool full_line(int x, int y, int colour) {
    for (int i = x; i <= x + 260; ++i)
        if (the_screen().at(i, y) != colour)
            return false;
    return true;
}

TEST_F(Standings, StartRowsOfTheCentredTable) {
    const int expected[] = {240, 233, 227, 221, 215, 208, 202, 196, 190, 184,
                            177, 171, 165, 159, 153, 146, 140, 134, 128, 122,
                            115, 109, 103, 97,  91,  84,  78,  72,  66,  60};
    for (int n = 0; n < 30; ++n)
        EXPECT_EQ(ALKURIVI(n), expected[n]) << n << " teams";
    EXPECT_EQ(ALKURIVI(31), 47);

    // Ten teams: the first row is 187, and the others follow by tens.
    write_team_file(header("2", "1", "0") + teams(10));
    table();
    const std::vector<Line> shown = lines();
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown[0], (Line{195, 187, 2, "T1"}));
    EXPECT_EQ(shown[54], (Line{195, 277, 2, "T10"}));
    EXPECT_EQ(shown[59], (Line{415, 277, 2, "19-5"}));

    // keskitys 0 starts at the row given, any other value at the pen's row.
    pieces.clear();
    TYHJENNA();
    pieces.clear();
    table(195, 60, 0);
    EXPECT_EQ(lines()[0], (Line{195, 70, 2, "T1"}));
    pieces.clear();
    moveto(0, 100);
    table(100, 60, 7);
    EXPECT_EQ(lines()[0], (Line{100, 110, 2, "T1"}));
}

TEST_F(Standings, TwelveTeamsWithTheirPlayOffAndQualificationLines) {
    write_team_file(header("2", "1", "0", "8", "11") + teams(12));
    table();
    // 240 - 12 * 6.2 = 165.6: the first row is 175.
    std::vector<std::vector<std::string>> rows;
    std::string expected_file;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "T" + std::to_string(i + 1);
        const std::string pts = std::to_string(2 * (12 - i));
        const std::string w = std::to_string(12 - i), l = std::to_string(i);
        const std::string goals = std::to_string(10 + i) + "-5";
        rows.push_back({name, pts, w, "0", l, goals});
        expected_file += name + std::string(15 - name.size(), ' ') + pts +
                         std::string(5 - pts.size(), ' ') + w + std::string(4 - w.size(), ' ') +
                         "0   " + l + std::string(4 - l.size(), ' ') + goals + "\n";
        if (i == 7 || i == 10)
            expected_file += separator;
    }
    EXPECT_EQ(lines(), table_rows(195, 175, 2, rows));
    EXPECT_EQ(print_file(), expected_file);

    // Along the top of the 9th and of the 12th team's rows, and nowhere else.
    for (int r = 0; r < 12; ++r) {
        const int row = 175 + 10 * r;
        EXPECT_EQ(full_line(195, row + 1, 2), r == 8 || r == 11) << "row of rank " << r + 1;
    }
    // The text style is the normal one again; TILASTOT holds the last team.
    EXPECT_EQ(TILASTOT[0], 2);
    EXPECT_EQ(TILASTOT[3], 11);
}

TEST_F(Standings, LinesAtTheEndAndLinesThatMeet) {
    // As many teams as the play-off line: the print file ends with a
    // separator, the screen has no row below the last team for a line.
    write_team_file(header("2", "1", "0", "8", "11") + teams(8));
    table();
    const std::string file = print_file();
    ASSERT_GE(file.size(), separator.size());
    EXPECT_EQ(file.substr(file.size() - separator.size()), separator);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 9);
    const int first = ALKURIVI(8) + 10;
    for (int r = 0; r < 9; ++r)
        EXPECT_FALSE(full_line(195, first + 10 * r + 1, 2)) << "rank " << r + 1;

    // Equal values: two separators after that team, one line on the screen
    // drawn twice. A value of 0 is no line.
    for (const char* qualification : {"3", "0"}) {
        TYHJENNA();
        write_team_file(header("2", "1", "0", "3", qualification) + teams(5));
        table();
        const std::string twice = print_file();
        const std::size_t third = twice.find("T3 ");
        const std::size_t fourth = twice.find("T4 ");
        ASSERT_NE(fourth, std::string::npos);
        const std::string between = twice.substr(third, fourth - third);
        const std::string one_sep = between.substr(between.find('\n') + 1);
        EXPECT_EQ(one_sep, std::string(qualification) == "3" ? separator + separator : separator);
        const int row4 = ALKURIVI(5) + 40;
        EXPECT_TRUE(full_line(195, row4 + 1, 2));
        EXPECT_EQ(std::count(twice.begin(), twice.end(), '\n'),
                  std::string(qualification) == "3" ? 7 : 6);
    }
}

TEST_F(Standings, RankedByPointsThenGoalDifferenceThenTheLaterRecord) {
    write_team_file(header("2", "1", "0", "0", "0") +
                    record("A", numbers({10, 5, 0, 0, 10, 5, 0, 0, 0, 0, 0})) + // +5
                    record("B", numbers({10, 1, 0, 0, 2, 1, 4, 0, 0, 8, 4})) +  // +5
                    record("C", numbers({10, 0, 10, 0, 3, 0, 0, 0, 0, 4, 0})) + // +7
                    record("D", numbers({12, 6, 0, 0, 0, 20, 0, 0, 0, 0, 0})) + // -20
                    record("E", numbers({-3, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0})) +  // 0
                    record("F", numbers({10, 5, 0, 0, 5, 0, 0, 0, 0, 0, 0})) +  // +5
                    record("G", numbers({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));   // 0
    table();
    std::vector<std::string> names;
    for (const Line& l : lines())
        if (l.x == 195)
            names.push_back(l.text);
    const std::vector<std::string> expected = {"D", "C", "F", "B", "A", "G", "E"};
    EXPECT_EQ(names, expected);
    std::string file = print_file();
    std::vector<std::string> printed;
    for (std::size_t at = 0; at < file.size(); at = file.find('\n', at) + 1)
        printed.push_back(file.substr(at, 1));
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(JARJESTYS(AKTIIVISET_JOUKKUEET()), (std::vector<int>{3, 2, 5, 1, 0, 6, 4}));
    EXPECT_EQ(TILASTOT[0], -3) << "the last team drawn";
}

TEST_F(Standings, PrintLinesKeepABlankBetweenTheirFields) {
    write_team_file(
        header("2", "1", "0", "0", "0") +
        record("KOTKAT", numbers({35, 6, 3, 2, 25, 20, 4, 2, 1, 15, 10})) +
        // Four-digit sums, a five-digit points value from a hand-edited
        // file, a name longer than its field, negative figures.
        record("ILVES", numbers({9999, 9999, 5, 0, 9999, 9999, 1, 0, 0, 9999, 0})) +
        record("HYVIN PITKA NIMI", numbers({32767, 1000, 0, 999, 0, 0, 0, 0, 0, 0, 0})) +
        record("TAPPARA", numbers({-5, 0, 0, -1, -12, 3, 0, 0, 0, 0, -999})));
    table();
    const std::string expected = "HYVIN PITKA NIMI 32767 1000 0   999 0-0\n"
                                 "ILVES          9999 10000 5   0   19998-9999\n"
                                 "KOTKAT         35   10  5   3   40-30\n"
                                 "TAPPARA        -5   0   0   -1  -12--996\n";
    EXPECT_EQ(print_file(), expected);
    // The Part's example line, byte for byte.
    EXPECT_NE(print_file().find(std::string("KOTKAT") + std::string(9, ' ') + "35" +
                                std::string(3, ' ') + "10" + std::string(2, ' ') + "5" +
                                std::string(3, ' ') + "3" + std::string(3, ' ') + "40-30\n"),
              std::string::npos);
    // On the screen the figures stand whole at their columns.
    const int ilves = ALKURIVI(4) + 20;
    EXPECT_EQ(text_at(325, ilves), "9999");
    EXPECT_EQ(text_at(355, ilves), "10000");
    EXPECT_EQ(text_at(415, ilves), "19998-9999");
    EXPECT_EQ(text_at(415, ilves + 20), "-12--996");
}

TEST_F(Standings, NamesakesEachShowTheirOwnFigures) {
    write_team_file(header("2", "1", "0", "1", "0") +
                    record("KOTKAT", numbers({4, 2, 0, 0, 5, 2, 0, 0, 0, 0, 0})) +
                    record("ILVES", numbers({6, 3, 0, 0, 9, 1, 0, 0, 0, 0, 0})) +
                    record("KOTKAT", numbers({2, 1, 0, 3, 4, 8, 0, 0, 0, 0, 0})));
    table();
    EXPECT_EQ(print_file(), "ILVES          6    3   0   0   9-1\n" + separator +
                                "KOTKAT         4    2   0   0   5-2\n"
                                "KOTKAT         2    1   0   3   4-8\n");
    const std::int16_t last[11] = {2, 1, 0, 3, 4, 8, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(last), std::end(last), std::begin(TILASTOT)));
    EXPECT_EQ(next_key(), 13) << "no lookup by name, so no message";
    const std::vector<Line> shown = lines();
    ASSERT_EQ(shown.size(), 18u);
    EXPECT_EQ(shown[11], (Line{415, ALKURIVI(3) + 20, 2, "5-2"}));
    EXPECT_EQ(shown[17], (Line{415, ALKURIVI(3) + 30, 2, "4-8"}));
}

TEST_F(Standings, ThirtyNineTeamsAllRankedInsideTheWorkAreaAboveTheButtons) {
    // The team menu's buttons stand under the table; the table must leave
    // them and everything outside the work area untouched.
    PIIRRA_NAPPULA(210, 380, 0, 20, 100, "TULOSTA", 0, 383, 1);
    PIIRRA_NAPPULA(320, 380, 0, 20, 100, "OK", 0, 383, 1);
    pieces.clear();
    const std::vector<std::uint8_t> before = the_screen().pixels;

    // Shuffled: the file order is not the ranking.
    std::string file = header("2", "1", "0", "8", "11");
    for (int i = 0; i < 39; ++i) {
        const int k = (i * 17) % 39; // a permutation of 0..38
        file += record("JOUKKUE" + std::to_string(k + 1),
                       numbers({2 * (39 - k), 39 - k, 0, k, 9999, 1000 + k, 0, 0, 0, 9999, 9}));
    }
    write_team_file(file);
    table();

    for (int y = 0; y < platform::screen::height; ++y)
        for (int x = 0; x < platform::screen::width; ++x)
            if (the_screen().at(x, y) != before[y * platform::screen::width + x]) {
                ASSERT_TRUE(x >= 34 && x <= 606 && y >= 52 && y <= 376)
                    << "drawn at (" << x << ", " << y << ")";
            }

    // Every team once, in its place: two columns of 20 and 19 at a pitch of
    // 10, the first one the longer.
    std::map<std::string, std::pair<int, int>> place;
    for (const Line& l : lines())
        if (l.text.rfind("JOUKKUE", 0) == 0) {
            ASSERT_TRUE(place.emplace(l.text, std::make_pair(l.x, l.y)).second) << l.text;
        }
    ASSERT_EQ(place.size(), 39u);
    const int first = ALKURIVI(20) + 10;
    for (int rank = 0; rank < 39; ++rank) {
        const auto [x, y] = place.at("JOUKKUE" + std::to_string(rank + 1));
        EXPECT_EQ(x, rank < 20 ? 36 : 323) << rank;
        EXPECT_EQ(y, first + 10 * (rank % 20)) << rank;
    }
    // The play-off and qualification lines above the 9th and 12th team.
    EXPECT_TRUE(full_line(36, first + 80 + 1, 2));
    EXPECT_TRUE(full_line(36, first + 110 + 1, 2));

    // The print file: every team, in rank order, with both separators.
    const std::string printed = print_file();
    std::string expected;
    for (int rank = 0; rank < 39; ++rank) {
        expected += "JOUKKUE" + std::to_string(rank + 1);
        expected.resize(expected.size() + (rank < 9 ? 7 : 6), ' ');
        expected += std::to_string(2 * (39 - rank));
        expected.resize(expected.size() + (2 * (39 - rank) < 10 ? 4 : 3), ' ');
        expected += std::to_string(39 - rank);
        expected.resize(expected.size() + (39 - rank < 10 ? 3 : 2), ' ');
        expected += "0   " + std::to_string(rank);
        expected.resize(expected.size() + (rank < 10 ? 3 : 2), ' ');
        expected += "19998-" + std::to_string(1009 + rank) + "\n";
        if (rank == 7 || rank == 10)
            expected += separator;
    }
    EXPECT_EQ(printed, expected);
}

TEST_F(Standings, ManyMoreTeamsStillStayInside) {
    // Only a hand-edited file holds this many; the rows close up to stay
    // inside the work area.
    std::string file = header("2", "1", "0", "0", "0");
    for (int i = 0; i < 90; ++i)
        file += record("J" + std::to_string(i), numbers({90 - i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    write_team_file(file);
    table();
    int drawn = 0;
    for (const Line& l : lines()) {
        if (l.text[0] != 'J')
            continue;
        ++drawn;
        EXPECT_GE(l.y, 52);
        EXPECT_LE(l.y + 11, 377) << l.text;
    }
    EXPECT_EQ(drawn, 90);
    const std::string printed = print_file();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 90);
}

TEST_F(Standings, EmptyLeagueAndAPrintFileThatCannotBeWritten) {
    test::write_file(test::in_folder("~RVLO110.PRN"), "OLD TABLE\n");
    write_team_file(header("2", "1", "0") + "\n\n");
    table();
    EXPECT_TRUE(pieces.empty());
    ASSERT_TRUE(fs::is_regular_file(test::in_folder("~RVLO110.PRN")));
    EXPECT_EQ(print_file(), "");

    // A print file made read-only stays as it is, and the table says so on
    // the info line.
    test::write_file(test::in_folder("~RVLO110.PRN"), "OLD TABLE\n");
    fs::permissions(test::in_folder("~RVLO110.PRN"), fs::perms::owner_read | fs::perms::group_read);
    write_team_file(header("2", "1", "0") + teams(2));
    text_size = 4;
    setcolor(5);
    SARJATAULUKKO(195, 60, 1);
    const std::vector<Line> shown = lines();
    ASSERT_EQ(shown.size(), 13u);
    EXPECT_EQ(shown[0].colour, 5);
    EXPECT_EQ(shown.back(),
              (Line{40, 422, 2, "Sarjataulukkoa ei voitu kirjoittaa tiedostoon ~RVLO110.PRN"_cp}));
    EXPECT_EQ(print_file(), "OLD TABLE\n");
    EXPECT_EQ(getcolor(), 5);
    fs::permissions(test::in_folder("~RVLO110.PRN"), fs::perms::owner_write, fs::perm_options::add);

    // A print file that a failed write would leave older than the table
    // goes: nothing stale can be printed.
    fs::remove(test::in_folder("~RVLO110.PRN"));
    fs::create_symlink("nowhere/PRN", test::in_folder("~RVLO110.PRN"));
    pieces.clear();
    table();
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(test::in_folder("~RVLO110.PRN"))));
    EXPECT_EQ(lines().back().y, 422);
}

} // namespace
