// The match search, the result file and its scoring, the result screens and
// the statistics screens, in-process on small leagues in a temporary
// folder: the result file byte for byte, the scoring state, every text drawn
// with its place, and the bytes sent to the files printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_menu.h"
#include "matches/match_list.h"
#include "matches/match_search.h"
#include "matches/match_stats.h"
#include "matches/result_screens.h"
#include "matches/results.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/screen/font.h"
#include "platform/screen/screen.h"
#include "platform/screen/text_watch.h"
#include "platform/system.h"
#include "records/match_list.h"
#include "tests/screens/in_folder.h"
#include "tests/support/harness.h"
#include "ui/state.h"

namespace {

// The result line of a match, written here from its description alone, as
// the reference the program's lines are compared with: the date, ": ",
// home, "-", away, " ", the goals' values as "h-a", "ja." after overtime, 33
// blanks less the length of the names, the goals and "ja." (none below 0),
// the remarks up to a zero byte, and a line feed when they have none.
std::string tulosrivi(std::string_view date, std::string_view home, std::string_view away, int hg,
                      int ag, bool overtime, std::string_view remarks) {
    const std::string goals =
        std::to_string(hg) + "-" + std::to_string(ag) + (overtime ? "ja." : "");
    const std::size_t parts = home.size() + away.size() + goals.size() - 1;
    std::string rivi =
        std::string(date) + ": " + std::string(home) + "-" + std::string(away) + " " + goals;
    if (parts < 33)
        rivi.append(33 - parts, ' ');
    rivi += remarks.substr(0, remarks.find('\0'));
    if (rivi.back() != '\n')
        rivi += '\n';
    return rivi;
}

// The line of the match in hand, of the date in pvm up to a zero byte.
std::string tulosrivi() {
    return tulosrivi({pvm, strnlen(pvm, sizeof pvm)}, koti, vieras, KOTItulos, VIERAStulos,
                     jatkoaika == 1, huomautukset);
}

namespace fs = std::filesystem;
using platform::screen::the_screen;

const std::string HEADER = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                           "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
const char* const NOT_FOUND = "Ottelu listasta ei löytynyt yhtään haluamaasi ottelua"_cp;
const char* const NO_TEAMS =
    "Sinun täytyy ensin lisätä joukkueita ennenkuin voit käytää mitään toimintoja"_cp;

std::string teams(const std::vector<std::string>& names) {
    std::string s = HEADER;
    for (const std::string& n : names)
        s += "*" + n + "<0 0 0 0 0 0 0 0 0 0 0 >\n";
    return s;
}

// A match record of the list, without its line feed.
std::string rec(const std::string& home, const std::string& away, const std::string& hg,
                const std::string& ag, bool overtime = false, const std::string& remarks = "") {
    return "*" + home + "-" + away + "(" + hg + "-" + ag + ")" + (overtime ? "j" : "") + "{" +
           remarks;
}

// A date block of the list.
std::string block(const std::string& date, const std::vector<std::string>& records) {
    std::string s = "\n[" + date + "]\n";
    for (const std::string& r : records)
        s += r + "\n";
    return s;
}

// The result line of a match of a six-character date, whose remarks are
// stored without their line feed: the match part, blanks to byte 44, the
// remarks and the line feed.
std::string line(const std::string& date, const std::string& home, const std::string& away, int hg,
                 int ag, bool overtime = false, const std::string& remarks = "") {
    return tulosrivi(date, home, away, hg, ag, overtime, remarks + "\n");
}

// Clicks: the search screen's kinds, a picker place, the result screens.
std::string kind(int k) { return "click 316 " + std::to_string(120 + 30 * k) + "\n"; }
std::string place(int n) {
    static const int x[3] = {316, 135, 499};
    return "click " + std::to_string(x[n / 13]) + " " + std::to_string(90 + 25 * (n % 13)) + "\n";
}
const std::string TILASTOT = "click 95 393\n";
const std::string SARJATAULUKKO = "click 215 393\n";
const std::string TULOSTA = "click 335 393\n";
const std::string OK = "click 460 393\n";
const std::string UP = "click 556 387\n";
const std::string DOWN = "click 556 399\n";
const std::string LIST_PRINT = "click 220 393\n";
const std::string LIST_OK = "click 330 393\n";
const std::string LIST_UP = "click 430 387\n";
const std::string LIST_DOWN = "click 430 399\n";
const std::string DATE_PRINT = "click 260 390\n";
const std::string DATE_OK = "click 370 390\n";
const std::string NOT_FOUND_OK = "click 318 240\n";
std::string date_search(const std::string& typed) {
    return kind(HAE_PAIVA) + (typed.empty() ? "" : "type " + typed + "\n") + "key Enter\n";
}

// One drawn text.
struct Piece {
    int x, y, colour;
    std::string text;
};
std::vector<Piece> pieces;

// Text as the user reads it: pieces drawn one right after another on the
// same row (the remarks go a character at a time) join into one.
struct Text {
    int x, y;
    std::string text;
    friend bool operator==(const Text&, const Text&) = default;
};
std::ostream& operator<<(std::ostream& os, const Text& t) {
    return os << "(" << t.x << ", " << t.y << ") \"" << platform::cp437::to_utf8(t.text) << "\"";
}
std::vector<Text> texts() {
    std::vector<Text> out;
    int end_x = 0;
    for (const Piece& p : pieces) {
        if (!out.empty() && out.back().y == p.y && p.x == end_x)
            out.back().text += p.text;
        else
            out.push_back({p.x, p.y, p.text});
        end_x = p.x + platform::screen::font::width(SMALL_FONT, 5, p.text);
    }
    return out;
}
bool drawn(int x, int y, const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), Text{x, y, text}) != all.end();
}
bool drawn_anywhere(const std::string& text) {
    for (const Text& t : texts())
        if (t.text == text)
            return true;
    return false;
}

// The first line of every page drawn, in order ("" for an empty page).
std::vector<std::string> page_starts() {
    std::vector<std::string> out;
    for (const Piece& p : pieces)
        if (p.x == 38 && p.y == 50)
            out.push_back(p.text);
    return out;
}

class MatchSearch : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, ".");
    }

    void SetUp() override {
        pieces.clear();
        platform::screen::watch_text([](int x, int y, int colour, std::string_view text) {
            pieces.push_back({x, y, colour, std::string(text)});
        });
        settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    }

    void TearDown() override {
        platform::screen::watch_text(nullptr);
        platform::script::load("");
    }

    static void league(const std::vector<std::string>& names, const std::string& list) {
        test::write_file(test::in_folder("DATA/ELITSER.JOU"), teams(names));
        test::write_file(test::in_folder("DATA/ELITSER.LST"), list);
    }

    // Runs one search on the script; a script that runs out stops it where
    // it stands, as the power going off would.
    static int search(const std::string& script) {
        EXPECT_EQ(platform::script::load(script), "");
        paa_valikkoon = 0;
        try {
            ETSI_OTTELU();
        } catch (const platform::PowerOff&) {
            return 2;
        }
        return 0;
    }

    static std::string results() { return test::read_file(test::in_folder("~RVLO110.TMP")); }

    test::InFolder folder_;
};

