// ravelo-data's ledger of bets, DATA/VEDOT.DB: adding a bet with the
// model's probability (in regulation time where the league goes to
// overtime), settling every market, a corrected and a removed match, the
// report's figures, the arguments it refuses, the files it will not touch,
// a ledger of the first version read and upgraded, and a kill in the middle
// of a change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "model/prediction.h"
#include "records/team_file.h"
#include "tests/cli/ledger_query.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// A folder as Ravelo's first start leaves it, with teams and matches put in
// the leagues' files as match entry writes them.
struct Folder {
    test::TempDir dir;
    // A constructor can't hold a fatal assertion, so a failed start is reported here and the test
    // goes on.
    Folder() { EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0); }
    // Adds one new record for each name behind what the file holds, so a second call for the same
    // league adds to the first. The order of the names is the order of the records; the tests of
    // the model's probability count on it when they give teams by number.
    void teams(const std::string& league, const std::vector<std::string>& names) {
        std::string file = test::read_file(dir / ("DATA/" + league + ".JOU"));
        for (const std::string& n : names)
            file += UUSI_JOUKKUETIETUE(n);
        test::write_file(dir / ("DATA/" + league + ".JOU"), file);
    }
    // Replaces the whole list. Calling it again with a changed text is how a test corrects a match
    // or takes it away.
    void list(const std::string& league, const std::string& text) {
        test::write_file(dir / ("DATA/" + league + ".LST"), text);
    }
    // Gives the run as it ended, without judging it: for the commands that are meant to be
    // refused.
    test::Run data(const std::vector<std::string>& arguments) const {
        return test::run_data(dir.path, arguments);
    }
    // Runs the command, which must succeed.
    std::string ok(const std::vector<std::string>& arguments) const {
        const test::Run r = data(arguments);
        // ok returns a string, so ASSERT can't be used in it. After a failure the output is still
        // handed on, and the caller's own checks usually fail too.
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    // Only the path. The file is not there until a first bet or a test puts it there, which
    // several tests check.
    fs::path ledger() const { return dir / "DATA/VEDOT.DB"; }
};

// The position in these lists is the team's number in the Played tables further down: KOTKAT is 0,
// SUDET 1.
const std::vector<std::string> ELITSER_TEAMS = {"KOTKAT", "SUDET", "KARHUT", "ILVEKSET"};
const std::vector<std::string> ENGLIIGA_TEAMS = {"ARSENAL", "CHELSEA", "EVERTON", "FULHAM"};

// The rows of CSV output, each split at its commas (the tests' texts hold
// none), the column names left out.
std::vector<std::vector<std::string>> csv_rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    // The first CRLF ends the line of column names. From here on, "at" stands on the CRLF before
    // the row to be read.
    std::size_t at = csv.find("\r\n");
    // The CRLF that ends the output has nothing behind it, and there the loop stops. Each row must
    // end in CRLF, since its end is searched for and the character before it is read.
    while (at != std::string::npos && at + 2 < csv.size()) {
        const std::size_t end = csv.find("\r\n", at + 2);
        std::vector<std::string> cells;
        std::stringstream line(csv.substr(at + 2, end - at - 2));
        for (std::string cell; std::getline(line, cell, ',');)
            cells.push_back(cell);
        // getline gives no cell for what follows a last comma: "a,b," would be two cells. The
        // empty one is added by hand, so that an open bet without a note still has its 14 cells.
        if (csv[end - 1] == ',')
            cells.push_back("");
        rows.push_back(cells);
        at = end;
    }
    return rows;
}

// One bet for each way a market can fall, on six matches whose scores are chosen for it, and three
// bets on matches that the lists don't hold. All are added first and settled by one command.
TEST(DataLedger, SettlesEveryMarket) {
    Folder f;
    // ELITSER's matches can go to overtime, ENGLIIGA's cannot.
    f.teams("ELITSER", ELITSER_TEAMS);
    f.teams("ENGLIIGA", ENGLIIGA_TEAMS);
    // A "j" behind the score marks overtime. KOTKAT-SUDET 3-2 with it was 2-2 after regulation
    // time, while ILVEKSET-KARHUT 3-1 has the mark with a two-goal margin.
    f.list("ELITSER", "\n[010995]\n*KOTKAT-SUDET(3-2)j{\n*KARHUT-ILVEKSET(2-2)j{\n"
                      "\n[020995]\n*SUDET-KOTKAT(1-4){\n*ILVEKSET-KARHUT(3-1)j{\n");
    f.list("ENGLIIGA", "\n[010995]\n*ARSENAL-CHELSEA(1-1){\n*EVERTON-FULHAM(0-2){\n"
                       "\n[020995]\n*CHELSEA-ARSENAL(3-0){\n");
    struct Case {
        // Odds and stake are text because they go to the command as typed. The amount returned is
        // empty for an open bet, and "0.00" for a lost one.
        const char *league, *date, *home, *away, *market, *odds, *stake, *status, *returned;
    };
    // A won bet returns stake times odds with what is below a cent dropped, not rounded: 3.33 *
    // 1.999 = 6.65667 gives 6.65. The markets on the result use the score after regulation time;
    // over and under count the goals of the final score, so 3-2 after overtime is a draw and also
    // over 4.5.
    const Case cases[] = {
        // 3-2 after overtime: 2-2 after regulation time, five goals in all.
        {"ELITSER", "010995", "KOTKAT", "SUDET", "1", "2", "10", "lost", "0.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "X", "3.5", "10", "won", "35.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "2", "2", "10", "lost", "0.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "1X", "1.333", "10", "won", "13.33"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "X2", "1.5", "10", "won", "15.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "12", "1.25", "10", "lost", "0.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "over-4.5", "1.9", "10", "won", "19.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "under-4.5", "1.9", "10", "lost", "0.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "over-5.5", "3", "10", "lost", "0.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "under-5.5", "1.1", "10", "won", "11.00"},
        {"ELITSER", "010995", "KOTKAT", "SUDET", "btts-yes", "1.2", "10", "won", "12.00"},
        // Level after overtime too.
        {"ELITSER", "010995", "KARHUT", "ILVEKSET", "X", "3", "10", "won", "30.00"},
        {"ELITSER", "010995", "KARHUT", "ILVEKSET", "12", "1.3", "10", "lost", "0.00"},
        {"ELITSER", "010995", "KARHUT", "ILVEKSET", "btts-no", "2", "10", "lost", "0.00"},
        // An away win in regulation time; 7.77 * 1.7 = 13.209.
        {"ELITSER", "020995", "SUDET", "KOTKAT", "2", "1.7", "7.77", "won", "13.20"},
        {"ELITSER", "020995", "SUDET", "KOTKAT", "1", "2", "10", "lost", "0.00"},
        {"ELITSER", "020995", "SUDET", "KOTKAT", "X2", "1.2", "10", "won", "12.00"},
        {"ELITSER", "020995", "SUDET", "KOTKAT", "1X", "2", "10", "lost", "0.00"},
        {"ELITSER", "020995", "SUDET", "KOTKAT", "12", "1.05", "10", "won", "10.50"},
        {"ELITSER", "020995", "SUDET", "KOTKAT", "over-4.5", "2", "10", "won", "20.00"},
        {"ELITSER", "020995", "SUDET", "KOTKAT", "under-6.5", "1.01", "10", "won", "10.10"},
        // Marked as overtime but two goals apart: the mark does not make it
        // a draw. 3.33 * 1.999 = 6.65667.
        {"ELITSER", "020995", "ILVEKSET", "KARHUT", "1", "1.999", "3.33", "won", "6.65"},
        {"ELITSER", "020995", "ILVEKSET", "KARHUT", "X", "3", "10", "lost", "0.00"},
        // A draw.
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "X", "3.21", "10", "won", "32.10"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "1", "2", "10", "lost", "0.00"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "2", "2", "10", "lost", "0.00"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "1X", "1.4", "10", "won", "14.00"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "X2", "1.4", "10", "won", "14.00"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "12", "1.3", "10", "lost", "0.00"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "over-1.5", "1.5", "10", "won", "15.00"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "under-1.5", "2.5", "10", "lost", "0.00"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "over-0.5", "1.05", "10", "won", "10.50"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "btts-yes", "1.8", "10", "won", "18.00"},
        {"ENGLIIGA", "010995", "ARSENAL", "CHELSEA", "btts-no", "1.9", "10", "lost", "0.00"},
        // 0-2: one side without a goal, two goals in all.
        {"ENGLIIGA", "010995", "EVERTON", "FULHAM", "2", "2.6", "10", "won", "26.00"},
        {"ENGLIIGA", "010995", "EVERTON", "FULHAM", "12", "1.2", "10", "won", "12.00"},
        {"ENGLIIGA", "010995", "EVERTON", "FULHAM", "btts-no", "1.7", "10", "won", "17.00"},
        {"ENGLIIGA", "010995", "EVERTON", "FULHAM", "btts-yes", "2.1", "10", "lost", "0.00"},
        {"ENGLIIGA", "010995", "EVERTON", "FULHAM", "over-2.5", "1.9", "10", "lost", "0.00"},
        {"ENGLIIGA", "010995", "EVERTON", "FULHAM", "under-2.5", "1.9", "10", "won", "19.00"},
        {"ENGLIIGA", "010995", "EVERTON", "FULHAM", "under-0.5", "9", "10", "lost", "0.00"},
        {"ENGLIIGA", "010995", "EVERTON", "FULHAM", "over-0.5", "1.01", "0.01", "won", "0.01"},
        // 3-0, with the largest stake.
        {"ENGLIIGA", "020995", "CHELSEA", "ARSENAL", "1", "1.234", "100", "won", "123.40"},
        {"ENGLIIGA", "020995", "CHELSEA", "ARSENAL", "X2", "3", "10", "lost", "0.00"},
        {"ENGLIIGA", "020995", "CHELSEA", "ARSENAL", "over-2.5", "2", "10", "won", "20.00"},
        {"ENGLIIGA", "020995", "CHELSEA", "ARSENAL", "over-3.5", "3", "10", "lost", "0.00"},
        {"ENGLIIGA", "020995", "CHELSEA", "ARSENAL", "under-3.5", "1.3", "10", "won", "13.00"},
        {"ENGLIIGA", "020995", "CHELSEA", "ARSENAL", "over-6.5", "50", "10", "lost", "0.00"},
        {"ENGLIIGA", "020995", "CHELSEA", "ARSENAL", "under-6.5", "1.001", "1000000", "won",
         "1001000.00"},
        {"ENGLIIGA", "020995", "CHELSEA", "ARSENAL", "btts-no", "1.6", "10", "won", "16.00"},
        // Not in the lists: the teams the other way round, a day without
        // the match, a match not yet played.
        {"ENGLIIGA", "010995", "CHELSEA", "ARSENAL", "1", "2", "10", "open", ""},
        {"ELITSER", "020995", "KOTKAT", "SUDET", "1", "2", "10", "open", ""},
        {"ENGLIIGA", "030995", "EVERTON", "FULHAM", "1", "2", "10", "open", ""},
    };
    // The bets are numbered from 1 in the order they are added, so case i becomes bet i + 1.
    for (const Case& c : cases)
        f.ok({"bet", "add", c.league, c.date, c.home, c.away, c.market, c.odds, c.stake});
    const std::string settled = f.ok({"bet", "settle"});
    // The changed bets are printed before the summary, hence ends_with. The line break in front
    // makes sure that the summary's line begins with 50.
    EXPECT_TRUE(settled.ends_with("\n50 settled, 0 settled again, 0 reopened; 3 open\n"))
        << settled;
    // Settling again with the same lists changes nothing and prints no table, only the summary.
    EXPECT_EQ(f.ok({"bet", "settle"}), "0 settled, 0 settled again, 0 reopened; 3 open\n");

    const auto rows = csv_rows(f.ok({"bet", "list", "--csv"}));
    // Fatal, because the loop uses the row's index for the cases too.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.home) + "-" + c.away + " " + c.market);
        // The cells used here are 0 the number, 5 the market, 10 the status and 12 the amount
        // returned; the last one, 13, is the note.
        ASSERT_EQ(rows[i].size(), 14u);
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        EXPECT_EQ(rows[i][5], c.market);
        EXPECT_EQ(rows[i][10], c.status);
        EXPECT_EQ(rows[i][12], c.returned);
    }
}

