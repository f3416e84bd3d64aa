// ravelo-data import and export: a results file goes into a league exactly
// as entering its matches through the screens would put it there, whole or
// not at all, and the bookmakers' odds and the shots on target it has go to
// the ledger; export writes what import reads back to the same files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "platform/cp437.h"
#include "tests/cli/ledger_query.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A folder as Ravelo's first start leaves it: the four leagues' files.
struct Folder {
    // The folder that the screens' scripts and ravelo-data both run in, so their relative paths,
    // DATA/ and results.csv, land here and two Folder objects share no files.
    test::TempDir dir;
    // The "close" script makes the program write its starting files before a test reads or
    // replaces them. The check is EXPECT because GoogleTest's ASSERT macros return from the
    // function, which a constructor cannot compile; a failed start therefore lets the test go on
    // and fail further down as well.
    Folder() { EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0); }
    // The league's team file as raw bytes. Its text is in code page 437, so an expectation spells
    // letters outside ASCII as that code page's bytes, such as \x8E for Ä and \x99 for Ö, and not
    // as UTF-8.
    std::string teams(const char* league = "ELITSER") const {
        return test::read_file(dir / (std::string("DATA/") + league + ".JOU"));
    }
    // The league's match list as raw bytes. After the first start it is empty, which is why tests
    // of a refused import can compare it with "" without having written it.
    std::string list(const char* league = "ELITSER") const {
        return test::read_file(dir / (std::string("DATA/") + league + ".LST"));
    }
    // Writes the text over results.csv and then imports that file, so one Folder can take several
    // imports in a row. The messages the tests expect name results.csv for the same reason. The
    // options go after the league and the file, and the run's status is left for the caller to
    // check.
    test::Run import(const std::string& csv, std::vector<std::string> options = {},
                     const char* league = "ELITSER") {
        test::write_file(dir / "results.csv", csv);
        std::vector<std::string> arguments = {"import", league, "results.csv"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return test::run_data(dir.path, arguments);
    }
};

// The settings that stand before the teams in ELITSER.JOU as the first start leaves it. A test
// that writes its own teams has to put them first, and a test that expects no change compares
// against them byte for byte. Other leagues have other values, so this string fits ELITSER alone.
const std::string ELITSER_HEADER = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                                   "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";

// The screens: the team menu's add, and a run of match entry.
const std::string JOUKKUEET = "click 316 140\n";
// These clicks are screen positions and mean something just on the screen they belong to. The
// scripts below keep one order: JOUKKUEET, the add_team calls, PAAVALIKKO, OTTELU, the runs, POIS.
// A step left out would send the later clicks to the wrong screen.
const std::string PAAVALIKKO = "click 316 330\n";
const std::string OTTELU = "click 316 200\n";
const std::string LISAA_OTTELU = "click 316 210\n";
const std::string POIS = "click 316 240\nclick 316 350\n";

// An empty text still sends its Enter, which is how match() answers the remarks prompt when a
// match has none.
std::string typed(const std::string& text) { return "type " + text + "\nkey Enter\n"; }
// The order of the calls matters: a team's place in the picker is the order it was added in,
// counted from 0, and match() names teams by that number. With TAPPARA added first and KÄRPÄT
// second, match(0, 1, ...) is TAPPARA at home to KÄRPÄT.
std::string add_team(const std::string& name) {
    return "click 316 270\n" + typed(name) + "key Enter\nkey Enter\n";
}
// Rows of the picker lie 25 pixels apart from y = 90, so place(0) clicks at 90 and place(4), the
// fifth team, at 190.
std::string place(int n) { return "click 316 " + std::to_string(90 + 25 * n) + "\n"; }
// One match: the picker's places, the goals, the overtime answer where it
// is asked, the remarks and the confirmation.
std::string match(int home, int away, const std::string& hg, const std::string& ag,
                  const std::string& overtime = "", const std::string& remarks = "") {
    // The overtime answer has to be given exactly when the screen asks, or its key would go to the
    // remarks prompt. In the scripts below a one-goal result gets one, "key k" for yes as in 3-2
    // and "key e" for no as in 2-3, while 4-1 and the level 2-2 get none.
    return place(home) + place(away) + typed(hg) + typed(ag) + overtime + typed(remarks) +
           "key Enter\n";
}
// Enters the matches of one date, given as ddmmyy without separators. The list must not be empty:
// the key that ends the run is sent after the last match, so with no matches the script would stay
// inside the entry.
std::string run(const std::string& date, const std::vector<std::string>& matches) {
    std::string s = LISAA_OTTELU + typed(date);
    // After a match the screen asks whether another follows. Two matches send "key k" after the
    // first and "key e" after the second, which closes the run.
    for (std::size_t i = 0; i < matches.size(); ++i)
        s += matches[i] + (i + 1 < matches.size() ? "key k\n" : "key e\n");
    return s;
}

} // namespace

// Plays the same matches into two folders, one by import and one through the screens, and compares
// both league files byte for byte. The screens are the reference, so no expected file is written
// out here, and a change to how entry stores a match has to be made in the import as well.
TEST(DataImport, GivesTheFilesThatEnteringTheMatchesThroughTheScreensGives) {
    // Dates out of order, a date on lines apart, the three forms of a date,
    // overtime given, asked and not, remarks mended as entry mends them.
    const std::string first = "Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,OT,Remarks\n"
                              "SM,03/09/95,Ilves,Kärpät,2,2,,\n"
                              "SM,01/09/1995,Kärpät,HIFK,3,2,OT,\"jatkoajalla, *kova* peli\"\n"
                              "SM,03/09/95,HIFK,Ilves,2,3,,\n"
                              "SM,1994-12-31,Tappara,Kärpät,4,1,,\n"
                              "SM,02/09/95,Tappara,HIFK,1,0,1,\n";
    // Later: a date the list has, a new date and a new team.
    const std::string second = "Date;HomeTeam;AwayTeam;FTHG;FTAG\n"
                               "03/09/1995;Lukko;Tappara;1;4\n"
                               "04/09/1995;Ilves;Lukko;0;0\n";
    // The two folders stay in step through the whole test: the second file is imported on top of
    // the first, and the second script goes on from the first script's teams and matches.
    Folder imported, entered;

    test::Run r = imported.import(first);
    ASSERT_EQ(r.status, 0) << r.err;
    // The runs in date order meet the teams in this order.
    const test::Run script = test::run_script(
        entered.dir.path,
        JOUKKUEET + add_team("TAPPARA") + add_team("KÄRPÄT") + add_team("HIFK") +
            add_team("ILVES") + PAAVALIKKO + OTTELU + run("311294", {match(0, 1, "4", "1")}) +
            run("010995", {match(1, 2, "3", "2", "key k\n", "jatkoajalla, *kova* peli")}) +
            run("020995", {match(0, 2, "1", "0", "key k\n")}) +
            run("030995", {match(3, 1, "2", "2"), match(2, 3, "2", "3", "key e\n")}) + POIS);
    ASSERT_EQ(script.status, 0) << script.err;
    EXPECT_EQ(imported.list(), entered.list());
    EXPECT_EQ(imported.teams(), entered.teams());
    // Takes the last line of the output: the search starts before the final newline, finds the
    // newline that ends the line before, and the text after it is the summary. With a single line
    // nothing is found, npos + 1 wraps to 0 and the whole output is compared.
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1),
              "JÄÄKIEKON ELITSERIEN: 4 teams added, 5 matches added, 0 skipped as already in "
              "the list\n");

    // The same file again adds nothing.
    r = imported.import(first);
    ASSERT_EQ(r.status, 0) << r.err;
    // Here the whole output is compared, so a repeated import must print nothing but its summary.
    // The five rows are known by date, teams and goals, although two of them write their date in
    // another form than the rest.
    EXPECT_EQ(r.out, "JÄÄKIEKON ELITSERIEN: 0 teams added, 0 matches added, 5 skipped as "
                     "already in the list\n");
    EXPECT_EQ(imported.list(), entered.list());
    EXPECT_EQ(imported.teams(), entered.teams());

    r = imported.import(second);
    ASSERT_EQ(r.status, 0) << r.err;
    // LUKKO becomes place 4, after the four teams already there. The date 030995 is entered as a
    // new run although the list has it, because the import must store a later run of a known date
    // just as entry does.
    const test::Run more =
        test::run_script(entered.dir.path, JOUKKUEET + add_team("LUKKO") + PAAVALIKKO + OTTELU +
                                               run("030995", {match(4, 0, "1", "4")}) +
                                               run("040995", {match(3, 4, "0", "0")}) + POIS);
    ASSERT_EQ(more.status, 0) << more.err;
    EXPECT_EQ(imported.list(), entered.list());
    EXPECT_EQ(imported.teams(), entered.teams());
}