const std::vector<std::string> THREE = {"KOTKAT", "SUDET", "KARHUT"};

// ---- the result line and the scoring ---------------------------------------

TEST_F(MatchSearch, TheResultLinePutsTheRemarksAtByte44) {
    struct Case {
        const char* date;
        const char* home;
        const char* away;
        int hg, ag, overtime;
        std::string remarks;
        std::string expected;
    };
    const Case cases[] = {
        // The overtime win: a 27-byte match part and seventeen blanks.
        {"010995", "KOTKAT", "SUDET", 3, 2, 1, "Hyvä peli\n"_cp,
         "010995: KOTKAT-SUDET 3-2ja." + std::string(17, ' ') + "Hyvä peli\n"_cp},
        // Without overtime: 24 bytes and twenty blanks.
        {"010995", "KOTKAT", "SUDET", 3, 2, 0, "\n",
         "010995: KOTKAT-SUDET 3-2" + std::string(20, ' ') + "\n"},
        // Two 13-character names, 10-10 in overtime: 33 characters, no blanks.
        {"311299", "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", 10, 10, 1, "x\n",
         "311299: ABCDEFGHIJKLM-NOPQRSTUVWXYZ 10-10ja.x\n"},
        // Longer still: no blanks either, the remarks follow at once.
        {"311299", "ABCDEFGHIJKLMN", "NOPQRSTUVWXYZ", 100, 100, 1, "x\n",
         "311299: ABCDEFGHIJKLMN-NOPQRSTUVWXYZ 100-100ja.x\n"},
        // A negative value keeps its sign.
        {"010995", "A", "B", -1, 0, 0, "\n", "010995: A-B -1-0" + std::string(28, ' ') + "\n"},
        // Remarks without their line feed (the list's last record) get one.
        {"010995", "A", "B", 1, 0, 0, "end", "010995: A-B 1-0" + std::string(29, ' ') + "end\n"},
        // A zero byte ends the remarks, and the line still ends.
        {"010995", "A", "B", 1, 0, 0, std::string("ab\0cd\n", 6),
         "010995: A-B 1-0" + std::string(29, ' ') + "ab\n"},
    };
    for (const Case& c : cases) {
        std::memcpy(pvm, c.date, 6);
        koti = c.home;
        vieras = c.away;
        KOTItulos = static_cast<std::int16_t>(c.hg);
        VIERAStulos = static_cast<std::int16_t>(c.ag);
        jatkoaika = static_cast<std::int16_t>(c.overtime);
        huomautukset = c.remarks;
        ALOITA_TULOKSET();
        TALLENNA_TULOS();
        ASSERT_TRUE(TULOKSET_VALMIIT());
        EXPECT_EQ(results(), c.expected);
    }
}

TEST_F(MatchSearch, ScoringCountsFromTheChosenSideAndKeepsTheLatestEight) {
    NOLLAA_PISTEYTYS();
    // An away win 1-3 is a win from the away side, a loss from the home side.
    KOTItulos = 1;
    VIERAStulos = 3;
    TARKISTA_TULOS(1);
    EXPECT_STREQ(voittoputki, "V");
    TARKISTA_TULOS(0);
    EXPECT_STREQ(voittoputki, "HV");
    KOTItulos = VIERAStulos = 2;
    TARKISTA_TULOS(0);
    EXPECT_STREQ(voittoputki, "THV");
    EXPECT_EQ(voitot, 1.0f);
    EXPECT_EQ(tasapelit, 1.0f);
    EXPECT_EQ(haviot, 1.0f);

    // Ten results: the newest eight, newest first; the first two are gone.
    NOLLAA_PISTEYTYS();
    const char* order = "VVHTHTVHTV"; // oldest first
    for (const char* r = order; *r; ++r) {
        KOTItulos = *r == 'V' ? 2 : *r == 'T' ? 1 : 0;
        VIERAStulos = 1;
        TARKISTA_TULOS(0);
    }
    EXPECT_STREQ(voittoputki, "VTHVTHTH");
    EXPECT_EQ(voittoputki[8], '\0');
    EXPECT_EQ(voitot, 4.0f);
    EXPECT_EQ(tasapelit, 3.0f);
    EXPECT_EQ(haviot, 3.0f);
}

// ---- the searches ----------------------------------------------------------

TEST_F(MatchSearch, AllMatchesOfATeamInDateOrderWithTheStreakNewestFirst) {
    league(THREE, block("010995", {rec("KOTKAT", "SUDET", "3", "2", false, "Hyvä peli"_cp),
                                   rec("SUDET", "KARHUT", "1", "1")}) +
                      block("030995", {rec("KARHUT", "KOTKAT", "4", "1", true)}));
    search(kind(HAE_KAIKKI) + place(0));
    EXPECT_EQ(results(), line("010995", "KOTKAT", "SUDET", 3, 2, false, "Hyvä peli"_cp) +
                             line("030995", "KARHUT", "KOTKAT", 4, 1, true));
    EXPECT_EQ(voitot, 1.0f);
    EXPECT_EQ(tasapelit, 0.0f);
    EXPECT_EQ(haviot, 1.0f);
    EXPECT_STREQ(voittoputki, "HV");
    EXPECT_EQ(koti, "KOTKAT");
    EXPECT_EQ(vieras, "");
    // The first page is shown: the first line at row 50, the second at 60.
    EXPECT_TRUE(drawn(38, 50, "010995: KOTKAT-SUDET 3-2" + std::string(19, ' ')));
    EXPECT_TRUE(drawn(38, 60, "030995: KARHUT-KOTKAT 4-1ja." + std::string(15, ' ')));
    EXPECT_TRUE(drawn(340, 50, " Hyvä peli\n"_cp));
}

TEST_F(MatchSearch, ANameInTheRemarksIsListedButNotScored) {
    // Listed with the team's matches, in its place.
    league(THREE, block("010995", {rec("SUDET", "KARHUT", "2", "0", false, "KOTKAT katsomossa"),
                                   rec("KOTKAT", "SUDET", "1", "0")}));
    search(kind(HAE_KAIKKI) + place(0));
    EXPECT_EQ(results(), line("010995", "SUDET", "KARHUT", 2, 0, false, "KOTKAT katsomossa") +
                             line("010995", "KOTKAT", "SUDET", 1, 0));
    EXPECT_EQ(voitot + tasapelit + haviot, 1.0f);
    EXPECT_STREQ(voittoputki, "V");

    // Alone it scores nothing: the not-found message, and the result file
    // keeps the line.
    league(THREE, block("010995", {rec("SUDET", "KARHUT", "2", "0", false, "KOTKAT katsomossa")}));
    pieces.clear();
    EXPECT_EQ(search(kind(HAE_KAIKKI) + place(0) + NOT_FOUND_OK), 0);
    EXPECT_TRUE(drawn(125, 200, NOT_FOUND));
    EXPECT_EQ(results(), line("010995", "SUDET", "KARHUT", 2, 0, false, "KOTKAT katsomossa"));
    EXPECT_EQ(paa_valikkoon, 0) << "the match menu comes back";
}

