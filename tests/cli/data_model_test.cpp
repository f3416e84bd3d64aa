// ravelo-data's goals model commands (predict, ratings, backtest) and the
// reading of a league they and the betting ledger share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/league_model.h"
#include "model/backtest.h"
#include "model/prediction.h"
#include "platform/cp437.h"
#include "records/data_folder.h"
#include "records/match_list.h"
#include "records/team_file.h"
#include "records/typed_text.h"
#include "tests/support/harness.h"

namespace {

using ravelo_data::iso_date;
using ravelo_data::list_day;

// One match as a test states it. The texts are borrowed pointers: literals outlive every use,
// while names built at run time must be kept in a container that neither dies nor moves them
// before the rows have been written.
struct Row {
    const char* date;
    const char* home;
    const char* away;
    int home_goals;
    int away_goals;
    bool overtime = false;
};

// A fresh folder with DATA in it and its Kansio, which the readings are
// given; in_folder names a file of the one alive, by its absolute path.
struct DataFolder {
    // The folder is made on disk before it is published through alive, so in_folder can name files
    // in DATA as soon as the constructor returns.
    DataFolder() {
        std::filesystem::create_directory(dir / "DATA");
        alive = this;
    }
    // Sets alive to null rather than back to an earlier folder, so a test keeps one DataFolder at
    // a time.
    ~DataFolder() { alive = nullptr; }
    // A copy would share the directory while alive went on pointing at the first object, so
    // copying is ruled out.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    // Declared before kansio, which is initialised from its path; members are built in this order
    // and destroyed in the reverse one.
    test::TempDir dir;
    Kansio kansio{dir.path};
    static inline DataFolder* alive = nullptr;
};

// Follows alive without a check, so a DataFolder has to exist when this is called, and so too for
// write_league and read, which go through it.
std::string in_folder(const std::string& relative) {
    return (DataFolder::alive->dir.path / relative).string();
}

// A league's team file and match list as Ravelo writes them: the header of
// its settings, a record for each team, and the matches in date blocks.
void write_league(const std::string& file, const char* points_for_win, bool overtime,
                  const std::vector<std::string>& teams, const std::vector<Row>& matches) {
    // The ASSERT below returns from this function only. The caller carries on, but the test is
    // already marked as failed.
    const std::string team_file = in_folder("DATA/" + file + ".JOU");
    ASSERT_TRUE(KIRJOITA_ASETUKSET(team_file.c_str(), points_for_win, "1", "0", "0", "0",
                                   overtime ? "1" : "0"));
    // The settings header is on disk by now. It is read back so that the team records can follow
    // it in one text that replaces the file.
    std::string records = test::read_file(in_folder("DATA/" + file + ".JOU"));
    for (const std::string& t : teams)
        records += UUSI_JOUKKUETIETUE(t);
    test::write_file(in_folder("DATA/" + file + ".JOU"), records);
    std::string list;
    std::string date;
    // A header opens whenever the date differs from the row before, so the rows of one date must
    // stand together. The season's 18 rows on 9 dates give 9 blocks of two; rows out of order
    // would open a second block for the same date.
    for (const Row& m : matches) {
        // Compares the texts, not the pointers, as date is a std::string. It starts empty, so the
        // first dated row opens a block.
        if (m.date != date) {
            date = m.date;
            list += "\n[" + date + "]\n";
        }
        list += OTTELURIVI(m.home, m.away, std::to_string(m.home_goals),
                           std::to_string(m.away_goals), m.overtime, "") +
                "\n";
    }
    test::write_file(in_folder("DATA/" + file + ".LST"), list);
}

// The sources are UTF-8 but the league's files hold names in code page 437, where Ä is one byte
// instead of two. A name with such letters goes through here before it is written to a file or
// compared with one read from it.
std::string cp(const char* utf8) { return KIRJOITETTUNA(platform::cp437::from_utf8(utf8)); }

// Four teams twice round, then KÄRPÄT's two matches; a "j" on two of the
// one-goal wins. The ice-hockey league ELITSER, where matches go to
// overtime.
const std::vector<Row>& season() {
    // Built once and made of literals, so its pointers stay good for the whole run and copies of
    // the rows can be altered freely.
    static const std::vector<Row> rows = {
        {"010995", "KOTKAT", "SUDET", 3, 1},        {"010995", "KARHUT", "ILVEKSET", 2, 2},
        {"080995", "SUDET", "KARHUT", 0, 1},        {"080995", "ILVEKSET", "KOTKAT", 1, 4},
        {"150995", "KOTKAT", "KARHUT", 2, 0},       {"150995", "SUDET", "ILVEKSET", 2, 3, true},
        {"220995", "SUDET", "KOTKAT", 1, 1},        {"220995", "ILVEKSET", "KARHUT", 0, 2},
        {"290995", "KARHUT", "SUDET", 3, 2},        {"290995", "KOTKAT", "ILVEKSET", 5, 0},
        {"061095", "KARHUT", "KOTKAT", 1, 2, true}, {"061095", "ILVEKSET", "SUDET", 1, 1},
        {"131095", "KOTKAT", "SUDET", 2, 2},        {"131095", "KARHUT", "ILVEKSET", 4, 1},
        {"201095", "KÄRPÄT", "KOTKAT", 1, 3},       {"201095", "SUDET", "KARHUT", 2, 1},
        {"271095", "ILVEKSET", "KÄRPÄT", 2, 2},     {"271095", "KOTKAT", "KARHUT", 3, 3},
    };
    return rows;
}

// Returns the rows with both names converted. The converted texts live in names, and the rows
// point into it, so names must outlive the rows. It should come in empty, as the room reserved
// covers this call's names alone.
std::vector<Row> in_code_page(std::vector<Row> rows, std::vector<std::string>& names) {
    // Without this, growth would move the strings, and a short string keeps its characters inside
    // itself, so the c_str pointers taken earlier would dangle. 18 rows need 36 places.
    names.reserve(rows.size() * 2);
    for (Row& r : rows) {
        names.push_back(cp(r.home));
        r.home = names.back().c_str();
        names.push_back(cp(r.away));
        r.away = names.back().c_str();
    }
    return rows;
}

// A folder with DATA that holds the season in ELITSER; the test runs in it.
struct Folder {
    // Comes first because the constructor's body writes files through in_folder, which needs this
    // folder alive.
    DataFolder in;
    std::vector<std::string> names;
    Folder() {
        // The order of the teams here is the index the model knows them by, which the tests below
        // use as bare numbers: KOTKAT 0, SUDET 1, KARHUT 2, ILVEKSET 3, KÄRPÄT 4.
        write_league("ELITSER", "2", true, {"KOTKAT", "SUDET", "KARHUT", "ILVEKSET", cp("KÄRPÄT")},
                     in_code_page(season(), names));
    }
    test::Run run(const std::vector<std::string>& arguments) const {
        return test::run_data(in.dir.path, arguments);
    }
};

// A status other than 0 is reported with the command's error text, and the parse goes on
// regardless; output that is not JSON then throws, which also fails the test.
nlohmann::json json_of(const test::Run& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

// Reads a league of the folder alive by its number, 1 being ELITSER. The checks are EXPECTs
// because gtest's ASSERTs need a function that returns void.
ravelo_data::LeagueMatches read(int league) {
    const std::optional<LajinTiedot> l = LAJIN_TIEDOT(DataFolder::alive->kansio, league);
    EXPECT_TRUE(l);
    ravelo_data::LeagueReading r = ravelo_data::read_league_matches(*l);
    EXPECT_EQ(r.reading, ravelo_data::Reading::ok);
    // A member of a local is not moved by itself on return; without the move the whole list of
    // matches would be copied.
    return std::move(r.league);
}

} // namespace

// The two-digit years 69 to 99 fall in 1969 to 1999 and 00 to 68 in 2000 to 2068, so the cases
// stand at both ends of that window and at the turn of the century. Day 0 is 1 January 1970, which
// makes 1 January 1969 day -365.
TEST(LeagueModel, ListDatesAreDayNumbersWithTheTwoDigitYearByThePosixRule) {
    struct Case {
        const char* date;
        std::optional<int> day;
    };
    // The texts are ddmmyy. In 310295 the 31st of a February with 28 days runs 3 days over and
    // lands on 3 March. Day 00, day 32, month 13, a wrong length and a blank inside each give no
    // day at all.
    const Case cases[] = {
        {"010170", 0},
        {"311268", model::day_number(2068, 12, 31)},
        {"010169", model::day_number(1969, 1, 1)},
        {"311299", model::day_number(1999, 12, 31)},
        {"010100", model::day_number(2000, 1, 1)},
        {"290200", model::day_number(2000, 2, 29)},
        {"140913", model::day_number(2013, 9, 14)},
        // Entry takes any day 01-31: the days past a month's end count on.
        {"310295", model::day_number(1995, 3, 3)},
        {"000195", std::nullopt},
        {"321295", std::nullopt},
        {"011395", std::nullopt},
        {"01019", std::nullopt},
        {"0101995", std::nullopt},
        {"01 195", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list_day(c.date), c.day) << c.date;
    // Every day of the hundred years round trips through its list date.
    for (int day = model::day_number(1969, 1, 1); day <= model::day_number(2068, 12, 31); ++day) {
        // Cuts ddmmyy out of yyyy-mm-dd: 1999-12-31 gives 31, 12 and 99, so 311299.
        const std::string iso = iso_date(day);
        // An ASSERT, so that a break in the calendar stops at its first day instead of reporting
        // up to 36525 of them.
        ASSERT_EQ(list_day(iso.substr(8, 2) + iso.substr(5, 2) + iso.substr(2, 2)), day) << iso;
    }
    EXPECT_EQ(iso_date(0), "1970-01-01");
    EXPECT_EQ(iso_date(model::day_number(2000, 2, 29)), "2000-02-29");
    EXPECT_EQ(iso_date(model::day_number(1969, 12, 31)), "1969-12-31");
}

// Of the seven records in the list two are read and five are left out, each counted under one
// reason only. The damaged three are the record before any header, the one with a goal count of -2
// and the one under month 99.
TEST(LeagueModel, ReadsTheTeamFilesTeamsAndTheirDatedMatches) {
    DataFolder in;
    // The list holds a record before any header, one of a team the file
    // lacks, one of a team against itself, one under a damaged header and
    // one whose away goals read below 0.
    write_league("ELITSER", "2", true, {"KOTKAT", "SUDET", "KARHUT"},
                 {{"311299", "KOTKAT", "SUDET", 3, 1, true}, {"010100", "SUDET", "KARHUT", 0, 2}});
    // The record put in front precedes the first date header. The three appended straight after
    // the written list fall under its last block, 010100, so their date is good and they are left
    // out for what they say themselves.
    test::write_file(in_folder("DATA/ELITSER.LST"),
                     "*KOTKAT-KARHUT(1-1){\n" + test::read_file(in_folder("DATA/ELITSER.LST")) +
                         "*HAUKAT-SUDET(2-2){\n*KARHUT-KARHUT(1-0){\n*SUDET-KOTKAT(1--2){\n"
                         "\n[019900]\n*KARHUT-KOTKAT(0-0){\n");
    const ravelo_data::LeagueMatches l = read(1);
    // The team file alone decides who is in the league: HAUKAT in the match list does not become a
    // fourth team.
    ASSERT_EQ(l.matches.team_count(), 3u);
    EXPECT_EQ(l.matches.name(0), "KOTKAT");
    EXPECT_EQ(l.matches.name(2), "KARHUT");
    ASSERT_EQ(l.matches.list().size(), 2u);
    const model::Match& first = l.matches.list()[0];
    EXPECT_EQ(first.day, model::day_number(1999, 12, 31));
    // Home and away are indices in the team file's order, KOTKAT 0 and SUDET 1.
    EXPECT_EQ(first.home, 0u);
    EXPECT_EQ(first.away, 1u);
    EXPECT_EQ(first.home_goals, 3);
    EXPECT_EQ(first.away_goals, 1);
    EXPECT_TRUE(first.overtime);
    const model::Match& second = l.matches.list()[1];
    EXPECT_EQ(second.day, model::day_number(2000, 1, 1));
    EXPECT_EQ(second.away_goals, 2);
    EXPECT_FALSE(second.overtime);
    EXPECT_EQ(l.other_teams, 1u);
    EXPECT_EQ(l.damaged, 3u);
    EXPECT_EQ(l.against_itself, 1u);

    // The list goes first and the team file second, so that each outcome is seen. With both gone
    // it is the missing team file that is reported.
    std::remove(in_folder("DATA/ELITSER.LST").c_str());
    EXPECT_EQ(ravelo_data::read_league_matches(*LAJIN_TIEDOT(DataFolder::alive->kansio, 1)).reading,
              ravelo_data::Reading::no_match_list);
    std::remove(in_folder("DATA/ELITSER.JOU").c_str());
    EXPECT_EQ(ravelo_data::read_league_matches(*LAJIN_TIEDOT(DataFolder::alive->kansio, 1)).reading,
              ravelo_data::Reading::no_team_file);
}

// The options the commands fit ELITSER with by default.
model::FitOptions hockey() {
    model::FitOptions o;
    o.overtime = true;
    return o;
}

// Fits on the matches before a day and prices one market. For 20 October that leaves the 14
// matches of the first seven dates, as the day itself is not included.
TEST(LeagueModel, AMarketsProbabilityIsFittedOnTheMatchesBeforeItsDate) {
    Folder f;
    const ravelo_data::LeagueMatches league = read(1);
    EXPECT_TRUE(league.overtime);
    const model::Matches& matches = league.matches;
    const int day = *list_day("201095");
    const std::optional<model::Market> home = model::parse_market("1");
    const model::Result<double> p =
        ravelo_data::market_probability(matches, "KOTKAT", "SUDET", day, *home, hockey());
    ASSERT_TRUE(p) << p.refusal().detail;
    EXPECT_GT(*p, 0.0);
    EXPECT_LT(*p, 1.0);

    // What happens on the day and after it changes nothing.
    model::Matches more = matches;
    // Two 9-0 defeats of KOTKAT, one on the day and one 30 days later. Scores this lopsided would
    // shift the home win visibly if either reached the fit.
    more.add(model::Match{day, 0, 1, 0, 9, false});
    more.add(model::Match{day + 30, 1, 0, 9, 0, false});
    EXPECT_DOUBLE_EQ(
        *ravelo_data::market_probability(more, "KOTKAT", "SUDET", day, *home, hockey()), *p);
    // The same probability as the prediction's for that market; other
    // options other ones.
    model::FitOptions weighted = hockey();
    // A match 30 days old counts half as much as one of the day, and one of 60 days a quarter,
    // which is enough to tell these options from the defaults.
    weighted.half_life_days = 30.0;
    // Takes the teams as indices, 0 for KOTKAT and 1 for SUDET, where market_probability looks
    // them up by name.
    const model::Result<model::Prediction> prediction =
        model::predict_on(matches.list(), matches.team_count(), day, 0, 1, weighted);
    ASSERT_TRUE(prediction);
    for (const char* market : {"X", "2", "over-2.5", "btts-no"})
        EXPECT_DOUBLE_EQ(*ravelo_data::market_probability(matches, "KOTKAT", "SUDET", day,
                                                          *model::parse_market(market), weighted),
                         model::probability(*prediction, *model::parse_market(market)));
    // Shows that the options reach the fit: with equal figures the comparisons above would pass
    // even if they were ignored.
    EXPECT_NE(prediction->home_win, *p);

    // KÄRPÄT has two matches in all, KOTKAT had two before 150995: both are
    // priced, drawn towards the average.
    EXPECT_TRUE(ravelo_data::market_probability(matches, cp("KÄRPÄT"), "KOTKAT",
                                                matches.last_day() + 1, *home, hockey()));
    EXPECT_TRUE(ravelo_data::market_probability(matches, "SUDET", "KOTKAT", *list_day("150995"),
                                                *home, hockey()));
    // Before the first date there is nothing to fit.
    const int first = *list_day("010995");
    const model::Result<double> none =
        ravelo_data::market_probability(matches, "SUDET", "KOTKAT", first, *home, hockey());
    ASSERT_FALSE(none);
    EXPECT_EQ(ravelo_data::refusal_message(none.refusal(), first),
              "no match is recorded before 1995-09-01: there is nothing to fit the model to");

    const model::Result<double> unknown =
        ravelo_data::market_probability(matches, "KOTKAT", "HAUKAT", day, *home, hockey());
    ASSERT_FALSE(unknown);
    EXPECT_EQ(ravelo_data::refusal_message(unknown.refusal()),
              "HAUKAT is not a team of the league");
}

// Checks the JSON against a prediction made directly from the same league, then the odds
// arithmetic by hand, and last the terminal's text against the model. The league is given both by
// its file name and by its number, and the teams in small letters, which come back in capitals.
TEST(DataModel, PredictGivesEveryMarketFromOneGridAndTheOddsComparison) {
    Folder f;
    const nlohmann::json j = json_of(
        f.run({"predict", "ELITSER", "kotkat", "karhut", "--json", "--odds", "2", "4", "3.5"}));
    EXPECT_EQ(j["home"], "KOTKAT");
    EXPECT_EQ(j["date"], "1995-10-28");
    EXPECT_EQ(j["matches"], 18);
    EXPECT_EQ(j["half_life"], model::default_half_life_days);
    EXPECT_EQ(j["prior_sd"], model::default_prior_sd);
    // The same as the model's prediction fitted on every match, for the day
    // after the last, in regulation time.
    const model::Matches matches = read(1).matches;
    // The day after the last match, 28 October, puts all 18 matches before the cut-off. Indices 0
    // and 2 are KOTKAT and KARHUT.
    const model::Result<model::Prediction> p = model::predict_on(
        matches.list(), matches.team_count(), *list_day("281095"), 0, 2, hockey());
    ASSERT_TRUE(p);
    EXPECT_TRUE(j["overtime"].get<bool>());
    EXPECT_DOUBLE_EQ(j["expected_home_goals"].get<double>(), p->expected_home_goals);
    EXPECT_DOUBLE_EQ(j["expected_away_goals"].get<double>(), p->expected_away_goals);
    EXPECT_DOUBLE_EQ(j["home_win"].get<double>(), p->home_win);
    EXPECT_DOUBLE_EQ(j["home_win_incl_overtime"].get<double>(), p->home_win_incl_overtime);
    EXPECT_DOUBLE_EQ(j["away_win_incl_overtime"].get<double>(), p->away_win_incl_overtime);
    EXPECT_DOUBLE_EQ(j["btts"].get<double>(), p->btts);
    const double draw = j["draw"];
    // Win, draw and loss in regulation time cover every outcome, so they add up to 1; the figures
    // including overtime are separate keys.
    EXPECT_NEAR(j["home_win"].get<double>() + draw + j["away_win"].get<double>(), 1, 1e-12);
    // The lines run from 0.5 to 6.5, keyed as over_0_5 and so on. A half line cannot be hit
    // exactly, so over and under make 1 together.
    for (int line = 0; line <= 6; ++line) {
        const std::string n = std::to_string(line) + "_5";
        EXPECT_DOUBLE_EQ(j["over_" + n].get<double>(), p->over[static_cast<std::size_t>(line)]);
        EXPECT_NEAR(j["over_" + n].get<double>() + j["under_" + n].get<double>(), 1, 1e-12);
    }
    ASSERT_EQ(j["scores"].size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(j["scores"][k]["home"], p->likeliest[k].home);
        EXPECT_EQ(j["scores"][k]["away"], p->likeliest[k].away);
        EXPECT_DOUBLE_EQ(j["scores"][k]["p"].get<double>(), p->likeliest[k].p);
    }
    const nlohmann::json& odds = j["odds"];
    // The odds come in the order home, draw, away. 1/2 + 1/4 + 1/3.5 is 1.0357, a margin of
    // 0.0357, and the draw's implied probability is 0.25 / 1.0357, about 0.241.
    EXPECT_NEAR(odds["margin"].get<double>(), 1 / 2.0 + 1 / 4.0 + 1 / 3.5 - 1, 1e-12);
    EXPECT_NEAR(odds["draw"]["implied"].get<double>(), 0.25 / (1 + odds["margin"].get<double>()),
                1e-12);
    // The edge is the expected gain on a stake of 1: a draw of probability 0.3 at odds of 4 gives
    // 0.3 * 4 - 1 = 0.2.
    EXPECT_NEAR(odds["draw"]["edge"].get<double>(), draw * 4 - 1, 1e-12);
    // A quarter of the Kelly stake unless told otherwise.
    EXPECT_EQ(odds["kelly_fraction"], 0.25);
    // The Kelly stake is the edge over the odds less 1, here 4 - 1 = 3, and nothing where the edge
    // is not positive. An edge of 0.2 gives 0.0667 of the bank, and a quarter of that is 0.0167.
    const double kelly = draw * 4 - 1 > 0 ? (draw * 4 - 1) / 3 : 0;
    EXPECT_NEAR(odds["draw"]["kelly"].get<double>(), 0.25 * kelly, 1e-12);
    const nlohmann::json full =
        json_of(f.run({"predict", "1", "kotkat", "karhut", "--json", "--odds", "2", "4", "3.5",
                       "--kelly-fraction", "1"}));
    EXPECT_NEAR(full["odds"]["draw"]["kelly"].get<double>(), kelly, 1e-12);

    // The terminal's figures are the same, and the options given change
    // them as the model's own.
    const std::vector<std::string> options = {"--half-life", "30", "--prior-sd", "0.2"};
    std::vector<std::string> arguments = {"predict", "1", "KOTKAT", "ILVEKSET", "--json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const nlohmann::json weighted = json_of(f.run(arguments));
    model::FitOptions given = hockey();
    given.half_life_days = 30.0;
    given.prior_sd = 0.2;
    const model::Result<model::Prediction> w =
        model::predict_on(matches.list(), matches.team_count(), *list_day("281095"), 0, 3, given);
    ASSERT_TRUE(w);
    EXPECT_DOUBLE_EQ(weighted["draw"].get<double>(), w->draw);
    EXPECT_NE(weighted["draw"].get<double>(), j["draw"].get<double>());
    // Position 4 is --json, after the command, the league and the two teams. Without it the same
    // run prints its text, to be compared with the same fit w.
    arguments.erase(arguments.begin() + 4);
    const test::Run ilvekset = f.run(arguments);
    ASSERT_EQ(ilvekset.status, 0) << ilvekset.err;
    EXPECT_TRUE(ilvekset.out.starts_with(
        "JÄÄKIEKON ELITSERIEN: KOTKAT at home to ILVEKSET on 1995-10-28\n"
        "fitted on the 18 matches recorded up to 1995-10-27, a half-life of 30 days, a prior of "
        "0.2, shots on target 0.35\n"))
        << ilvekset.out;
    char row[64];
    // The expected cells in the printed form: the probability as a percentage, then its reciprocal
    // as the fair odds. A draw of 0.25 would read "25.0% 4.00".
    std::snprintf(row, sizeof row, "%.1f%% %.2f", 100 * w->draw, 1 / w->draw);
    std::istringstream lines(ilvekset.out);
    std::string draw_row;
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("Draw: to overtime ")) {
            // The label is 18 characters long with its last blank. Reading by words skips the
            // padding of the columns, so the check does not depend on their widths.
            std::istringstream words(line.substr(18));
            std::string probability, fair;
            words >> probability >> fair;
            draw_row = probability + " " + fair;
        }
    // If no line carries the label, draw_row is still empty and the comparison fails, with the
    // output shown.
    EXPECT_EQ(draw_row, row) << ilvekset.out;
}

// The status tells two kinds of refusal apart: 2 where the arguments themselves are at fault, 1
// where they are in order but the recorded matches cannot bear the fit or the walk.
TEST(DataModel, PredictRefusesBadArgumentsAndWhatCannotBeFitted) {
    Folder f;
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // ENGLIIGA has its teams but no match.
    write_league("ENGLIIGA", "3", false, {"A", "B"}, {});
    // An empty message matches any error text, so those cases check the status and the empty
    // output alone. League 4 is ENGLIIGA, and 9 is no league.
    const Case cases[] = {
        {{"predict", "4", "A", "B"}, 1, "no match is recorded: there is nothing to fit"},
        {{"ratings", "4"}, 1, "no match is recorded: there is nothing to fit"},
        // Matches that all weigh nothing are not matches that are not there.
        {{"predict", "1", "KOTKAT", "SUDET", "--half-life", "1e-300"},
         1,
         "ravelo-data: the weights underflow: the half-life is too short for the matches' ages, "
         "and every match recorded weighs nothing, the newest too (1 day old); give a longer "
         "--half-life\n"},
        {{"ratings", "1", "--half-life", "1e-300"}, 1, "the weights underflow"},
        {{"backtest", "1", "--half-life", "1e-300"},
         1,
         "were refused (the first: the weights underflow: the half-life is too short for the "
         "matches' ages, and every match recorded before 1995-"},
        {{"backtest", "4"}, 1, "the list has fewer than two dates"},
        {{"predict", "1", "KOTKAT", "KOTKAT"}, 2, "a team cannot play itself"},
        {{"predict", "1", "KOTKAT", "HAUKAT"}, 2, "no team HAUKAT"},
        {{"predict", "9", "KOTKAT", "SUDET"}, 2, "no league 9"},
        // The odds bet add takes.
        {{"predict", "1", "KOTKAT", "SUDET", "--odds", "2", "1", "3"},
         2,
         "the odds 1 are not above 1"},
        {{"predict", "1", "KOTKAT", "SUDET", "--odds", "2", "nan", "3"},
         2,
         "the odds nan are not a decimal number"},
        {{"predict", "1", "KOTKAT", "SUDET", "--odds", "1e308", "3", "3"},
         2,
         "the odds 1e308 are not a decimal number"},
        {{"predict", "1", "KOTKAT", "SUDET", "--odds", "2", "3", "1000.001"},
         2,
         "the odds 1000.001 are above 1000.000"},
        {{"predict", "1", "KOTKAT", "SUDET", "--odds", "2.0005", "3", "3"},
         2,
         "the odds 2.0005 have more than three decimals"},
        {{"predict", "1", "KOTKAT", "SUDET", "--odds", "2", "3"}, 2, ""},
        {{"predict", "1", "KOTKAT", "SUDET", "--half-life", "-5"}, 2, "0 or more"},
        {{"predict", "1", "KOTKAT", "SUDET", "--prior-sd", "0"}, 2, "above 0"},
        {{"ratings", "1", "--shots-weight", "1.5"}, 2, "from 0 to 1"},
        {{"predict", "1", "KOTKAT", "SUDET", "--kelly-fraction", "0"}, 2, "above 0"},
        {{"predict", "1", "KOTKAT", "SUDET", "--kelly-fraction", "2"}, 2, "at most 1"},
        {{"predict", "1", "KOTKAT"}, 2, ""},
    };
    for (const Case& c : cases) {
        const test::Run r = f.run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments[1] << " " << c.arguments.back() << r.err;
        // Looks for the message anywhere in the error text, so a case can give just the telling
        // part of it.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refused command prints nothing on standard output, not even the start of a result.
        EXPECT_EQ(r.out, "");
    }
    // The accepted side of the limits refused above: 1.001 is just over 1, 1000 is the highest
    // allowed, and 2.50 has no more than three decimals.
    EXPECT_EQ(f.run({"predict", "1", "KOTKAT", "SUDET", "--odds", "1.001", "1000", "2.50"}).status,
              0);
    // A team with two matches, and one with none, are priced; a half-life
    // of 0 weighs every match 1.
    test::write_file(in_folder("DATA/ELITSER.JOU"),
                     test::read_file(in_folder("DATA/ELITSER.JOU")) + UUSI_JOUKKUETIETUE("HAUKAT"));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"predict", "1", "KÄRPÄT", "HAUKAT", "--json"},
          {"predict", "1", "KOTKAT", "KÄRPÄT", "--half-life", "0", "--json"}}) {
        const nlohmann::json j = json_of(f.run(arguments));
        // The bounds are loose on purpose: they show that a team with little or no record gets
        // ordinary figures, not ones near 0.
        EXPECT_GT(j["expected_home_goals"].get<double>(), 1.0) << arguments[3];
        EXPECT_GT(j["home_win"].get<double>(), 0.1) << arguments[3];
        EXPECT_GT(j["away_win"].get<double>(), 0.1) << arguments[3];
    }
}