// Follows the same bets through four states of the list: settled, settled anew on a corrected
// score, reopened as the match goes, and settled once more as it comes back. Each step depends on
// the ledger the one before it left.
TEST(DataLedger, SettlesEveryMarketOnceAndSaysSo) {
    Folder f;
    f.teams("ELITSER", ELITSER_TEAMS);
    f.list("ELITSER", "\n[010995]\n*KOTKAT-SUDET(3-2)j{\n*KARHUT-ILVEKSET(2-2)j{\n");
    f.ok({"bet", "add", "ELITSER", "010995", "KOTKAT", "SUDET", "1", "2", "10"});
    f.ok({"bet", "add", "ELITSER", "010995", "KOTKAT", "SUDET", "X", "3", "10"});
    f.ok({"bet", "add", "ELITSER", "010995", "KOTKAT", "SUDET", "over-4.5", "2", "10"});
    f.ok({"bet", "add", "ELITSER", "010995", "KARHUT", "ILVEKSET", "X", "3", "10"});
    // The list has no match on this day, so bet 5 stays open through the test and is missing from
    // the tables of changes.
    f.ok({"bet", "add", "ELITSER", "020995", "KARHUT", "ILVEKSET", "1", "2", "10"});
    // The whole table is compared, its spaces included. "Was" is empty, as none of these bets had
    // a score before.
    EXPECT_EQ(
        f.ok({"bet", "settle"}),
        "ID  Change   League   Date    Home    Away      Market    Score   Was  Result  Return\n"
        " 1  settled  ELITSER  010995  KOTKAT  SUDET     1         3-2 OT       lost      0.00\n"
        " 2  settled  ELITSER  010995  KOTKAT  SUDET     X         3-2 OT       won      30.00\n"
        " 3  settled  ELITSER  010995  KOTKAT  SUDET     over-4.5  3-2 OT       won      20.00\n"
        " 4  settled  ELITSER  010995  KARHUT  ILVEKSET  X         2-2 OT       won      30.00\n"
        "4 settled, 0 settled again, 0 reopened; 1 open\n");

    // The overtime mark was a mistake, corrected; the other match was
    // removed.
    f.list("ELITSER", "\n[010995]\n*KOTKAT-SUDET(3-2){\n");
    // Without the mark 3-2 is a home win, so bet 1 turns from lost to won, 10 * 2 = 20.00, and bet
    // 2 from won to lost. Bet 3 is won either way and is still listed, because the score it was
    // settled on has changed. Bet 4 loses its score and its return.
    EXPECT_EQ(f.ok({"bet", "settle", "--csv"}),
              "ID,Change,League,Date,Home,Away,Market,Score,Was,Result,Return\r\n"
              "1,settled again,ELITSER,010995,KOTKAT,SUDET,1,3-2,3-2 OT,won,20.00\r\n"
              "2,settled again,ELITSER,010995,KOTKAT,SUDET,X,3-2,3-2 OT,lost,0.00\r\n"
              "3,settled again,ELITSER,010995,KOTKAT,SUDET,over-4.5,3-2,3-2 OT,won,20.00\r\n"
              "4,reopened,ELITSER,010995,KARHUT,ILVEKSET,X,,2-2 OT,open,\r\n");
    // The new scores were stored with the bets, so a further run finds no difference. Open are now
    // bets 4 and 5.
    EXPECT_EQ(f.ok({"bet", "settle"}), "0 settled, 0 settled again, 0 reopened; 2 open\n");
    // Joins number and status of the listed bets into one string, such as "4open 5open ", so that
    // one comparison checks which bets are listed, their order and their status.
    auto ids = [&](const std::string& which) {
        std::string seen;
        for (const auto& row : csv_rows(f.ok({"bet", "list", which, "--csv"})))
            seen += row[0] + row[10] + " ";
        return seen;
    };
    EXPECT_EQ(ids("--open"), "4open 5open ");
    EXPECT_EQ(ids("--settled"), "1won 2lost 3won ");

    // Back in the list with another score.
    f.list("ELITSER", "\n[010995]\n*KOTKAT-SUDET(3-2){\n*KARHUT-ILVEKSET(1-2){\n");
    // Bet 4 is "settled" and not "settled again", and "Was" is empty: reopening it wiped the old
    // score. Bets 1 to 3 have the score they were settled on and are not listed.
    EXPECT_EQ(f.ok({"bet", "settle", "--csv"}),
              "ID,Change,League,Date,Home,Away,Market,Score,Was,Result,Return\r\n"
              "4,settled,ELITSER,010995,KARHUT,ILVEKSET,X,1-2,,lost,0.00\r\n");

    // A removed bet's number is not given again.
    EXPECT_EQ(f.ok({"bet", "remove", "5"}),
              "removed bet 5: ELITSER 020995 KARHUT-ILVEKSET, 1 at 2.000, stake 10.00\n");
    // A number that isn't in the ledger counts as a usage error, status 2, the same as a team that
    // isn't in the league.
    const test::Run again = f.data({"bet", "remove", "5"});
    EXPECT_EQ(again.status, 2);
    EXPECT_EQ(again.err, "ravelo-data: no bet 5 in the ledger\n");
    // The highest number in the ledger is 4 by now, so taking the highest plus one would give 5
    // again. The seven characters compared are the whole of "bet 6: ".
    EXPECT_EQ(f.ok({"bet", "add", "ELITSER", "020995", "KARHUT", "ILVEKSET", "1", "2", "10"})
                  .substr(0, 7),
              "bet 6: ");
    EXPECT_EQ(ids("--open"), "6open ");
}