TEST_F(MatchSearch, HomeAndAwaySearchesListOnlyTheirSide) {
    const std::string list =
        block("010995", {rec("KOTKAT", "SUDET", "3", "2"), rec("SUDET", "KOTKAT", "0", "4"),
                         rec("KARHUT", "SUDET", "1", "1", false, "KOTKAT lepäsi"_cp)}) +
        block("020995", {rec("KARHUT", "KOTKAT", "2", "2"), rec("KOTKAT", "KARHUT", "0", "1")});
    struct Case {
        int kind;
        std::string expected;
        const char* streak;
    };
    const Case cases[] = {
        {HAE_KOTI,
         line("010995", "KOTKAT", "SUDET", 3, 2) + line("020995", "KOTKAT", "KARHUT", 0, 1), "HV"},
        {HAE_VIERAS,
         line("010995", "SUDET", "KOTKAT", 0, 4) + line("020995", "KARHUT", "KOTKAT", 2, 2), "TV"},
    };
    for (const Case& c : cases) {
        league(THREE, list);
        search(kind(c.kind) + place(0));
        EXPECT_EQ(results(), c.expected) << c.kind;
        EXPECT_STREQ(voittoputki, c.streak) << c.kind;
        EXPECT_EQ(voitot + tasapelit + haviot, 2.0f) << c.kind;
    }
}

TEST_F(MatchSearch, TwoTeamsAreScoredFromTheTeamChosenSecond) {
    league(THREE,
           block("010995", {rec("SUDET", "KOTKAT", "1", "3"), rec("KOTKAT", "KARHUT", "5", "0"),
                            rec("KOTKAT", "SUDET", "2", "2")}));
    // SUDET first, KOTKAT second.
    search(kind(HAE_KESKINAISET) + place(1) + place(0));
    EXPECT_EQ(results(),
              line("010995", "SUDET", "KOTKAT", 1, 3) + line("010995", "KOTKAT", "SUDET", 2, 2));
    EXPECT_EQ(voitot, 1.0f);
    EXPECT_EQ(tasapelit, 1.0f);
    EXPECT_EQ(haviot, 0.0f);
    EXPECT_EQ(pelitsumma, 2.0f);
    EXPECT_EQ(kotisumma, 5.0f) << "KOTKAT's goals";
    EXPECT_EQ(vierassumma, 3.0f) << "SUDET's goals";
    EXPECT_EQ(koti, "KOTKAT");
    EXPECT_EQ(vieras, "SUDET");
    EXPECT_TRUE(drawn(216, 57, "Valitse ensimmäinen joukkue"_cp));
    EXPECT_TRUE(drawn(236, 57, "Valitse toinen joukkue"));

    // The same team twice finds only a record with it on both sides.
    league(THREE, block("010995", {rec("KOTKAT", "SUDET", "1", "0")}));
    pieces.clear();
    search(kind(HAE_KESKINAISET) + place(0) + place(0) + NOT_FOUND_OK);
    EXPECT_TRUE(drawn(125, 200, NOT_FOUND));
    league(THREE,
           block("010995", {rec("KOTKAT", "SUDET", "1", "0"), rec("KOTKAT", "KOTKAT", "2", "1")}));
    search(kind(HAE_KESKINAISET) + place(0) + place(0));
    EXPECT_EQ(results(), line("010995", "KOTKAT", "KOTKAT", 2, 1));
    EXPECT_STREQ(voittoputki, "V");
}

TEST_F(MatchSearch, TheDateMustBeTheSixCharactersExactly) {
    const std::string list =
        block("010995", {rec("KOTKAT", "SUDET", "1", "0")}) + block("020995", {}) +
        block("030995", {rec("SUDET", "KARHUT", "2", "1"), rec("KARHUT", "KOTKAT", "0", "0")});
    // Found: the block's records, the last block read to the end of the
    // list; a search by team before it changes nothing.
    league(THREE, list);
    search(kind(HAE_KAIKKI) + place(0));
    for (int run = 0; run < 2; ++run) {
        pieces.clear();
        EXPECT_EQ(search(date_search("030995") + DATE_OK), 0);
        EXPECT_EQ(results(), line("030995", "SUDET", "KARHUT", 2, 1) +
                                 line("030995", "KARHUT", "KOTKAT", 0, 0));
        EXPECT_TRUE(drawn(40, 60, "Anna päivämäärä [PPKKVV]: "_cp));
        EXPECT_FALSE(drawn(125, 200, NOT_FOUND));
        EXPECT_EQ(paa_valikkoon, 0) << "OK goes back to the match menu";
    }
    // A block without records: an empty page, not the message.
    pieces.clear();
    EXPECT_EQ(search(date_search("020995") + DATE_OK), 0);
    EXPECT_EQ(results(), "");
    EXPECT_FALSE(drawn(125, 200, NOT_FOUND));
    EXPECT_TRUE(drawn(38, 50, ""));
    EXPECT_TRUE(drawn_anywhere("TULOSTA"));
    // Five or seven characters, or nothing, find nothing.
    for (const char* typed : {"01099", "0109951", ""}) {
        pieces.clear();
        EXPECT_EQ(search(date_search(typed) + NOT_FOUND_OK), 0) << typed;
        EXPECT_TRUE(drawn(125, 200, NOT_FOUND)) << typed;
        EXPECT_EQ(results(), "") << typed;
    }
}

TEST_F(MatchSearch, TheWholeListAndAnEmptyOne) {
    league(THREE, block("010995", {rec("KOTKAT", "SUDET", "03", "2", true, "a")}) +
                      block("020995", {}) + block("030995", {rec("SUDET", "KARHUT", "", "x")}));
    EXPECT_EQ(search(kind(HAE_LISTA) + LIST_OK), 0);
    // Goals by their values: "03" is 3, an empty text or "x" 0.
    EXPECT_EQ(results(), line("010995", "KOTKAT", "SUDET", 3, 2, true, "a") +
                             line("030995", "SUDET", "KARHUT", 0, 0));
    EXPECT_EQ(paa_valikkoon, 1) << "OK goes to the main menu";

    league(THREE, "");
    pieces.clear();
    EXPECT_EQ(search(kind(HAE_LISTA) + LIST_OK), 0);
    EXPECT_EQ(results(), "");
    EXPECT_TRUE(drawn(38, 50, ""));
    EXPECT_FALSE(drawn(125, 200, NOT_FOUND));
}

TEST_F(MatchSearch, ARecordWithoutItsSeparatorsIsListedWithEmptyFields) {
    // Damaged records that lack the separators: each field the line does
    // not have is empty (its goals 0), and the line still ends.
    const std::string empty = line("010195", "", "", 0, 0);
    struct Case {
        std::string list;
        int kind;
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"\n[010195]\n*AB\n", HAE_LISTA, "", empty},
        {"\n[010195]\n*AB\n", HAE_PAIVA, "010195", empty},
        {"\n[010195]\n*AB", HAE_LISTA, "", empty},
        {"\n[010195]\n*", HAE_LISTA, "", empty},
        {"\n[010195]\n*A-B\n", HAE_LISTA, "", line("010195", "A", "", 0, 0)},
        {"\n[010195]\n*A-B\n", HAE_KAIKKI, "A", line("010195", "A", "", 0, 0)},
        {"\n[010195]\n*A-B(2-1\n", HAE_PAIVA, "010195", line("010195", "A", "B", 2, 0)},
        {"\n[010195]\n*A-B(2-1)\n", HAE_KOTI, "A", line("010195", "A", "B", 2, 1)},
    };
    for (const Case& c : cases) {
        league(THREE, c.list);
        const Haku haku = HAE_OTTELUT(c.kind, c.name);
        ASSERT_TRUE(haku.tallennettu);
        EXPECT_EQ(results(), c.expected) << c.kind << " " << c.list;
        EXPECT_EQ(haku.riveja, 1) << c.kind << " " << c.list;
    }
}

