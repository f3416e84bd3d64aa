// ravelo-data's program as a whole: its folder, its lock, its exit
// statuses, and the leagues command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// A folder as Ravelo's first start leaves it: the four leagues' files.
struct Folder {
    test::TempDir dir;
    // EXPECT and not ASSERT, as a fatal assertion returns from its function with a value that a
    // constructor cannot give. A first start that fails is therefore reported, and the test still
    // goes on with whatever the folder holds.
    Folder() { EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0); }
};

} // namespace

// A bare TempDir and not a Folder: Ravelo has not been started here, so there is no DATA. The
// status is 1, which sets a folder that can't be used apart from the 2 of a mistyped command.
TEST(DataProgram, AFolderWithoutDataIsRefusedAndNothingIsMade) {
    test::TempDir dir;
    const test::Run r = test::run_data(dir.path, {"leagues"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no DATA folder"), std::string::npos) << r.err;
    // Looked at after the run: a command that only reads must not make the folder it failed to
    // find.
    EXPECT_FALSE(fs::exists(dir / "DATA"));
}

TEST(DataProgram, UsageErrorsEndWithTwoAndHelpAndVersionWithZero) {
    Folder f;
    EXPECT_EQ(test::run_data(f.dir.path, {}).status, 2);
    EXPECT_EQ(test::run_data(f.dir.path, {"frobnicate"}).status, 2);
    // Each option is good alone; the two together ask for two formats at once, which is refused
    // instead of one of them winning.
    EXPECT_EQ(test::run_data(f.dir.path, {"leagues", "--csv", "--json"}).status, 2);
    const test::Run help = test::run_data(f.dir.path, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("leagues"), std::string::npos);
    EXPECT_EQ(test::run_data(f.dir.path, {"leagues", "--help"}).status, 0);
    const test::Run version = test::run_data(f.dir.path, {"--version"});
    EXPECT_EQ(version.status, 0);
    // RAVELO_VERSION is joined to its neighbours by the compiler, so it has to be defined as a
    // string literal. The whole output is compared, the line's end included.
    EXPECT_EQ(version.out, "ravelo-data " RAVELO_VERSION "\n");
}

TEST(DataProgram, LeaguesListsEveryLeagueWithWhatItsFilesHold) {
    Folder f;
    // The two teams are added behind what the first start wrote, and that part has to stay: the
    // points and the overtime column of a league are read from its .JOU file, as NOLIST shows in
    // the next test.
    test::write_file(f.dir / "DATA/ELITSER.JOU",
                     test::read_file(f.dir / "DATA/ELITSER.JOU") +
                         "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 0 0 0 >\n");
    test::write_file(f.dir / "DATA/ELITSER.LST", "\n[010995]\n*KOTKAT-SUDET(1-0){\n");
    const test::Run csv =
        test::run_data(f.dir.path, {"--dir", f.dir.path.string(), "leagues", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Teams and Matches count what was just written, 2 and 1 for ELITSER. A league that lacks no
    // file has an empty last cell, so its row ends in a comma before the CRLF.
    EXPECT_EQ(csv.out, "Number,Name,File,Win,Draw,Loss,Overtime,Teams,Matches,Missing\r\n"
                       "1,JÄÄKIEKON ELITSERIEN,ELITSER,2,1,0,yes,2,1,\r\n"
                       "2,JÄÄKIEKON FAZER-LIIGA (1.DIV),1DIVARI,2,1,0,yes,0,0,\r\n"
                       "3,JALKAPALLON BUNDESLIIGA,BUNLIIGA,3,1,0,no,0,0,\r\n"
                       "4,ENGLANNIN VALIOLIIGA,ENGLIIGA,3,1,0,no,0,0,\r\n");
}

TEST(DataProgram, LeaguesMarksTheFilesALeagueLacks) {
    Folder f;
    // Each line holds a number, the file's name and the league's name, parted by tabs. Only 5 to 7
    // are named here and the first four are still listed below, so they do not depend on this
    // file.
    test::write_file(f.dir / "DATA/LAJIT.CFG", "5\tGONE\tGONE\n6\tNOTEAMS\tNO TEAMS\n"
                                               "7\tNOLIST\tNO LIST\n");
    test::write_file(f.dir / "DATA/NOTEAMS.LST", "\n[010995]\n*A-B(1-0){\n");
    // ELITSER's file copied under another name with one team more, which is why league 7 shows
    // ELITSER's 2, 1, 0 and overtime.
    test::write_file(f.dir / "DATA/NOLIST.JOU", test::read_file(f.dir / "DATA/ELITSER.JOU") +
                                                    "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 >\n");
    const test::Run csv = test::run_data(f.dir.path, {"leagues", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // A dash stands for a count that can't be known because its file is missing, where league 4
    // has 0 for files that are there but empty. Without a .JOU file the points fall to 0 and
    // overtime to no.
    EXPECT_NE(csv.out.find("4,ENGLANNIN VALIOLIIGA,ENGLIIGA,3,1,0,no,0,0,\r\n"
                           "5,GONE,GONE,0,0,0,no,-,-,DATA/GONE.JOU and DATA/GONE.LST\r\n"
                           "6,NO TEAMS,NOTEAMS,0,0,0,no,-,1,DATA/NOTEAMS.JOU\r\n"
                           "7,NO LIST,NOLIST,2,1,0,yes,1,-,DATA/NOLIST.LST\r\n"),
              std::string::npos)
        << csv.out;
    const test::Run json = test::run_data(f.dir.path, {"leagues", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json leagues = nlohmann::json::parse(json.out);
    ASSERT_EQ(leagues.size(), 7u);
    EXPECT_EQ(leagues[0]["missing"], nlohmann::json::array());
    // The JSON array counts from 0, so entry 4 is league 5. Braces round strings make a JSON
    // array, also round a single one as below, so the type is compared along with the names.
    EXPECT_EQ(leagues[4]["missing"], (nlohmann::json{"DATA/GONE.JOU", "DATA/GONE.LST"}));
    EXPECT_EQ(leagues[4]["teams"], nullptr);
    EXPECT_EQ(leagues[5]["missing"], (nlohmann::json{"DATA/NOTEAMS.JOU"}));
    EXPECT_EQ(leagues[5]["matches"], 1);
    EXPECT_EQ(leagues[6]["missing"], (nlohmann::json{"DATA/NOLIST.LST"}));
    EXPECT_EQ(leagues[6]["teams"], 1);
    EXPECT_EQ(leagues[6]["matches"], nullptr);
}

TEST(DataProgram, AReadingCommandWorksWhileRaveloHoldsTheLock) {
    Folder f;
    // A named object, so that it lives until the command below has ended.
    const test::RaveloRunning ravelo(f.dir.path);
    // Without this check the test would also pass when no lock was held at all.
    ASSERT_TRUE(ravelo.held());
    EXPECT_EQ(test::run_data(f.dir.path, {"leagues"}).status, 0);
}

TEST(DataProgram, ATeamIsNamedAsTypedOrAsImportMakesItsName) {
    Folder f;
    // Import's names are cut to 13 characters: CRYSTAL PALAC and BAYERN MUNCHE are both that long,
    // CRYSTAL PALACE has 14. The byte \x99 is printed as Ö by the program, and the space behind it
    // ends the escape.
    test::write_file(f.dir / "DATA/ENGLIIGA.JOU", test::read_file(f.dir / "DATA/ENGLIIGA.JOU") +
                                                      "*CRYSTAL PALAC<0 0 0 0 0 0 0 0 0 0 0 >\n"
                                                      "*BAYERN MUNCHE<0 0 0 0 0 0 0 0 0 0 0 >\n"
                                                      "*MALM\x99 FF<0 0 0 0 0 0 0 0 0 0 0 >\n"
                                                      "*CRYSTAL PALACE<0 0 0 0 0 0 0 0 0 0 0 >\n");
    test::write_file(f.dir / "DATA/ENGLIIGA.LST", "\n[010995]\n*CRYSTAL PALAC-BAYERN MUNCHE(1-0){\n"
                                                  "*CRYSTAL PALACE-MALM\x99 FF(2-2){\n");
    struct Case {
        std::vector<std::string> arguments;
        const char* team; // what the output says of the team found, or nothing
        const char* told = "";
    };
    // The name as typed is tried first, without regard to case, and then the name import would
    // make of it. "Crystal Palace FC" matches no team as it stands; cut to 13 characters it is
    // CRYSTAL PALAC. A refusal names the second form only where it differs from the first, so
    // ROTAT is told without one.
    const Case cases[] = {
        {{"team", "ENGLIIGA", "crystal palac"}, "CRYSTAL PALAC in "},
        // A name as typed comes first: a hand-made file may hold a longer
        // one.
        {{"team", "ENGLIIGA", "Crystal Palace"}, "CRYSTAL PALACE in "},
        {{"team", "ENGLIIGA", "Crystal Palace FC"}, "CRYSTAL PALAC in "},
        {{"team", "ENGLIIGA", "Bayern München"}, "BAYERN MUNCHE in "},
        {{"team", "ENGLIIGA", "malmö ff"}, "MALMÖ FF in "},
        {{"h2h", "ENGLIIGA", "Bayern München", "Crystal Palace FC"},
         "BAYERN MUNCHE against CRYSTAL PALAC in "},
        {{"matches", "ENGLIIGA", "--team", "Crystal Palace FC", "--csv"},
         ",CRYSTAL PALAC,BAYERN MUNCHE,"},
        {{"team", "ENGLIIGA", "Manchester United"},
         nullptr,
         "ravelo-data: no team MANCHESTER UNITED in ENGLANNIN VALIOLIIGA (nor MANCHESTER UN, the "
         "name as import makes it)\n"},
        {{"team", "ENGLIIGA", "Łódź"},
         nullptr,
         "ravelo-data: no team Łódź in ENGLANNIN VALIOLIIGA (nor LODZ, the name as import makes "
         "it)\n"},
        {{"team", "ENGLIIGA", "Rotat"},
         nullptr,
         "ravelo-data: no team ROTAT in ENGLANNIN VALIOLIIGA\n"},
    };
    for (const Case& c : cases) {
        // The third argument is the team's name, except in the matches case, where it is the
        // option --team.
        SCOPED_TRACE(c.arguments[2]);
        const test::Run r = test::run_data(f.dir.path, c.arguments);
        // No team expected means a refusal: status 2, and a message compared whole, not searched
        // for a part.
        if (c.team == nullptr) {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, c.told);
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.team), std::string::npos) << r.out;
    }
    // The bet is on the team the name gives.
    const test::Run bet =
        test::run_data(f.dir.path, {"bet", "add", "ENGLIIGA", "010995", "Crystal Palace FC",
                                    "Bayern München", "1", "1.85", "10"});
    ASSERT_EQ(bet.status, 0) << bet.err;
    // The hyphen right after PALAC rules out the longer CRYSTAL PALACE, which is in the same
    // league.
    EXPECT_NE(bet.out.find("CRYSTAL PALAC-BAYERN MUNCHE"), std::string::npos) << bet.out;
}