TEST(DataImport, ReadsTheFormsOfResultsFilesThatProgramsWrite) {
    // The form of a match list: an empty line, the date in brackets as ddmmyy, then a line for
    // each match with the names, the goals and a "{" that the remarks follow. A match decided in
    // overtime has a "j" before the "{". The remark "eka" is stored in capitals.
    const std::string list = "\n[160824]\n*ARSENAL-MALM\x99 FF(2-0){EKA\n*CHELSEA-FULHAM(1-1){\n";
    struct Case {
        const char* what;
        std::string csv, list;
    };
    // The first two cases must give the same list from differently built files, so header names
    // are matched without regard to case or order, and rows with nothing in them are passed over.
    // In the third, the line break inside the quoted name becomes a blank, giving CHEL SEA. The
    // byte-order mark is a literal of its own because the D of "Div" is a hexadecimal digit and
    // would be read into the \xBF escape.
    const Case cases[] = {
        {"UTF-8 with a byte-order mark, CR LF, empty rows, other columns",
         "\xEF\xBB\xBF"
         "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,FTR,Remarks\r\n"
         "E0,16/08/2024,20:00,Arsenal,Malmö FF,2,0,H,eka\r\n"
         ",,,,,,,,\r\n"
         "\r\n"
         "E0,16/08/2024,20:00,Chelsea,Fulham,1,1,D,\r\n",
         list},
        {"semicolons, quotes, columns in another order, names in any case",
         "awayteam;hometeam;date;ftag;fthg;REMARKS\n"
         "\"Malmö FF\";\"Arsenal\";2024-08-16;0;2;\"eka\"\n"
         "Fulham; Chelsea ;2024-08-16;1;1;\n",
         list},
        {"Windows-1252, a day and a month of one digit, a quoted field over two lines",
         "Date,HomeTeam,AwayTeam,FTHG,FTAG\n"
         "16/08/24,Arsenal,Malm\xF6 FF,2,0\n"
         "16/8/24,\"Chel\nsea\",Fulham,1,1\n",
         "\n[160824]\n*ARSENAL-MALM\x99 FF(2-0){\n*CHEL SEA-FULHAM(1-1){\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        // In ENGLIIGA a level match is stored without the "j" that ELITSER gives it, so the
        // expected lists hold a plain (1-1).
        const test::Run r = f.import(c.csv, {}, "ENGLIIGA");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(f.list("ENGLIIGA"), c.list);
    }
}

// Puts one bad row in an otherwise good file and checks that neither league file changes. Most
// cases place a good row before the bad one, so an import that wrote rows as it read them would
// leave that match behind and fail the comparison.
TEST(DataImport, ARowItCannotTakeWritesNothingAndIsNamed) {
    const std::string head = "Date,HomeTeam,AwayTeam,FTHG,FTAG\n";
    const std::string good = "01/09/95,Kotkat,Sudet,1,0\n";
    // Twenty rows with two new teams in each make 40 teams, one more than the 39 a league has
    // places for.
    std::string forty = head;
    for (int i = 0; i < 20; ++i)
        forty += "01/09/95,K" + std::to_string(i) + ",V" + std::to_string(i) + ",1,0\n";
    struct Case {
        const char* what;
        std::string csv;
        const char* told;
        // A team's line holds eleven numbers: the points, then won, drawn, lost, scored and
        // conceded at home, and the same five away. "*KOTKAT<2 1 0 0 3 2 0 0 0 0 0 >" is one home
        // win by 3-2, worth 2 points.
        std::string list = "", teams = ""; // what the league holds before
    };
    const Case cases[] = {
        {"a date in another form", head + good + "1.9.95,Kotkat,Sudet,1,0\n",
         "results.csv line 3: the date \"1.9.95\" is not dd/mm/yy, dd/mm/yyyy or yyyy-mm-dd"},
        {"no such date", head + good + "31/13/95,Kotkat,Sudet,1,0\n",
         "results.csv line 3: no such date: 31/13/95"},
        {"a year before 1969, which the list would keep as 2068",
         head + good + "31/12/1968,Kotkat,Sudet,1,0\n",
         "results.csv line 3: the date \"31/12/1968\" is outside 1969-2068: the match list keeps "
         "a year's last two digits"},
        {"a year after 2068", head + "2069-01-01,Kotkat,Sudet,1,0\n" + good,
         "results.csv line 2: the date \"2069-01-01\" is outside 1969-2068"},
        {"a team against itself", head + good + "02/09/95,Kotkat, Kotkat ,1,1\n",
         "results.csv line 3: \"Kotkat\" plays itself: a match is between two teams"},
        {"a zero byte in a cell", head + good + "02/09/95,Kotkat,Sudet,1\0x,0\n"s,
         "results.csv line 3: the goals \"1\\x00x\" and \"0\" are not both numbers"},
        {"a goal missing", head + good + "02/09/95,Kotkat,Sudet,,0\n",
         "results.csv line 3: FTHG is empty: a match not played cannot be imported"},
        {"goals that are no number", head + "02/09/95,Kotkat,Sudet,1,x\n" + good,
         "results.csv line 2: the goals \"1\" and \"x\""},
        {"a row cut short", head + good + "02/09/95,Kotkat,Sudet,1\n",
         "results.csv line 3: no FTAG (the row ends after 4 fields)"},
        {"no team", head + "02/09/95,,Sudet,1,0\n", "results.csv line 2: no HomeTeam"},
        {"a quote never closed", head + good + "02/09/95,\"Kotkat,Sudet,1,0\n",
         "results.csv line 3: a quoted field is not closed"},
        {"a header without the columns", "Date,Home,Away,FTHG,FTAG\n" + good,
         "results.csv line 1: the header row lacks HomeTeam, AwayTeam"},
        {"no header at all", "", "results.csv has no header row"},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "D\0a\0t\0e\0",
                     10),
         "results.csv is in UTF-16"},
        {"an OT that says nothing", "Date,HomeTeam,AwayTeam,FTHG,FTAG,OT\n01/09/95,A,B,3,2,x\n",
         "results.csv line 2: OT is \"x\""},
        {"overtime after a two-goal win",
         "Date,HomeTeam,AwayTeam,FTHG,FTAG,OT\n01/09/95,A,B,3,1,SO\n",
         "line 2: OT says overtime, but a match of 3-1 cannot have gone to overtime"},
        {"other goals on another line", head + good + "01/09/95,Kotkat,Sudet,2,0\n",
         "results.csv line 3: Kotkat - Sudet on 01/09/95 is 2-0 here, but 1-0 on line 2"},
        {"other goals on another line of a file in Windows-1252, read again for the message",
         head + "01/09/95,Malm\xF6,Sudet,1,0\n01/09/95,Malm\xF6,Sudet,2,0\n",
         "results.csv line 3: Malmö - Sudet on 01/09/95 is 2-0 here, but 1-0 on line 2"},
        {"other goals in the list", head + good,
         "results.csv line 2: Kotkat - Sudet on 01/09/95 is 1-0 here, but 3-2 in the match list",
         "\n[010995]\n*KOTKAT-SUDET(3-2)j{\n",
         "*KOTKAT<2 1 0 0 3 2 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 1 2 3 >\n"},
        {"other goals in the list, a zero byte in the name",
         head + "01/09/95,Kotkat\0,Sudet,1,0\n"s,
         "results.csv line 2: Kotkat\\x00 - Sudet on 01/09/95 is 1-0 here, but 3-2 in the match "
         "list",
         "\n[010995]\n*KOTKAT-SUDET(3-2)j{\n",
         "*KOTKAT<2 1 0 0 3 2 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 1 2 3 >\n"},
        {"a name with nothing to keep", head + "01/09/95,Спартак,Sudet,1,0\n",
         "results.csv line 2: the team \"Спартак\" has nothing Ravelo's names can hold"},
        {"two teams one name",
         head + "01/09/95,Bayern München,Sudet,1,0\n" + "02/09/95,Sudet,Bayern Munchen,1,0\n",
         "the teams \"Bayern München\" (line 2) and \"Bayern Munchen\" (line 3) would all be "
         "BAYERN MUNCHE"},
        {"a 40th team", forty,
         "JÄÄKIEKON ELITSERIEN would have 40 teams, and Ravelo has places for 39; the 40 teams it "
         "would add (a --map can name them as teams it has):\n  K0, from \"K0\" on line 2\n  V0,"},
        {"a statistic past its range", head + good,
         "results.csv line 2: a statistic of KOTKAT would leave the range -999...9999", "",
         "*KOTKAT<9999 0 0 0 0 0 0 0 0 0 0 >\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        // Replaces the files the first start made with the case's own. The settings go in front of
        // the teams even where the case has none, so the league can be read and the refusal comes
        // from the row under test.
        test::write_file(f.dir / "DATA/ELITSER.LST", c.list);
        test::write_file(f.dir / "DATA/ELITSER.JOU", ELITSER_HEADER + c.teams);
        const test::Run r = f.import(c.csv);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing was imported"), std::string::npos) << r.err;
        // A refusal goes to standard error alone. Standard output stays empty, so a script that
        // reads the summary does not mistake a refused import for one that added nothing.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(f.list(), c.list);
        EXPECT_EQ(f.teams(), ELITSER_HEADER + c.teams);
    }
}