TEST_F(MatchSearch, OnlyAHeaderLineGivesADate) {
    // Lists with a "[" where no header is: in remarks, in damaged or cut
    // headers. Each case lists its records in order with the date each must
    // carry; every kind must find them so. No remark names KOTKAT.
    struct Match {
        std::string date, home, away;
        int hg, ag;
        std::string remarks; // as the record holds them, before its line feed
    };
    struct Case {
        const char* what;
        std::string list;
        std::vector<Match> matches;
        std::vector<std::string> no_block; // dates that must find no block
    };
    const Case cases[] = {
        {"a [ in remarks",
         block("010195", {rec("SUDET", "KARHUT", "1", "0", false, "KERROIN [1.85] HYVA"),
                          rec("KOTKAT", "SUDET", "2", "1"),
                          rec("SUDET", "KARHUT", "0", "0", false, "ks. [020195]"),
                          rec("SUDET", "KOTKAT", "3", "3")}) +
             block("020195", {rec("KARHUT", "KOTKAT", "1", "2", false, "[1.85]")}),
         {{"010195", "SUDET", "KARHUT", 1, 0, "KERROIN [1.85] HYVA"},
          {"010195", "KOTKAT", "SUDET", 2, 1, ""},
          {"010195", "SUDET", "KARHUT", 0, 0, "ks. [020195]"},
          {"010195", "SUDET", "KOTKAT", 3, 3, ""},
          {"020195", "KARHUT", "KOTKAT", 1, 2, "[1.85]"}},
         {"1.85] "}},
        {"a header run into another",
         block("010195", {rec("KOTKAT", "SUDET", "1", "0")}) + "\n[890501[0309-KOTKAT(3-2){\n" +
             rec("SUDET", "KOTKAT", "2", "0") + "\n" +
             block("020195", {rec("KOTKAT", "SUDET", "0", "0")}),
         {{"010195", "KOTKAT", "SUDET", 1, 0, ""},
          {"010195", "SUDET", "KOTKAT", 2, 0, ""},
          {"020195", "KOTKAT", "SUDET", 0, 0, ""}},
         {"890501", "0309-K"}},
        {"a header cut short at the end",
         block("010195", {rec("KOTKAT", "SUDET", "1", "0")}) + "\n[02{",
         {{"010195", "KOTKAT", "SUDET", 1, 0, ""}},
         {"02{"}},
        {"a block entered after a cut header",
         block("010195", {rec("KOTKAT", "SUDET", "1", "0")}) + "\n[02{" +
             block("020195", {rec("SUDET", "KOTKAT", "2", "2")}),
         {{"010195", "KOTKAT", "SUDET", 1, 0, ""}, {"020195", "SUDET", "KOTKAT", 2, 2, ""}},
         {"02{\n[0"}},
        {"a line feed among the date's characters",
         block("010195", {rec("KOTKAT", "SUDET", "1", "0")}) + "\n[01\n" +
             rec("SUDET", "KOTKAT", "2", "1") + "\n[020195]x\n" + rec("KOTKAT", "SUDET", "4", "0") +
             "\n" + block("030195", {rec("SUDET", "KOTKAT", "0", "1")}),
         {{"010195", "KOTKAT", "SUDET", 1, 0, ""},
          {"010195", "SUDET", "KOTKAT", 2, 1, ""},
          {"010195", "KOTKAT", "SUDET", 4, 0, ""},
          {"030195", "SUDET", "KOTKAT", 0, 1, ""}},
         {"01\n*SU", "020195"}},
        {"headers that end in CR LF",
         "\r\n[010195]\r\n" + rec("KOTKAT", "SUDET", "1", "0", false, "\r") + "\n\r\n[020195]\r\n" +
             rec("SUDET", "KOTKAT", "2", "1", false, "x\r") + "\n",
         {{"010195", "KOTKAT", "SUDET", 1, 0, "\r"}, {"020195", "SUDET", "KOTKAT", 2, 1, "x\r"}},
         {}},
    };

    // What each kind must find, from the matches' own fields.
    auto expected = [](const Case& c, auto wanted) {
        std::string out;
        for (const Match& m : c.matches)
            if (wanted(m))
                out += line(m.date, m.home, m.away, m.hg, m.ag, false, m.remarks);
        return out;
    };
    for (const Case& c : cases) {
        league(THREE, c.list);
        struct Search {
            int kind;
            std::string name, name2;
            std::function<bool(const Match&)> wanted;
        };
        std::vector<Search> searches = {
            {HAE_LISTA, "", "", [](const Match&) { return true; }},
            {HAE_KAIKKI, "KOTKAT", "",
             [](const Match& m) { return m.home == "KOTKAT" || m.away == "KOTKAT"; }},
            {HAE_KOTI, "KOTKAT", "", [](const Match& m) { return m.home == "KOTKAT"; }},
            {HAE_VIERAS, "KOTKAT", "", [](const Match& m) { return m.away == "KOTKAT"; }},
            {HAE_KESKINAISET, "KOTKAT", "SUDET",
             [](const Match& m) {
                 return (m.home == "KOTKAT" && m.away == "SUDET") ||
                        (m.home == "SUDET" && m.away == "KOTKAT");
             }},
            {HAE_VIERAS, "KARHUT", "", [](const Match& m) { return m.away == "KARHUT"; }},
            // A name met in the remarks after their "[".
            {HAE_KAIKKI, "HYVA", "",
             [](const Match& m) { return m.remarks.find("HYVA") != std::string::npos; }},
        };
        for (const Match& m : c.matches)
            searches.push_back(
                {HAE_PAIVA, m.date, "", [d = m.date](const Match& n) { return n.date == d; }});
        for (const Search& s : searches) {
            const Haku haku = HAE_OTTELUT(s.kind, s.name, s.name2);
            ASSERT_TRUE(haku.tallennettu);
            EXPECT_EQ(results(), expected(c, s.wanted))
                << c.what << ": kind " << s.kind << " " << s.name;
            if (s.kind == HAE_PAIVA) {
                EXPECT_TRUE(haku.lohko_loytyi) << c.what << ": " << s.name;
            }
        }
        for (const std::string& date : c.no_block)
            EXPECT_FALSE(HAE_OTTELUT(HAE_PAIVA, date).lohko_loytyi) << c.what << ": " << date;
    }
}

TEST_F(MatchSearch, LeavingTheSearchScreenStillEmptiesTheResultFile) {
    league(THREE, block("010995", {rec("KOTKAT", "SUDET", "1", "0")}));
    search(kind(HAE_LISTA) + LIST_OK);
    ASSERT_NE(results(), "");
    EXPECT_EQ(search(kind(HAE_EI_MITAAN)), 0);
    EXPECT_EQ(results(), "");
    EXPECT_EQ(valinta, 0);
}