// Runs ratings on the season with one stray record added, and checks the figures by the relations
// between them instead of by fixed values.
TEST(DataModel, RatingsGiveGoalsAboveTheAverageForEveryTeam) {
    Folder f;
    // The record lands under the list's last date, but HAUKAT is not in the team file, so the
    // count of matches stays at 18.
    test::write_file(in_folder("DATA/ELITSER.LST"),
                     test::read_file(in_folder("DATA/ELITSER.LST")) + "*HAUKAT-SUDET(2-2){\n");
    const test::Run r = f.run({"ratings", "JÄÄKIEKON ELITSERIEN", "--json"});
    // The note goes to the error stream, which leaves standard output as pure JSON.
    EXPECT_EQ(r.err, "ravelo-data: note: 1 record of the match list left out: 1 of a team not "
                     "in the team file\n");
    const nlohmann::json j = json_of(r);
    EXPECT_EQ(j["matches"], 18);
    ASSERT_EQ(j["teams"].size(), 5u);
    EXPECT_EQ(j["teams"][4]["name"], "KÄRPÄT");
    EXPECT_EQ(j["teams"][4]["matches"], 2);
    // The attacks are goals above the average, which has attack 0: their
    // mean on the log scale is 0, so they straddle it; so are the defences
    // about the average's.
    double attacks = 0, defences = 0;
    for (const nlohmann::json& t : j["teams"]) {
        // Undoes the conversion to goals: an attack of 0.5 above an average of 2 is a factor of
        // 1.25, or 0.223 on the log scale. It is these logs that add up to 0 over the teams, not
        // the goals.
        attacks += std::log(1 + t["attack"].get<double>() / j["average_goals"].get<double>());
        defences += std::log(1 + t["defence"].get<double>() / j["average_goals"].get<double>());
    }
    EXPECT_NEAR(attacks, 0, 1e-6);
    EXPECT_NEAR(defences, 0, 1e-9);
    // The same conversion for playing at home: with an average of 2 goals and a factor of 1.2 the
    // advantage is 0.4 of a goal.
    EXPECT_NEAR(j["home_advantage"].get<double>(),
                j["average_goals"].get<double>() * (j["home_factor"].get<double>() - 1), 1e-12);
    EXPECT_EQ(j["teams"][0]["name"], "KOTKAT");
    EXPECT_GT(j["teams"][0]["attack"].get<double>(), 0);

    const test::Run text = f.run({"ratings", "1"});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("In regulation time"), std::string::npos) << text.out;
    // The newline in front ties the name to the start of a row. After it come KÄRPÄT's two matches
    // and the date of the later one.
    EXPECT_NE(text.out.find("\nKÄRPÄT          2  1995-10-27 "), std::string::npos) << text.out;
}