TEST(DataImport, WhileRaveloRunsChangesNothingAndSaysWhy) {
    Folder f;
    const std::string list = f.list(), teams = f.teams();
    {
        // Acts as a running program for as long as the object lives. The block ends that before
        // the files are compared, and the check that it is held comes first, because without it
        // the refusal below would be testing nothing.
        const test::RaveloRunning ravelo(f.dir.path);
        ASSERT_TRUE(ravelo.held());
        const test::Run r = f.import("Date,HomeTeam,AwayTeam,FTHG,FTAG\n01/09/95,A,B,1,0\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "ravelo-data: another of Ravelo's programs (ravelo or ravelo-data) is "
                         "working in this folder: close it or let it finish; nothing was "
                         "changed\n");
        // A dry run only reads.
        EXPECT_EQ(
            f.import("Date,HomeTeam,AwayTeam,FTHG,FTAG\n01/09/95,A,B,1,0\n", {"--dry-run"}).status,
            0);
    }
    EXPECT_EQ(f.list(), list);
    EXPECT_EQ(f.teams(), teams);
}

TEST(DataImport, AReadOnlyListChangesNothing) {
    Folder f;
    // Write permission is taken from the match list alone and the team file stays writable. The
    // import must notice this before it writes the teams, or the league would get teams A and B
    // with no match to account for their numbers.
    fs::permissions(f.dir / "DATA/ELITSER.LST",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const test::Run r = f.import("Date,HomeTeam,AwayTeam,FTHG,FTAG\n01/09/95,A,B,1,0\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ravelo-data: DATA/ELITSER.LST is read-only: nothing was imported\n");
    EXPECT_EQ(f.teams(), ELITSER_HEADER);
    EXPECT_EQ(f.list(), "");
    // The refusal must also leave no DATA/OTTELU.KES in the folder, so both the league's files and
    // their surroundings are as before.
    EXPECT_FALSE(fs::exists(f.dir / "DATA/OTTELU.KES"));
}

// The preview shows matches as they would be stored and not as the file gives them, so it passes
// through the same changes as a real import: capitals, cut names, mended remarks and the overtime
// a level match implies.
TEST(DataImport, ADryRunShowsWhatWouldBeAddedAndWritesNothing) {
    Folder f;
    const std::string csv = "Date,HomeTeam,AwayTeam,FTHG,FTAG,Remarks\n"
                            "01/09/95,Kärpät,HIFK,2,2,\"tasan, *hyvä*\"\n"
                            "02/09/95,HIFK,Kärpät,3,1,\n"
                            "02/09/95,Bayern München,HIFK,0,1,\n";
    const test::Run r = f.import(csv, {"--dry-run"});
    ASSERT_EQ(r.status, 0) << r.err;
    // "from" follows a name that changed by more than its capitals: München loses its Ü and the
    // name is cut to 13 characters, while Kärpät is merely put in capitals. The 2-2 shows OT 1
    // although the file has no OT column, since a level match in ELITSER counts as overtime. The
    // "*" in the remark becomes "+".
    EXPECT_EQ(r.out, "Teams to add:\n"
                     "  KÄRPÄT\n"
                     "  HIFK\n"
                     "  BAYERN MUNCHE (from \"Bayern München\")\n"
                     "Matches to add:\n"
                     "Date        HomeTeam       AwayTeam  FTHG  FTAG  OT  Remarks\n"
                     "01/09/1995  KÄRPÄT         HIFK         2     2  1   TASAN, +HYVÄ+\n"
                     "02/09/1995  HIFK           KÄRPÄT       3     1  0\n"
                     "02/09/1995  BAYERN MUNCHE  HIFK         0     1  0\n"
                     "JÄÄKIEKON ELITSERIEN: 3 teams to add, 3 matches to add, 0 skipped as already "
                     "in the list\n");
    EXPECT_EQ(f.teams(), ELITSER_HEADER);
    EXPECT_EQ(f.list(), "");
}

TEST(DataImport, AtTheTeamLimitNamesTheTeamsItWouldAdd) {
    std::string teams = ELITSER_HEADER;
    // Fills the league with T0 to T36, 37 teams, which leaves two places. The file brings three
    // new teams, so it is one over the limit of 39 and a map for a single name is enough to make
    // it fit.
    for (int i = 0; i < 37; ++i)
        teams += "*T" + std::to_string(i) + "<0 0 0 0 0 0 0 0 0 0 0 >\n";
    const std::string list = "\n[010995]\n*T0-T1(1-0){\n";
    const std::string csv = "Date,HomeTeam,AwayTeam,FTHG,FTAG\n"
                            "02/09/95,T0,Uusi,1,0\n"
                            "02/09/95,Bayern München,T1,1,0\n"
                            "01/09/95,T2,Uusi,2,0\n"
                            "03/09/95,Toinen,T3,0,0\n";
    // The runs in date order meet Uusi first.
    const std::string told =
        "ravelo-data: JÄÄKIEKON ELITSERIEN would have 40 teams, and Ravelo has places for 39; the "
        "3 teams it would add (a --map can name them as teams it has):\n"
        "  UUSI, from \"Uusi\" on line 2\n"
        "  BAYERN MUNCHE, from \"Bayern München\" on line 3\n"
        "  TOINEN, from \"Toinen\" on line 5\n"
        "ravelo-data: nothing was imported\n";
    // An empty string stands for the real import and is left out of the arguments, as an empty
    // argument would be passed on to the program as one more word. Both ways must give the same
    // message, so a dry run foretells this refusal exactly.
    for (const char* dry_run : {"", "--dry-run"}) {
        SCOPED_TRACE(dry_run);
        Folder f;
        test::write_file(f.dir / "DATA/ELITSER.LST", list);
        test::write_file(f.dir / "DATA/ELITSER.JOU", teams);
        const test::Run r = f.import(csv, *dry_run ? std::vector<std::string>{dry_run}
                                                   : std::vector<std::string>{});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, told);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(f.list(), list);
        EXPECT_EQ(f.teams(), teams);
    }
    // The map the message asks for.
    Folder f;
    test::write_file(f.dir / "DATA/ELITSER.JOU", teams);
    // Toinen becomes T36, a team the league has, so two new teams are left and 37 + 2 = 39 just
    // fits.
    test::write_file(f.dir / "map.csv", "Toinen,T36\n");
    const test::Run r = f.import(csv, {"--map", "map.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2 teams added, 4 matches added"), std::string::npos) << r.out;
}