TEST_F(MatchSearch, AResultFileThatCannotBeWrittenIsToldOfAndNotShown) {
    // The user made the result file read-only: it stays as it was, the info
    // line says so, and no page of the old results is shown as found.
    league(THREE, block("010995", {rec("KOTKAT", "SUDET", "1", "0")}));
    test::write_file(test::in_folder("~RVLO110.TMP"), "old\n");
    fs::permissions(test::in_folder("~RVLO110.TMP"), fs::perms::owner_read | fs::perms::group_read);
    for (const std::string& script :
         {kind(HAE_KAIKKI) + place(0), date_search("010995"), kind(HAE_LISTA)}) {
        pieces.clear();
        EXPECT_EQ(search(script), 0);
        EXPECT_TRUE(drawn(40, 422, "Hakutuloksia ei voitu kirjoittaa tiedostoon ~RVLO110.TMP"));
        EXPECT_TRUE(page_starts().empty());
        EXPECT_EQ(results(), "old\n");
    }
}

TEST_F(MatchSearch, WithoutTeamsTheSearchesByTeamWaitForAKey) {
    for (int k = HAE_KAIKKI; k <= HAE_KESKINAISET; ++k) {
        league({}, block("010995", {rec("KOTKAT", "SUDET", "1", "0")}));
        test::write_file(test::in_folder("~RVLO110.TMP"), "old\n");
        pieces.clear();
        EXPECT_EQ(search(kind(k) + "key x\n"), 0) << k;
        EXPECT_TRUE(drawn(35, 50, NO_TEAMS)) << k;
        EXPECT_EQ(results(), "") << k;
    }
    // The date and the whole list work regardless.
    search(kind(HAE_LISTA) + LIST_OK);
    EXPECT_EQ(results(), line("010995", "KOTKAT", "SUDET", 1, 0));
}

TEST_F(MatchSearch, ARunOfTheNameCountsAsTheScanCountsIt) {
    // A name inside a longer one is a hit, listed unscored. A run broken by
    // a byte starts again from nothing without comparing that byte: "KOKOTKAT"
    // in the remarks is no hit, "KOKKOTKAT" is.
    league({"KOTKAT", "KOTKATX", "SUDET"},
           block("010995", {rec("KOTKATX", "SUDET", "1", "0"),
                            rec("SUDET", "SUDET", "0", "0", false, "KOKOTKAT"),
                            rec("SUDET", "SUDET", "1", "1", false, "KOKKOTKAT"),
                            rec("SUDET", "KOTKAT", "0", "2")}));
    search(kind(HAE_KAIKKI) + place(0));
    EXPECT_EQ(results(), line("010995", "KOTKATX", "SUDET", 1, 0) +
                             line("010995", "SUDET", "SUDET", 1, 1, false, "KOKKOTKAT") +
                             line("010995", "SUDET", "KOTKAT", 0, 2));
    EXPECT_STREQ(voittoputki, "V");
}

TEST_F(MatchSearch, AHitOutsideARecordIsPassedOver) {
    // A name that older files may hold and that the date headers contain:
    // "]" stands in every header line, where no record is, and the scan
    // must neither read a record twice nor go back to it for ever.
    league({"]", "KOTKAT"}, block("010995", {rec("]", "KOTKAT", "2", "1")}) +
                                block("020995", {rec("KOTKAT", "]", "0", "0")}) +
                                block("030995", {}));
    search(kind(HAE_KAIKKI) + place(0));
    EXPECT_EQ(results(), line("010995", "]", "KOTKAT", 2, 1) + line("020995", "KOTKAT", "]", 0, 0));
    EXPECT_STREQ(voittoputki, "TV");
}

TEST_F(MatchSearch, ATeamWithoutANameIsNeverSearchedButFoundByTheOthers) {
    // An older team file's record with an empty name, and matches of it.
    league({"KOTKAT", "", "SUDET"},
           block("010995", {rec("", "KOTKAT", "1", "2"), rec("KOTKAT", "", "3", "0"),
                            rec("SUDET", "KOTKAT", "1", "1")}));
    // KOTKAT finds all three, the two against the nameless team scored.
    search(kind(HAE_KAIKKI) + place(0));
    EXPECT_EQ(results(), line("010995", "", "KOTKAT", 1, 2) + line("010995", "KOTKAT", "", 3, 0) +
                             line("010995", "SUDET", "KOTKAT", 1, 1));
    EXPECT_STREQ(voittoputki, "TVV");
    // The nameless team itself: the not-found message, and back.
    for (int k = HAE_KAIKKI; k <= HAE_VIERAS; ++k) {
        pieces.clear();
        EXPECT_EQ(search(kind(k) + place(1) + NOT_FOUND_OK), 0) << k;
        EXPECT_TRUE(drawn(125, 200, NOT_FOUND)) << k;
        EXPECT_EQ(results(), "") << k;
    }
    // Between the two, the other name finds their matches, scored from the
    // side of the team chosen second.
    search(kind(HAE_KESKINAISET) + place(0) + place(1));
    EXPECT_EQ(results(), line("010995", "", "KOTKAT", 1, 2) + line("010995", "KOTKAT", "", 3, 0));
    EXPECT_STREQ(voittoputki, "HH");
    EXPECT_EQ(koti, "");
    EXPECT_EQ(vieras, "KOTKAT");
    search(kind(HAE_KESKINAISET) + place(1) + place(1) + NOT_FOUND_OK);
    EXPECT_TRUE(drawn(125, 200, NOT_FOUND));
}

TEST_F(MatchSearch, ALongRemarkIsReadWholeAndItsLineStaysOne) {
    std::string remark;
    while (remark.size() < 419)
        remark += "KOTKAT pelasi hyvin, ";
    remark.resize(419);
    league(THREE, block("010995", {rec("SUDET", "KOTKAT", "1", "2", false, remark),
                                   rec("KOTKAT", "SUDET", "0", "1"),
                                   rec("SUDET", "KARHUT", "3", "3", false, remark + remark)}));
    search(kind(HAE_KAIKKI) + place(0));
    EXPECT_EQ(results(), line("010995", "SUDET", "KOTKAT", 1, 2, false, remark) +
                             line("010995", "KOTKAT", "SUDET", 0, 1) +
                             line("010995", "SUDET", "KARHUT", 3, 3, false, remark + remark));
    EXPECT_STREQ(voittoputki, "HV");
    search(kind(HAE_LISTA) + LIST_OK);
    const std::string all = results();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 3);
}

// The team scan as it reads the list a byte at a time, for the comparison
// below: the expected result file of kind 1 for the name, and its number of
// lines. A "[" gives a date only where a header line starts; its six date
// characters are not counted against the name.
std::string scanned_byte_by_byte(const std::string& list, const std::string& name,
                                 long long& lines) {
    std::string out;
    lines = 0;
    std::size_t found = 0, record = std::string::npos;
    std::memset(pvm, 0, sizeof pvm);
    for (std::size_t i = 0; i < list.size();) {
        const bool line_start = i == 0 || list[i - 1] == '\n';
        const char c = list[i++];
        found = c == name[found] ? found + 1 : 0;
        if (c == '*') {
            record = i;
        } else if (c == '[' && line_start &&
                   ON_PAIVAOTSIKKO(std::string_view(list).substr(i - 1))) {
            std::memcpy(pvm, list.data() + i, 6);
            i += 6;
        } else if (c == '\n') {
            record = std::string::npos;
        }
        if (found == name.size()) {
            found = 0;
            if (record != std::string::npos) {
                const std::size_t lf = list.find('\n', record);
                const std::size_t end = lf == std::string::npos ? list.size() : lf + 1;
                PURA_OTTELU(std::string_view(list).substr(record, end - record));
                out += tulosrivi();
                ++lines;
                i = end;
                record = std::string::npos;
            }
        }
    }
    return out;
}

