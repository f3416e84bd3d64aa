// The team file: the field scanner, the settings header, reading one team
// and changing one team, byte for byte on small files in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "league/active_league.h"
#include "league/league_menu.h"
#include "league/team_file.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/screen/text_watch.h"
#include "platform/system.h"
#include "records/field_scanner.h"
#include "tests/screens/in_folder.h"
#include "tests/support/harness.h"
#include "ui/state.h"

namespace {

namespace fs = std::filesystem;

// Runs the team file routines on files the tests write themselves, then compares the bytes on
// disk, the return values and the shared array TILASTOT. The fixture loads a two-key script and
// watches drawn text, so expect_silent and expect_told can tell whether a routine gave a message
// and waited for a key. Those checks use up keys, so arm() has to come before the call whenever an
// earlier check has already run. Records are built as plain strings, which lets a test damage one
// part and still demand that all the bytes around it survive.
const char* const NOT_FOUND = "Joukkuetta ei löytynyt"_cp;
// The wording carries the limits that ChangeThatDoesNotFitIsRefusedWhole probes: -999 and 9999 are
// still accepted, -1000 and 10000 are not.
const char* const DOES_NOT_FIT =
    "Muutos ei mahdu tilastoihin (-999...9999), tilastoja ei muutettu"_cp;

// The header with the given point bytes for win, draw and loss; overtime 1,
// lines 8 and 11.
std::string header(char win, char draw, char loss) {
    // The escapes are the code page 437 bytes for Ä and Ö, one byte each. They end where they
    // should because V and the colon are not hex digits; a letter from A to F straight after one
    // would be taken into the escape.
    return std::string("VOITTO:") + win + ",\nTASAPELI:" + draw + ",\nH\x8EVI\x99:" + loss +
           ",\nJATKOAIKA:1,\nPUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
}

// The numbers must bring their own trailing blank, as in "4 2 0 0 5 2 0 0 0 0 0 ", because nothing
// is put in before the ">". Tests that need the blank missing write the record out by hand.
std::string record(const std::string& name, const std::string& numbers) {
    return "*" + name + "<" + numbers + ">\n";
}

struct Drawn {
    int x, y, colour;
    std::string text;
};

// The watch is a plain function without a context argument, so what it collects has to live
// outside the fixture object. It therefore outlasts a test, and arm() must empty it.
std::vector<Drawn>& drawn() {
    static std::vector<Drawn> texts;
    return texts;
}

// The view is copied into a string because the entry is read only after the drawing routine has
// returned, when the viewed characters may be gone.
void remember(int x, int y, int colour, std::string_view text) {
    drawn().push_back({x, y, colour, std::string(text)});
}

// The next key the script still holds: 13 while the routine took none, 'x'
// when it took the Enter, 0 when it took both.
int next_key() {
    // With the script used up, getch throws PowerOff instead of waiting. Catching it turns "both
    // keys were taken" into a value a test can compare, where the exception would otherwise end
    // the test.
    try {
        return getch();
    } catch (const platform::PowerOff&) {
        return 0;
    }
}

// A new fixture object, and with it a new folder_, is made for each test, so no team file carries
// over. Graphics mode, the text watch, the script and TILASTOT are shared by the whole process;
// SetUp and TearDown handle the watch and the script, while a test that depends on TILASTOT sets
// it first.
class TeamFile : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A function's static is initialised once, so the graphics start once per process even if
        // the suite is set up again, as with repeated runs.
        static const bool opened = [] {
            int driver = VGA, mode = VGAHI;
            initgraph(&driver, &mode, ".");
            return true;
        }();
        (void)opened;
    }

    void SetUp() override {
        platform::screen::watch_text(&remember);
        arm();
    }

    void TearDown() override {
        // The watch goes first, and the empty script then drops keys a test left unread, so that
        // neither reaches the next test.
        platform::screen::watch_text(nullptr);
        platform::script::load("");
    }

    // Before each call: one key for a message to wait for, nothing drawn
    // yet, and a mark in the work area that clearing it removes.
    void arm() {
        // ASSERT leaves only arm() when it fails, not the test that called it. The comparison with
        // an empty text means load reported no error.
        ASSERT_EQ(platform::script::load("key Enter\nkey x\n"), "");
        drawn().clear();
        // Any colour but 4 would do for the mark, since 4 is what expect_told finds at this point
        // once the area has been cleared.
        platform::screen::the_screen().set(300, 300, 9);
    }

    // The routine cleared the work area, drew just this text and waited for
    // one key.
    void expect_told(const char* text) {
        // This one must be an ASSERT: with nothing drawn, the drawn()[0] below would read past the
        // end of an empty vector.
        ASSERT_EQ(drawn().size(), 1u);
        EXPECT_EQ(drawn()[0].x, 40);
        EXPECT_EQ(drawn()[0].y, 90);
        EXPECT_EQ(drawn()[0].colour, 2);
        EXPECT_EQ(drawn()[0].text, text);
        EXPECT_EQ(platform::screen::the_screen().at(300, 300), 4);
        // Reading 'x' proves that exactly one key was taken: 13 would mean the routine never
        // waited, 0 that it took two. The read itself uses up the 'x'.
        EXPECT_EQ(next_key(), 'x');
    }

    // Takes the Enter from the script as it checks, so a second call without arm() in between
    // would get 'x' and fail. One call may cover several routines before it, since a message from
    // any of them would leave its text in drawn().
    void expect_silent() {
        EXPECT_TRUE(drawn().empty());
        EXPECT_EQ(next_key(), 13);
    }

    static void write_team_file(const std::string& bytes) {
        test::write_file(test::in_folder("DATA/ELITSER.JOU"), bytes);
    }
    static std::string team_file() { return test::read_file(test::in_folder("DATA/ELITSER.JOU")); }
    // Directory order is unspecified, so callers compare only the number of names. A leftover
    // temporary file would raise it.
    static std::vector<std::string> data_files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(test::in_folder("DATA")))
            names.push_back(e.path().filename().string());
        return names;
    }

    test::InFolder folder_;
};