// Each set of options is walked twice, by the command and by model::backtest on the same matches,
// and the scores must agree. After that come the default start, regulation time and the refusals.
TEST(DataModel, BacktestWalksTheLeagueAsTheModelDoes) {
    Folder f;
    const model::Matches matches = read(1).matches;
    struct Case {
        std::vector<std::string> options;
        model::BacktestOptions model;
    };
    model::BacktestOptions from, weighted, prior, to, between;
    // The command is given 121095 for this case, a day without matches, and the model 131095. Both
    // must start on 13 October, the next date in the list.
    from.from_day = *list_day("131095");
    to.to_day = *list_day("290995");
    between.from_day = *list_day("150995");
    between.to_day = *list_day("131095");
    weighted.fit.half_life_days = 20;
    weighted.from_day = *list_day("150995");
    prior.fit.prior_sd = 0.1;
    prior.fit.shots_weight = 0;
    prior.from_day = *list_day("150995");
    const Case cases[] = {
        {{"--from", "121095"}, from},
        {{"--from", "150995", "--half-life", "20"}, weighted},
        {{"--prior-sd", "0.1", "--shots-weight", "0", "--from", "150995"}, prior},
        {{"--to", "290995"}, to},
        {{"--from", "150995", "--to", "131095"}, between},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"backtest", "1", "--json"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const nlohmann::json j = json_of(f.run(arguments));
        // ELITSER goes to overtime: the walk is in regulation time.
        model::BacktestOptions options = c.model;
        options.fit.overtime = true;
        const model::Result<model::Backtest> b = model::backtest(matches, options);
        ASSERT_TRUE(b);
        EXPECT_EQ(j["from"], iso_date(b->from_day));
        EXPECT_EQ(j["to"], iso_date(b->to_day));
        EXPECT_EQ(j["predictions"].back()["date"], iso_date(b->to_day));
        EXPECT_EQ(j["matches"], b->model.matches);
        // Guards the comparisons: two walks that predicted nothing would agree as well.
        EXPECT_GT(b->model.matches, 0u);
        EXPECT_DOUBLE_EQ(j["rps"].get<double>(), b->model.rps);
        EXPECT_DOUBLE_EQ(j["log_loss"].get<double>(), b->model.log_loss);
        EXPECT_DOUBLE_EQ(j["brier"].get<double>(), b->model.brier);
        EXPECT_DOUBLE_EQ(j["baseline_rps"].get<double>(), b->baseline.rps);
        // Infinite, null, where the baseline gave an outcome that came a
        // probability of 0 (an away win on 8 September, after none).
        if (std::isfinite(b->baseline.log_loss))
            EXPECT_DOUBLE_EQ(j["baseline_log_loss"].get<double>(), b->baseline.log_loss);
        else
            EXPECT_TRUE(j["baseline_log_loss"].is_null());
        EXPECT_DOUBLE_EQ(j["baseline_brier"].get<double>(), b->baseline.brier);
    }
    // By default from the second date; in regulation time in ELITSER, and
    // in BUNLIIGA, whose matches do not go to overtime, with --regulation
    // only.
    EXPECT_EQ(json_of(f.run({"backtest", "1", "--json"}))["from"], "1995-09-08");
    // A vector of its own, because f.names already holds the 36 names of ELITSER and in_code_page
    // reserves for an empty one.
    std::vector<std::string> names;
    // The same teams and matches under a league whose settings have no overtime, so a difference
    // between the two outputs comes from how the marked matches are counted and not from the
    // results.
    write_league("BUNLIIGA", "3", false, {"KOTKAT", "SUDET", "KARHUT", "ILVEKSET", cp("KÄRPÄT")},
                 in_code_page(season(), names));
    const nlohmann::json elitser = json_of(f.run({"backtest", "1", "--json"}));
    const nlohmann::json plain = json_of(f.run({"backtest", "3", "--json"}));
    const nlohmann::json regulation = json_of(f.run({"backtest", "3", "--json", "--regulation"}));
    EXPECT_TRUE(elitser["regulation"].get<bool>());
    EXPECT_FALSE(plain["regulation"].get<bool>());
    // The two matches marked as overtime, such as SUDET-ILVEKSET 2-3, were level after regulation
    // time. ELITSER takes them so and BUNLIIGA by their final score, which already moves the
    // baseline. With --regulation the figures are equal again.
    EXPECT_NE(plain["baseline_rps"], elitser["baseline_rps"]);
    EXPECT_EQ(regulation["baseline_rps"], elitser["baseline_rps"]);
    EXPECT_EQ(regulation["rps"], elitser["rps"]);

    // Well-formed dates that leave nothing to predict end with 1, such as a start after the last
    // match on 27 October. A day 32, a date of four digits and a range that runs backwards are
    // faults of the arguments and end with 2.
    EXPECT_EQ(f.run({"backtest", "1", "--from", "281095"}).status, 1);
    EXPECT_EQ(f.run({"backtest", "1", "--from", "321095"}).status, 2);
    EXPECT_EQ(f.run({"backtest", "1", "--to", "0110"}).status, 2);
    EXPECT_EQ(f.run({"backtest", "1", "--from", "131095", "--to", "150995"}).status, 2);
    // 9 and 10 September lie between two dates of the list, so the range is valid but empty, and
    // the message gives it back in ISO form.
    const test::Run nothing = f.run({"backtest", "1", "--from", "090995", "--to", "100995"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("no match is recorded from 1995-09-09 to 1995-09-10"),
              std::string::npos)
        << nothing.err;
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--margin", "fair"},
                                                {"--bet-edge", "-0.1"},
                                                {"--stake", "kelly"},
                                                {"--kelly-fraction", "0.5"},
                                                {"--bet-edge", "0.05", "--stake", "all"},
                                                {"--bet-edge", "0.05", "--kelly-fraction", "0"}}) {
        std::vector<std::string> arguments = {"backtest", "1"};
        arguments.insert(arguments.end(), bad.begin(), bad.end());
        const test::Run r = f.run(arguments);
        EXPECT_EQ(r.status, 2) << bad[0] << " " << bad[1];
        EXPECT_EQ(r.out, "");
    }
    // Replaces ENGLIIGA with a single match. The first date can only be fitted on, so a walk needs
    // a second one to predict.
    write_league("ENGLIIGA", "3", false, {"A", "B"}, {{"010995", "A", "B", 1, 0}});
    const test::Run one_date = f.run({"backtest", "4"});
    EXPECT_EQ(one_date.status, 1);
    EXPECT_NE(one_date.err.find("fewer than two dates"), std::string::npos) << one_date.err;
}