TEST(DataImport, ARowRepeatedInTheFileIsCountedApartFromTheList) {
    Folder f;
    test::write_file(f.dir / "DATA/ELITSER.LST", "\n[010995]\n*KOTKAT-SUDET(1-0){\n");
    test::write_file(f.dir / "DATA/ELITSER.JOU",
                     ELITSER_HEADER +
                         "*KOTKAT<2 1 0 0 1 0 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 1 0 1 >\n");
    const std::string csv = "Date,HomeTeam,AwayTeam,FTHG,FTAG\n"
                            "01/09/95,Kotkat,Sudet,1,0\n"
                            "02/09/95,Sudet,Kotkat,2,2\n"
                            "02/09/95,Sudet,Kotkat,2,2\n"
                            "01/09/95,Kotkat,Sudet,1,0\n"
                            "02/09/95,Sudet,Kotkat,02,2\n";
    const test::Run r = f.import(csv);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "JÄÄKIEKON ELITSERIEN: 0 teams added, 1 match added, 2 skipped as already in "
                     "the list, 2 repeated in the file\n");
    // The added 2-2 gets a "j" without the file saying so, as a level match in ELITSER does, and
    // the match the list had before keeps its bytes.
    EXPECT_EQ(f.list(), "\n[010995]\n*KOTKAT-SUDET(1-0){\n\n[020995]\n*SUDET-KOTKAT(2-2)j{\n");
}

namespace {

// Runs ravelo-data with the arguments and the file as its standard input.
test::Run run_with_input(const fs::path& dir, const std::string& input,
                         const std::vector<std::string>& arguments) {
    // The shell takes the program as $0 and the arguments as "$@", which keeps each argument
    // whole. exec puts the program in the shell's place, so the status is the program's own. The
    // input name is pasted in without quotes and must hold no blanks or characters the shell
    // treats specially.
    std::vector<std::string> a = {"-c", "exec \"$0\" \"$@\" < " + input, RAVELO_DATA};
    a.insert(a.end(), arguments.begin(), arguments.end());
    return test::run_program("/bin/sh", dir, a);
}

} // namespace

