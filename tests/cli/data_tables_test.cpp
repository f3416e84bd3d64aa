// ravelo-data's matches, correct and remove, table, team and h2h: the
// records listed with their ids, a score put right or a match taken out
// as if the right matches had been entered from the start, and the tables
// and figures counted from the match list, against the league table screen
// and against answers worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// The file's text is one byte per letter: \x8E and \x99 are Ä and Ö in the DOS code page, so the
// source must not spell them as UTF-8. The points are 2, 1 and 0 for a win, a draw and a loss,
// which the worked tables below depend on, and the overtime character is '1' or '0'.
std::string header(char overtime) {
    return std::string("VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:") + overtime +
           ",\nPUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
}
// Each record carries eleven figures, here all noughts: points, then won, drawn, lost, scored and
// conceded at home, and the same five away. The table tests expect their figures from the match
// list alone, so these noughts would show up if a command read them instead.
std::string teams(const std::vector<std::string>& names) {
    std::string t;
    for (const std::string& n : names)
        t += "*" + n + "<0 0 0 0 0 0 0 0 0 0 0 >\n";
    return t;
}
// The order matters twice: place(0) to place(2) pick KOTKAT, SUDET and KARHUT by it, and the table
// falls back on it for teams that points and goal difference leave level.
const std::string THREE = teams({"KOTKAT", "SUDET", "KARHUT"});

// The ELITSER league of a folder as Ravelo's first start leaves it, with
// these teams and matches.
struct League {
    test::TempDir dir;
    // The program has to run once first, because that run makes the DATA folder; the two files are
    // written over afterwards, so that the texts given here are what stays. The exit status is
    // checked with EXPECT because googletest's ASSERT macros cannot be used in a constructor.
    League(const std::string& team_records, const std::string& list, char overtime = '1') {
        EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0);
        test::write_file(dir / "DATA/ELITSER.JOU", header(overtime) + team_records);
        test::write_file(dir / "DATA/ELITSER.LST", list);
    }
    // Read from the disk at each call and as raw bytes, so a comparison sees what the last command
    // left, down to the last line break.
    std::string list() const { return test::read_file(dir / "DATA/ELITSER.LST"); }
    std::string teams() const { return test::read_file(dir / "DATA/ELITSER.JOU"); }
    test::Run data(const std::vector<std::string>& arguments) const {
        return test::run_data(dir.path, arguments);
    }
    // The same date line goes before every script, later than the 1995 dates the tests enter, so
    // two leagues filled by separate runs can be compared byte for byte.
    test::Run script(const std::string& text) const {
        return test::run_script(dir.path, "date 1996-03-07\n" + text);
    }
    // The id that `matches` gives the match of these teams.
    std::string id(const std::string& home, const std::string& away) const {
        // Finds ",HOME,AWAY," in the CSV, goes back to the start of that line and takes the text
        // up to its first comma. The heading line guarantees a line break before the first record.
        // The order of the teams counts, and of several such matches the first listed is taken. If
        // there is none, the test fails here and an empty id comes back.
        const test::Run r = data({"matches", "1", "--csv"});
        const std::size_t at = r.out.find("," + home + "," + away + ",");
        EXPECT_NE(at, std::string::npos) << r.out;
        const std::size_t start = r.out.rfind('\n', at) + 1;
        return r.out.substr(start, r.out.find(',', start) - start);
    }
};

// Match entry through the screens: the main menu's OTTELU and LISÄÄ OTTELU,
// then a run for each date; the picker's places in the team file's order.
std::string typed(const std::string& text) { return "type " + text + "\nkey Enter\n"; }
// The rows are 25 apart from 90 down: place(0) clicks at 90, place(1) at 115 and place(2) at 140.
std::string place(int n) { return "click 316 " + std::to_string(90 + 25 * n) + "\n"; }
// One confirmed match; `answer` is the overtime answer where one is asked.
std::string match(int home, int away, const std::string& hg, const std::string& ag,
                  const std::string& answer = "", const std::string& remarks = "") {
    // The order is that of the screen's questions, so a part left out or added would send the
    // later keys to the wrong question. That is why `answer` must be empty for a draw or a wide
    // win, where nothing is asked, while an empty remark still sends its Enter. The last Enter
    // confirms the match.
    return place(home) + place(away) + typed(hg) + typed(ag) + answer + typed(remarks) +
           "key Enter\n";
}
// Runs of entry, one for each date with its matches; back at the main menu.
std::string entry(const std::vector<std::pair<std::string, std::vector<std::string>>>& runs) {
    // Starts at the main menu and returns there, so the result can be followed by a further piece
    // of script such as POISTU.
    std::string s = "click 316 200\n";
    for (const auto& [date, matches] : runs) {
        s += "click 316 210\n" + typed(date);
        // After each match the program asks whether another follows: k says yes and e ends the
        // date's run. With two matches the keys are k, then e. A date needs at least one match, or
        // the closing e would not be sent.
        for (std::size_t m = 0; m < matches.size(); ++m)
            s += matches[m] + (m + 1 < matches.size() ? "key k\n" : "key e\n");
    }
    return s + "click 316 240\n";
}
// Comes last in the scripts, after entry() has returned to the main menu; the tests then expect
// the run to end with status 0.
const std::string POISTU = "click 316 350\n";