// Takes a full season through the league's files and the command, and also straight into the
// model. The scores must beat the baseline and be the same by both ways.
TEST(DataModel, BacktestOfARealSeasonBeatsTheBaseline) {
    // The Premier League 2013/14 (its source is named in the file), written
    // into ENGLIIGA as match entry writes it: names in capitals cut to the
    // thirteen characters a name holds.
    std::ifstream csv(RAVELO_SOURCE_DIR "/tests/model/data/premier-league-2013-14.csv");
    // Without this a file that did not open would read as one with no lines.
    ASSERT_TRUE(csv);
    DataFolder in;
    std::vector<std::string> teams;
    std::vector<Row> rows;
    // Holds the dates and names that the rows point to, so it has to live until write_league has
    // run.
    std::vector<std::string> texts;
    model::Matches direct;
    std::vector<std::vector<std::string>> fields;
    for (std::string line; std::getline(csv, line);) {
        // Skips blank lines, the remarks that start with # and the row of column names.
        if (line.empty() || line[0] == '#' || line.starts_with("date,"))
            continue;
        std::vector<std::string> f;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, ',');)
            f.push_back(field);
        ASSERT_EQ(f.size(), 5u) << line;
        fields.push_back(f);
    }
    // Three texts for each match, 1140 for 380. The lines are all read beforehand so that this
    // number is known: growth later on would move the strings and leave the rows' pointers
    // dangling.
    texts.reserve(fields.size() * 3);
    for (const std::vector<std::string>& f : fields) {
        std::string names[2];
        for (int side = 0; side < 2; ++side) {
            // Field 1 is the home team and field 2 the away team; the date is before them and the
            // goals after.
            std::string name = f[1 + static_cast<std::size_t>(side)];
            for (const std::string suffix : {" AFC", " FC"})
                if (name.ends_with(suffix))
                    name.resize(name.size() - suffix.size());
            name = SIISTITTY_NIMI(KIRJOITETTUNA(name));
            if (std::find(teams.begin(), teams.end(), name) == teams.end()) {
                // A name seen for the first time is judged against the teams found so far, the way
                // a new team would be beside those already entered.
                std::vector<Joukkue> known;
                for (const std::string& t : teams)
                    known.push_back({t, {}});
                ASSERT_EQ(NIMEN_KELPOISUUS(name, known), Nimi::kelpaa) << name;
                teams.push_back(name);
            }
            names[side] = name;
        }
        // From yyyy-mm-dd to the list's ddmmyy: 2013-08-17 becomes 170813.
        const std::string date = f[0].substr(8, 2) + f[0].substr(5, 2) + f[0].substr(2, 2);
        texts.push_back(date);
        texts.push_back(names[0]);
        texts.push_back(names[1]);
        // Taken after the three texts are in, so n - 3, n - 2 and n - 1 are this match's date,
        // home and away.
        const std::size_t n = texts.size();
        rows.push_back({texts[n - 3].c_str(), texts[n - 2].c_str(), texts[n - 1].c_str(),
                        std::stoi(f[3]), std::stoi(f[4])});
        // The same match by its full date and names, without passing through any file, for the
        // comparison at the end.
        direct.add(model::day_number(std::stoi(f[0].substr(0, 4)), std::stoi(f[0].substr(5, 2)),
                                     std::stoi(f[0].substr(8, 2))),
                   names[0], names[1], std::stoi(f[3]), std::stoi(f[4]));
    }
    // Twenty teams that each host the other nineteen make 20 * 19 = 380.
    ASSERT_EQ(rows.size(), 380u);
    // Two names that became equal when cut would have been taken for one team and left fewer than
    // twenty.
    ASSERT_EQ(teams.size(), 20u);
    write_league("ENGLIIGA", "3", false, teams, rows);

    const test::Run r = test::run_data(in.dir.path, {"backtest", "ENGLIIGA", "--json"});
    // No note about records left out, so every match written was read back.
    EXPECT_EQ(r.err, "");
    const nlohmann::json j = json_of(r);
    EXPECT_EQ(j["from"], "2013-08-18");
    // The 7 matches of the first date are only fitted on, and 380 - 7 = 373 are predicted, from
    // the second date onwards.
    EXPECT_EQ(j["matches"], 373);
    // For all three scores lower is better.
    EXPECT_LT(j["rps"].get<double>(), j["baseline_rps"].get<double>());
    EXPECT_LT(j["log_loss"].get<double>(), j["baseline_log_loss"].get<double>());
    EXPECT_LT(j["brier"].get<double>(), j["baseline_brier"].get<double>());
    // The walk of the same results given to the model straight from the
    // file: the league's files lost nothing on the way.
    const model::Result<model::Backtest> b = model::backtest(direct);
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(j["rps"].get<double>(), b->model.rps);
    EXPECT_DOUBLE_EQ(j["baseline_rps"].get<double>(), b->baseline.rps);
    EXPECT_DOUBLE_EQ(j["log_loss"].get<double>(), b->model.log_loss);
}