// The lists have years of two digits, and the two dates stand on either side of the turn: 68 is
// read as 2068 and 69 as 1969. Only the JSON output spells the year out.
TEST(DataLedger, JsonGivesTheMatchesDateAsIsoWhereTheTablesKeepTheLists) {
    Folder f;
    f.teams("ELITSER", ELITSER_TEAMS);
    f.list("ELITSER", "\n[311268]\n*KOTKAT-SUDET(3-2)j{\n");
    f.ok({"bet", "add", "ELITSER", "311268", "KOTKAT", "SUDET", "1", "2", "10"});
    // No match is recorded for this date, so the bet stays open: settle lists one bet where list
    // gives two.
    f.ok({"bet", "add", "ELITSER", "010169", "SUDET", "KOTKAT", "X", "3", "10"});
    const auto settled = nlohmann::json::parse(f.ok({"bet", "settle", "--json"}));
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0]["date"], "2068-12-31");
    const auto bets = nlohmann::json::parse(f.ok({"bet", "list", "--json"}));
    ASSERT_EQ(bets.size(), 2u);
    EXPECT_EQ(bets[0]["date"], "2068-12-31");
    EXPECT_EQ(bets[1]["date"], "1969-01-01");
    const auto rows = csv_rows(f.ok({"bet", "list", "--csv"}));
    ASSERT_EQ(rows.size(), 2u);
    // CSV keeps the date in the list's own form, so it can be typed back as an argument.
    EXPECT_EQ(rows[0][2], "311268");
    EXPECT_EQ(rows[1][2], "010169");
}

// The same changes as above, but made by the program's own import, correct and remove instead of
// by writing the list. This shows that settling sees what those commands write.
TEST(DataLedger, SettlesAgainAfterCorrectAndReopensAfterRemove) {
    Folder f;
    // No teams are put in the league beforehand; import has to make them from the file, or the
    // bets below would be refused.
    test::write_file(f.dir / "m.csv", "Date,HomeTeam,AwayTeam,FTHG,FTAG,OT\n"
                                      "01/09/1995,KOTKAT,SUDET,3,2,OT\n"
                                      "01/09/1995,KARHUT,ILVEKSET,2,2,OT\n");
    f.ok({"import", "ELITSER", "m.csv"});
    f.ok({"bet", "add", "ELITSER", "010995", "KOTKAT", "SUDET", "1", "2", "10"});
    f.ok({"bet", "add", "ELITSER", "010995", "KARHUT", "ILVEKSET", "X", "3", "10"});
    EXPECT_TRUE(
        f.ok({"bet", "settle"}).ends_with("2 settled, 0 settled again, 0 reopened; 0 open\n"));
    // Reads the matches anew at each call, so id(1) below is the number as it is after the
    // correction. A missing row throws at at() instead of reading past the end.
    auto id = [&](std::size_t i) {
        return csv_rows(f.ok({"matches", "ELITSER", "--csv"})).at(i)[0];
    };
    // The score stays 3-2 and only the overtime mark goes, which is enough to turn bet 1 from lost
    // to won.
    f.ok({"correct", "ELITSER", id(0), "3-2", "--overtime", "no"});
    f.ok({"remove", "ELITSER", id(1)});
    EXPECT_EQ(f.ok({"bet", "settle", "--csv"}),
              "ID,Change,League,Date,Home,Away,Market,Score,Was,Result,Return\r\n"
              "1,settled again,ELITSER,010995,KOTKAT,SUDET,1,3-2,3-2 OT,won,20.00\r\n"
              "2,reopened,ELITSER,010995,KARHUT,ILVEKSET,X,,2-2 OT,open,\r\n");
}

