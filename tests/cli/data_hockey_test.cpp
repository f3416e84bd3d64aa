// The goals model on an ice-hockey league of known truth: its regulation
// goals drawn from strengths the test knows, its level matches decided in
// overtime, imported as a results file with an OT column into ELITSER,
// whose matches go to overtime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/harness.h"
#include "tests/support/synthetic_league.h"

namespace {

struct HockeyFolder {
    test::TempDir dir;
    test::SyntheticLeague league = test::hockey_league(19951996);
    HockeyFolder() {
        EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0);
        test::write_file(dir / "season.csv", league.csv);
        const test::Run r = test::run_data(dir.path, {"import", "ELITSER", "season.csv"});
        EXPECT_EQ(r.status, 0) << r.err;
    }
    nlohmann::json json(const std::vector<std::string>& arguments) const {
        const test::Run r = test::run_data(dir.path, arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
    }
};

TEST(DataHockey, TheSyntheticLeagueGoesToOvertimeAsALeagueDoes) {
    const test::SyntheticLeague league = test::hockey_league(19951996);
    EXPECT_EQ(league.matches, 1056u);
    // Some 15 to 20 per cent of hockey matches are level after regulation
    // time; the league is the same every time.
    const double share = static_cast<double>(league.overtime) / 1056.0;
    EXPECT_GT(share, 0.12);
    EXPECT_LT(share, 0.25);
    EXPECT_EQ(test::hockey_league(19951996).csv, league.csv);
}

TEST(DataHockey, PredictGivesRegulationTimeNearTheTruthForEveryPair) {
    const HockeyFolder f;
    const test::SyntheticLeague& truth = f.league;
    double error = 0, largest = 0, overtime_error = 0;
    int pairs = 0;
    for (std::size_t i = 0; i < truth.teams.size(); ++i)
        for (std::size_t j = 0; j < truth.teams.size(); ++j) {
            if (i == j)
                continue;
            const nlohmann::json p =
                f.json({"predict", "ELITSER", truth.teams[i], truth.teams[j], "--json"});
            ASSERT_TRUE(p["overtime"].get<bool>());
            const double lambda = truth.home_mean(i, j), mu = truth.away_mean(i, j);
            const test::Regulation r = test::regulation_odds(lambda, mu);
            for (const auto& [key, value] :
                 {std::pair{"home_win", r.home}, {"draw", r.draw}, {"away_win", r.away}}) {
                const double e = std::abs(p[key].get<double>() - value);
                error += e / 3;
                largest = std::max(largest, e);
            }
            // The win including overtime: a level match's overtime is the
            // race of the two rates.
            const double home_incl = r.home + r.draw * lambda / (lambda + mu);
            overtime_error += std::abs(p["home_win_incl_overtime"].get<double>() - home_incl);
            EXPECT_NEAR(p["home_win_incl_overtime"].get<double>() +
                            p["away_win_incl_overtime"].get<double>(),
                        1, 1e-9);
            ++pairs;
        }
    ASSERT_EQ(pairs, 132);
    // Within a few hundredths of the truth on average (0.024 for this
    // league), and no pair far off (0.10 at most). A home win including
    // overtime carries the errors of both the win and the draw (0.035).
    EXPECT_LT(error / pairs, 0.03);
    EXPECT_LT(largest, 0.12);
    EXPECT_LT(overtime_error / pairs, 0.05);
}

TEST(DataHockey, BacktestScoresEveryMatchFromItsDefaultStartBelowTheBaseline) {
    const HockeyFolder f;
    const nlohmann::json b = f.json({"backtest", "ELITSER", "--json"});
    EXPECT_TRUE(b["regulation"].get<bool>());
    // From the second date: every match but the first date's six.
    EXPECT_EQ(b["from"], "1995-09-03");
    EXPECT_EQ(b["matches"], 1050);
    EXPECT_EQ(b["unfitted"], 0);
    EXPECT_LT(b["rps"].get<double>(), b["baseline_rps"].get<double>());
    EXPECT_LT(b["brier"].get<double>(), b["baseline_brier"].get<double>());
    // The outcomes scored are regulation time's: the mean RPS of the
    // predictions with a match won in overtime as a draw is the walk's, and
    // as recorded it is not.
    double regulation = 0, recorded = 0;
    const nlohmann::json& predictions = b["predictions"];
    ASSERT_EQ(predictions.size(), 1050u);
    for (const nlohmann::json& p : predictions) {
        const int h = p["home_goals"], a = p["away_goals"];
        const bool level = p["overtime"].get<bool>() && std::abs(h - a) <= 1;
        const double home = p["home_win"], draw = p["draw"];
        const auto rps = [&](int outcome) {
            const double first = home - (outcome == 0), second = home + draw - (outcome <= 1);
            return (first * first + second * second) / 2;
        };
        const int as_recorded = h > a ? 0 : h == a ? 1 : 2;
        regulation += rps(level ? 1 : as_recorded) / 1050;
        recorded += rps(as_recorded) / 1050;
    }
    EXPECT_NEAR(regulation, b["rps"].get<double>(), 1e-12);
    EXPECT_GT(std::abs(recorded - regulation), 0.005);
}

} // namespace