// A dash can stand for the results file or for the map. Standard input can be read through once,
// so asking for both is an error of the command line with status 2, told before the league is
// touched.
TEST(DataImport, ReadsTheFileOrTheMapFromStandardInputForADash) {
    const std::string csv = "Date,HomeTeam,AwayTeam,FTHG,FTAG\n01/09/95,Kotkat,Sudet,1,0\n";
    const std::string list = "\n[010995]\n*KOTKAT-SUDET(1-0){\n";
    {
        Folder f;
        test::write_file(f.dir / "results.csv", csv);
        const test::Run r = run_with_input(f.dir.path, "results.csv", {"import", "ELITSER", "-"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(f.list(), list);
    }
    {
        Folder f;
        // A map may name just teams the league has, so KOTKAT has to be in the team file before
        // the import. Its numbers are zero as it has played no match.
        test::write_file(f.dir / "DATA/ELITSER.JOU",
                         ELITSER_HEADER + "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 >\n");
        test::write_file(f.dir / "results.csv", "Date,HomeTeam,AwayTeam,FTHG,FTAG\n"
                                                "01/09/95,Kotkat FC,Sudet,1,0\n");
        test::write_file(f.dir / "map.csv", "Kotkat FC,Kotkat\n");
        const test::Run r = run_with_input(f.dir.path, "map.csv",
                                           {"import", "ELITSER", "results.csv", "--map", "-"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(f.list(), list);
    }
    {
        Folder f;
        test::write_file(f.dir / "results.csv", "Date,HomeTeam,AwayTeam,FTHG,FTAG\n"
                                                "01/09/95,Kotkat,Sudet,1,\n");
        const test::Run r = run_with_input(f.dir.path, "results.csv", {"import", "ELITSER", "-"});
        EXPECT_EQ(r.status, 1);
        // A problem in a row read from standard input is placed by "standard input" and the line,
        // where it would otherwise give the file's name.
        EXPECT_EQ(r.err, "ravelo-data: standard input line 2: FTAG is empty: a match not played "
                         "cannot be imported\nravelo-data: nothing was imported\n");
        EXPECT_EQ(f.list(), "");
        const test::Run both =
            run_with_input(f.dir.path, "results.csv", {"import", "ELITSER", "-", "--map", "-"});
        EXPECT_EQ(both.status, 2);
        EXPECT_EQ(both.err, "ravelo-data: FILE and --map cannot both be standard input\n");
    }
}

// With no --encoding the file is judged as a whole: text that is valid UTF-8 is read as such,
// bytes that are not make it Windows-1252, and a file holding both kinds is refused, because one
// set of names would come out garbled. --encoding replaces the guess, and then the file is held to
// what it says.
TEST(DataImport, ReadsAFileOfOneEncodingAndRefusesAFileOfTwo) {
    const std::string head = "Date,HomeTeam,AwayTeam,FTHG,FTAG,Remarks\n";
    const std::string utf8 = "01/09/95,Bayern München,1. FC Köln,1,0,\n";
    const std::string windows = "02/09/95,1. FC K\xF6ln,Bayern M\xFCnchen,2,2,\n";
    const std::string ascii = "03/09/95,Mainz,Bochum,0,0,\n";
    const std::string imported = "\n[010995]\n*BAYERN MUNCHE-1. FC K\x99LN(1-0){\n";
    // What the league holds before, which a refusal leaves byte for byte.
    const std::string list = "\n[310895]\n*MAINZ-BOCHUM(1-1){\n";
    const std::string teams = "VOITTO:3,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\n"
                              "PUDOTUSPELI VIIVA:15,\nKARSINTA VIIVA:0,\n"
                              "*MAINZ<1 0 1 0 1 1 0 0 0 0 0 >\n*BOCHUM<1 0 0 0 0 0 0 1 0 1 1 >\n";
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> options;
        const char* told; // the refusal, or nothing for an import
        // What the import appends to the list. The new match is later than the one already there,
        // so the expected file is the old bytes followed by these.
        std::string added = "";
    };
    const Case cases[] = {
        {"UTF-8", head + utf8, {}, nullptr, imported},
        {"Windows-1252",
         head + "01/09/95,Bayern M\xFCnchen,1. FC K\xF6ln,1,0,\n",
         {},
         nullptr,
         imported},
        {"UTF-8 with one row of Windows-1252, guessed",
         head + utf8 + ascii + windows,
         {},
         "ravelo-data: results.csv line 4 is not UTF-8 (its byte 0xF6), but line 2 holds UTF-8: "
         "read "
         "either way, the names of one encoding would be garbled; save the file as UTF-8 "
         "throughout, or give --encoding windows-1252 if that is what it is: nothing was "
         "imported\n"},
        {"the Windows-1252 row first",
         head + ascii + windows + utf8,
         {},
         "results.csv line 3 is not UTF-8 (its byte 0xF6), but line 4 holds UTF-8"},
        {"said to be UTF-8",
         head + utf8 + windows,
         {"--encoding", "utf-8"},
         "ravelo-data: results.csv line 3 is not UTF-8 (its byte 0xF6), and --encoding says the "
         "file is: nothing was imported\n"},
        {"Windows-1252 said to be UTF-8",
         head + ascii + windows,
         {"--encoding", "UTF-8"},
         "results.csv line 3 is not UTF-8 (its byte 0xF6), and --encoding says"},
        // Ü and – in Windows-1252 are a valid UTF-8 sequence, which the
        // guess cannot tell from UTF-8 and the user can.
        {"Windows-1252 that holds a sequence of UTF-8, said to be Windows-1252",
         head + "01/09/95,Bayern M\xFCnchen,1. FC K\xF6ln,1,0,\xDC\x96\n",
         {"--encoding", "windows-1252"},
         nullptr,
         "\n[010995]\n*BAYERN MUNCHE-1. FC K\x99LN(1-0){U-\n"},
        {"the same guessed",
         head + "01/09/95,Bayern M\xFCnchen,1. FC K\xF6ln,1,0,\xDC\x96\n",
         {},
         "results.csv line 2 is not UTF-8 (its byte 0xFC), though it holds UTF-8 too: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        test::write_file(f.dir / "DATA/BUNLIIGA.LST", list);
        test::write_file(f.dir / "DATA/BUNLIIGA.JOU", teams);
        const test::Run r = f.import(c.csv, c.options, "BUNLIIGA");
        if (c.told == nullptr) {
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(f.list("BUNLIIGA"), list + c.added);
            continue;
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(f.list("BUNLIIGA"), list);
        EXPECT_EQ(f.teams("BUNLIIGA"), teams);
    }
    // The temporary folder holds neither leagues nor results.csv, and the status is still 2: an
    // unknown encoding is refused as a fault of the command line before files are looked for,
    // which would have given 1.
    EXPECT_EQ(test::run_data(test::TempDir().path,
                             {"import", "BUNLIIGA", "results.csv", "--encoding", "latin-9"})
                  .status,
              2);
}

TEST(DataImport, NamesAreMadeWhatTheFilesAndLineEntryCanHold) {
    struct Case {
        const char* given;
        const char* name; // UTF-8
    };
    // Names are cut to 13 characters and then lose blanks at their ends: "Deportivo La Coruña" is
    // cut after "LA " and kept as DEPORTIVO LA. Characters with a meaning in the files, such as
    // "[" and "(", become blanks, hence the two blanks in HERTHA  BSC. Letters the files do not
    // keep fall back to plain ones, and ß becomes SS.
    const Case cases[] = {
        {"Malmö FF", "MALMÖ FF"},
        {"Bayern München", "BAYERN MUNCHE"},
        {"Borussia Mönchengladbach", "BORUSSIA MÖNC"},
        {"Straßburg", "STRASSBURG"},
        {"Saint-Étienne", "SAINT ETIENNE"},
        {"Beşiktaş", "BESIKTAS"},
        {"Brøndby IF", "BRONDBY IF"},
        {"Górnik Łęczna", "GORNIK LECZNA"},
        {"Deportivo La Coruña", "DEPORTIVO LA"},
        {"Hertha [BSC]", "HERTHA  BSC"},
        {"Spartak Москва", "SPARTAK"},
        {"Malmo\xCC\x88 2", "MALMÖ 2"},
        {"Åtvidaberg", "ÅTVIDABERG"},
        {"Nott’m Forest", "NOTT'M FOREST"},
        {"  Wolves*  ", "WOLVES"},
        {"Sporting (CP)", "SPORTING  CP)"},
    };
    std::string csv = "Date,HomeTeam,AwayTeam,FTHG,FTAG\n";
    std::string expected = "VOITTO:3,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\n"
                           "PUDOTUSPELI VIIVA:15,\nKARSINTA VIIVA:0,\n";
    // Takes the names two at a time, one as the home team and the next as the away team. The
    // number of cases must stay even, or cases[i + 1] would read past the end of the array.
    for (std::size_t i = 0; i < std::size(cases); i += 2) {
        csv +=
            std::string("01/09/95,\"") + cases[i].given + "\",\"" + cases[i + 1].given + "\",0,0\n";
        // A draw: a point and a home draw, a point and an away draw.
        expected += "*" + platform::cp437::from_utf8(cases[i].name) + "<1 0 1 0 0 0 0 0 0 0 0 >\n";
        // The cases are written in UTF-8 for reading and turned into code page 437 here, as the
        // file stores them. The rows share one date, so the teams are met, and expected, in the
        // order of the cases.
        expected +=
            "*" + platform::cp437::from_utf8(cases[i + 1].name) + "<1 0 0 0 0 0 0 1 0 0 0 >\n";
    }
    Folder f;
    const test::Run r = f.import(csv, {}, "BUNLIIGA");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(f.teams("BUNLIIGA"), expected);
}

TEST(DataImport, TheMapNamesTeamsTheLeagueHasUnderOtherNames) {
    const std::string header = "VOITTO:3,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\n"
                               "PUDOTUSPELI VIIVA:17,\nKARSINTA VIIVA:0,\n";
    // The starting numbers stand for one earlier match, a 2-0 home win of MAN UNITED over WOLVES,
    // and the import has to add to them. The match itself is not in the list, so the list starts
    // empty.
    const std::string teams =
        "*MAN UNITED<3 1 0 0 2 0 0 0 0 0 0 >\n*WOLVES<0 0 0 0 0 0 0 0 1 0 2 >\n";
    const std::string csv = "Date,HomeTeam,AwayTeam,FTHG,FTAG\n"
                            "17/08/24,Man Utd,Wolverhampton,1,1\n"
                            "18/08/24,Fulham,Manchester United,0,1\n";
    struct Case {
        const char* what;
        std::string map;
        const char* told; // nothing for a map that works
        std::string csv_instead = "";
    };
    // The target of a map row must be a team the league has, in any letter case. If one name in
    // the file is mapped to a team, another name that would become the same team needs a row too:
    // with "Man Utd" mapped and "Man United" not, the import refuses rather than merge them
    // unasked. A row such as "from,to" at the top is taken as a header.
    const Case cases[] = {
        {"two names of one team, a header row, a name typed in small letters",
         "from,to\nMan Utd,Man United\nManchester United,MAN UNITED\n\"Wolverhampton\",wolves\n",
         nullptr},
        {"a team the league lacks", "Man Utd,Man United\nFulham,Fulham FC\n",
         "map.csv line 2: no team \"Fulham FC\" in ENGLANNIN VALIOLIIGA"},
        {"a row of one name", "Man Utd\n", "map.csv line 1: a row of the map is a name"},
        {"a name twice", "Man Utd,MAN UNITED\nMan Utd,WOLVES\n",
         "map.csv line 2: \"Man Utd\" is in the map already, on line 1"},
        {"two names of one team playing each other",
         "Man Utd,Man United\nManchester United,MAN UNITED\n",
         "results.csv line 2: \"Man Utd\" and \"Manchester United\" are both MAN UNITED: a match "
         "is between two teams",
         "Date,HomeTeam,AwayTeam,FTHG,FTAG\n17/08/24,Man Utd,Manchester United,1,1\n"},
        {"a map of two encodings, guessed as the results file is",
         "Man Utd,Man United\nMünchen,WOLVES\nK\xF6ln,WOLVES\n",
         "map.csv line 3 is not UTF-8 (its byte 0xF6), but line 2 holds UTF-8"},
        {"a mapped team and another that would get its name", "Man Utd,MAN UNITED\n",
         "the teams \"Man Utd\" (line 2) and \"Man United\" (line 3) would all be MAN UNITED",
         "Date,HomeTeam,AwayTeam,FTHG,FTAG\n17/08/24,Man Utd,Fulham,1,1\n"
         "18/08/24,Man United,Fulham,0,1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        test::write_file(f.dir / "DATA/ENGLIIGA.JOU", header + teams);
        test::write_file(f.dir / "map.csv", c.map);
        const test::Run r =
            f.import(c.csv_instead.empty() ? csv : c.csv_instead, {"--map", "map.csv"}, "ENGLIIGA");
        if (c.told != nullptr) {
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
            EXPECT_EQ(f.teams("ENGLIIGA"), header + teams);
            EXPECT_EQ(f.list("ENGLIIGA"), "");
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(f.list("ENGLIIGA"), "\n[170824]\n*MAN UNITED-WOLVES(1-1){\n"
                                      "\n[180824]\n*FULHAM-MAN UNITED(0-1){\n");
        // MAN UNITED goes from 3 points to 7 with a 1-1 at home, 1 point, and a 1-0 win away, 3
        // points. Its home goals go from 2-0 to 3-1. FULHAM is not in the map and is added as a
        // new team after the two that were there.
        EXPECT_EQ(f.teams("ENGLIIGA"), header + "*MAN UNITED<7 1 1 0 3 1 1 0 0 1 0 >\n"
                                                "*WOLVES<1 0 0 0 0 0 0 1 1 1 3 >\n"
                                                "*FULHAM<0 0 0 1 0 1 0 0 0 0 0 >\n");
    }
}

TEST(DataImport, ExportedMatchesImportIntoAnEmptyLeagueAsTheSameFiles) {
    Folder made;
    // Holds what a trip through CSV could lose: doubled quotes and a semicolon in a remark, blanks
    // around one, an overtime mark, and the first and last years that two digits can tell apart,
    // 69 for 1969 and 68 for 2068.
    const std::string csv =
        "Date,HomeTeam,AwayTeam,FTHG,FTAG,OT,Remarks\n"
        "05/09/95,Kärpät,HIFK,3,2,OT,\"jatkoajalla, \"\"kova\"\" peli; yleisöä 5000\"\n"
        "31/12/2068,HIFK,Ilves,1,1,,\n"
        "05/09/95,Ilves,Tappara,2,3,0,  välilyönnit jäävät  \n"
        "01/01/1969,Tappara,Kärpät,0,5,,\n"
        "1995-09-05,Tappara,HIFK,03,1,,\n";
    ASSERT_EQ(made.import(csv).status, 0);
    const test::Run exported =
        test::run_data(made.dir.path, {"export", "ELITSER", "matches", "--csv"});
    ASSERT_EQ(exported.status, 0) << exported.err;

    Folder again;
    // The exported text goes back in unchanged. The team files can match just because export keeps
    // the order of the list: the second import then meets the teams in the same order as the first
    // did.
    const test::Run r = again.import(exported.out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(again.list(), made.list());
    EXPECT_EQ(again.teams(), made.teams());
}

TEST(DataImport, ExportWritesTheMatchesInTheListsOrderAndTheTeamsAsStored) {
    Folder f;
    // A list entered over time: a later run of a date stands before the
    // older matches of that date.
    test::write_file(f.dir / "DATA/ELITSER.LST",
                     "\n[311268]\n*SUDET-KARHUT(1-1)j{\n*KOTKAT-SUDET(3-2)j{EKA, \"HYV\x8E\"\n"
                     "\n*KARHUT-KOTKAT(-){\n\n[010169]\n*KOTKAT-SUDET(0-1){\n");
    // The empty line between the teams is passed over and gives no row in the export, and negative
    // points are kept with their sign.
    test::write_file(f.dir / "DATA/ELITSER.JOU",
                     ELITSER_HEADER +
                         "*KOTKAT<2 1 0 1 3 3 0 0 0 0 0 >\n\n*K\x8eRP\x8eT<-3 0 0 0 0 0 "
                         "0 0 0 0 0 >\n");
    test::Run r = test::run_data(f.dir.path, {"export", "1", "matches", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Export writes CR LF line ends and years of four digits, 68 as 2068 and 69 as 1969. A match
    // without goals, "(-)", gets two empty cells rather than zeros. The empty line inside the list
    // does not end the date, so KARHUT-KOTKAT is still under 31/12/2068.
    EXPECT_EQ(r.out, "Date,HomeTeam,AwayTeam,FTHG,FTAG,OT,Remarks\r\n"
                     "31/12/2068,SUDET,KARHUT,1,1,1,\r\n"
                     "31/12/2068,KOTKAT,SUDET,3,2,1,\"EKA, \"\"HYVÄ\"\"\"\r\n"
                     "31/12/2068,KARHUT,KOTKAT,,,0,\r\n"
                     "01/01/1969,KOTKAT,SUDET,0,1,0,\r\n");
    r = test::run_data(f.dir.path, {"export", "1", "matches", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json matches = nlohmann::json::parse(r.out);
    ASSERT_EQ(matches.size(), 4u);
    // In JSON the date is in year-month-day form, the goals are numbers and overtime is a boolean.
    // Objects compare by key, so the order in which export writes the members does not matter
    // here.
    EXPECT_EQ(matches[1], (nlohmann::json{{"date", "2068-12-31"},
                                          {"home", "KOTKAT"},
                                          {"away", "SUDET"},
                                          {"home_goals", 3},
                                          {"away_goals", 2},
                                          {"overtime", true},
                                          {"remarks", "EKA, \"HYVÄ\""}}));

    r = test::run_data(f.dir.path, {"export", "ELITSER", "teams", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Team,Points,HomeWon,HomeDrawn,HomeLost,HomeScored,HomeConceded,AwayWon,"
                     "AwayDrawn,AwayLost,AwayScored,AwayConceded\r\n"
                     "KOTKAT,2,1,0,1,3,3,0,0,0,0,0\r\n"
                     "KÄRPÄT,-3,0,0,0,0,0,0,0,0,0,0\r\n");
    r = test::run_data(f.dir.path, {"export", "ELITSER", "teams", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        nlohmann::json::parse(r.out)[0],
        (nlohmann::json{
            {"team", "KOTKAT"},
            {"points", 2},
            {"home", {{"won", 1}, {"drawn", 0}, {"lost", 1}, {"scored", 3}, {"conceded", 3}}},
            {"away", {{"won", 0}, {"drawn", 0}, {"lost", 0}, {"scored", 0}, {"conceded", 0}}}}));
    r = test::run_data(f.dir.path, {"export", "ELITSER", "teams"});
    ASSERT_EQ(r.status, 0) << r.err;
    // With neither --csv nor --json the teams come as a table for reading. The header shows the
    // padding: "Team" is widened to the six letters of the longest name, and two blanks part the
    // columns.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "Team    Points  HomeWon  HomeDrawn  HomeLost  HomeScored  HomeConceded  AwayWon  "
              "AwayDrawn  AwayLost  AwayScored  AwayConceded");
}

TEST(DataImport, UsageAndFilesThatAreNotThere) {
    Folder f;
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* told;
    };
    // Status 2 is for a command line that is wrong in itself, such as a missing argument, an
    // unknown league or two formats at once. Status 1 is for a good command that the files cannot
    // satisfy. The tests of the other commands' messages depend on the same split.
    const Case cases[] = {
        {{"import", "ELITSER"}, 2, "FILE is required"},
        {{"import", "9", "results.csv"}, 2, "no league 9"},
        {{"import", "ELITSER", "missing.csv"},
         1,
         "there is no file missing.csv: nothing was imported"},
        {{"import", "ELITSER", "DATA"}, 1, "DATA is a folder"},
        {{"import", "ELITSER", "results.csv", "--map", "missing.csv"}, 1, "no file missing.csv"},
        {{"export", "ELITSER"}, 2, "WHAT is required"},
        {{"export", "ELITSER", "players"}, 2, "players not in"},
        {{"export", "ELITSER", "teams", "--csv", "--json"}, 2, "excludes"},
    };
    // Written before the cases run so that the one with a missing map fails for the map and not
    // for want of results.csv.
    test::write_file(f.dir / "results.csv", "Date,HomeTeam,AwayTeam,FTHG,FTAG\n01/09/95,A,B,1,0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const test::Run r = test::run_data(f.dir.path, c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    }
    EXPECT_EQ(f.list(), "");
    for (const char* command : {"import", "export"}) {
        const test::Run help = test::run_data(f.dir.path, {command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("LEAGUE"), std::string::npos) << help.out;
    }
}

namespace {

// The rows come back as text with the columns parted by blanks and a "-" where the ledger has no
// value. The date is stored as ddmmyy, so ORDER BY sorts by day first; that is the order of play
// here because the test's matches fall in one month.
const char* const MATCH_DATA = "SELECT league, date, home, away, odds_source, home_odds, "
                               "draw_odds, away_odds, over_odds, under_odds, home_shots, "
                               "away_shots FROM match_data ORDER BY date, home";

// A results file as football-data.co.uk writes them, its columns of odds
// in an order of its own: each row has odds in other columns, or none.
const std::vector<std::string> ODDS_FILE = {
    "Date,HomeTeam,AwayTeam,FTHG,FTAG,HST,AST,B365H,B365D,B365A,PSH,PSD,PSA,PSCH,PSCD,PSCA,"
    "Avg>2.5,Avg<2.5,PC>2.5,PC<2.5",
    // Every set: Pinnacle's closing odds, rounded to the thousandth.
    "16/08/24,Arsenal,Chelsea,2,1,6,3,1.9,3.6,4.2,1.95,3.7,4.3,1.9105,3.7549, 4.41 ,"
    "1.8,2.0,1.85,2.06",
    // No closing odds: the opening ones, and the average's totals.
    "16/08/24,Everton,Fulham,0,0,2,2,2.5,3.2,2.9,2.55,3.25,2.95,,,,2.1,1.72,,",
    // Bet365's alone, and no shots.
    "17/08/24,Chelsea,Everton,1,1,,,2,3.4,3.8,,,,,,,,,,",
    // No odds at all, but shots.
    "17/08/24,Fulham,Arsenal,0,3,1,8,,,,,,,,,,,,,",
    // A cell that holds no odds passes its set over; a count that is no
    // number, both counts.
    "18/08/24,Arsenal,Everton,1,0,4,n/a,1.6667,3.5,5.25,,,,n/a,3.5,5.0,,,n/a,1.9",
    // Odds of 1 are none: nothing to keep of the match.
    "18/08/24,Chelsea,Fulham,2,2,,,1.00,4.0,6.0,,,,,,,,,,",
};

// The file with its first `columns` columns.
std::string csv_of(std::size_t columns = std::string::npos) {
    // Cuts each line before its comma number `columns`: 5 keeps the scores alone and 10 goes up to
    // B365A. With the default the search runs out of commas, end becomes npos and the line is kept
    // whole. Commas are counted without regard to quotes, so no field of ODDS_FILE may be quoted
    // around a comma.
    std::string csv;
    for (const std::string& line : ODDS_FILE) {
        std::size_t end = 0;
        for (std::size_t n = 0; n < columns && end != std::string::npos; ++n)
            end = line.find(',', n == 0 ? 0 : end + 1);
        csv += line.substr(0, end) + "\n";
    }
    return csv;
}
// The file with the scores alone.
const std::string SCORES_ONLY = csv_of(5);

// The ids of the league's matches of HOME against AWAY, in the list's order.
std::vector<std::string> ids(const fs::path& dir, const std::string& home,
                             const std::string& away) {
    // Asks the program for its own ids instead of working them out. The cells are split at plain
    // commas, which holds for these names, and the id, the home team and the away team are cells
    // 0, 2 and 3. Two equal records give two ids.
    const test::Run r = test::run_data(dir, {"matches", "ENGLIIGA", "--csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> found;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');)
            cells.push_back(cell);
        if (cells.size() > 3 && cells[2] == home && cells[3] == away)
            found.push_back(cells[0]);
    }
    return found;
}

} // namespace

TEST(DataImport, KeepsEachMatchsOddsAndShotsFromTheColumnsThatHoldThem) {
    Folder f;
    const test::Run r = f.import(csv_of(), {}, "ENGLIIGA");
    ASSERT_EQ(r.status, 0) << r.err;
    // The sets are tried in the order PSC, PS, B365, and the first with three usable odds is kept.
    // Rows 1 and 2 give one PSC and one PS set, rows 3 and 5 give B365, and rows 4 and 6 give
    // none. Over/under odds come from rows 1 and 2, shots from rows 1, 2 and 4. Row 6 has nothing
    // to keep, so 5 matches reach the ledger.
    EXPECT_TRUE(
        r.out.ends_with("ENGLANNIN VALIOLIIGA: 4 teams added, 6 matches added, 0 skipped as "
                        "already in the list\n"
                        "Kept: 1X2 odds of 4 matches (B365H,B365D,B365A 2, PSCH,PSCD,PSCA 1, "
                        "PSH,PSD,PSA 1), 2 rows without; over/under 2.5 odds of 2; shots on "
                        "target of 3\n"
                        "DATA/VEDOT.DB now has what it lacked of 5 matches\n"))
        << r.out;
    const fs::path ledger = f.dir / "DATA/VEDOT.DB";
    // Odds are stored in thousandths as whole numbers: 1.9105 is kept as 1911, 3.7549 as 3755 and
    // 1.6667 as 1667. A match missing one kind of fact still gets its row for the others, as
    // FULHAM-ARSENAL does for its shots.
    EXPECT_EQ(test::query(ledger, MATCH_DATA),
              (std::vector<std::string>{
                  "ENGLIIGA 160824 ARSENAL CHELSEA PSCH,PSCD,PSCA 1911 3755 4410 1850 2060 6 3",
                  "ENGLIIGA 160824 EVERTON FULHAM PSH,PSD,PSA 2550 3250 2950 2100 1720 2 2",
                  "ENGLIIGA 170824 CHELSEA EVERTON B365H,B365D,B365A 2000 3400 3800 - - - -",
                  "ENGLIIGA 170824 FULHAM ARSENAL - - - - - - 1 8",
                  "ENGLIIGA 180824 ARSENAL EVERTON B365H,B365D,B365A 1667 3500 5250 - - - -",
              }));

    // The league's files are those of the scores alone, which make no
    // ledger.
    Folder scores;
    const test::Run s = scores.import(SCORES_ONLY, {}, "ENGLIIGA");
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.out.find("Kept"), std::string::npos) << s.out;
    EXPECT_EQ(f.list("ENGLIIGA"), scores.list("ENGLIIGA"));
    EXPECT_EQ(f.teams("ENGLIIGA"), scores.teams("ENGLIIGA"));
    EXPECT_FALSE(fs::exists(scores.dir / "DATA/VEDOT.DB"));

    // A dry run tells what it would keep, and keeps nothing.
    Folder dry;
    const test::Run d = dry.import(csv_of(), {"--dry-run"}, "ENGLIIGA");
    ASSERT_EQ(d.status, 0) << d.err;
    EXPECT_TRUE(d.out.ends_with("ENGLANNIN VALIOLIIGA: 4 teams to add, 6 matches to add, 0 "
                                "skipped as already in the list\n"
                                "To keep: 1X2 odds of 4 matches (B365H,B365D,B365A 2, "
                                "PSCH,PSCD,PSCA 1, PSH,PSD,PSA 1), 2 rows without; over/under "
                                "2.5 odds of 2; shots on target of 3\n"))
        << d.out;
    EXPECT_EQ(dry.list("ENGLIIGA"), "");
    EXPECT_FALSE(fs::exists(dry.dir / "DATA/VEDOT.DB"));

    // Odds columns with nothing in them leave the ledger unmade too.
    Folder empty;
    const test::Run e = empty.import("Date,HomeTeam,AwayTeam,FTHG,FTAG,PSCH,PSCD,PSCA,HST,AST\n"
                                     "17/08/24,Arsenal,Wolves,2,0,,,,,\n",
                                     {}, "ENGLIIGA");
    ASSERT_EQ(e.status, 0) << e.err;
    // The summary has its "Kept" line because the columns are there, even though the cells are
    // empty. No line about the ledger follows it, in keeping with the ledger not being made.
    EXPECT_TRUE(e.out.ends_with("Kept: 1X2 odds of 0 matches, 1 row without; over/under 2.5 "
                                "odds of 0; shots on target of 0\n"))
        << e.out;
    EXPECT_FALSE(fs::exists(empty.dir / "DATA/VEDOT.DB"));
}

TEST(DataImport, KeepsTheOddsOfTheColumnsGivenAndRefusesColumnsTheFileLacks) {
    struct Case {
        const char* columns;
        int status;
        const char* told;                   // the summary, or the refusal
        std::vector<std::string> odds = {}; // each match's kept 1X2 odds
    };
    // The order given decides which odds are whose: with " psa, PSD ,B365H" the first match's home
    // odds are the 4.3 under PSA. The source is stored as typed but without the blanks. Rows 3 to
    // 6 lack part of that set and go without, hence 2 kept and 4 without. A column the file lacks
    // gives status 1, a list that is not three names status 2.
    const Case cases[] = {
        {"B365H,B365D,B365A",
         0,
         "Kept: 1X2 odds of 4 matches (B365H,B365D,B365A 4), 2 rows without; over/under 2.5 "
         "odds of 2; shots on target of 3\n",
         {"ARSENAL CHELSEA B365H,B365D,B365A 1900 3600 4200",
          "EVERTON FULHAM B365H,B365D,B365A 2500 3200 2900",
          "CHELSEA EVERTON B365H,B365D,B365A 2000 3400 3800",
          "ARSENAL EVERTON B365H,B365D,B365A 1667 3500 5250"}},
        // Those columns alone, in any case and order: no other set stands in.
        {" psa, PSD ,B365H",
         0,
         "Kept: 1X2 odds of 2 matches (psa,PSD,B365H 2), 4 rows without;",
         {"ARSENAL CHELSEA psa,PSD,B365H 4300 3700 1900",
          "EVERTON FULHAM psa,PSD,B365H 2950 3250 2500"}},
        {"PSCH,PSCD,XA", 1,
         "ravelo-data: results.csv line 1: the header row has no column XA (--odds-columns): "
         "nothing was imported\n"},
        {"PSCH,PSCD", 2, "--odds-columns takes the columns of the home win's, the draw's and"},
        {"PSCH,,PSCA", 2, "--odds-columns takes the columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        Folder f;
        const test::Run r = f.import(csv_of(), {"--odds-columns", c.columns}, "ENGLIIGA");
        const fs::path ledger = f.dir / "DATA/VEDOT.DB";
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(f.list("ENGLIIGA"), "");
            EXPECT_FALSE(fs::exists(ledger));
            continue;
        }
        EXPECT_NE(r.out.find(c.told), std::string::npos) << r.out;
        // FULHAM-ARSENAL has a row in the ledger for its shots but no odds, so the query leaves it
        // out to match the expected lists.
        EXPECT_EQ(test::query(ledger,
                              "SELECT home, away, odds_source, home_odds, draw_odds, away_odds "
                              "FROM match_data WHERE home_odds IS NOT NULL ORDER BY date, home"),
                  c.odds);
    }
}

TEST(DataImport, AnImportAgainFillsInWhatTheLedgerLacksAndRemoveTakesItOut) {
    Folder f;
    const fs::path ledger = f.dir / "DATA/VEDOT.DB";
    // Reads the ledger anew at each call, so one expected list can be held against it after every
    // step. MATCH_DATA has no goals in it, as the ledger's rows are tied to date and teams.
    const auto kept = [&] { return test::query(ledger, MATCH_DATA); };
    ASSERT_EQ(f.import(SCORES_ONLY, {}, "ENGLIIGA").status, 0);
    const std::string list = f.list("ENGLIIGA"), teams = f.teams("ENGLIIGA");

    // Bet365's odds first: the matches are all in the list already.
    test::Run r = f.import(csv_of(10), {}, "ENGLIIGA");
    ASSERT_EQ(r.status, 0) << r.err;
    // Skipped matches still hand their odds and shots to the ledger; being in the list already
    // does not matter. Four matches get odds and FULHAM-ARSENAL its shots, which makes the 5.
    EXPECT_EQ(r.out, "ENGLANNIN VALIOLIIGA: 0 teams added, 0 matches added, 6 skipped as already "
                     "in the list\n"
                     "Kept: 1X2 odds of 4 matches (B365H,B365D,B365A 4), 2 rows without; "
                     "over/under 2.5 odds of 0; shots on target of 3\n"
                     "DATA/VEDOT.DB now has what it lacked of 5 matches\n");
    // Then the whole file: the odds kept stay, what the ledger lacked of
    // a match is added to them.
    r = f.import(csv_of(), {}, "ENGLIIGA");
    ASSERT_EQ(r.status, 0) << r.err;
    // Two matches change, the ones that gain over/under odds. ARSENAL-CHELSEA has PSC odds in this
    // file, which a first import would have preferred, but the B365 odds it already holds are not
    // replaced.
    EXPECT_TRUE(r.out.ends_with("DATA/VEDOT.DB now has what it lacked of 2 matches\n")) << r.out;
    const std::vector<std::string> all = {
        "ENGLIIGA 160824 ARSENAL CHELSEA B365H,B365D,B365A 1900 3600 4200 1850 2060 6 3",
        "ENGLIIGA 160824 EVERTON FULHAM B365H,B365D,B365A 2500 3200 2900 2100 1720 2 2",
        "ENGLIIGA 170824 CHELSEA EVERTON B365H,B365D,B365A 2000 3400 3800 - - - -",
        "ENGLIIGA 170824 FULHAM ARSENAL - - - - - - 1 8",
        "ENGLIIGA 180824 ARSENAL EVERTON B365H,B365D,B365A 1667 3500 5250 - - - -",
    };
    EXPECT_EQ(kept(), all);
    EXPECT_EQ(f.list("ENGLIIGA"), list);
    EXPECT_EQ(f.teams("ENGLIIGA"), teams);
    // Once more, and with the scores alone: nothing changes.
    const std::string bytes = test::read_file(ledger);
    r = f.import(csv_of(), {}, "ENGLIIGA");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with("DATA/VEDOT.DB now has what it lacked of 0 matches\n")) << r.out;
    ASSERT_EQ(f.import(SCORES_ONLY, {}, "ENGLIIGA").status, 0);
    // The ledger must be the same to the byte, so an import with nothing to add may not write to
    // it at all. Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
    EXPECT_TRUE(test::read_file(ledger) == bytes);

    // A corrected score keeps the match's odds.
    const std::vector<std::string> arsenal_chelsea = ids(f.dir.path, "ARSENAL", "CHELSEA");
    ASSERT_EQ(arsenal_chelsea.size(), 1u);
    r = test::run_data(f.dir.path, {"correct", "ENGLIIGA", arsenal_chelsea[0], "3-1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kept(), all);
    // A removed match takes them with it; one the ledger knows nothing of
    // leaves it as it is.
    const std::vector<std::string> everton_fulham = ids(f.dir.path, "EVERTON", "FULHAM");
    ASSERT_EQ(everton_fulham.size(), 1u);
    r = test::run_data(f.dir.path, {"remove", "ENGLIIGA", everton_fulham[0]});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(kept(), (std::vector<std::string>{all[0], all[2], all[3], all[4]}));
    const std::string before = test::read_file(ledger);
    // CHELSEA-FULHAM had odds of 1 and no shots, so it has no row in the ledger and its removal
    // must leave the file's bytes alone. at(0) throws if the match is not found, which fails the
    // test instead of reading past the end.
    ASSERT_EQ(test::run_data(f.dir.path,
                             {"remove", "ENGLIIGA", ids(f.dir.path, "CHELSEA", "FULHAM").at(0)})
                  .status,
              0);
    EXPECT_TRUE(test::read_file(ledger) == before);

    // A list written by hand may hold a match twice: its facts stay while
    // one of its records does.
    std::string twice = f.list("ENGLIIGA");
    const std::string record = "*FULHAM-ARSENAL(0-3){\n";
    // Checked first because inserting at npos would throw. The copy goes directly before the
    // record, so both stand under the same date.
    ASSERT_NE(twice.find(record), std::string::npos);
    twice.insert(twice.find(record), record);
    test::write_file(f.dir / "DATA/ENGLIIGA.LST", twice);
    // left is the number of records that remain after the removal, so there are left + 1 before
    // it. After the first removal one record is left and all[3] must still be in the ledger; after
    // the second none is, and it must be gone.
    for (const std::size_t left : {1u, 0u}) {
        const std::vector<std::string> fulham_arsenal = ids(f.dir.path, "FULHAM", "ARSENAL");
        ASSERT_EQ(fulham_arsenal.size(), left + 1);
        r = test::run_data(f.dir.path, {"remove", "ENGLIIGA", fulham_arsenal[0]});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(kept(), (left == 1 ? std::vector<std::string>{all[0], all[2], all[3], all[4]}
                                     : std::vector<std::string>{all[0], all[2], all[4]}));
    }
}

TEST(DataImport, ALedgerThatCannotTakeTheOddsLeavesTheMatchesImportedAndSaysSo) {
    // Another program's file where the ledger would be: the import's
    // matches go in, its odds cannot, and the message says both.
    Folder f;
    test::write_file(f.dir / "DATA/VEDOT.DB", "not a database of bets\n");
    const test::Run r = f.import(csv_of(), {}, "ENGLIIGA");
    // Status 1 here does not mean that nothing happened: the matches are in the list by the time
    // the ledger fails. That is why the message must not say "nothing was changed". Importing the
    // file again is the way on, since matches in the list are skipped and their facts still reach
    // the ledger.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("DATA/VEDOT.DB is not a ledger of bets"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": the matches are in the list, but their odds and shots are not kept; "
                         "import the file again to keep them"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("nothing was changed"), std::string::npos) << r.err;
    EXPECT_NE(f.list("ENGLIIGA"), "");
    // A file that is not a ledger is left as it was, neither replaced nor emptied.
    EXPECT_EQ(test::read_file(f.dir / "DATA/VEDOT.DB"), "not a database of bets\n");
}