// Builds the same matches twice, once as the league's list for the program and once as
// model::Matches for a direct call of the model, and expects the same probability from both. The
// two must agree in teams, order, dates and goals, or the comparison means nothing.
TEST(DataLedger, StoresTheModelsProbabilityFittedOnTheMatchesBeforeTheDate) {
    Folder f;
    f.teams("ENGLIIGA", ENGLIIGA_TEAMS);
    // Three rounds in December 1999 and one in January 2000 before the
    // bet's match on 15 January 2000; matches on that day and after it. The
    // list has the year 00 before 99, as it orders dates.
    struct Played {
        int year, month, day;
        const char* date;
        std::uint32_t home, away;
        int home_goals, away_goals;
    };
    // The matches on and after the bet's day have scores far from the rest, ARSENAL-CHELSEA 0-4
    // and CHELSEA-ARSENAL 6-0, so a fit that let them in would give another probability. The
    // list's order, with 2000 first, also shows that dates are compared and not places in the
    // list.
    const Played played[] = {
        {2000, 1, 8, "080100", 3, 0, 2, 0},   {2000, 1, 8, "080100", 3, 1, 0, 3},
        {2000, 1, 8, "080100", 3, 2, 1, 1},   {2000, 1, 15, "150100", 0, 1, 0, 4},
        {2000, 1, 15, "150100", 2, 3, 5, 0},  {2000, 1, 22, "220100", 1, 0, 6, 0},
        {1999, 12, 5, "051299", 0, 1, 2, 1},  {1999, 12, 5, "051299", 0, 2, 0, 0},
        {1999, 12, 5, "051299", 0, 3, 3, 1},  {1999, 12, 12, "121299", 1, 0, 1, 2},
        {1999, 12, 12, "121299", 1, 2, 2, 2}, {1999, 12, 12, "121299", 1, 3, 1, 0},
        {1999, 12, 19, "191299", 2, 0, 0, 1}, {1999, 12, 19, "191299", 2, 1, 4, 2},
        {1999, 12, 19, "191299", 2, 3, 1, 1},
    };
    std::string list;
    model::Matches expected;
    // Teams are entered in the order of the league's file before any match, so that their numbers
    // are the ones used in the table above.
    for (const std::string& t : ENGLIIGA_TEAMS)
        expected.team(t);
    std::string header;
    for (const Played& p : played) {
        // A date line is written only when the date changes, so matches of one day have to stand
        // together in the table. The empty header at the start makes the first match write one.
        if (p.date != header)
            list += "\n[" + (header = p.date) + "]\n";
        list += "*" + ENGLIIGA_TEAMS[p.home] + "-" + ENGLIIGA_TEAMS[p.away] + "(" +
                std::to_string(p.home_goals) + "-" + std::to_string(p.away_goals) + "){\n";
        // The year is given in full here, while the list has only 99 or 00: the program must find
        // the century itself to come to the same days.
        expected.add({model::day_number(p.year, p.month, p.day), p.home, p.away, p.home_goals,
                      p.away_goals});
    }
    f.list("ENGLIIGA", list);
    // bet add's defaults; ENGLIIGA's matches do not go to overtime.
    model::FitOptions options;
    // This has to agree with what the program takes from the league's file, or the two fits would
    // be of different models.
    options.overtime = false;
    // Gets the full list, later matches too; the day given is what limits the fit. 0 and 1 are
    // ARSENAL at home and CHELSEA away.
    const model::Result<model::Prediction> prediction = model::predict_on(
        expected.list(), expected.team_count(), model::day_number(2000, 1, 15), 0, 1, options);
    // Stops here on a refusal, as the prediction is dereferenced further down.
    ASSERT_TRUE(prediction) << prediction.refusal().detail;

    const char* markets[] = {"1", "X2", "over-2.5", "under-0.5", "btts-no"};
    // The league is given by its number, 4 for ENGLIIGA, and the reply for bet 6 below shows that
    // its file name is what the ledger keeps.
    for (const char* m : markets)
        EXPECT_NE(f.ok({"bet", "add", "4", "150100", "ARSENAL", "CHELSEA", m, "2.5", "10"})
                      .find("; the model's probability "),
                  std::string::npos);
    // Before any match: no probability, and why.
    EXPECT_EQ(f.ok({"bet", "add", "4", "051299", "ARSENAL", "CHELSEA", "1", "2", "10"}),
              "bet 6: ENGLIIGA 051299 ARSENAL-CHELSEA, 1 at 2.000, stake 10.00; no model "
              "probability: no match is recorded before 1999-12-05: there is nothing to fit "
              "the model to\n");

    const auto bets = nlohmann::json::parse(f.ok({"bet", "list", "--json"}));
    // One more than the markets: the bet of 5 December 1999, which was taken without a
    // probability.
    ASSERT_EQ(bets.size(), std::size(markets) + 1);
    for (std::size_t i = 0; i < std::size(markets); ++i) {
        SCOPED_TRACE(markets[i]);
        // The market's name is read by the model's own parser, so the test and the program mean
        // the same market by the same text.
        const double p = model::probability(*prediction, *model::parse_market(markets[i]));
        // Equal to within a few units in the last place, so neither the ledger nor the JSON may
        // round the probability to a few decimals.
        EXPECT_DOUBLE_EQ(bets[i]["probability"].get<double>(), p);
        // The edge as the ledger computes it from the odds in thousandths.
        EXPECT_DOUBLE_EQ(bets[i]["edge"].get<double>(), p * 2500.0 / 1000.0 - 1.0);
    }
    // Null and not 0: nothing is known of this bet, and an edge worked out from 0 would be -1.
    EXPECT_TRUE(bets[5]["probability"].is_null());
    EXPECT_TRUE(bets[5]["edge"].is_null());
}

// A small ledger of a season: twelve matches in August, two on 1 September.
struct SmallLedger : Folder {
    SmallLedger() {
        // The teams have to be in the league before the bets, as a bet on a name the league lacks
        // is refused.
        teams("ENGLIIGA", ENGLIIGA_TEAMS);
        // Each of the four teams meets the others at home and away in August, so that the model
        // has matches of all of them before 1 September.
        list("ENGLIIGA", "\n[030895]\n*ARSENAL-CHELSEA(2-1){\n*ARSENAL-EVERTON(0-0){\n"
                         "*ARSENAL-FULHAM(3-1){\n"
                         "\n[100895]\n*CHELSEA-ARSENAL(1-2){\n*CHELSEA-EVERTON(2-2){\n"
                         "*CHELSEA-FULHAM(1-0){\n"
                         "\n[170895]\n*EVERTON-ARSENAL(0-1){\n*EVERTON-CHELSEA(4-2){\n"
                         "*EVERTON-FULHAM(1-1){\n"
                         "\n[240895]\n*FULHAM-ARSENAL(2-0){\n*FULHAM-CHELSEA(0-3){\n"
                         "*FULHAM-EVERTON(1-1){\n"
                         "\n[010995]\n*ARSENAL-CHELSEA(2-1){\n*EVERTON-FULHAM(1-1){\n");
        // Date, home, away, market, odds and stake. Five are on recorded matches; the last is on 8
        // September, for which the list has none, so it stays open and keeps the count of bets
        // apart from that of the settled ones.
        const char* bets[][6] = {
            {"010995", "ARSENAL", "CHELSEA", "1", "2.10", "10"},
            {"010995", "EVERTON", "FULHAM", "over-2.5", "1.95", "20"},
            {"010995", "EVERTON", "FULHAM", "X", "3.40", "5"},
            {"240895", "FULHAM", "EVERTON", "btts-yes", "1.733", "7.77"},
            {"010995", "ARSENAL", "CHELSEA", "under-2.5", "2.50", "12.34"},
            {"080995", "ARSENAL", "EVERTON", "2", "3.00", "50"},
        };
        for (const auto& b : bets)
            ok({"bet", "add", "ENGLIIGA", b[0], b[1], b[2], b[3], b[4], b[5]});
        // Settled once here, so a test that uses this struct begins with five settled bets and one
        // open.
        ok({"bet", "settle"});
    }
};