using Stats = std::array<std::int16_t, 11>;
// The copy runs over the whole of TILASTOT, so the array must have exactly eleven elements: more
// would write past s, fewer would leave part of it uninitialised. As a std::array the result can
// be compared with one EXPECT_EQ.
Stats current() {
    Stats s;
    std::copy(std::begin(TILASTOT), std::end(TILASTOT), s.begin());
    return s;
}
void set_current(const Stats& s) { std::copy(s.begin(), s.end(), std::begin(TILASTOT)); }
// No expected record contains -7, so a single element that was wrongly written or wrongly skipped
// shows up.
const Stats sentinel = {-7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7};

// --- Field scanner -------------------------------------------------------

TEST_F(TeamFile, ScannerCountsUpToTheDelimiterAndStepsOverIt) {
    struct Case {
        const char* content;
        long start;
        char delimiter;
        int result;
        long position_after;
    };
    // Positions count bytes from 0. In the second case the scan starts on the K at 1, passes the
    // six letters and meets "<" at 7, giving length 6 and position 8.
    const Case cases[] = {
        {"*KOTKAT<", 0, '*', 0, 1}, // standing on it: 0, one byte on
        {"*KOTKAT<", 1, '<', 6, 8}, // the name's length, then past the "<"
        {"12 34 >", 3, ' ', 2, 6},  // the next one, not the first in the file
        {"ab*", 0, '*', 2, 3},      // the last byte of the file
        {"abc", 0, '*', -1, 3},     // never comes: at the end
        {"abc", 3, '*', -1, 3},     // already at the end
        {"", 0, ':', -1, 0},
    };
    for (const Case& c : cases) {
        const std::string scan = test::in_folder("scan");
        test::write_file(scan, c.content);
        // Binary mode keeps ftell and fseek counting plain bytes on every platform.
        std::FILE* f = std::fopen(scan.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::fseek(f, c.start, SEEK_SET);
        EXPECT_EQ(TARKISTA_PITUUS(c.delimiter, f), c.result) << c.content << " from " << c.start;
        EXPECT_EQ(std::ftell(f), c.position_after) << c.content << " from " << c.start;
        // A scan that gives up has met the end, so the next one gives up at
        // once too.
        EXPECT_EQ(std::feof(f) != 0, c.result < 0) << c.content;
        // feof becomes true only when a read goes past the last byte. That separates "ab*", which
        // stops at position 3 with its delimiter found, from "abc", which stops at the same
        // position without one.
        if (c.result < 0) {
            EXPECT_EQ(TARKISTA_PITUUS(c.delimiter, f), -1);
        }
        std::fclose(f);
    }
}

// --- Settings header -----------------------------------------------------

TEST_F(TeamFile, HeaderIsWrittenByteForByte) {
    const std::string elitser = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                                "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
    // The size guards the expected text itself: Ä and Ö count one byte each here, while UTF-8
    // would make it 86.
    ASSERT_EQ(elitser.size(), 84u);

    // The arguments are not in file order: after the three points come the two lines, and overtime
    // is last although it is written fourth. Here "8", "11", "1" become JATKOAIKA:1, PUDOTUSPELI
    // VIIVA:8, KARSINTA VIIVA:11.
    KIRJOITA_ASETUKSET(KANSIO.polku(".\\DATA\\ELITSER.JOU").c_str(), "2", "1", "0", "8", "11", "1");
    EXPECT_EQ(team_file(), elitser);

    // An existing file, longer than the header, is replaced whole.
    write_team_file(elitser + record("KOTKAT", "4 2 0 0 5 2 0 0 0 0 0 "));
    KIRJOITA_ASETUKSET(KANSIO.polku(".\\DATA\\ELITSER.JOU").c_str(), "2", "1", "0", "8", "11", "1");
    EXPECT_EQ(team_file(), elitser);

    // The values differ from the first league's, with 15 and 0 for the lines and 0 for overtime,
    // so swapped arguments would show.
    KIRJOITA_ASETUKSET(KANSIO.polku(".\\DATA\\BUNLIIGA.JOU").c_str(), "3", "1", "0", "15", "0",
                       "0");
    EXPECT_EQ(test::read_file(test::in_folder("DATA/BUNLIIGA.JOU")),
              "VOITTO:3,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\n"
              "PUDOTUSPELI VIIVA:15,\nKARSINTA VIIVA:0,\n");

    EXPECT_EQ(data_files().size(), 2u) << "no temporary file may stay behind";
}

// --- Reading one team ----------------------------------------------------

const std::string league =
    header('2', '1', '0') + //
    record("KOTKAT2", "9 1 1 1 1 1 1 1 1 1 1 ") + record("KOTKAT", "4 2 0 0 5 2 0 0 0 0 0 ") +
    "\n" + record("ILVES", "10 3 1 0 12 4 1 1 2 6 7 ") +
    record("kotkat", "1 0 1 0 0 0 0 0 0 0 0 ") + record("ILVES", "99 9 9 9 9 9 9 9 9 9 9 ") +
    record("", "0 0 0 0 0 0 0 0 0 0 1 ") + record("TAPPARA", "-5 0 0 -1 -12 3 9999 0 0 0 -999 ");

TEST_F(TeamFile, ReadsTheFirstRecordWithExactlyThatName) {
    struct Case {
        const char* name;
        Stats expected;
    };
    // Each expected row belongs to one trap in the league text. KOTKAT2 stands before KOTKAT, so
    // matching a prefix would return the nines and ones, and the second ILVES holds 99 first, so a
    // search that went on to the last match would show it.
    const Case cases[] = {
        {"KOTKAT2", {9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, // first record
        {"KOTKAT", {4, 2, 0, 0, 5, 2, 0, 0, 0, 0, 0}},  // not its prefix's
        {"ILVES", {10, 3, 1, 0, 12, 4, 1, 1, 2, 6, 7}}, // after a deleted one; first of two
        {"kotkat", {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},  // case counts
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},        // the empty name
        {"TAPPARA", {-5, 0, 0, -1, -12, 3, 9999, 0, 0, 0, -999}}, // last record
    };
    write_team_file(league);
    for (const Case& c : cases) {
        arm();
        set_current(sentinel);
        // Any value but 0 would do: LUE_TILASTOT must set valinta to 0, here when the team is
        // found and in the missing-team test when it is not.
        valinta = 5;
        LUE_TILASTOT(c.name);
        EXPECT_EQ(current(), c.expected) << c.name;
        EXPECT_EQ(valinta, 0);
        expect_silent();
    }
    EXPECT_EQ(team_file(), league);
}

TEST_F(TeamFile, ARecordThatEndsEarlyHidesNoOtherRecord) {
    // A hand edit's slips: the record's numbers end at its ">", a number that
    // is not there reads as 0, and the records after it read, change and
    // keep their bytes as any other.
    struct Case {
        const char* what;
        std::string damaged;
        std::vector<std::string> names;
        Stats first;
    };
    const Stats z{};
    // In the fifth case the next "*" ends the numbers, so KOTKAT reads 4 2 1 and then zeros. In
    // the last one there is no "<" to end the name, so KOTKAT drops out of the list and its empty
    // statistics are never compared.
    const Case cases[] = {
        {"no blank before its \">\"",
         "*KOTKAT<4 2 0 0 5 2 0 0 0 0 7>\n",
         {"KOTKAT", "SUDET", "KARHUT"},
         {4, 2, 0, 0, 5, 2, 0, 0, 0, 0, 7}},
        {"three numbers",
         "*KOTKAT<4 2 1 >\n",
         {"KOTKAT", "SUDET", "KARHUT"},
         {4, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"three numbers, no blank",
         "*KOTKAT<4 2 1>\n",
         {"KOTKAT", "SUDET", "KARHUT"},
         {4, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no numbers", "*KOTKAT<>\n", {"KOTKAT", "SUDET", "KARHUT"}, z},
        {"no \">\" before the next record",
         "*KOTKAT<4 2 1\n",
         {"KOTKAT", "SUDET", "KARHUT"},
         {4, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no \"<\" before the next record", "*KOTKAT 4 2 1 >\n", {"SUDET", "KARHUT"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string rest = record("KARHUT", "0 0 1 0 0 3 0 0 0 0 0 ");
        write_team_file(header('2', '1', '0') + c.damaged +
                        record("SUDET", "3 1 0 0 2 1 0 0 0 0 0 ") + rest);
        std::vector<std::string> names;
        for (const Joukkue& j : AKTIIVISET_JOUKKUEET())
            names.push_back(j.nimi);
        EXPECT_EQ(names, c.names);
        // A failed EXPECT does not stop the test, so the size is checked again before indexing.
        // The case with two names skips the comparison.
        if (names.size() == 3) {
            const Joukkue first = AKTIIVISET_JOUKKUEET()[0];
            EXPECT_TRUE(std::equal(first.tilastot, first.tilastot + 11, c.first.begin()));
        }
        arm();
        LUE_TILASTOT("SUDET");
        EXPECT_EQ(current(), (Stats{3, 1, 0, 0, 2, 1, 0, 0, 0, 0, 0}));
        expect_silent();

        // A change of SUDET lands on SUDET, and the damaged record's bytes
        // stay as they were.
        arm();
        // The eight elements not listed are 0. One home draw adds 1 point and 1 to the third
        // number, so SUDET goes from 3 1 0 to 4 1 1.
        const std::int16_t draw[10] = {0, 1};
        EXPECT_EQ(MUUTA_TILASTOT("SUDET", draw), 1);
        expect_silent();
        EXPECT_EQ(team_file(), header('2', '1', '0') + c.damaged +
                                   record("SUDET", "4 1 1 0 2 1 0 0 0 0 0 ") + rest);
    }
}

TEST_F(TeamFile, ReadingAMissingTeamSaysSoAndKeepsTheStatistics) {
    struct Case {
        const char* what;
        bool file_there;
        std::string content;
        const char* name;
    };
    // Near misses from both sides: KOTKA is shorter than a stored name and KOTKAT22 longer, so
    // comparing only the common length would wrongly find either.
    const Case cases[] = {
        {"prefix of a name", true, league, "KOTKA"},
        {"longer than a name", true, league, "KOTKAT22"},
        {"other case", true, league, "Kotkat"},
        {"trailing blank", true, league, "ILVES "},
        {"league with no teams", true, header('2', '1', '0') + "\n\n", "KOTKAT"},
        {"record cut before its numbers", true, header('2', '1', '0') + "*KOTKAT", "KOTKAT"},
        {"no team file", false, "", "KOTKAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file_there)
            write_team_file(c.content);
        else
            fs::remove(test::in_folder("DATA/ELITSER.JOU"));
        arm();
        set_current(sentinel);
        valinta = 5;
        LUE_TILASTOT(c.name);
        // A failed read must leave all eleven numbers alone, not clear them; zeros here would look
        // like a team that had not played.
        EXPECT_EQ(current(), sentinel);
        EXPECT_EQ(valinta, 0);
        expect_told(NOT_FOUND);
    }
}

// --- Changing one team ---------------------------------------------------

// The changed KOTKAT stands after its prefix KOTKAT2 and a deleted record,
// and before a second KOTKAT that must stay as it is.
std::string before_kotkat(char win, char draw, char loss) {
    return header(win, draw, loss) + record("KOTKAT2", "9 1 1 1 1 1 1 1 1 1 1 ") + "\n";
}
// Starts with the ">" that closes the changed record, because the tests put "*KOTKAT<" and the
// numbers between the two halves. A rewrite that lost or doubled the ">" would therefore fail the
// comparison.
const std::string after_kotkat = ">\n\n" + record("ILVES", "10 3 1 0 12 4 1 1 2 6 7 ") +
                                 record("KOTKAT", "7 7 7 7 7 7 7 7 7 7 7 ");

TEST_F(TeamFile, ChangeAddsToTheRecordAndPointsByTheHeader) {
    struct Case {
        const char* what;
        const char* points; // win, draw, loss bytes of the header
        const char* stored;
        std::array<std::int16_t, 10> change;
        const char* expected;
    };
    // Element i of the change adds to number i+1 of the record; the first number, the points, is
    // worked out from wins (elements 0 and 5), draws (1 and 6) and losses (2 and 7). With "605"
    // that gives 4 + 1*6 + 3*5 = 25. A point byte that is no digit or is above 6 counts as 0, so
    // "x10" and "710" both give 4 + 0 + 1 = 5.
    const Case cases[] = {
        {"home win and away draw",
         "210",
         "4 2 0 0 5 2 0 0 0 0 0 ",
         {1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         "7 3 0 0 5 2 0 1 0 0 0 "},
        {"every element, football points",
         "310",
         "4 2 0 0 5 2 0 0 0 0 0 ",
         {1, 1, 1, 3, 2, 1, 1, 1, 2, 2},
         "12 3 1 1 8 4 1 1 1 2 2 "},
        {"losses earn points too",
         "605",
         "4 2 0 0 5 2 0 0 0 0 0 ",
         {1, 0, 2, 0, 0, 0, 0, 1, 0, 0},
         "25 3 0 2 5 2 0 0 1 0 0 "},
        {"negative changes",
         "210",
         "4 2 0 0 5 2 0 0 0 0 0 ",
         {-3, 0, 0, -6, -1, 0, 0, -1, 0, -3},
         "-2 -1 0 0 -1 1 0 0 -1 0 -3 "},
        {"a win point that is no digit",
         "x10",
         "4 2 0 0 5 2 0 0 0 0 0 ",
         {1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         "5 3 0 0 5 2 0 1 0 0 0 "},
        {"a win point above 6",
         "710",
         "4 2 0 0 5 2 0 0 0 0 0 ",
         {1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         "5 3 0 0 5 2 0 1 0 0 0 "},
        {"up to the widest numbers",
         "210",
         "9997 0 0 0 9998 0 0 0 0 0 -998 ",
         {1, 0, 0, 1, 0, 0, 0, 0, 0, -1},
         "9999 1 0 0 9999 0 0 0 0 0 -999 "},
        {"odd number texts come back canonical",
         "210",
         "04 +2 0 0 5 2 0 0 0 0 0 ",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "4 2 0 0 5 2 0 0 0 0 0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = before_kotkat(c.points[0], c.points[1], c.points[2]);
        write_team_file(before + "*KOTKAT<" + c.stored + after_kotkat);
        arm();
        set_current(sentinel);
        EXPECT_EQ(MUUTA_TILASTOT("KOTKAT", c.change.data()), 1);
        EXPECT_EQ(team_file(), before + "*KOTKAT<" + c.expected + after_kotkat);
        // MUUTA_TILASTOT works from the file alone, so a team read earlier stays in TILASTOT with
        // its old numbers until LUE_TILASTOT is called again.
        EXPECT_EQ(current(), sentinel) << "the change leaves TILASTOT alone";
        expect_silent();
        EXPECT_EQ(data_files().size(), 1u) << "no temporary file may stay behind";
    }
}

TEST_F(TeamFile, ZeroChangeKeepsTheFileAndTheChangeReadsBack) {
    const std::string original = league;
    write_team_file(original);
    const std::int16_t zero[10] = {};
    // The bytes can only stay equal because the numbers of TAPPARA are already in canonical form;
    // "04" would come back as "4".
    EXPECT_EQ(MUUTA_TILASTOT("TAPPARA", zero), 1);
    EXPECT_EQ(team_file(), original);

    // Element 7 raises number 8 from 0 to 1 and element 9 raises number 10 from -999 to -994. A
    // loss is worth 0 points in this header, so the points stay at -5.
    const std::int16_t loss[10] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 5};
    EXPECT_EQ(MUUTA_TILASTOT("TAPPARA", loss), 1);
    LUE_TILASTOT("TAPPARA");
    EXPECT_EQ(current(), (Stats{-5, 0, 0, -1, -12, 3, 9999, 0, 1, 0, -994}));
    expect_silent();
}

TEST_F(TeamFile, ChangeWorksOnFilesBeyondTheOldBufferSizes) {
    // Far more than 2000 bytes before and after the record, and more than
    // a 16-bit length could count.
    std::string before = header('2', '1', '0');
    std::string after = ">\n";
    for (int i = 0; i < 1200; ++i) {
        before += record("ENNEN" + std::to_string(i), "1 2 3 4 5 6 7 8 9 10 11 ");
        after += record("JALKEEN" + std::to_string(i), "11 10 9 8 7 6 5 4 3 2 1 ");
    }
    // Guards the premise of the test: the text before the record comes to 43374 bytes, beyond the
    // 32767 a signed 16-bit length can hold.
    ASSERT_GT(before.size(), 32768u);
    ASSERT_GT(after.size(), 32768u);
    write_team_file(before + "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 " + after);
    const std::int16_t draw_away[10] = {0, 0, 0, 0, 0, 0, 1, 0, 2, 2};
    EXPECT_EQ(MUUTA_TILASTOT("KOTKAT", draw_away), 1);
    EXPECT_EQ(team_file(), before + "*KOTKAT<1 0 0 0 0 0 0 1 0 2 2 " + after);
    expect_silent();
}

TEST_F(TeamFile, ChangeThatDoesNotFitIsRefusedWhole) {
    struct Case {
        const char* what;
        const char* stored;
        std::array<std::int16_t, 10> change;
    };
    // One number out of range refuses the whole change. The limits apply to the result, not to the
    // change: 9998 points plus a 2-point win makes 10000, and a stored 12345 is refused even when
    // nothing is added.
    const Case cases[] = {
        {"a statistic above 9999", "0 0 0 0 9999 0 0 0 0 0 0 ", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"points above 9999", "9998 0 0 0 0 0 0 0 0 0 0 ", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a statistic below -999", "0 0 0 0 0 0 0 0 0 0 -999 ", {0, 0, 0, 0, 0, 0, 0, 0, 0, -1}},
        {"points below -999", "-998 0 0 0 0 0 0 0 0 0 0 ", {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // In 16 bits 100 + 32767 would come out as -32669.
        {"what would wrap in 16 bits",
         "0 100 0 0 0 0 0 0 0 0 0 ",
         {32767, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"points that would wrap",
         "0 0 0 0 0 0 0 0 0 0 0 ",
         {16000, 0, 0, 0, 0, -16000, 0, 0, 0, 0}},
        {"a stored number already too wide",
         "12345 0 0 0 0 0 0 0 0 0 0 ",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original =
            before_kotkat('2', '1', '0') + "*KOTKAT<" + c.stored + after_kotkat;
        write_team_file(original);
        arm();
        EXPECT_EQ(MUUTA_TILASTOT("KOTKAT", c.change.data()), 0);
        EXPECT_EQ(team_file(), original);
        expect_told(DOES_NOT_FIT);
        EXPECT_EQ(data_files().size(), 1u);
    }
}

TEST_F(TeamFile, ChangingAMissingTeamSaysSoAndKeepsTheFile) {
    struct Case {
        const char* what;
        bool file_there;
        std::string content;
        const char* name;
    };
    // The cut record has its "<" and three numbers but no ">" before the file ends. Changing it
    // counts as not finding the team, so the fragment is neither completed nor rewritten.
    const Case cases[] = {
        {"prefix of a name", true, league, "KOTKA"},
        {"other case", true, league, "Kotkat"},
        {"league with no teams", true, header('2', '1', '0') + "\n", "KOTKAT"},
        {"record cut before its end", true, header('2', '1', '0') + "*KOTKAT<1 2 3 ", "KOTKAT"},
        {"no team file", false, "", "KOTKAT"},
    };
    const std::int16_t win[10] = {1, 0, 0, 3, 1, 0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file_there)
            write_team_file(c.content);
        else
            fs::remove(test::in_folder("DATA/ELITSER.JOU"));
        // The loop needs fresh keys for each case, because expect_told has used up both by the end
        // of the one before.
        arm();
        EXPECT_EQ(MUUTA_TILASTOT(c.name, win), 0);
        if (c.file_there)
            EXPECT_EQ(team_file(), c.content);
        else
            EXPECT_FALSE(fs::exists(test::in_folder("DATA/ELITSER.JOU")));
        // Told after the file check, so each case shows that the message and the untouched file go
        // together; with no file there, none may be created either.
        expect_told(NOT_FOUND);
    }
}

TEST_F(TeamFile, AFileWithoutAHeaderIsReadAndChangedOnTheSameRecord) {
    // Colons in the team names, and fewer than three before the first
    // record: a reader that counted colons past the header would change the
    // second KOTKAT while reading the first.
    const std::string first = "*A:1<0 0 0 0 0 0 0 0 0 0 0 >\n*KOTKAT<1 1 0 0 3 1 0 0 0 0 0 >\n";
    // The third colon of the file falls in C:3 without a header and in B:2 with the one header
    // line. Both lie past the first KOTKAT, so skipping three colons would land on the nines.
    const std::string rest = "*B:2<0 0 0 0 0 0 0 0 0 0 0 >\n*C:3<0 0 0 0 0 0 0 0 0 0 0 >\n"
                             "*KOTKAT<9 9 9 9 9 9 9 9 9 9 9 >\n";
    for (const std::string& head : {std::string(), std::string("VOITTO:2,\n")}) {
        SCOPED_TRACE("header '" + head + "'");
        write_team_file(head + first + rest);
        const std::int16_t win[10] = {1, 0, 0, 2, 1, 0, 0, 0, 0, 0};
        EXPECT_EQ(MUUTA_TILASTOT("KOTKAT", win), 1);
        // No header, no points: the points per result are those the header
        // gives, here 2 per win or none.
        const std::string points = head.empty() ? "1" : "3";
        EXPECT_EQ(team_file(), head + "*A:1<0 0 0 0 0 0 0 0 0 0 0 >\n*KOTKAT<" + points +
                                   " 2 0 0 5 2 0 0 0 0 0 >\n" + rest);
        arm();
        LUE_TILASTOT("KOTKAT");
        // Numbers 1 and 4 went from 1 to 2 and from 3 to 5, while the second KOTKAT has 9 in both
        // places. Reading them back shows that LUE_TILASTOT finds the record MUUTA_TILASTOT
        // changed.
        EXPECT_EQ(TILASTOT[1], 2);
        EXPECT_EQ(TILASTOT[4], 5);
        expect_silent();
    }
}

} // namespace
