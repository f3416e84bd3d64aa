// The goals model on real seasons with the bookmakers' odds: the Premier
// League 2010-11 to 2015-16 as football-data.co.uk publishes them
// (tests/data/football-data/), imported into ENGLIIGA as a user would, one
// season after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "league_file.h"
#include "model/fit.h"
#include "model/prediction.h"
#include "tests/support/harness.h"

namespace {

const char* const SEASONS[] = {"E0-2010-2011.csv", "E0-2011-2012.csv", "E0-2012-2013.csv",
                               "E0-2013-2014.csv", "E0-2014-2015.csv", "E0-2015-2016.csv"};

std::string season_path(const char* name) {
    return std::string(RAVELO_SOURCE_DIR) + "/tests/data/football-data/" + name;
}

// One season file, read by the tests' own reader of the layout.
model_test::Seasons read_season(const char* name) {
    return model_test::read_seasons({season_path(name)});
}

// An ISO date as match entry takes it: DDMMYY.
std::string entry_date(const std::string& iso) {
    return iso.substr(8, 2) + iso.substr(5, 2) + iso.substr(2, 2);
}

std::string capitals(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

int outcome(int home, int away) { return home > away ? 0 : home == away ? 1 : 2; }

double rps(double home, double draw, int outcome) {
    const double first = home - (outcome == 0), second = home + draw - (outcome <= 1);
    return (first * first + second * second) / 2;
}

struct Folder {
    test::TempDir dir;
    Folder() { EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0); }
    test::Run run(const std::vector<std::string>& arguments) const {
        return test::run_data(dir.path, arguments);
    }
    nlohmann::json json(const std::vector<std::string>& arguments) const {
        const test::Run r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
    }
};

TEST(DataSeasons, EverySeasonIsPricedFromItsFirstMatchdayBesideTheFilesOwnMarket) {
    Folder f;
    for (std::size_t s = 0; s < std::size(SEASONS); ++s) {
        SCOPED_TRACE(SEASONS[s]);
        const test::Run imported = f.run({"import", "ENGLIIGA", season_path(SEASONS[s])});
        ASSERT_EQ(imported.status, 0) << imported.err;
        if (s == 0)
            continue;
        const model_test::Seasons season = read_season(SEASONS[s]);
        const model::Matches& rows = season.matches;
        ASSERT_EQ(rows.list().size(), 380u);
        // The season walked from its first date, the earlier ones in the
        // list: every match priced, the first matchday's too.
        const nlohmann::json b =
            f.json({"backtest", "ENGLIIGA", "--from",
                    entry_date(season.dates.at(season.first_days[0])), "--json"});
        EXPECT_EQ(b["matches"], 380);
        EXPECT_EQ(b["unfitted"], 0);
        EXPECT_EQ(b["market_matches"], 380);

        // The market as this test reads it from the file's own columns,
        // the margin taken out proportionally, on the same matches: each
        // prediction's match found by its date and the names, which the
        // league has in capitals and cut to the thirteen characters a name
        // holds.
        double market = 0, model_on_market = 0;
        ASSERT_EQ(b["predictions"].size(), 380u);
        for (const nlohmann::json& p : b["predictions"]) {
            std::optional<std::size_t> found;
            for (std::size_t k = 0; k < rows.list().size(); ++k) {
                const model::Match& m = rows.list()[k];
                if (season.dates.at(m.day) == p["date"] &&
                    capitals(rows.name(m.home)).starts_with(p["home"].get<std::string>()) &&
                    capitals(rows.name(m.away)).starts_with(p["away"].get<std::string>()))
                    found = k;
            }
            ASSERT_TRUE(found) << p.dump();
            const model::Match& m = rows.list()[*found];
            const std::optional<model::Odds>& odds = season.odds[*found];
            ASSERT_TRUE(odds);
            EXPECT_EQ(p["home_goals"], m.home_goals);
            EXPECT_EQ(p["odds_home"].get<double>(), odds->home);
            EXPECT_EQ(p["odds_away"].get<double>(), odds->away);
            const double book = 1 / odds->home + 1 / odds->draw + 1 / odds->away;
            const int o = outcome(m.home_goals, m.away_goals);
            market += rps(1 / odds->home / book, 1 / odds->draw / book, o) / 380;
            model_on_market += rps(p["home_win"], p["draw"], o) / 380;
        }
        EXPECT_NEAR(b["market_rps"].get<double>(), market, 1e-12);
        EXPECT_NEAR(b["model_rps_on_market_matches"].get<double>(), model_on_market, 1e-12);
        // The model well ahead of the baseline and close to the market: no
        // season's gap is above 0.006 (they are 0.0010 to 0.0056).
        EXPECT_LT(b["rps"].get<double>(), b["baseline_rps"].get<double>() - 0.01);
        EXPECT_LT(model_on_market - market, 0.006);
    }
}

// A season's first matches in the file's order, with or without their
// shots on target.
model::Matches first_matches(const char* name, std::size_t count, bool with_shots) {
    const model_test::Seasons season = read_season(name);
    model::Matches m;
    for (std::size_t t = 0; t < season.matches.team_count(); ++t)
        m.team(season.matches.name(t));
    for (std::size_t k = 0; k < count; ++k) {
        model::Match match = season.matches.list()[k];
        if (!with_shots)
            match.shots_on_target.reset();
        m.add(match);
    }
    return m;
}

TEST(DataSeasons, TheFirstMatchesOfASeasonAloneGiveSanePrices) {
    // Seventy-two matches, some seven a team, and nothing before them: a
    // team that has scored once or never is still expected to score, and
    // nothing is priced as all but impossible.
    for (const char* season : SEASONS)
        for (const bool shots : {false, true}) {
            SCOPED_TRACE(std::string(season) + (shots ? " with shots" : " goals alone"));
            const model::Matches m = first_matches(season, 72, shots);
            ASSERT_EQ(m.team_count(), 20u);
            const model::Result<model::Fit> f = model::fit(m);
            ASSERT_TRUE(f) << f.refusal().detail;
            double lowest_goals = 10, lowest_p = 1;
            for (std::size_t home = 0; home < 20; ++home)
                for (std::size_t away = 0; away < 20; ++away) {
                    if (home == away)
                        continue;
                    const model::Prediction p = model::predict(*f, home, away);
                    lowest_goals =
                        std::min({lowest_goals, p.expected_home_goals, p.expected_away_goals});
                    lowest_p = std::min({lowest_p, p.home_win, p.draw, p.away_win});
                }
            EXPECT_GT(lowest_goals, 0.2);
            EXPECT_GT(lowest_p, 1e-3);
        }
}

TEST(DataSeasons, TheBettingSimulationIsWhatItsPredictionsMake) {
    // The first hundred matches of 2012-13, with Pinnacle's closing odds.
    Folder f;
    std::ifstream in(season_path("E0-2012-2013.csv"));
    std::string csv, line;
    for (int n = 0; n <= 100 && std::getline(in, line); ++n)
        csv += line + "\n";
    test::write_file(f.dir / "start.csv", csv);
    ASSERT_EQ(f.run({"import", "ENGLIIGA", "start.csv"}).status, 0);

    for (const char* stake : {"flat", "kelly"}) {
        SCOPED_TRACE(stake);
        const bool kelly = stake == std::string("kelly");
        const nlohmann::json b = f.json({"backtest", "ENGLIIGA", "--json", "--bet-edge", "0.03",
                                         "--stake", stake, "--kelly-fraction", "0.5"});
        const nlohmann::json& bet = b["betting"];
        ASSERT_TRUE(bet.is_object());
        // The bets worked out from the predictions: every outcome whose
        // edge is above 3%; flat, a unit each; Kelly, half the Kelly share
        // of the bankroll as it stood before the day, the day's stakes cut
        // to the bankroll where they would come to more.
        double bankroll = kelly ? 100 : 0, high = bankroll, drawdown = 0;
        double staked = 0, returned = 0;
        std::size_t bets = 0;
        const nlohmann::json& predictions = b["predictions"];
        for (std::size_t k = 0; k < predictions.size();) {
            const std::string date = predictions[k]["date"];
            std::vector<std::pair<double, double>> day; // stake, return per unit
            double day_stakes = 0;
            for (; k < predictions.size() && predictions[k]["date"] == date; ++k) {
                const nlohmann::json& p = predictions[k];
                const int o = outcome(p["home_goals"], p["away_goals"]);
                const double probability[3] = {p["home_win"], p["draw"], p["away_win"]};
                const double odds[3] = {p["odds_home"], p["odds_draw"], p["odds_away"]};
                for (int i = 0; i < 3; ++i) {
                    const double edge = probability[i] * odds[i] - 1;
                    if (edge <= 0.03)
                        continue;
                    const double s = kelly ? 0.5 * edge / (odds[i] - 1) * bankroll : 1;
                    day.emplace_back(s, i == o ? odds[i] : 0);
                    day_stakes += s;
                }
            }
            const double cut = kelly && day_stakes > bankroll ? bankroll / day_stakes : 1;
            for (const auto& [s, back] : day) {
                ++bets;
                staked += s * cut;
                returned += s * cut * back;
                bankroll += s * cut * (back - 1);
            }
            high = std::max(high, bankroll);
            drawdown = std::max(drawdown, high - bankroll);
        }
        ASSERT_GT(bets, 20u);
        EXPECT_EQ(bet["bets"], bets);
        EXPECT_NEAR(bet["staked"].get<double>(), staked, 1e-9);
        EXPECT_NEAR(bet["returned"].get<double>(), returned, 1e-9);
        EXPECT_NEAR(bet["profit"].get<double>(), returned - staked, 1e-9);
        EXPECT_NEAR(bet["roi"].get<double>(), (returned - staked) / staked, 1e-12);
        EXPECT_NEAR(bet["max_drawdown"].get<double>(), drawdown, 1e-9);
        EXPECT_NE(bet["note"].get<std::string>().find("simulation"), std::string::npos);
    }
    // The text says what it is.
    const test::Run text = f.run({"backtest", "ENGLIIGA", "--bet-edge", "0.03"});
    EXPECT_NE(text.out.find("This is a simulation on the odds kept of past matches"),
              std::string::npos)
        << text.out;
}

} // namespace