TEST_F(MatchSearch, TheScanFindsWhatAByteByByteScanFinds) {
    // Random lists of few bytes, the structure's bytes and damaged headers
    // among them, so that every way a run of the name can start, break and
    // cross a line is met; and whole headers, some with the name's or the
    // structure's bytes in their dates, some ending in CR LF.
    std::mt19937 random(7);
    const char alphabet[] = "KOTAB*[]-(){\n\n\n0";
    const char* const headers[] = {"[0109K5]", "[KOTKAT]", "[K*AB[]", "[01\r\n5]", "]\r"};
    const std::vector<std::string> names = {"KOTKAT", "KOT", "AB", "K", "BA",
                                            "TT",     "]",   "K[", "*A"};
    for (int n = 0; n < 3000; ++n) {
        std::string list;
        const int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i) {
            const std::size_t piece = random() % (sizeof alphabet - 1 + std::size(headers));
            if (piece < sizeof alphabet - 1)
                list += alphabet[piece];
            else
                list += headers[piece - (sizeof alphabet - 1)];
        }
        const std::string& name = names[random() % names.size()];
        test::write_file(test::in_folder("DATA/ELITSER.LST"), list);
        long long lines = 0;
        const std::string expected = scanned_byte_by_byte(list, name, lines);
        const Haku haku = HAE_OTTELUT(HAE_KAIKKI, name);
        ASSERT_TRUE(haku.tallennettu);
        ASSERT_EQ(results(), expected) << "name " << name << " list:\n" << list;
        ASSERT_EQ(haku.riveja, lines);
    }
}

TEST_F(MatchSearch, ALongListIsSearchedAsItsBlocksAre) {
    // A list of several hundred kilobytes, read in pieces: what each search
    // finds in it is what it finds in each block alone, in turn. Blocks of
    // random length put every kind of line across the pieces' edges: records
    // with and without remarks, a "[" in remarks, damaged records and
    // headers, CR LF, empty lines, and one record longer than a piece.
    std::mt19937 random(11);
    const char* const names[] = {"KOTKAT", "SUDET", "KARHUT"};
    auto date = [](int i) {
        auto two = [](int v) {
            return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
        };
        return two(i % 28 + 1) + two(i / 28 % 12 + 1) + two(i / 336);
    };
    std::vector<std::string> blocks;
    for (int b = 0; b < 400; ++b) {
        std::string s = "\n[" + date(b) + "]" + (b % 7 == 3 ? "\r\n" : "\n");
        const int lines = static_cast<int>(random() % 40);
        for (int l = 0; l < lines; ++l) {
            const std::string home = names[random() % 3], away = names[random() % 3];
            const std::string g = std::to_string(random() % 12);
            switch (random() % 10) {
            case 0:
                s += rec(home, away, g, "1", false,
                         "KERROIN [1.85] " + std::string(random() % 90, 'x'));
                break;
            case 1:
                s += "\n";
                break;
            case 2:
                s += "[01\n" + rec(home, away, g, "0", true);
                break;
            case 3:
                s += "*" + home + "-" + away; // no goals
                break;
            case 4:
                s += rec(home, away, g, "2", false, "KOTKAT katsomossa\r");
                break;
            default:
                s += rec(home, away, g, "3", random() % 4 == 0);
                break;
            }
            s += "\n";
        }
        if (b == 100) {
            // A block longer than a piece, with its one match of HAUKAT at
            // its end: its date stays in hand across the pieces.
            for (int l = 0; l < 4000; ++l)
                s += rec("SUDET", "KARHUT", "1", "1") + "\n";
            s += rec("HAUKAT", "SUDET", "2", "0") + "\n";
        }
        if (b == 200)
            s += rec("KOTKAT", "SUDET", "1", "0", false, std::string(100000, 'r')) + "\n";
        blocks.push_back(s);
    }
    std::string whole;
    for (const std::string& s : blocks)
        whole += s;
    ASSERT_GT(whole.size(), 300000u);

    struct Search {
        int kind;
        std::string name, name2;
    };
    const Search searches[] = {{HAE_LISTA, "", ""},
                               {HAE_KAIKKI, "KOTKAT", ""},
                               {HAE_KESKINAISET, "SUDET", "KOTKAT"},
                               {HAE_KAIKKI, "*KOTKAT", ""}};
    for (const Search& s : searches) {
        std::string expected;
        for (const std::string& part : blocks) {
            league(THREE, part);
            ASSERT_TRUE(HAE_OTTELUT(s.kind, s.name, s.name2).tallennettu);
            expected += results();
        }
        league(THREE, whole);
        ASSERT_TRUE(HAE_OTTELUT(s.kind, s.name, s.name2).tallennettu);
        const std::string found = results();
        ASSERT_GT(std::count(found.begin(), found.end(), '\n'), 100) << s.kind;
        EXPECT_TRUE(found == expected) << "kind " << s.kind << " " << s.name;
    }
    for (const int b : {0, 1, 100, 101, 199, 200, 201, 255, 398, 399}) {
        league(THREE, blocks[b]);
        ASSERT_TRUE(HAE_OTTELUT(HAE_PAIVA, date(b)).lohko_loytyi);
        const std::string expected = results();
        league(THREE, whole);
        EXPECT_TRUE(HAE_OTTELUT(HAE_PAIVA, date(b)).lohko_loytyi) << b;
        EXPECT_TRUE(results() == expected) << "the block of " << date(b);
    }
    // The long block's match, with its date; the long record, whole.
    league(THREE, whole);
    ASSERT_TRUE(HAE_OTTELUT(HAE_KAIKKI, "HAUKAT").tallennettu);
    EXPECT_EQ(results(), line(date(100), "HAUKAT", "SUDET", 2, 0));
    ASSERT_TRUE(HAE_OTTELUT(HAE_PAIVA, date(200)).tallennettu);
    EXPECT_NE(
        results().find(line(date(200), "KOTKAT", "SUDET", 1, 0, false, std::string(100000, 'r'))),
        std::string::npos);
}

// ---- the result pages ------------------------------------------------------

// The list of n matches of one date, KOTKAT against SUDET, goals i and 0 for
// the i-th; remarks(i) gives each its remarks.
std::string numbered(int n, std::function<std::string(int)> remarks = nullptr) {
    std::vector<std::string> records;
    for (int i = 0; i < n; ++i)
        records.push_back(
            rec("KOTKAT", "SUDET", std::to_string(i), "0", false, remarks ? remarks(i) : ""));
    return block("010995", records);
}
// The match part of the i-th, as the page draws it (bytes 0 to 42).
std::string shown(int i) { return line("010995", "KOTKAT", "SUDET", i, 0).substr(0, 43); }

