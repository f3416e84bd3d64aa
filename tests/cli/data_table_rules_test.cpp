// ravelo-data's table ranked as leagues rank: the criteria after the points
// (--tiebreak), the leagues' own orders (--rules) with hockey's wins and
// losses in overtime apart, and what --explain says separated two teams;
// on a real season against its published table, and on small leagues
// worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/harness.h"

namespace {

std::string header(char win, char draw, char loss, char overtime) {
    return std::string("VOITTO:") + win + ",\nTASAPELI:" + draw + ",\nH\x8EVI\x99:" + loss +
           ",\nJATKOAIKA:" + overtime + ",\nPUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
}
const std::string FOOTBALL = header('3', '1', '0', '0');
std::string teams(const std::vector<std::string>& names) {
    std::string t;
    for (const std::string& n : names)
        t += "*" + n + "<0 0 0 0 0 0 0 0 0 0 0 >\n";
    return t;
}

// The ELITSER league of a folder as Ravelo's first start leaves it, with
// this team file and match list.
struct League {
    test::TempDir dir;
    League(const std::string& team_file, const std::string& list) {
        EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0);
        test::write_file(dir / "DATA/ELITSER.JOU", team_file);
        test::write_file(dir / "DATA/ELITSER.LST", list);
    }
    test::Run data(const std::vector<std::string>& arguments) const {
        return test::run_data(dir.path, arguments);
    }
};

// From a table's JSON: each row as "NAME POINTS", and the explanation of
// each row level with the one above.
struct Ranked {
    std::vector<std::string> order, explanations;
};
Ranked ranked(const test::Run& r) {
    Ranked result;
    EXPECT_EQ(r.status, 0) << r.err;
    if (r.status != 0)
        return result;
    for (const nlohmann::json& row : nlohmann::json::parse(r.out)) {
        result.order.push_back(row["team"].get<std::string>() + " " + row["points"].dump());
        if (row.contains("level_with_above"))
            result.explanations.push_back(row["level_with_above"]["explanation"]);
    }
    return result;
}

std::string season_path() {
    return std::string(RAVELO_SOURCE_DIR) + "/tests/data/openfootball/premier-league-2016-17.csv";
}

} // namespace