// A list worked out by hand below: in a league with overtime, two matches
// marked as gone to overtime with a one-goal difference, a draw, and a
// one-goal win in regulation time.
const std::string LIST = "\n[010995]\n*KOTKAT-SUDET(3-2)j{EKA\n*SUDET-KARHUT(1-1)j{\n"
                         "\n[020995]\n*KARHUT-KOTKAT(0-4){\n*SUDET-KOTKAT(2-1){\n"
                         "*KARHUT-SUDET(2-3)j{\n";

} // namespace

// The same three records are read in each of the three formats. They are chosen for their awkward
// parts: a score with a leading nought, letters outside ASCII, an empty remark, and a remark
// holding both a comma and quotation marks.
TEST(DataMatches, ListsEveryRecordWithItsIdAsTextCsvAndJson) {
    League l(THREE, "\n[010995]\n*KOTKAT-SUDET(03-2)j{Yleis\x94\x84 1200\n\n[020995]\n"
                    "*SUDET-KARHUT(1-1)j{\n*KARHUT-KOTKAT(0-4){\"A, B\"\n");
    const test::Run csv = l.data({"matches", "ELITSER", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Each id is the offset of the record's "*" and eight hex digits.
    const std::string list = l.list();
    // Collected once from the full list, then expected unchanged in the filtered lists below: an
    // id belongs to the record's place in the file and not to its row in the output.
    std::vector<std::string> ids;
    for (const char* record : {"*KOTKAT-SUDET", "*SUDET-KARHUT", "*KARHUT-KOTKAT"}) {
        // Cuts the two names out of the search text: in "*KOTKAT-SUDET" the hyphen is at 7, so the
        // home team is the 6 characters from 1 and the away team is everything from 8.
        ids.push_back(l.id(std::string(record).substr(1, std::string(record).find('-') - 1),
                           std::string(record).substr(std::string(record).find('-') + 1)));
        // The first record follows "\n[010995]\n", which is 10 bytes, so its id begins with 10;
        // the other two begin with 54 and 75. The offsets count bytes of the file, where ö and ä
        // take one each.
        EXPECT_EQ(ids.back().substr(0, ids.back().find('-')), std::to_string(list.find(record)));
        // Nine is the hyphen and the eight digits after it.
        EXPECT_EQ(ids.back().size() - ids.back().find('-'), 9u) << ids.back();
    }
    // 03 is printed as 3, and the remark's bytes come out as UTF-8. A remark with a comma or
    // quotation marks is put in quotation marks with its own doubled, hence three in a row at each
    // end. The date keeps the six digits of the file.
    EXPECT_EQ(csv.out, "Id,Date,Home,Away,Home goals,Away goals,Overtime,Remarks\r\n" + ids[0] +
                           ",010995,KOTKAT,SUDET,3,2,yes,Yleisöä 1200\r\n" + ids[1] +
                           ",020995,SUDET,KARHUT,1,1,yes,\r\n" + ids[2] +
                           ",020995,KARHUT,KOTKAT,0,4,no,\"\"\"A, B\"\"\"\r\n");

    // The name is given in small letters and still matches. KOTKAT is the home team in one record
    // and the away team in another, and both are listed; SUDET-KARHUT drops out.
    const test::Run json = l.data({"matches", "1", "--json", "--team", "kotkat"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    ASSERT_EQ(j.size(), 2u);
    // JSON gives the date in ISO form with the century filled in, the goals as numbers and the
    // overtime mark as true or false, unlike the CSV's 010995 and yes.
    EXPECT_EQ(j[0], (nlohmann::json{{"id", ids[0]},
                                    {"date", "1995-09-01"},
                                    {"home", "KOTKAT"},
                                    {"away", "SUDET"},
                                    {"home_goals", 3},
                                    {"away_goals", 2},
                                    {"overtime", true},
                                    {"remarks", "Yleisöä 1200"}}));
    EXPECT_EQ(j[1]["id"], ids[2]);

    const test::Run text = l.data({"matches", "1", "--date", "020995"});
    ASSERT_EQ(text.status, 0) << text.err;
    // The Id column is as wide as its longest id. With the offsets 54 and 75 an id has 11
    // characters, so the heading's two letters are followed by 9 spaces before the gap between
    // columns.
    EXPECT_EQ(text.out, "Id" + std::string(ids[1].size() - 2, ' ') +
                            "  Date    Home    Away    Score  Overtime  Remarks\n" + ids[1] +
                            "  020995  SUDET   KARHUT    1-1       yes\n" + ids[2] +
                            "  020995  KARHUT  KOTKAT    0-4            \"A, B\"\n");

    // What is not there, or no date, is a usage error.
    EXPECT_EQ(l.data({"matches", "1", "--team", "ROTAT"}).status, 2);
    // One date too short, one with a day 32 and one with a letter among its digits.
    for (const char* date : {"0109", "320995", "01099a"})
        EXPECT_EQ(l.data({"matches", "1", "--date", date}).status, 2) << date;
    EXPECT_EQ(l.data({"matches", "9"}).status, 2);
}

// One league is entered with mistakes and repaired by command, the other is entered right, and
// then the files of both must be the same bytes. This covers the team file's running figures as
// well as the list, so a correction has to take the old score's share out of them and put the new
// one's in.
TEST(DataCorrect, CorrectingAndRemovingLeaveWhatEnteringTheRightMatchesWouldHave) {
    // Entered with a score typed wrong and a match that was never played,
    // then put right; beside it the right matches entered from the start.
    League wrong(THREE, "");
    ASSERT_EQ(wrong
                  .script(entry({{"010995",
                                  {match(0, 1, "3", "2", "key k\n", "eka"), match(2, 0, "1", "1")}},
                                 {"020995", {match(1, 2, "4", "0")}}}) +
                          POISTU)
                  .status,
              0);
    // No --overtime is given: a difference of two cannot keep the mark, so the record loses its j
    // as well as its old score.
    const test::Run corrected =
        wrong.data({"correct", "ELITSER", wrong.id("KOTKAT", "SUDET"), "2-4"});
    ASSERT_EQ(corrected.status, 0) << corrected.err;
    EXPECT_NE(corrected.out.find("KOTKAT-SUDET 3-2 in overtime: now 2-4"), std::string::npos)
        << corrected.out;
    // The id is looked up only now, after the correction. Losing the j made the first record one
    // byte shorter, so KARHUT-KOTKAT starts a byte earlier than before and an id read beforehand
    // would no longer fit.
    const test::Run removed = wrong.data({"remove", "ELITSER", wrong.id("KARHUT", "KOTKAT")});
    ASSERT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out, "removed 010995 KARHUT-KOTKAT 1-1 in overtime\n");

    League right(THREE, "");
    // No overtime answer is scripted for 2-4, since match entry asks for one only at a one-goal
    // difference.
    ASSERT_EQ(right
                  .script(entry({{"010995", {match(0, 1, "2", "4", "", "eka")}},
                                 {"020995", {match(1, 2, "4", "0")}}}) +
                          POISTU)
                  .status,
              0);
    // The remark typed as "eka" is stored in capitals and survives the correction. The emptied
    // place of the removed match leaves no blank line in its block.
    EXPECT_EQ(wrong.list(),
              "\n[010995]\n*KOTKAT-SUDET(2-4){EKA\n\n[020995]\n*SUDET-KARHUT(4-0){\n");
    EXPECT_EQ(wrong.list(), right.list());
    EXPECT_EQ(wrong.teams(), right.teams());
    EXPECT_EQ(wrong.data({"table", "1", "--csv"}).out, right.data({"table", "1", "--csv"}).out);
    // Neither command may leave this file behind in the folder.
    EXPECT_FALSE(fs::exists(wrong.dir / "DATA/OTTELU.KES"));
}

// Each case starts from a league of its own with a single match and compares the whole record
// afterwards. The mark is decided by the league's setting first, then by the goal difference, and
// only at a difference of one by the option or the old mark.
TEST(DataCorrect, TheOvertimeMarkFollowsTheNewScoreAsMatchEntryDecidesIt) {
    struct Case {
        char overtime; // the league's
        // Written as in the list, with the closing bracket and the j if there is one, so that the
        // text can be set straight into a record.
        const char* old_goals;
        const char* score;
        const char* answer;    // --overtime, or empty
        const char* new_goals; // empty: refused as a usage error
    };
    const Case cases[] = {
        {'1', "3-2)j", "2-2", "", "2-2)j"},   // a draw always goes to overtime
        {'1', "2-2)j", "4-2", "", "4-2)"},    // a two-goal difference never
        {'1', "3-2)j", "3-4", "", "3-4)j"},   // a one-goal difference keeps the old mark
        {'1', "3-2)", "2-1", "", "2-1)"},     //
        {'1', "3-2)", "2-1", "yes", "2-1)j"}, // unless it is given
        {'1', "3-2)j", "1-2", "no", "1-2)"},  //
        {'1', "3-2)", "2-2", "yes", "2-2)j"}, // what the score decides may be given
        {'1', "3-2)j", "2-2", "no", ""},      // but not the other way round
        {'1', "3-2)", "5-2", "yes", ""},      //
        {'0', "1-1)", "2-1", "", "2-1)"},     // without overtime: never
        {'0', "2-1)j", "3-2", "", "3-2)"},    // (a mark made by hand goes)
        {'0', "1-0)", "1-1", "", "1-1)"},     //
        {'0', "1-0)", "2-1", "yes", ""},      //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.overtime) + " " + c.old_goals + " " + c.score + " " +
                     c.answer);
        // The remark x stands after the score to show that a correction leaves the rest of the
        // record as it was.
        const std::string list = std::string("\n[010995]\n*KOTKAT-SUDET(") + c.old_goals + "{x\n";
        // The team file holds noughts although the list has a match, so taking the old score out
        // can lead below zero: from 3-2 to 2-1 KOTKAT's home goals go to -3 + 2 = -1. That is
        // accepted, as the figures may run from -999 to 9999.
        League l(THREE, list, c.overtime);
        std::vector<std::string> args = {"correct", "1", l.id("KOTKAT", "SUDET"), c.score};
        // An empty answer leaves the option out altogether, which is a different case from giving
        // yes or no.
        if (*c.answer != '\0')
            args.insert(args.end(), {"--overtime", c.answer});
        const test::Run r = l.data(args);
        // A refusal must come before anything is written: both files are compared with their
        // starting bytes.
        if (*c.new_goals == '\0') {
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_EQ(l.list(), list);
            EXPECT_EQ(l.teams(), header(c.overtime) + THREE);
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(l.list(), std::string("\n[010995]\n*KOTKAT-SUDET(") + c.new_goals + "{x\n");
        }
    }
}

// Status 2 means the command line itself is wrong, status 1 that the command was understood but
// the files do not allow it. After every refusal both files must be unchanged, which also lets one
// league and one pair of ids serve all the cases.
TEST(DataCorrect, WhatCannotBeChangedBackOrIsNoIdOrScoreIsRefusedAndNothingChanges) {
    // ROTAT is in the list but not in the team file, so there is no record from which its share of
    // the match could be taken.
    const std::string list = "\n[010995]\n*KOTKAT-SUDET(3-2)j{\n*SUDET-ROTAT(1-0){\n";
    // The figures agree with the list but for the last one of SUDET. Its away goals conceded stand
    // at 9999, so correcting 3-2 to 4-2 gives 9999 - 3 + 4 = 10000, one too many.
    const std::string team_records = "*KOTKAT<2 1 0 0 3 2 0 0 0 0 0 >\n"
                                     "*SUDET<2 1 0 0 1 0 0 0 1 2 9999 >\n";
    League l(team_records, list);
    const std::string id = l.id("KOTKAT", "SUDET");
    const std::string rotat = l.id("SUDET", "ROTAT");
    struct Case {
        std::vector<std::string> args;
        int status;
        // Part of the expected error message; an empty text is found in any message, so those
        // cases check the status alone.
        const char* said;
    };
    // Keeps the offset and changes only the last digit, to 1 if it was 0 and otherwise to 0. The
    // record is therefore found, but its digits do not fit, as happens when a record has changed
    // after it was listed.
    const std::string stale = id.substr(0, id.size() - 1) + (id.back() == '0' ? '1' : '0');
    const Case cases[] = {
        {{"correct", "1", stale, "1-0"}, 1, "has changed since it was listed"},
        {{"remove", "1", "3" + id, "1-0"}, 2, ""},
        {{"remove", "1", "12"}, 2, "is no match id"},
        {{"remove", "1", "x-12345678"}, 2, "is no match id"},
        {{"remove", "1", "10-1234567"}, 2, "is no match id"},
        {{"remove", "1", "10-1234567G"}, 2, "is no match id"},
        {{"correct", "1", id, "3"}, 2, "is no score"},
        {{"correct", "1", id, "3-"}, 2, "is no score"},
        {{"correct", "1", id, "1000-1"}, 2, "is no score"},
        {{"correct", "1", id, "a-1"}, 2, "is no score"},
        {{"correct", "1", id, "1-2-3"}, 2, "is no score"},
        {{"correct", "1", id, "1-0", "--overtime", "maybe"}, 2, ""},
        {{"remove", "1", rotat}, 1, "ROTAT is not in DATA/ELITSER.JOU"},
        // SUDET's away goals conceded would pass 9999.
        {{"correct", "1", id, "4-2"}, 1, "a statistic of SUDET out of -999...9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[2] + " " + (c.args.size() > 3 ? c.args[3] : ""));
        const test::Run r = l.data(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(l.list(), list);
        EXPECT_EQ(l.teams(), header('1') + team_records);
    }

    // Files that refuse: while a Ravelo runs, and a read-only list.
    {
        // Held only to the end of this block. The commands after it need the folder free again, or
        // they would be refused for this reason instead of their own.
        const test::RaveloRunning ravelo(l.dir.path);
        ASSERT_TRUE(ravelo.held());
        const test::Run r = l.data({"remove", "1", id});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("another of Ravelo's programs (ravelo or ravelo-data) is working"),
                  std::string::npos)
            << r.err;
    }
    // Replaces all the permissions with reading by the owner; the write permission has to be added
    // back below, since the last part of the test removes a match for good.
    fs::permissions(l.dir / "DATA/ELITSER.LST", fs::perms::owner_read);
    const test::Run r = l.data({"remove", "1", id});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("DATA/ELITSER.LST is read-only"), std::string::npos) << r.err;
    fs::permissions(l.dir / "DATA/ELITSER.LST", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(l.list(), list);
    EXPECT_EQ(l.teams(), header('1') + team_records);

    // Done once, the same id names nothing.
    ASSERT_EQ(l.data({"remove", "1", id}).status, 0);
    // With the first record gone, the next one moves up to the same offset, 10. The offset alone
    // would then point at SUDET-ROTAT, and it is the eight digits that keep the old id from
    // removing it.
    EXPECT_EQ(l.data({"remove", "1", id}).status, 1);
}

// Guards the two ways of counting against each other: the screen's table after matches typed in
// through the program, and the command's table counted from the list. The rows are also compared
// with fixed figures, so the two cannot agree on a wrong or an empty table.
TEST(DataTable, AgreesWithTheLeagueTableScreenOnMatchesEnteredThroughIt) {
    // Level on points: two teams apart on goal difference, two without a
    // match, whom the team file's order separates.
    League l(teams({"KOTKAT", "SUDET", "KARHUT", "ILVEKSET", "HAUKAT", "KETUT"}), "");
    // Clicked from the main menu after entry; the table it prints is read from ~RVLO110.PRN below.
    const std::string table = "click 316 140\nclick 316 210\nclick 370 390\nclick 316 330\n";
    ASSERT_EQ(
        l.script(entry({{"010995",
                         {match(0, 1, "2", "1", "key e\n"), match(2, 3, "1", "2", "key k\n")}},
                        {"020995", {match(1, 2, "3", "3"), match(3, 0, "0", "0")}},
                        {"030995", {match(0, 2, "5", "1")}}}) +
                 table + POISTU)
            .status,
        0);
    // The print file's rows, and the same figures from the command.
    std::vector<std::string> screen, counted;
    std::istringstream print(test::read_file(l.dir / "~RVLO110.PRN"));
    for (std::string line; std::getline(print, line);) {
        // A line is taken as a team's row if it has at least six fields separated by spaces, the
        // goals being one field such as 7-2. Shorter lines, such as blank ones, are passed over.
        std::istringstream fields(line);
        std::string name, points, won, drawn, lost, goals;
        if (fields >> name >> points >> won >> drawn >> lost >> goals)
            screen.push_back(name + " " + points + " " + won + " " + drawn + " " + lost + " " +
                             goals);
    }
    const test::Run r = l.data({"table", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Puts each row in the form of the printed one; dump() writes a number as bare digits, so 7
    // and 2 become "7-2".
    for (const nlohmann::json& row : nlohmann::json::parse(r.out))
        counted.push_back(row["team"].get<std::string>() + " " + row["points"].dump() + " " +
                          row["won"].dump() + " " + row["drawn"].dump() + " " + row["lost"].dump() +
                          " " + row["goals_for"].dump() + "-" + row["goals_against"].dump());
    EXPECT_EQ(counted, screen);
    // KOTKAT's 2-1, 0-0 and 5-1 make 7-2 and 2 + 1 + 2 = 5 points. SUDET stands above KARHUT on a
    // goal difference of -1 against -5. KETUT comes before HAUKAT because the later place in the
    // team file goes first.
    EXPECT_EQ(counted, (std::vector<std::string>{"KOTKAT 5 2 1 0 7-2", "ILVEKSET 3 1 1 0 2-1",
                                                 "SUDET 1 0 1 1 4-5", "KARHUT 1 0 1 2 5-10",
                                                 "KETUT 0 0 0 0 0-0", "HAUKAT 0 0 0 0 0-0"}));
}

TEST(DataTable, TheTablesOfHomeAwayAndRegulationTimeWorkedOutByHand) {
    // SUDET as an example: 2-3, 1-1, 2-1 and 3-2 seen from its side make 8-7 and 1 + 2 + 2 = 5
    // points. In regulation time the 2-3 and the 3-2 both become 2-2, which makes one win and
    // three draws, 7-6, and again 5 points.
    League l(THREE, LIST);
    struct Case {
        std::vector<std::string> options;
        std::string rows;
    };
    const Case cases[] = {
        {{},
         "1,SUDET,4,2,1,1,8,7,1,5\r\n2,KOTKAT,3,2,0,1,8,4,4,4\r\n3,KARHUT,3,0,1,2,3,8,-5,1\r\n"},
        {{"--home"},
         "1,SUDET,2,1,1,0,3,2,1,3\r\n2,KOTKAT,1,1,0,0,3,2,1,2\r\n3,KARHUT,2,0,0,2,2,7,-5,0\r\n"},
        {{"--away"},
         "1,KOTKAT,2,1,0,1,5,2,3,2\r\n2,SUDET,2,1,0,1,5,5,0,2\r\n3,KARHUT,1,0,1,0,1,1,0,1\r\n"},
        // 3-2 and 2-3 in overtime were 2-2 after regulation time; the
        // overtime draw and the 2-1 without the mark stay.
        {{"--regulation"},
         "1,SUDET,4,1,3,0,7,6,1,5\r\n2,KOTKAT,3,1,1,1,7,4,3,3\r\n3,KARHUT,3,0,2,1,3,7,-4,2\r\n"},
        {{"--home", "--regulation"},
         "1,SUDET,2,1,1,0,3,2,1,3\r\n2,KOTKAT,1,0,1,0,2,2,0,1\r\n3,KARHUT,2,0,1,1,2,6,-4,1\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"table", "ELITSER", "--csv"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(args.size() > 3 ? args[3] : "all");
        const test::Run r = l.data(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Pos,Team,P,W,D,L,GF,GA,GD,Pts\r\n" + c.rows);
        // Every team of the list is in the team file, so there is nothing to warn of.
        EXPECT_EQ(r.err, "");
    }
    // The two options exclude each other; leaving both out is the way to ask for all matches.
    EXPECT_EQ(l.data({"table", "1", "--home", "--away"}).status, 2);
    // The export of the table is the table.
    for (const char* format : {"--csv", "--json"})
        EXPECT_EQ(l.data({"export", "ELITSER", "table", format}).out,
                  l.data({"table", "ELITSER", format}).out);

    const test::Run json = l.data({"table", "1", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The rows are in table order and carry no position of their own, so index 1 is the second
    // team.
    EXPECT_EQ(nlohmann::json::parse(json.out)[1], (nlohmann::json{{"team", "KOTKAT"},
                                                                  {"played", 3},
                                                                  {"won", 2},
                                                                  {"drawn", 0},
                                                                  {"lost", 1},
                                                                  {"goals_for", 8},
                                                                  {"goals_against", 4},
                                                                  {"goal_difference", 4},
                                                                  {"points", 4}}));
}

// Both limits belong to the range. Giving a range also changes who is listed: the first two cases
// count the same matches, but HAUKAT, which has no match, is only in the table asked for without
// dates.
TEST(DataTable, FromAndToCountTheMatchesOfThoseDatesAndTheTeamsThatPlayedInThem) {
    // HAUKAT never plays: it is in the table of the whole list alone.
    League l(THREE + teams({"HAUKAT"}), LIST + "\n[030995]\n*KOTKAT-KARHUT(1-0){\n");
    struct Case {
        std::vector<std::string> options;
        std::string rows;
    };
    const Case cases[] = {
        {{},
         "1,KOTKAT,4,3,0,1,9,4,5,6\r\n2,SUDET,4,2,1,1,8,7,1,5\r\n3,KARHUT,4,0,1,3,3,9,-6,1\r\n"
         "4,HAUKAT,0,0,0,0,0,0,0,0\r\n"},
        {{"--from", "010995", "--to", "030995"},
         "1,KOTKAT,4,3,0,1,9,4,5,6\r\n2,SUDET,4,2,1,1,8,7,1,5\r\n3,KARHUT,4,0,1,3,3,9,-6,1\r\n"},
        {{"--from", "020995"},
         "1,KOTKAT,3,2,0,1,6,2,4,4\r\n2,SUDET,2,2,0,0,5,3,2,4\r\n3,KARHUT,3,0,0,3,2,8,-6,0\r\n"},
        {{"--to", "010995"},
         "1,KOTKAT,1,1,0,0,3,2,1,2\r\n2,KARHUT,1,0,1,0,1,1,0,1\r\n3,SUDET,2,0,1,1,3,4,-1,1\r\n"},
        {{"--from", "020995", "--to", "020995"},
         "1,SUDET,2,2,0,0,5,3,2,4\r\n2,KOTKAT,2,1,0,1,5,2,3,2\r\n3,KARHUT,2,0,0,2,2,7,-5,0\r\n"},
        // KARHUT played on the date, away: a row of noughts at home.
        {{"--from", "030995", "--home"},
         "1,KOTKAT,1,1,0,0,1,0,1,2\r\n2,KARHUT,0,0,0,0,0,0,0,0\r\n"},
        {{"--from", "040995"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"table", "ELITSER", "--csv"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // Joins the options for the failure message, as the cases differ in more than their first
        // option.
        std::string shown;
        for (const std::string& o : c.options)
            shown += o + " ";
        SCOPED_TRACE(shown);
        const test::Run r = l.data(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Pos,Team,P,W,D,L,GF,GA,GD,Pts\r\n" + c.rows);
    }
    // A date that is none, one that is too short, and a range that ends before it starts. The
    // message has to name the option at fault, for the reversed range --from.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--from", "320995"},
                                                  {"--to", "0109"},
                                                  {"--from", "020995", "--to", "010995"}}) {
        std::vector<std::string> args = {"table", "ELITSER"};
        args.insert(args.end(), wrong.begin(), wrong.end());
        const test::Run r = l.data(args);
        EXPECT_EQ(r.status, 2) << wrong[1];
        EXPECT_NE(r.err.find(wrong[0]), std::string::npos) << r.err;
    }
}

// An explanation is given only for neighbours with the same points. SUDET's 3 against KOTKAT's 1
// needs none, so there are two sentences for five teams.
TEST(DataTable, ExplainSaysWhatSeparatedTeamsLevelOnPoints) {
    League l(THREE + teams({"HAUKAT", "KETUT"}), LIST);
    const test::Run r = l.data({"table", "1", "--home", "--regulation", "--explain"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Pos  Team    P  W  D  L  GF  GA  GD  Pts\n"
                     "  1  SUDET   2  1  1  0   3   2   1    3\n"
                     "  2  KOTKAT  1  0  1  0   2   2   0    1\n"
                     "  3  KARHUT  2  0  1  1   2   6  -4    1\n"
                     "  4  KETUT   0  0  0  0   0   0   0    0\n"
                     "  5  HAUKAT  0  0  0  0   0   0   0    0\n"
                     "\n"
                     "KOTKAT above KARHUT, both on 1 point: goal difference 0 against -4\n"
                     "KETUT above HAUKAT, both on 0 points and goal difference 0: KETUT comes "
                     "later in the team file\n");
    // Without --home and --regulation KARHUT has 1 point, so only the last two rows are level. The
    // reason stands in the lower row and names the team above; the first row has nobody above it
    // and so no such field.
    const test::Run json = l.data({"table", "1", "--json", "--explain"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json rows = nlohmann::json::parse(json.out);
    EXPECT_FALSE(rows[0].contains("level_with_above"));
    EXPECT_EQ(rows[4]["level_with_above"]["team"], "KETUT");
    EXPECT_EQ(rows[4]["level_with_above"]["separated_by"], "team file order");
}

// KARHUT is missing from this team file and has three matches in LIST; with the two added here
// that makes 5. HIIRET-ROTAT lacks both teams and is still counted once. The command succeeds,
// warns on the error stream and names each missing team once, in the order they are met.
TEST(DataTable, MatchesOfATeamNotInTheTeamFileCountForTheOtherTeamOnly) {
    League l(teams({"KOTKAT", "SUDET"}), LIST + "*ROTAT-KOTKAT(0-1){\n*HIIRET-ROTAT(2-2)j{\n");
    const test::Run r = l.data({"table", "1", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Pos,Team,P,W,D,L,GF,GA,GD,Pts\r\n"
                     "1,KOTKAT,4,3,0,1,9,4,5,6\r\n"
                     "2,SUDET,4,2,1,1,8,7,1,5\r\n");
    EXPECT_NE(r.err.find("5 matches name a team that is not in the team file (KARHUT, ROTAT, "
                         "HIIRET)"),
              std::string::npos)
        << r.err;
}

TEST(DataTeam, TheFiguresOfATeamWorkedOutByHand) {
    League l(THREE, LIST);
    // KOTKAT: at home 3-2; away 4-0 and 1-2, the last the newest.
    const test::Run r = l.data({"team", "1", "KOTKAT", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The form has the newest match first, V for a win, T for a draw and H for a loss. The three
    // matches had 5, 4 and 3 goals, so one in three is over 4.5; 8 goals scored in 3 matches give
    // 2.67, and only the 4-0 was without a goal against.
    EXPECT_EQ(r.out, "Figure,Home,Away,All\r\n"
                     "Matches,1,2,3\r\n"
                     "Won,1,1,2\r\n"
                     "Drawn,0,0,0\r\n"
                     "Lost,0,1,1\r\n"
                     "Form (last 6),V,HV,HVV\r\n"
                     "Goals scored per match,3.00,2.50,2.67\r\n"
                     "Goals conceded per match,2.00,1.00,1.33\r\n"
                     "Over 4.5,100.0%,0.0%,33.3%\r\n"
                     "Under 4.5,0.0%,100.0%,66.7%\r\n"
                     "Over 5.5,0.0%,0.0%,0.0%\r\n"
                     "Under 5.5,100.0%,100.0%,100.0%\r\n"
                     "Over 6.5,0.0%,0.0%,0.0%\r\n"
                     "Under 6.5,100.0%,100.0%,100.0%\r\n"
                     "Both teams scored,100.0%,50.0%,66.7%\r\n"
                     "Clean sheets,0.0%,50.0%,33.3%\r\n");

    // A line of whole goals leaves a match of that many on neither side.
    const test::Run lines =
        l.data({"team", "1", "KOTKAT", "--csv", "--last", "2", "--lines", "2.5,4"});
    ASSERT_EQ(lines.status, 0) << lines.err;
    // --last shortens the form alone; the percentages still count all three matches. The 4-0 has
    // exactly 4 goals, so over 4 there is only the 3-2 and under 4 only the 1-2: 33.3% each, which
    // do not add up to 100.
    for (const char* row : {"Form (last 2),V,HV,HV\r\n", "Over 2.5,100.0%,100.0%,100.0%\r\n",
                            "Over 4,100.0%,0.0%,33.3%\r\n", "Under 4,0.0%,50.0%,33.3%\r\n"})
        EXPECT_NE(lines.out.find(row), std::string::npos) << row << lines.out;
    // Lines given by the user replace the default ones and are not added to them.
    EXPECT_EQ(lines.out.find("4.5"), std::string::npos);

    // KARHUT at home lost 0-4 and 2-3; HAUKAT has played no match.
    League four(THREE + teams({"HAUKAT"}), LIST);
    const test::Run json = four.data({"team", "1", "KARHUT", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["team"], "KARHUT");
    EXPECT_EQ(j["home"]["form"], "HH");
    EXPECT_EQ(j["away"]["drawn"], 1);
    EXPECT_EQ(j["all"]["over_under"][0]["line"], 4.5);
    // KARHUT's matches had 2, 4 and 5 goals, one of three over 4.5. JSON gives the percentage
    // unrounded, where the CSV would show 33.3%.
    EXPECT_NEAR(j["all"]["over_under"][0]["over_percent"].get<double>(), 100.0 / 3, 1e-9);
    EXPECT_EQ(j["all"]["clean_sheets_percent"], 0.0);
    const test::Run none = four.data({"team", "1", "HAUKAT", "--json"});
    ASSERT_EQ(none.status, 0) << none.err;
    // With no match there is nothing to divide by, so averages and percentages are null and not 0,
    // while the count is 0 and the form an empty text.
    const nlohmann::json n = nlohmann::json::parse(none.out)["all"];
    EXPECT_EQ(n["matches"], 0);
    EXPECT_EQ(n["form"], "");
    EXPECT_TRUE(n["goals_scored_per_match"].is_null());
    EXPECT_TRUE(n["over_under"][0]["over_percent"].is_null());
    EXPECT_EQ(four.data({"team", "1", "ROTAT"}).status, 2);
    EXPECT_EQ(four.data({"team", "1", "KARHUT", "--last", "0"}).status, 2);
    EXPECT_EQ(four.data({"team", "1", "KARHUT", "--lines", "2.5,x"}).status, 2);
}

// The columns follow the team named first: its home match, its away match and both together.
// KARHUT's matches are left out.
TEST(DataTeam, TheMeetingsOfTwoTeamsSeenFromTheFirst) {
    League l(THREE, LIST);
    // KOTKAT won 3-2 at home and lost 1-2 away.
    const test::Run r = l.data({"h2h", "1", "KOTKAT", "SUDET", "--csv", "--lines", "3.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Figure,Home,Away,All\r\n"
                     "Matches,1,1,2\r\n"
                     "Won,1,0,1\r\n"
                     "Drawn,0,0,0\r\n"
                     "Lost,0,1,1\r\n"
                     "Form (last 6),V,H,HV\r\n"
                     "Goals scored per match,3.00,1.00,2.00\r\n"
                     "Goals conceded per match,2.00,2.00,2.00\r\n"
                     "Over 3.5,100.0%,0.0%,50.0%\r\n"
                     "Under 3.5,0.0%,100.0%,50.0%\r\n"
                     "Both teams scored,100.0%,100.0%,100.0%\r\n"
                     "Clean sheets,0.0%,0.0%,0.0%\r\n");
    // The same two meetings with the names exchanged: SUDET won the home match of 020995, the
    // newer one, and lost away on 010995, so the form reads VH instead of HV.
    const test::Run text = l.data({"h2h", "1", "SUDET", "KOTKAT"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with("SUDET against KOTKAT in JÄÄKIEKON ELITSERIEN\n\n"))
        << text.out;
    EXPECT_NE(text.out.find("Form (last 6)                  V       H      VH"), std::string::npos)
        << text.out;
    // A team cannot meet itself, even if the second name is written in small letters, and both
    // names are required.
    EXPECT_EQ(l.data({"h2h", "1", "KOTKAT", "kotkat"}).status, 2);
    EXPECT_EQ(l.data({"h2h", "1", "KOTKAT"}).status, 2);
}

TEST(DataTeam, TheFormFollowsTheDatesNewestFirstAcrossTheCentury) {
    // The list orders its blocks by the bytes of the year, 2000 and 2022
    // before 1995 and 1999; a record before the first header has no date
    // and counts as the oldest.
    const std::string list = "\n*KOTKAT-SUDET(0-5){\n"
                             "\n[010100]\n*KOTKAT-SUDET(1-1)j{\n"
                             "\n[010522]\n*SUDET-KOTKAT(0-1){\n"
                             "\n[010595]\n*KOTKAT-SUDET(2-0){\n"
                             "\n[311299]\n*SUDET-KOTKAT(3-1){\n";
    // By date the blocks run: none, 1995, 1999, 2000, 2022. Newest first KOTKAT has 0-1 away V,
    // 1-1 T, 1-3 away H, 2-0 V and last the undated 0-5 H, which makes VTHVH.
    League l(THREE, list);
    struct Case {
        std::vector<std::string> arguments;
        const char *home, *away, *all;
    };
    // --last limits each column by itself. With 3 the whole form is cut to VTH, but the home
    // column keeps TVH, since KOTKAT has just three home matches.
    const Case cases[] = {
        {{"team", "1", "KOTKAT"}, "TVH", "VH", "VTHVH"},
        {{"team", "1", "KOTKAT", "--last", "3"}, "TVH", "VH", "VTH"},
        {{"h2h", "1", "KOTKAT", "SUDET"}, "TVH", "VH", "VTHVH"},
        {{"h2h", "1", "SUDET", "KOTKAT", "--last", "2"}, "HV", "TH", "HT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[2]);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--json");
        const test::Run r = l.data(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["home"]["form"], c.home);
        EXPECT_EQ(j["away"]["form"], c.away);
        EXPECT_EQ(j["all"]["form"], c.all);
    }
}

// The list with its overtime marks is the same in both rounds, so only the league's setting can
// make the difference.
TEST(DataTeam, TheLinesByDefaultFollowTheLeaguesOvertime) {
    for (const char overtime : {'0', '1'}) {
        League l(THREE, LIST, overtime);
        const test::Run r = l.data({"team", "1", "SUDET", "--csv"});
        ASSERT_EQ(r.status, 0) << r.err;
        std::string lines;
        std::istringstream rows(r.out);
        for (std::string row; std::getline(rows, row);)
            if (row.starts_with("Over "))
                lines += row.substr(5, row.find(',') - 5) + " ";
        EXPECT_EQ(lines, overtime == '1' ? "4.5 5.5 6.5 " : "1.5 2.5 3.5 ");
    }
}

// This CSV has other headings than the one of `matches` and no ids, as it is meant for import and
// not for naming records to correct or remove.
TEST(DataExport, TheMatchesAreTheCsvImportReadsWithoutAnOption) {
    League l(THREE, LIST);
    const test::Run plain = l.data({"export", "1", "matches"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, l.data({"export", "1", "matches", "--csv"}).out);
    EXPECT_TRUE(plain.out.starts_with("Date,HomeTeam,AwayTeam,FTHG,FTAG,OT,Remarks\r\n"))
        << plain.out;
    // What export writes, import reads: into an empty league it gives the
    // same matches back.
    League empty("", "");
    test::TempDir outside;
    // Written to a folder of its own, apart from both leagues, and passed by its full path.
    test::write_file(outside / "matches.csv", plain.out);
    const test::Run imported = empty.data({"import", "1", (outside / "matches.csv").string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The second export is compared with the first as a whole, so dates, overtime marks and
    // remarks must all survive the way through import.
    EXPECT_EQ(empty.data({"export", "1", "matches"}).out, plain.out);
    // The teams and the table keep a terminal's table.
    EXPECT_TRUE(l.data({"export", "1", "teams"}).out.starts_with("Team    Points  "));
}

TEST(DataCommands, EachHasItsHelp) {
    League l(THREE, LIST);
    for (const char* command : {"matches", "correct", "remove", "table", "team", "h2h", "report"}) {
        // The help is asked for without a league, which these commands otherwise need, and must
        // still end with status 0.
        const test::Run r = l.data({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_NE(r.out.find("LEAGUE"), std::string::npos) << command << r.out;
    }
}