TEST_F(MatchSearch, PagesOf32LinesAndScrollingBack) {
    league(THREE, numbered(70));
    search(kind(HAE_KAIKKI) + place(0) + DOWN + DOWN + DOWN + UP);
    EXPECT_EQ(page_starts(), (std::vector<std::string>{shown(0), shown(32), shown(64), shown(32)}));
    EXPECT_EQ(rivi_merkki, 32);
    // The third page: six lines and the empty row at the end.
    EXPECT_TRUE(drawn(38, 100, shown(69)));

    // Exactly 32: the first page holds them all; one page more is empty, and
    // after it scrolling down does nothing.
    league(THREE, numbered(32));
    pieces.clear();
    search(kind(HAE_LISTA) + LIST_DOWN + LIST_DOWN + LIST_DOWN);
    EXPECT_EQ(page_starts(), (std::vector<std::string>{shown(0), ""}));
    EXPECT_TRUE(drawn(38, 360, shown(31)));
    EXPECT_EQ(ottelut_loppu, 1);
}

TEST_F(MatchSearch, ScrollingPastTheEndsDrawsNothing) {
    // The scroll buttons' labels (a space) stand one pixel right when the
    // button is drawn pressed: never on the first page going up, nor on the
    // last going down.
    league(THREE, numbered(3));
    search(kind(HAE_KAIKKI) + place(0) + UP + DOWN);
    for (const Piece& p : pieces)
        EXPECT_FALSE(p.text == " " && p.x == 553)
            << "drawn pressed at (" << p.x << ", " << p.y << ")";
    EXPECT_EQ(page_starts().size(), 1u);
    EXPECT_EQ(rivi_merkki, 0);

    // On the full list's screen the scroll buttons answer up to x 470.
    league(THREE, numbered(40));
    pieces.clear();
    search(kind(HAE_LISTA) + "click 472 399\n" + "click 470 399\n");
    EXPECT_EQ(page_starts(), (std::vector<std::string>{shown(0), shown(32)}));
}

TEST_F(MatchSearch, APageEndsBeforeALineThatWouldRunIntoTheButtons) {
    // Lines with remarks of every length up to 419 characters wrap over up
    // to a dozen rows. Paging down to the end shows every line once, in
    // order, each page starting with the first line the one before did not
    // show, and nothing below the results panel; paging up returns through
    // the same pages.
    auto remarks = [](int i) {
        std::string r;
        for (int k = 0; k < (i * 37) % 420; ++k)
            r += static_cast<char>('a' + (i + k) % 26);
        return r;
    };
    auto text_of = [&](int i) {
        return line("010995", "KOTKAT", "SUDET", i, 0, false, remarks(i));
    };
    league(THREE, numbered(60, remarks));
    std::string script = kind(HAE_LISTA);
    for (int k = 0; k < 30; ++k)
        script += LIST_DOWN;
    for (int k = 0; k < 30; ++k)
        script += LIST_UP;
    search(script);

    // Down through d pages, then back up through them: 2d - 1 pages drawn.
    const auto starts = page_starts();
    const std::size_t d = (starts.size() + 1) / 2;
    ASSERT_EQ(starts.size(), 2 * d - 1);
    EXPECT_GT(d, 3u) << "wrapped lines make pages of fewer than 32 lines";
    for (std::size_t k = 0; k < d; ++k)
        EXPECT_EQ(starts[d - 1 + k], starts[d - 1 - k]) << "page " << k << " going up";

    // The lines of the pages going down: every line once, in order, with
    // all of its remarks.
    struct Seen {
        std::string match, remarks;
    };
    std::vector<Seen> seen;
    std::size_t pages = 0;
    for (const Piece& p : pieces) {
        if (p.x == 38 && p.y == 50 && ++pages > d)
            break;
        if (pages > 0 && p.x == 38 && p.y >= 50 && !p.text.empty())
            seen.push_back({p.text, ""});
        else if (!seen.empty() && p.colour == 2 && p.x >= 340 && p.y >= 50)
            seen.back().remarks += p.text;
    }
    ASSERT_EQ(seen.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(seen[i].match, shown(i)) << "line " << i;
        EXPECT_EQ(seen[i].remarks, text_of(i).substr(43)) << "line " << i;
    }
    // No row of results below the panel's last, at y 360.
    for (const Piece& p : pieces) {
        if (p.colour == 2 && (p.x == 38 || p.x >= 340)) {
            EXPECT_LE(p.y, 360) << "a row below the panel: " << p.x;
        }
    }
}

// Remarks of x's that, drawn a character at a time from x 340 and wrapped to
// x 348 once the pen has passed x 600, take exactly `rows` rows (the blank
// at byte 43 and the line feed included).
std::string remarks_of_rows(int rows) {
    const int w = platform::screen::font::width(SMALL_FONT, 5, "x");
    const int blank = platform::screen::font::width(SMALL_FONT, 5, " ");
    std::string r;
    for (int n = 1;; ++n) {
        int x = 340 + blank, used = 1;
        for (int k = 0; k <= n; ++k) { // n x's and the line feed
            if (x > 600) {
                ++used;
                x = 348;
            }
            x += k < n ? w : platform::screen::font::width(SMALL_FONT, 5, "\n");
        }
        if (used == rows)
            return std::string(n, 'x');
    }
}

TEST_F(MatchSearch, APageOfTheResultFile) {
    const std::string wrapped = line("010995", "KOTKAT", "SUDET", 1, 0, false, remarks_of_rows(3));
    struct Case {
        std::string file;
        long long start;
        int loppu;
        std::vector<Text> expected; // the texts at x 38 and the continuation rows
    };
    std::string lines31;
    for (int i = 0; i < 31; ++i)
        lines31 += line("010995", "KOTKAT", "SUDET", i, 0);
    std::string lines32 = lines31 + line("010995", "KOTKAT", "SUDET", 31, 0);
    const Case cases[] = {
        // 31 lines: the 31 and an empty row; the end is reached.
        {lines31, 0, 1, {{38, 50, shown(0)}, {38, 350, shown(30)}, {38, 360, ""}}},
        // 32 lines fill the page and do not reach the end; 32 skipped lines
        // leave an empty page that does.
        {lines32, 0, 0, {{38, 50, shown(0)}, {38, 360, shown(31)}}},
        {lines32, 32, 1, {{38, 50, ""}}},
        {lines32, 1000, 1, {{38, 50, ""}}},
        // Remarks that wrap twice take three rows; the next line comes
        // below them.
        {wrapped + lines31,
         0,
         0,
         {{38, 50, shown(1)}, {348, 60, ""}, {348, 70, ""}, {38, 80, shown(0)}}},
    };
    for (const Case& c : cases) {
        test::write_file(test::in_folder("~RVLO110.TMP"), c.file);
        pieces.clear();
        NAYTA_TEMP(c.start);
        EXPECT_EQ(ottelut_loppu, c.loppu) << c.start;
        for (const Text& t : c.expected) {
            if (t.x == 348) {
                bool row = false;
                for (const Piece& p : pieces)
                    row = row || (p.x == 348 && p.y == t.y);
                EXPECT_TRUE(row) << "a continuation row at " << t.y;
            } else {
                EXPECT_TRUE(drawn(t.x, t.y, t.text)) << t;
            }
        }
    }
}