TEST(DataLedger, ReportsTheFiguresOfASmallLedger) {
    SmallLedger f;
    // Which bets the model favoured at entry; the sums below take them as
    // the model gave them.
    const auto bets = nlohmann::json::parse(f.ok({"bet", "list", "--json"}));
    // One sign for each bet in the order of the ledger, "+" where the edge is above 0.
    std::string favoured;
    for (const auto& b : bets)
        favoured += b["edge"].get<double>() > 0 ? "+" : "-";
    // Fatal, as each "model edge" figure below is summed by hand from bets 1 and 5. If a change to
    // the model moves a sign, the test stops here and not at sums that seem wrong for no reason.
    ASSERT_EQ(favoured, "+---+-");

    // Settled: bets 1 to 5, staking 10.00 + 20.00 + 5.00 + 7.77 + 12.34 =
    // 55.11. Won: 1 (2-1: 10.00 * 2.10 = 21.00), 3 (1-1: 5.00 * 3.40 =
    // 17.00) and 4 (1-1: 7.77 * 1.733 = 13.46541, 13.46 to the cent), 51.46
    // in all: profit -3.65, ROI -3.65 / 55.11 = -6.6%, hit rate 3 / 5, mean
    // odds (2.100 + 1.950 + 3.400 + 1.733 + 2.500) / 5 = 2.3366.
    // The model's favourites 1 and 5, one won and one lost, two won bets
    // (3 and 4) left out: staking 22.34, returning 21.00, profit -1.34, ROI
    // -1.34 / 22.34 = -6.0%, hit rate 1 / 2, mean odds (2.100 + 2.500) / 2 =
    // 2.3.
    const auto report = nlohmann::json::parse(f.ok({"bet", "report", "--json"}));
    const auto edge = report["positive_edge"];
    // The nine keys are the eight figures below and the nested positive_edge, which has the same
    // eight and no further nesting.
    EXPECT_EQ(report.size(), 9u);
    EXPECT_EQ(edge.size(), 8u);
    EXPECT_EQ(report["bets"], 6);
    EXPECT_EQ(report["settled"], 5);
    // Sums of money are compared exactly: the JSON must hold the nearest number to 55.11, which
    // adding up amounts such as 7.77 as floating point need not give.
    EXPECT_EQ(report["stake"], 55.11);
    EXPECT_EQ(report["returned"], 51.46);
    EXPECT_EQ(report["profit"], -3.65);
    // Ratios come from a division, so these are allowed an error in the last digits.
    EXPECT_NEAR(report["roi"].get<double>(), -3.65 / 55.11, 1e-15);
    EXPECT_NEAR(report["hit_rate"].get<double>(), 0.6, 1e-15);
    EXPECT_NEAR(report["mean_odds"].get<double>(), 2.3366, 1e-15);
    EXPECT_EQ(edge["bets"], 2);
    EXPECT_EQ(edge["settled"], 2);
    EXPECT_EQ(edge["stake"], 22.34);
    EXPECT_EQ(edge["returned"], 21.0);
    EXPECT_EQ(edge["profit"], -1.34);
    EXPECT_NEAR(edge["roi"].get<double>(), -1.34 / 22.34, 1e-15);
    EXPECT_NEAR(edge["hit_rate"].get<double>(), 0.5, 1e-15);
    EXPECT_NEAR(edge["mean_odds"].get<double>(), 2.3, 1e-15);
    // The same figures rounded for reading: -3.65 / 55.11 = -0.0662 is shown as -6.6%, and the
    // mean odds 2.3366 as 2.337. Bet 6 is counted under Bets but its stake of 50.00 is in no sum,
    // as it is open.
    EXPECT_EQ(f.ok({"bet", "report"}),
              "Selection   Bets  Settled  Stake  Returned  Profit    ROI  Hit rate  Mean odds\n"
              "all            6        5  55.11     51.46   -3.65  -6.6%     60.0%      2.337\n"
              "model edge     2        2  22.34     21.00   -1.34  -6.0%     50.0%      2.300\n");

    // By month of the match: bet 4 in August, the rest in September.
    EXPECT_EQ(f.ok({"bet", "report", "--by", "month", "--csv"}),
              "Month,Selection,Bets,Settled,Stake,Returned,Profit,ROI,Hit rate,Mean odds\r\n"
              "1995-08,all,1,1,7.77,13.46,5.69,73.2%,100.0%,1.733\r\n"
              "1995-08,model edge,0,0,0.00,0.00,0.00,-,-,-\r\n"
              "1995-09,all,5,4,47.34,38.00,-9.34,-19.7%,50.0%,2.488\r\n"
              "1995-09,model edge,2,2,22.34,21.00,-1.34,-6.0%,50.0%,2.300\r\n");
    // A bet counts for both teams of its match.
    const auto by_team = nlohmann::json::parse(f.ok({"bet", "report", "--by", "team", "--json"}));
    // Each entry reads "bets/bets with a positive edge". The counts 3, 2, 4 and 3 add up to 12,
    // twice the six bets, since each bet is listed under two teams.
    std::string teams;
    for (const auto& t : by_team)
        teams += t["league"].get<std::string>() + " " + t["team"].get<std::string>() + " " +
                 std::to_string(t["bets"].get<int>()) + "/" +
                 std::to_string(t["positive_edge"]["bets"].get<int>()) + "; ";
    EXPECT_EQ(teams, "ENGLIIGA ARSENAL 3/2; ENGLIIGA CHELSEA 2/2; ENGLIIGA EVERTON 4/0; "
                     "ENGLIIGA FULHAM 3/0; ");
    // Markets in their order, leagues by file name.
    std::string markets;
    // row[1][0] is the first letter of the selection, a for "all" and m for "model edge", and
    // row[2] the number of bets: "1:a1 1:m1" is one bet on market 1, favoured by the model.
    for (const auto& row : csv_rows(f.ok({"bet", "report", "--by", "market", "--csv"})))
        markets += row[0] + ":" + row[1][0] + row[2] + " ";
    // Markets without a bet are left out, but a market with one has both rows, also where the
    // model's is 0. Market 2 is here through the open bet.
    EXPECT_EQ(markets, "1:a1 1:m1 X:a1 X:m0 2:a1 2:m0 over-2.5:a1 over-2.5:m0 under-2.5:a1 "
                       "under-2.5:m1 btts-yes:a1 btts-yes:m0 ");
    // One league gives two rows, "all" and "model edge"; cells 0, 2 and 7 are the league, the bets
    // and the ROI.
    const auto by_league = csv_rows(f.ok({"bet", "report", "--by", "league", "--csv"}));
    ASSERT_EQ(by_league.size(), 2u);
    EXPECT_EQ(by_league[0][0] + " " + by_league[0][2] + " " + by_league[0][7], "ENGLIIGA 6 -6.6%");
}

TEST(DataLedger, ReadsMoneyAndOddsExactlyAndRefusesWhatItCannotTake) {
    Folder f;
    f.teams("ELITSER", ELITSER_TEAMS);
    // Each is refused as a usage error, and no ledger is made for it.
    struct Refused {
        // What follows the match on the command line: market, odds, stake and, in the first case,
        // a note.
        std::vector<std::string> arguments;
        const char* message;
    };
    // Apart from the argument named in the message, each case has values that would be taken, so
    // the refusal can only come from that one. The 23 digits don't fit a 64-bit integer and must
    // be told as too high, not wrap round to something that passes. 1,85 is refused, not read as 1
    // or as 185.
    const Refused refused[] = {
        {{"1", "1.85", "10", "--note", "two\nlines"}, "the note must be one line of UTF-8 text"},
        {{"1", "1.8505", "10"}, "the odds 1.8505 have more than three decimals"},
        {{"1", "1", "10"}, "the odds 1 are not above 1"},
        {{"1", "1.000", "10"}, "the odds 1.000 are not above 1"},
        {{"1", "1,85", "10"}, "the odds 1,85 are not a decimal number such as 1.85"},
        {{"1", ".5", "10"}, "the odds .5 are not a decimal number"},
        {{"1", "2.", "10"}, "the odds 2. are not a decimal number"},
        {{"1", "1e3", "10"}, "the odds 1e3 are not a decimal number"},
        {{"1", " 2", "10"}, "the odds  2 are not a decimal number"},
        {{"1", "1000.001", "10"}, "the odds 1000.001 are above 1000.000"},
        {{"1", "99999999999999999999999", "10"}, "are above 1000.000"},
        {{"1", "1.85", "10.555"}, "the stake 10.555 has more than two decimals (cents)"},
        {{"1", "1.85", "0.00"}, "the stake 0.00 is not above 0"},
        {{"1", "1.85", "1000000.01"}, "the stake 1000000.01 is above 1000000.00"},
        {{"1", "1.85", "ten"}, "the stake ten is not a sum of money such as 10.50"},
        {{"x2", "1.85", "10"}, "no market x2: the markets are 1, X, 2, 1X, X2, 12, over-N.5"},
        {{"over-7.5", "1.85", "10"}, "no market over-7.5"},
        {{"over-2", "1.85", "10"}, "no market over-2"},
    };
    for (const Refused& r : refused) {
        // A match that is in order, so that only the appended arguments can be at fault.
        std::vector<std::string> a = {"bet", "add", "ELITSER", "010995", "KOTKAT", "SUDET"};
        a.insert(a.end(), r.arguments.begin(), r.arguments.end());
        SCOPED_TRACE(r.message);
        const test::Run run = f.data(a);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        // Checked after each case: arguments are judged before the ledger is made, so a mistyped
        // bet leaves no empty file.
        EXPECT_FALSE(fs::exists(f.ledger()));
    }
    // In turn: a day 32, a date of five digits, a team against itself, a team the league lacks,
    // and an unknown league.
    const std::vector<std::string> match[] = {
        {"ELITSER", "320195", "KOTKAT", "SUDET"},   {"ELITSER", "01095", "KOTKAT", "SUDET"},
        {"ELITSER", "010995", "KOTKAT", "KOTKAT"},  {"ELITSER", "010995", "KOTKAT", "HAUKAT"},
        {"ELITSERIA", "010995", "KOTKAT", "SUDET"},
    };
    for (const auto& m : match) {
        std::vector<std::string> a = {"bet", "add"};
        a.insert(a.end(), m.begin(), m.end());
        // Market, odds and stake that are good, so the refusal is about the match.
        a.insert(a.end(), {"1", "2", "10"});
        EXPECT_EQ(f.data(a).status, 2) << m[1] << " " << m[3];
    }
    // Nothing to read, settle or remove: no ledger is made for that either.
    EXPECT_EQ(f.ok({"bet", "list"}), "no bets\n");
    EXPECT_EQ(f.ok({"bet", "list", "--json"}), "[]\n");
    // A missing ledger is treated as an empty one by the commands that read or settle. Removing a
    // bet from it is refused, as there is no bet of that number.
    EXPECT_EQ(f.ok({"bet", "settle"}), "0 settled, 0 settled again, 0 reopened; 0 open\n");
    EXPECT_NE(f.ok({"bet", "report"}).find("all            0        0   0.00"), std::string::npos);
    EXPECT_EQ(f.data({"bet", "remove", "1"}).status, 2);
    EXPECT_EQ(f.data({"bet", "remove", "one"}).status, 2);
    EXPECT_EQ(f.data({"bet", "list", "--open", "--settled"}).status, 2);
    EXPECT_EQ(f.data({"bet", "report", "--by", "week"}).status, 2);
    // One check for all the commands since the loop: not even settle, which can write, has made
    // the file.
    EXPECT_FALSE(fs::exists(f.ledger()));

    // What it takes, kept exactly.
    const char* taken[][4] = {
        {"1.85", "10", "1.850", "10.00"},
        {"2", "0.5", "2.000", "0.50"},
        {"1.8500", "7.770", "1.850", "7.77"},
        {"1.001", "0.01", "1.001", "0.01"},
        {"1000", "1000000", "1000.000", "1000000.00"},
    };
    // The league by its number and the names in mixed case, so the rows below also show that the
    // ledger keeps the names as the league has them. 1.8500 is taken although 1.8505 was not: only
    // decimals that aren't zero count against the limit.
    for (const auto& t : taken)
        f.ok({"bet", "add", "1", "010995", "kotkat", "Sudet", "1", t[0], t[1], "--note",
              "Jussin vinkki 5 €"});
    // Read back as CSV, where odds have three decimals and stakes two however they were typed: "2"
    // comes back as 2.000 and "0.5" as 0.50. The last pair is the highest allowed of both.
    const auto rows = csv_rows(f.ok({"bet", "list", "--csv"}));
    ASSERT_EQ(rows.size(), std::size(taken));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][1] + " " + rows[i][3] + "-" + rows[i][4], "ELITSER KOTKAT-SUDET");
        EXPECT_EQ(rows[i][6], taken[i][2]);
        EXPECT_EQ(rows[i][7], taken[i][3]);
        // The note comes back byte for byte, the euro sign in UTF-8 included.
        EXPECT_EQ(rows[i][13], "Jussin vinkki 5 €");
    }
    const auto json = nlohmann::json::parse(f.ok({"bet", "list", "--json"}));
    // dump shows how the number is held: 0.5 and 7.77 without stray digits, and a whole stake
    // still as a floating-point number, 1000000.0, not as an integer.
    EXPECT_EQ(json[1]["stake"].dump(), "0.5");
    EXPECT_EQ(json[2]["stake"].dump(), "7.77");
    EXPECT_EQ(json[4]["stake"].dump(), "1000000.0");
}