TEST(DataTableRules, ThePremierLeague2016_17InThePublishedOrder) {
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    const test::Run imported = test::run_data(dir.path, {"import", "ENGLIIGA", season_path()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The final table as the league published it; Leicester and Stoke are
    // level on points and goal difference, Leicester above on goals scored.
    const std::vector<std::string> published = {
        "CHELSEA FC 93",    "TOTTENHAM HOT 86", "MANCHESTER CI 78", "LIVERPOOL FC 76",
        "ARSENAL FC 75",    "MANCHESTER UN 69", "EVERTON FC 61",    "SOUTHAMPTON F 46",
        "AFC BOURNEMOU 46", "WEST BROMWICH 45", "WEST HAM UNIT 45", "LEICESTER CIT 44",
        "STOKE CITY FC 44", "CRYSTAL PALAC 41", "SWANSEA CITY 41",  "BURNLEY FC 40",
        "WATFORD FC 40",    "HULL CITY AFC 34", "MIDDLESBROUGH 28", "SUNDERLAND AF 24"};
    const Ranked league = ranked(test::run_data(
        dir.path, {"table", "ENGLIIGA", "--rules", "premier-league", "--json", "--explain"}));
    EXPECT_EQ(league.order, published);
    EXPECT_EQ(league.explanations,
              (std::vector<std::string>{
                  "SOUTHAMPTON F above AFC BOURNEMOU, both on 46 points: goal difference -7 "
                  "against -12",
                  "WEST BROMWICH above WEST HAM UNIT, both on 45 points: goal difference -8 "
                  "against -17",
                  "LEICESTER CIT above STOKE CITY FC, both on 44 points and goal difference -15: "
                  "goals scored 48 against 41",
                  "CRYSTAL PALAC above SWANSEA CITY, both on 41 points: goal difference -13 "
                  "against -25",
                  "BURNLEY FC above WATFORD FC, both on 40 points: goal difference -16 against "
                  "-28"}));

    // The screen's rule puts Stoke first: it comes later in the team file,
    // where import appended the teams in the order the season met them.
    std::vector<std::string> screen = published;
    std::swap(screen[11], screen[12]);
    const test::Run table = test::run_data(dir.path, {"table", "ENGLIIGA", "--json"});
    EXPECT_EQ(ranked(table).order, screen);
    // The CSV of --explain carries the sentence and the criterion's name.
    const test::Run csv = test::run_data(dir.path, {"table", "ENGLIIGA", "--csv", "--explain",
                                                    "--tiebreak", "goal-difference,goals-for"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_TRUE(
        csv.out.starts_with("Pos,Team,P,W,D,L,GF,GA,GD,Pts,Level with the team "
                            "above,Separated by\r\n1,CHELSEA FC,38,30,3,5,85,33,52,93,,\r\n"))
        << csv.out;
    EXPECT_NE(csv.out.find("\r\n12,LEICESTER CIT,38,12,8,18,48,63,-15,44,,\r\n"), std::string::npos)
        << csv.out;
    EXPECT_NE(csv.out.find("\r\n13,STOKE CITY FC,38,11,11,16,41,56,-15,44,\"LEICESTER CIT above "
                           "STOKE CITY FC, both on 44 points and goal difference -15: goals "
                           "scored 48 against 41\",goals for\r\n"),
              std::string::npos)
        << csv.out;
}

TEST(DataTableRules, EachCriterionOnASmallLeagueWorkedOutByHand) {
    // Level in all but goals scored: KOTKAT 3-1, SUDET 2-0.
    const std::string goals = "\n[010995]\n*KOTKAT-KARHUT(3-1){\n*SUDET-KARHUT(2-0){\n";
    // Level but in away goals: KOTKAT won 2-1 away, SUDET 2-1 at home; the
    // two never met.
    const std::string away = "\n[010995]\n*KARHUT-KOTKAT(1-2){\n*SUDET-KARHUT(2-1){\n";
    // KOTKAT won one and lost one, SUDET drew three; ILVEKSET is ahead.
    const std::string wins = "\n[010995]\n*KOTKAT-KARHUT(1-0){\n*ILVEKSET-KOTKAT(1-0){\n"
                             "*SUDET-KARHUT(0-0){\n*SUDET-ILVEKSET(0-0){\n*KARHUT-SUDET(0-0){\n";
    // KOTKAT, SUDET and KARHUT beat each other in a circle and ILVEKSET
    // by different margins: 6 points each. Overall KARHUT +4, SUDET +3,
    // KOTKAT +2; among the three SUDET +2, KOTKAT 0, KARHUT -2, although
    // KARHUT beat KOTKAT. At home alone SUDET +3, KOTKAT and KARHUT +1
    // among them, KARHUT +7 and KOTKAT +3 overall.
    const std::string circle = "\n[010995]\n*KOTKAT-SUDET(1-0){\n*SUDET-KARHUT(3-0){\n"
                               "*KARHUT-KOTKAT(1-0){\n*KOTKAT-ILVEKSET(2-0){\n"
                               "*SUDET-ILVEKSET(1-0){\n*KARHUT-ILVEKSET(6-0){\n";
    // Hockey with 3-1-0: KOTKAT won and lost in regulation time (3 points,
    // -4), SUDET won and lost in overtime (2 and 1, goal difference 0).
    const std::string overtime = "\n[010995]\n*KOTKAT-KARHUT(1-0){\n*KARHUT-KOTKAT(5-0){\n"
                                 "*SUDET-KARHUT(3-2)j{\n*KARHUT-SUDET(3-2)j{\n";
    const std::string hockey = header('3', '1', '0', '1');
    const std::string three = teams({"KOTKAT", "SUDET", "KARHUT"});
    const std::string four = teams({"KOTKAT", "SUDET", "KARHUT", "ILVEKSET"});
    struct Case {
        std::string team_file, list;
        std::vector<std::string> options;
        std::vector<std::string> order, explanations;
    };
    const Case cases[] = {
        {FOOTBALL + three,
         goals,
         {},
         {"SUDET 3", "KOTKAT 3", "KARHUT 0"},
         {"SUDET above KOTKAT, both on 3 points and goal difference +2: SUDET comes later in the "
          "team file"}},
        {FOOTBALL + three,
         goals,
         {"--tiebreak", "goal-difference,goals-for"},
         {"KOTKAT 3", "SUDET 3", "KARHUT 0"},
         {"KOTKAT above SUDET, both on 3 points and goal difference +2: goals scored 3 against "
          "2"}},
        {FOOTBALL + three,
         away,
         {"--tiebreak", "away-goals"},
         {"KOTKAT 3", "SUDET 3", "KARHUT 0"},
         {"KOTKAT above SUDET, both on 3 points: away goals 2 against 0"}},
        {FOOTBALL + three,
         away,
         {"--rules", "bundesliga"},
         {"KOTKAT 3", "SUDET 3", "KARHUT 0"},
         {"KOTKAT above SUDET, both on 3 points, goal difference +1, 2 goals scored and the same "
          "head-to-head: away goals 2 against 0"}},
        {FOOTBALL + four,
         wins,
         {},
         {"ILVEKSET 4", "SUDET 3", "KOTKAT 3", "KARHUT 2"},
         {"SUDET above KOTKAT, both on 3 points and goal difference 0: SUDET comes later in the "
          "team file"}},
        {FOOTBALL + four,
         wins,
         {"--tiebreak", "wins"},
         {"ILVEKSET 4", "KOTKAT 3", "SUDET 3", "KARHUT 2"},
         {"KOTKAT above SUDET, both on 3 points: wins 1 against 0"}},
        {FOOTBALL + four,
         circle,
         {"--rules", "premier-league"},
         {"KARHUT 6", "SUDET 6", "KOTKAT 6", "ILVEKSET 0"},
         {"KARHUT above SUDET, both on 6 points: goal difference +4 against +3",
          "SUDET above KOTKAT, both on 6 points: goal difference +3 against +2"}},
        {FOOTBALL + four,
         circle,
         {"--rules", "la-liga"},
         {"SUDET 6", "KOTKAT 6", "KARHUT 6", "ILVEKSET 0"},
         {"SUDET above KOTKAT, both on 6 points: head-to-head goal difference +2 against 0 in the "
          "matches among SUDET, KOTKAT and KARHUT",
          "KOTKAT above KARHUT, both on 6 points: head-to-head goal difference 0 against -2 in the "
          "matches among SUDET, KOTKAT and KARHUT"}},
        // Head-to-head counts only the matches the table counts.
        {FOOTBALL + four,
         circle,
         {"--rules", "serie-a", "--home"},
         {"SUDET 6", "KARHUT 6", "KOTKAT 6", "ILVEKSET 0"},
         {"SUDET above KARHUT, both on 6 points: head-to-head goal difference +3 against +1 in the "
          "matches among SUDET, KARHUT and KOTKAT",
          "KARHUT above KOTKAT, both on 6 points and the same head-to-head: goal difference +7 "
          "against +3"}},
        // Two level teams: what they did against each other alone, although
        // KOTKAT's goal difference is the better.
        {FOOTBALL + three,
         "\n[010995]\n*KOTKAT-SUDET(0-1){\n*KOTKAT-KARHUT(4-0){\n",
         {"--tiebreak", "head-to-head"},
         {"SUDET 3", "KOTKAT 3", "KARHUT 0"},
         {"SUDET above KOTKAT, both on 3 points: head-to-head points 3 against 0 in the matches "
          "between them"}},
        {hockey + three,
         overtime,
         {},
         {"KARHUT 6", "SUDET 3", "KOTKAT 3"},
         {"SUDET above KOTKAT, both on 3 points: goal difference 0 against -4"}},
        // Hockey's wins are those in regulation time, the W column.
        {hockey + three,
         overtime,
         {"--rules", "hockey"},
         {"KARHUT 6", "KOTKAT 3", "SUDET 3"},
         {"KOTKAT above SUDET, both on 3 points: wins in regulation time 1 against 0"}},
        {hockey + three,
         overtime,
         {"--rules", "hockey", "--tiebreak", "goal-difference"},
         {"KARHUT 6", "SUDET 3", "KOTKAT 3"},
         {"SUDET above KOTKAT, both on 3 points: goal difference 0 against -4"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"table", "ELITSER", "--json", "--explain"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string options;
        for (const std::string& o : c.options)
            options += o + " ";
        SCOPED_TRACE(c.list + options);
        const League l(c.team_file, c.list);
        const Ranked r = ranked(l.data(args));
        EXPECT_EQ(r.order, c.order);
        EXPECT_EQ(r.explanations, c.explanations);
    }
}

TEST(DataTableRules, HockeyCountsTheWinsAndLossesInOvertimeApart) {
    // KOTKAT won 3-2 in overtime and tied 2-2 after it; SUDET won 4-1 in
    // regulation time and 4-3 in overtime, and lost 2-3 in overtime.
    const std::string list = "\n[010995]\n*KOTKAT-SUDET(3-2)j{\n*SUDET-KARHUT(4-1){\n"
                             "\n[020995]\n*KARHUT-KOTKAT(2-2)j{\n*KARHUT-SUDET(3-4)j{\n";
    const std::string three = teams({"KOTKAT", "SUDET", "KARHUT"});
    struct Case {
        char win, draw;
        std::vector<std::string> options;
        std::string csv;
    };
    const Case cases[] = {
        // The team file's 3-1-0 is hockey's 3-2-1-0.
        {'3',
         '1',
         {"--rules", "hockey"},
         "Pos,Team,P,W,OTW,D,OTL,L,GF,GA,GD,Pts\r\n1,SUDET,3,1,1,0,1,0,10,7,3,6\r\n"
         "2,KOTKAT,2,0,1,1,0,0,5,4,1,3\r\n3,KARHUT,3,0,0,1,1,1,6,10,-4,2\r\n"},
        // 2-1-0: a win is 2 however it came, a loss in overtime 1.
        {'2',
         '1',
         {"--rules", "hockey"},
         "Pos,Team,P,W,OTW,D,OTL,L,GF,GA,GD,Pts\r\n1,SUDET,3,1,1,0,1,0,10,7,3,5\r\n"
         "2,KOTKAT,2,0,1,1,0,0,5,4,1,3\r\n3,KARHUT,3,0,0,1,1,1,6,10,-4,2\r\n"},
        // --home and --away split the columns as the rest.
        {'3',
         '1',
         {"--rules", "hockey", "--away"},
         "Pos,Team,P,W,OTW,D,OTL,L,GF,GA,GD,Pts\r\n1,SUDET,2,0,1,0,1,0,6,6,0,3\r\n"
         "2,KOTKAT,1,0,0,1,0,0,2,2,0,1\r\n3,KARHUT,1,0,0,0,0,1,1,4,-3,0\r\n"},
        // Without the preset, a win in overtime is a win.
        {'3',
         '1',
         {},
         "Pos,Team,P,W,D,L,GF,GA,GD,Pts\r\n1,SUDET,3,2,0,1,10,7,3,6\r\n"
         "2,KOTKAT,2,1,1,0,5,4,1,4\r\n3,KARHUT,3,0,1,2,6,10,-4,1\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"table", "1", "--csv"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(std::string(1, c.win) + " " + args.back());
        const League l(header(c.win, c.draw, '0', '1') + three, list);
        const test::Run r = l.data(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.csv);
    }

    const League l(header('3', '1', '0', '1') + three, list);
    const test::Run json = l.data({"table", "1", "--json", "--rules", "hockey"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)[0], (nlohmann::json{{"team", "SUDET"},
                                                                  {"played", 3},
                                                                  {"won", 1},
                                                                  {"won_overtime", 1},
                                                                  {"drawn", 0},
                                                                  {"lost_overtime", 1},
                                                                  {"lost", 0},
                                                                  {"goals_for", 10},
                                                                  {"goals_against", 7},
                                                                  {"goal_difference", 3},
                                                                  {"points", 6}}));
    const test::Run text = l.data({"table", "1", "--rules", "hockey"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "Pos  Team    P  W  OTW  D  OTL  L  GF  GA  GD  Pts\n"
                        "  1  SUDET   3  1    1  0    1  0  10   7   3    6\n"
                        "  2  KOTKAT  2  0    1  1    0  0   5   4   1    3\n"
                        "  3  KARHUT  3  0    0  1    1  1   6  10  -4    2\n");
}

TEST(DataTableRules, WhatNamesNoRuleIsAUsageError) {
    const League l(FOOTBALL + teams({"KOTKAT", "SUDET"}), "\n[010995]\n*KOTKAT-SUDET(1-0){\n");
    struct Case {
        std::vector<std::string> options;
        const char* said;
    };
    const Case cases[] = {
        {{"--tiebreak", "points"}, "points not in"},
        {{"--tiebreak", "goal-difference,head-to-head,goal-difference"},
         "--tiebreak names goal-difference twice"},
        {{"--tiebreak", ""}, "--tiebreak"},
        {{"--rules", "nhl"}, "nhl not in"},
        {{"--rules", "hockey", "--regulation"}, "give one of them"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"table", "1"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.options[0] + " " + c.options[1]);
        const test::Run r = l.data(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
}