TEST_F(MatchSearch, AHundredThousandLinesPageToTheirEnd) {
    // Page starts and line counts beyond 16 bits.
    std::string list = "\n[010995]\n";
    for (int i = 0; i < 100000; ++i)
        list += "*A" + std::to_string(i) + "-B(1-0){\n";
    league(THREE, list);
    const Haku haku = HAE_OTTELUT(HAE_LISTA, {});
    ASSERT_TRUE(haku.tallennettu);
    EXPECT_EQ(haku.riveja, 100000);
    struct Case {
        long long start;
        int loppu;
        long long next;
    };
    for (const Case c : {Case{70000, 0, 70032}, Case{99968, 0, 100000}, Case{99990, 1, 100000}}) {
        pieces.clear();
        NAYTA_TEMP(c.start);
        const std::string first = line("010995", "A" + std::to_string(c.start), "B", 1, 0);
        EXPECT_TRUE(drawn(38, 50, first.substr(0, 43))) << c.start;
        EXPECT_EQ(ottelut_loppu, c.loppu) << c.start;
        EXPECT_EQ(seuraava_rivi_merkki, c.next) << c.start;
    }
}

// ---- printing --------------------------------------------------------------

TEST_F(MatchSearch, PrintingSendsTheKindsHeadingAndTheResultFile) {
    const std::string list =
        block("010995", {rec("KOTKAT", "SUDET", "1", "0"), rec("SUDET", "KOTKAT", "2", "2")});
    struct Case {
        std::string script;
        std::string heading; // "" for the plain print
    };
    const Case cases[] = {
        {kind(HAE_KAIKKI) + place(0) + TULOSTA, "JOUKKUEEN KOTKAT KAIKKI OTTELUT:"},
        {kind(HAE_KOTI) + place(0) + TULOSTA, "JOUKKUEEN KOTKAT KAIKKI KOTIOTTELUT:"},
        {kind(HAE_VIERAS) + place(0) + TULOSTA, "JOUKKUEEN KOTKAT KAIKKI VIERASOTTELUT:"},
        {kind(HAE_KESKINAISET) + place(1) + place(0) + TULOSTA, "KAIKKI KOTKAT - SUDET OTTELUT:"},
        {date_search("010995") + DATE_PRINT, ""},
        {kind(HAE_LISTA) + LIST_PRINT, ""},
    };
    for (const Case& c : cases) {
        league(THREE, list);
        fs::remove(test::in_folder("printer-device.bin"));
        fs::remove(test::in_folder("printer-port-0.bin"));
        search("printer 0 144\n" + c.script);
        const std::string file = results();
        ASSERT_NE(file, "");
        if (c.heading.empty()) {
            EXPECT_EQ(test::read_file(test::in_folder("printer-device.bin")), file);
            EXPECT_FALSE(fs::exists(test::in_folder("printer-port-0.bin")) &&
                         !test::read_file(test::in_folder("printer-port-0.bin")).empty());
        } else {
            EXPECT_EQ(test::read_file(test::in_folder("printer-device.bin")), c.heading + file)
                << c.heading;
            EXPECT_EQ(test::read_file(test::in_folder("printer-port-0.bin")), "\n\r\n\r\n\r")
                << c.heading;
        }
    }
}

// ---- the statistics screens ------------------------------------------------

TEST_F(MatchSearch, TwoTeamsHeadToHead) {
    // KOTKAT (chosen second) beats SUDET 3-1 and 2-0 and draws 1-1.
    league(THREE, block("010995", {rec("KOTKAT", "SUDET", "3", "1")}) +
                      block("020995",
                            {rec("SUDET", "KOTKAT", "0", "2"), rec("KOTKAT", "SUDET", "1", "1")}));
    search(kind(HAE_KESKINAISET) + place(1) + place(0) + TILASTOT);
    EXPECT_TRUE(drawn(50, 55, "Voittoprosentit: KOTKAT 67%, SUDET 0%, Tasapelejä 33%"_cp));
    EXPECT_TRUE(drawn(50, 70, "Keskimäärainen lopputulos: KOTKAT-SUDET 2-1"_cp));
    // Both blocks, KOTKAT's on top.
    EXPECT_TRUE(drawn(320 - 4 * 6, 85, "KOTKAT"));
    EXPECT_TRUE(drawn(320 - 4 * 5, 235, "SUDET"));
}

TEST_F(MatchSearch, PercentagesAndAveragesInExtendedPrecision) {
    struct Case {
        float c, all;
        int expected;
    };
    // Divided first, then multiplied: a few halves fall just short.
    const Case shares[] = {{21, 40, 52}, {42, 80, 52}, {63, 120, 52}, {53, 200, 26}, {59, 200, 29},
                           {1, 3, 33},   {2, 3, 67},   {1, 8, 13},    {0, 3, 0},     {5, 5, 100}};
    for (const Case& s : shares)
        EXPECT_EQ(OSUUS_PROSENTTEINA(s.c, s.all), s.expected) << s.c << " of " << s.all;
    const Case averages[] = {{7, 2, 4}, {5, 4, 1}, {6, 3, 2}, {2, 3, 1}, {0, 5, 0}};
    for (const Case& a : averages)
        EXPECT_EQ(KESKIARVO(a.c, a.all), a.expected) << a.c << " / " << a.all;
}

TEST_F(MatchSearch, TheStreakStandsUnderTheColumnOfTheKind) {
    league(THREE,
           block("010995", {rec("KOTKAT", "SUDET", "1", "0"), rec("SUDET", "KOTKAT", "1", "1"),
                            rec("KOTKAT", "KARHUT", "0", "2")}));
    struct Case {
        int kind, x;
        const char* streak;
    };
    const Case cases[] = {{HAE_KAIKKI, 446, "HTV"}, {HAE_KOTI, 60, "HV"}, {HAE_VIERAS, 244, "T"}};
    for (const Case& c : cases) {
        pieces.clear();
        // The statistics, their OK, and the page drawn again.
        search(kind(c.kind) + place(0) + TILASTOT + "click 320 310\n");
        EXPECT_TRUE(drawn(c.x, 275, std::string("Voittoputki: ") + c.streak)) << c.kind;
        EXPECT_TRUE(drawn(320 - 4 * 6, 135, "KOTKAT")) << c.kind;
        EXPECT_EQ(page_starts().size(), 2u) << "the page again after OK";
    }
}

TEST_F(MatchSearch, TheLeagueTableAndBackToTheSamePage) {
    league(THREE, numbered(40));
    search(kind(HAE_KAIKKI) + place(0) + DOWN + SARJATAULUKKO + "click 318 390\n" + OK);
    EXPECT_EQ(page_starts(), (std::vector<std::string>{shown(0), shown(32), shown(32)}));
    // Three teams level on everything: the later record first, from row 231.
    EXPECT_TRUE(drawn(195, 231, "KARHUT"));
    EXPECT_TRUE(drawn(195, 251, "KOTKAT"));
    EXPECT_EQ(paa_valikkoon, 1);
}

} // namespace