// Runs SQL on a database file, as another tool would.
void sql(const fs::path& file, const char* statements) {
    sqlite3* db = nullptr;
    // SQLite makes the file if there is none, which the tests use to build databases from nothing.
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs several statements parted by semicolons. On an error it sets a message
    // that belongs to the caller, which is why sqlite3_free follows; freeing null does nothing.
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    // Closed before returning, so that the tests can read or overwrite the file's bytes with no
    // connection open on it.
    sqlite3_close(db);
}

// Each case spoils a good ledger in one way, then runs all five bet commands on it. Each must
// refuse with status 1 and a message that names the file and the reason, and must not change a
// byte.
TEST(DataLedger, RefusesAFileThatIsNotItsLedgerAndLeavesItAsItIs) {
    struct Case {
        const char* what;
        // Makes the file from a ledger of one bet.
        void (*make)(const fs::path&);
        // A part of the message, long enough to tell the cases apart.
        const char* message;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. Those
    // that use SQL leave a database SQLite itself accepts; the fault is one only the ledger's own
    // checks can find.
    const Case cases[] = {
        {"text", [](const fs::path& p) { test::write_file(p, "My bets: 10 on KOTKAT\n"); },
         "is not a ledger of bets (it is not an SQLite database)"},
        {"another program's database",
         [](const fs::path& p) {
             // Removed first, as SQLite would otherwise open the ledger that is there and CREATE
             // TABLE would fail on its table of bets.
             fs::remove(p);
             sql(p, "CREATE TABLE bets (id INTEGER, stake REAL); INSERT INTO bets VALUES (1, 2.5)");
         },
         "is an SQLite database, but not a ledger of bets"},
        {"a newer ledger", [](const fs::path& p) { sql(p, "PRAGMA user_version = 3"); },
         "is a ledger of a newer ravelo-data (version 3)"},
        {"a table more", [](const fs::path& p) { sql(p, "CREATE TABLE extra (x INTEGER)"); },
         "is damaged (its tables are not the ledger's)"},
        {"a page overwritten",
         [](const fs::path& p) {
             // The damage begins at byte 4096, behind the first page. The file's header stays
             // whole, so it still opens as an SQLite database and the fault shows only when the
             // rows are read.
             std::string bytes = test::read_file(p);
             ASSERT_GE(bytes.size(), 4096u * 2);
             // The second page holds the table's rows.
             for (std::size_t i = 4096; i < 4096 + 64; ++i)
                 bytes[i] = '\xA5';
             test::write_file(p, bytes);
         },
         "is damaged"},
        {"a bet of a market no one has",
         [](const fs::path& p) { sql(p, "UPDATE bets SET market = '3'"); },
         "bet 1 does not hold a bet (no market 3)"},
        {"a result that does not follow from the score",
         [](const fs::path& p) { sql(p, "UPDATE bets SET returned = 2500"); },
         "bet 1 does not hold a bet (its result does not follow from its score)"},
        {"the first version's mark on the tables of this one",
         [](const fs::path& p) { sql(p, "PRAGMA user_version = 1"); },
         "is damaged (its tables are not the ledger's)"},
        {"this version's mark without the matches' table",
         [](const fs::path& p) { sql(p, "DROP TABLE match_data"); },
         "is damaged (its tables are not the ledger's)"},
        // What import keeps of a match, as another tool could have put it.
        {"odds of 1",
         [](const fs::path& p) {
             // Odds are stored in thousandths, so 1000 is 1.000, which is not above 1. After the
             // names of the odds' columns come the odds of 1, X and 2, of over and under 2.5, and
             // the shots on target of both teams.
             sql(p, "INSERT INTO match_data VALUES ('ELITSER', '010995', 'KOTKAT', 'SUDET', "
                    "'PSCH,PSCD,PSCA', 1000, 3500, 4000, NULL, NULL, NULL, NULL)");
         },
         "the facts of ELITSER 010995 KOTKAT-SUDET are not those of a match (odds out of range)"},
        {"1X2 odds with the draw's missing",
         [](const fs::path& p) {
             // The three odds of a 1X2 set have to be there together or not at all; here the
             // draw's is NULL.
             sql(p, "INSERT INTO match_data VALUES ('ELITSER', '010995', 'KOTKAT', 'SUDET', "
                    "'PSCH,PSCD,PSCA', 2100, NULL, 3300, NULL, NULL, NULL, NULL)");
         },
         "KOTKAT-SUDET are not those of a match (its 1X2 odds are not whole)"},
        {"odds of over 2.5 without those of under",
         [](const fs::path& p) {
             // The same rule for the pair of over and under: 1.900 for over stands alone.
             sql(p, "INSERT INTO match_data VALUES ('ELITSER', '010995', 'KOTKAT', 'SUDET', "
                    "NULL, NULL, NULL, NULL, 1900, NULL, NULL, NULL)");
         },
         "(its odds of over and under 2.5 are not whole)"},
        {"a thousand shots on target",
         [](const fs::path& p) {
             // 1000 for the home team is out of range while the away team's 4 is an ordinary
             // number, so one bad value is enough to refuse the row.
             sql(p, "INSERT INTO match_data VALUES ('ELITSER', '010995', 'KOTKAT', 'SUDET', "
                    "NULL, NULL, NULL, NULL, NULL, NULL, 1000, 4)");
         },
         "(its shots on target are out of range)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no damage is carried over to the next.
        Folder f;
        f.teams("ELITSER", ELITSER_TEAMS);
        f.list("ELITSER", "\n[010995]\n*KOTKAT-SUDET(3-2){\n");
        f.ok({"bet", "add", "ELITSER", "010995", "KOTKAT", "SUDET", "1", "2", "10"});
        // The bet must be settled for the case that changes its return: at 3-2 it gives 10.00 * 2
        // = 20.00, stored as 2000 cents, and 2500 contradicts that.
        f.ok({"bet", "settle"});
        c.make(f.ledger());
        // Taken after the damage, as this is the state that the commands have to leave alone.
        const std::string before = test::read_file(f.ledger());
        const std::vector<std::string> commands[] = {
            {"bet", "add", "ELITSER", "010995", "KOTKAT", "SUDET", "X", "3", "10"},
            {"bet", "list"},
            {"bet", "settle"},
            {"bet", "report"},
            {"bet", "remove", "1"},
        };
        for (const auto& command : commands) {
            const test::Run r = f.data(command);
            // Status 1, as the arguments are in order and it is the file that can't be used.
            EXPECT_EQ(r.status, 1) << command[1];
            // Nothing may be printed before the refusal, not even the bets that could still be
            // read.
            EXPECT_EQ(r.out, "") << command[1];
            EXPECT_NE(r.err.find("ravelo-data: DATA/VEDOT.DB"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            // Compared inside EXPECT_TRUE, so that a failure doesn't print two whole binary files.
            EXPECT_TRUE(test::read_file(f.ledger()) == before) << command[1];
        }
        // SQLite keeps its journal beside the database under the same name with a suffix such as
        // -journal. None may be left by a refused command.
        for (const auto& entry : fs::directory_iterator(f.dir / "DATA"))
            EXPECT_FALSE(entry.path().filename().string().starts_with("VEDOT.DB-")) << entry.path();
    }
}

// A ledger as the first version of ravelo-data left it: the table of bets
// alone, as that version made it, with a settled bet and an open one.
void first_version_ledger(const fs::path& file) {
    // The file must not exist yet, or CREATE TABLE fails. Odds are in thousandths and money in
    // cents: the first bet is 10.00 at 2.100, won at 2-1 and returning 21.00. The second leaves
    // out score and result, which become NULL and make it an open bet. The joined string lives
    // until the call has ended, so its c_str() stays valid throughout.
    sql(file, ("CREATE TABLE bets (\n"
               "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    league TEXT NOT NULL,\n"
               "    date TEXT NOT NULL,\n"
               "    home TEXT NOT NULL,\n"
               "    away TEXT NOT NULL,\n"
               "    market TEXT NOT NULL,\n"
               "    odds INTEGER NOT NULL,\n"
               "    stake INTEGER NOT NULL,\n"
               "    probability REAL,\n"
               "    note TEXT NOT NULL,\n"
               "    home_goals INTEGER,\n"
               "    away_goals INTEGER,\n"
               "    overtime INTEGER,\n"
               "    won INTEGER,\n"
               "    returned INTEGER\n"
               ") STRICT;\n"
               "PRAGMA application_id = " +
               std::to_string(0x52564C42) +
               ";\n"
               "PRAGMA user_version = 1;\n"
               "INSERT INTO bets (league, date, home, away, market, odds, stake, probability, "
               "note, home_goals, away_goals, overtime, won, returned) VALUES ('ENGLIIGA', "
               "'010995', 'ARSENAL', 'CHELSEA', '1', 2100, 1000, 0.5, 'vanha', 2, 1, 0, 1, 2100);\n"
               "INSERT INTO bets (league, date, home, away, market, odds, stake, probability, "
               "note) VALUES ('ENGLIIGA', '010995', 'ARSENAL', 'CHELSEA', 'over-2.5', 1950, 500, "
               "NULL, '')")
                  .c_str());
}

// For each kind of change, starts from a new ledger of version 1, shows that reading commands
// leave it byte for byte as it was, makes the one change, and checks the version, the tables and
// the old bets.
TEST(DataLedger, ReadsALedgerOfTheFirstVersionAndUpgradesItInItsFirstChange) {
    struct Case {
        const char* what;
        // The arguments of the command that changes the ledger. The checks at the end look at its
        // first two words to know what to expect.
        std::vector<std::string> change;
    };
    const Case cases[] = {
        {"an import that keeps odds", {"import", "ENGLIIGA", "odds.csv"}},
        {"a bet added", {"bet", "add", "ENGLIIGA", "080995", "EVERTON", "FULHAM", "X", "3.2", "5"}},
        {"the open bet settled", {"bet", "settle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        f.teams("ENGLIIGA", ENGLIIGA_TEAMS);
        // The score agrees with the one stored in the settled bet, so settle has only the open bet
        // to change.
        f.list("ENGLIIGA", "\n[010995]\n*ARSENAL-CHELSEA(2-1){\n");
        // The match is new to the list, and its three odds are what makes this import write to the
        // ledger.
        test::write_file(f.dir / "odds.csv", "Date,HomeTeam,AwayTeam,FTHG,FTAG,B365H,B365D,B365A\n"
                                             "08/09/95,Everton,Fulham,1,1,2.5,3.2,2.9\n");
        first_version_ledger(f.ledger());
        const std::string before = test::read_file(f.ledger());

        // Read as it is, and left so by what only reads.
        const auto bets = nlohmann::json::parse(f.ok({"bet", "list", "--json"}));
        ASSERT_EQ(bets.size(), 2u);
        EXPECT_EQ(bets[0]["status"], "won");
        // 2100 cents of the old table read as 21.00, so the first version's units are this one's
        // too.
        EXPECT_EQ(bets[0]["returned"], 21.0);
        EXPECT_EQ(bets[0]["probability"], 0.5);
        EXPECT_EQ(bets[0]["note"], "vanha");
        EXPECT_EQ(bets[1]["market"], "over-2.5");
        EXPECT_EQ(bets[1]["status"], "open");
        EXPECT_TRUE(bets[1]["probability"].is_null());
        // Two bets, one settled; the stake of 10.00 is that of the settled bet alone.
        EXPECT_NE(f.ok({"bet", "report"}).find("all            2        1  10.00     21.00"),
                  std::string::npos);
        f.ok({"predict", "ENGLIIGA", "ARSENAL", "CHELSEA"});
        // The bytes are the same after list, report and predict: an upgrade on reading would show
        // here.
        EXPECT_TRUE(test::read_file(f.ledger()) == before);
        EXPECT_EQ(test::query(f.ledger(), "PRAGMA user_version"), std::vector<std::string>{"1"});

        // The first change makes it a ledger of this version, its bets kept.
        f.ok(c.change);
        EXPECT_EQ(test::query(f.ledger(), "PRAGMA user_version"), std::vector<std::string>{"2"});
        // sqlite_sequence is SQLite's own table for AUTOINCREMENT. With it there are exactly the
        // two tables of this version, and nothing is left over from the upgrade.
        EXPECT_EQ(test::query(f.ledger(), "SELECT name FROM sqlite_master ORDER BY name"),
                  (std::vector<std::string>{"bets", "match_data", "sqlite_sequence"}));
        const auto after = nlohmann::json::parse(f.ok({"bet", "list", "--json"}));
        // The second word is the subcommand for bet, but the league for import, where it matches
        // neither "add" nor "settle".
        ASSERT_EQ(after.size(), c.change[1] == "add" ? 3u : 2u);
        // The whole bet is compared, as JSON before and after, so no field may be lost or changed
        // by the upgrade.
        EXPECT_EQ(after[0], bets[0]);
        if (c.change[1] == "settle") {
            // 2-1: three goals, 5.00 * 1.95.
            EXPECT_EQ(after[1]["status"], "won");
            EXPECT_EQ(after[1]["returned"], 9.75);
        } else {
            EXPECT_EQ(after[1], bets[1]);
        }
        if (c.change[1] == "add") {
            // The numbering goes on from the two old bets, so the upgrade has kept it.
            EXPECT_EQ(after[2]["id"], 3);
        }
        // Only the import fills the new table; the other changes make it and leave it empty. The
        // odds 2.5, 3.2 and 2.9 are stored in thousandths, the date and the names in the list's
        // form, and a dash stands for NULL.
        EXPECT_EQ(test::query(f.ledger(), "SELECT * FROM match_data"),
                  c.change[0] == "import"
                      ? std::vector<std::string>{"ENGLIIGA 080995 EVERTON FULHAM "
                                                 "B365H,B365D,B365A 2500 3200 2900 - - - -"}
                      : std::vector<std::string>{});
    }
}

// As in the test of ENGLIIGA's probabilities, the matches are built both as a list and for the
// model. Here the model is fitted twice, with overtime and without, and the bets must carry the
// first result and be clearly away from the second.
TEST(DataLedger, AHockeyBetCarriesTheRegulationTimeProbabilityOfItsMarket) {
    Folder f;
    f.teams("ELITSER", ELITSER_TEAMS);
    // Four rounds of September 1995, most matches decided in overtime
    // ("j"), one of them a tie after it; KOTKAT won each of its matches
    // there.
    struct Played {
        int day;
        std::uint32_t home, away;
        int home_goals, away_goals;
        bool overtime;
    };
    // KOTKAT, number 0, wins four matches by one goal, all in overtime. As plain results that is a
    // strong team; by regulation time it has four draws. This makes the two fits differ enough to
    // be told apart.
    const Played played[] = {
        {2, 0, 2, 4, 3, true},   {2, 1, 3, 2, 3, true},  {9, 3, 0, 2, 3, true},
        {9, 2, 1, 4, 1, false},  {16, 0, 3, 3, 2, true}, {16, 1, 2, 2, 2, true},
        {20, 2, 3, 1, 3, false}, {20, 1, 0, 2, 3, true},
    };
    std::string list;
    model::Matches matches;
    for (const std::string& t : ELITSER_TEAMS)
        matches.team(t);
    int header = 0;
    for (const Played& p : played) {
        // The day is padded to two digits, 2 becoming "[020995]", and is stored in header in the
        // same expression. No match has day 0, so the first one always writes its date line.
        if (p.day != header)
            list += "\n[" + std::string(p.day < 10 ? "0" : "") + std::to_string(header = p.day) +
                    "0995]\n";
        // The "j" goes between the score and the brace, and has to agree with the overtime flag
        // given to the model below.
        list += "*" + ELITSER_TEAMS[p.home] + "-" + ELITSER_TEAMS[p.away] + "(" +
                std::to_string(p.home_goals) + "-" + std::to_string(p.away_goals) + ")" +
                (p.overtime ? "j" : "") + "{\n";
        matches.add({model::day_number(1995, 9, p.day), p.home, p.away, p.home_goals, p.away_goals,
                     p.overtime});
    }
    f.list("ELITSER", list);
    // Fits the same matches for KOTKAT-SUDET on 23 September, after the last round, with only the
    // overtime option changed. The lambda returns a value, so it checks with EXPECT.
    const auto predicted = [&](bool overtime) {
        model::FitOptions options;
        options.overtime = overtime;
        const model::Result<model::Prediction> p = model::predict_on(
            matches.list(), matches.team_count(), model::day_number(1995, 9, 23), 0, 1, options);
        EXPECT_TRUE(p) << p.refusal().detail;
        return *p;
    };
    const model::Prediction hockey = predicted(true), football = predicted(false);

    const char* markets[] = {"1", "X", "over-4.5"};
    for (const char* m : markets)
        f.ok({"bet", "add", "ELITSER", "230995", "KOTKAT", "SUDET", m, "2", "10"});
    const auto bets = nlohmann::json::parse(f.ok({"bet", "list", "--json"}));
    ASSERT_EQ(bets.size(), std::size(markets));
    for (std::size_t i = 0; i < std::size(markets); ++i) {
        SCOPED_TRACE(markets[i]);
        const model::Market market = *model::parse_market(markets[i]);
        const double p = bets[i]["probability"].get<double>();
        // The program has to find out from the league's file that ELITSER goes to overtime;
        // nothing in the bet's arguments says so.
        EXPECT_DOUBLE_EQ(p, model::probability(hockey, market));
        // Not what the same matches give a league without overtime.
        EXPECT_GT(std::abs(p - model::probability(football, market)), 0.01);
    }
    // KOTKAT's wins were all level after regulation time.
    EXPECT_LT(bets[0]["probability"].get<double>(), football.home_win - 0.05);
}

TEST(DataLedger, AKilledChangeLeavesTheLedgerAsItWasBeforeOrAfterIt) {
    // ledger_writer adds a bet and settles every bet anew in each change,
    // so a ledger that holds part of a change shows it: a bet missing, or
    // bets settled on different scores. It is killed at a random moment of
    // a change.
    std::mt19937 random(1091995);
    // From one to six changes are let through before the kill, so ledgers of different sizes are
    // hit.
    std::uniform_int_distribution<int> changes_first(1, 6);
    // In lengths of one change. Going past 1.0 lets the kill also fall at the end of a change or
    // just into the next one.
    std::uniform_real_distribution<double> into_change(0.0, 1.2);
    // A first guess at how long a change takes. Each run replaces it with its own measure, so the
    // kill keeps falling inside a change on a slow or a fast machine.
    std::chrono::nanoseconds step{std::chrono::milliseconds(3)};
    int inside = 0, between = 0;
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Folder f;
        f.teams("ELITSER", {"KOTKAT", "SUDET"});
        const int n = changes_first(random);
        const auto k = test::run_and_kill(
            f.dir.path, RAVELO_LEDGER_WRITER, n,
            std::chrono::duration_cast<std::chrono::microseconds>(step * into_change(random)));
        // The writer must have been ended by the signal. Had it stopped by itself, the run would
        // show nothing about a kill.
        ASSERT_TRUE(k.by_signal);
        // The writer's lines stand for its finished changes, so this is the least number of bets
        // the ledger may hold.
        const int committed = static_cast<int>(k.lines.size());
        ASSERT_GE(committed, n);
        // The mean time of a change in this run, used for the moment of the kill in the next one.
        step = k.until_lines / n;
        // Looked for before the ledger is opened again, as SQLite rolls a left journal back and
        // removes it when the database is next used.
        const bool journal = fs::exists(f.dir / "DATA/VEDOT.DB-journal");

        const test::Run r = f.data({"bet", "list", "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto bets = nlohmann::json::parse(r.out);
        const int held = static_cast<int>(bets.size());
        // A change can be committed and the writer killed before it prints the line, so one bet
        // more than the lines is right. One fewer would be a lost change, two more an impossible
        // one.
        ASSERT_GE(held, committed);
        ASSERT_LE(held, committed + 1);
        // Bet i has the stake i, and the latest change settled all of them on a score whose home
        // goals equal the number of bets. With three bets each must show 3; a 2 among them would
        // be a change of which only a part was kept.
        for (int i = 0; i < held; ++i) {
            EXPECT_EQ(bets[i]["id"], i + 1);
            EXPECT_EQ(bets[i]["stake"], i + 1.0);
            EXPECT_EQ(bets[i]["status"], "won");
            EXPECT_EQ(bets[i]["score"]["home"], held);
        }
        // The next change clears what the kill left.
        f.ok({"bet", "add", "ELITSER", "010995", "KOTKAT", "SUDET", "1", "2", "1"});
        // After a change that went through, neither the killed writer's journal nor a new one may
        // be left beside the ledger.
        for (const auto& entry : fs::directory_iterator(f.dir / "DATA"))
            EXPECT_FALSE(entry.path().filename().string().starts_with("VEDOT.DB-")) << entry.path();
        // The new bet comes on top of those held, so clearing up after the kill has lost none of
        // them.
        EXPECT_EQ(nlohmann::json::parse(f.ok({"bet", "list", "--json"})).size(), held + 1u);
        // A bool counts as 1 or 0, so each run adds to exactly one of the two.
        inside += journal;
        between += !journal;
    }
    // Printed and not checked: where a kill falls depends on the machine's timing. If nearly all
    // runs were between changes, the test would have shown little, and this line tells it.
    std::printf("[ killed ] 20 runs: %d killed inside a change (its journal left), %d between\n",
                inside, between);
}

} // namespace
