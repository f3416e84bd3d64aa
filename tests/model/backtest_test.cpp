// The walk-forward test: its scores, the baseline, the start date, the
// regulation option, and a real season.
#include "league_file.h"

#include "model/backtest.h"
#include "model/prediction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using model::Outcome;

TEST(Scores, ByHand) {
    const model::Probabilities p{0.5, 0.3, 0.2};
    const struct {
        Outcome outcome;
        double rps, log_loss, brier;
    } cases[] = {
        // ((0.5 - 1)^2 + (0.8 - 1)^2) / 2; 0.25 + 0.09 + 0.04.
        {Outcome::home, 0.145, -std::log(0.5), 0.38},
        // (0.5^2 + (0.8 - 1)^2) / 2; 0.25 + 0.49 + 0.04.
        {Outcome::draw, 0.145, -std::log(0.3), 0.78},
        // (0.5^2 + 0.8^2) / 2; 0.25 + 0.09 + 0.64.
        {Outcome::away, 0.445, -std::log(0.2), 0.98},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(model::ranked_probability_score(p, c.outcome), c.rps, 1e-15);
        EXPECT_NEAR(model::log_loss(p, c.outcome), c.log_loss, 1e-15);
        EXPECT_NEAR(model::brier_score(p, c.outcome), c.brier, 1e-15);
    }
    // A certain and right forecast costs nothing.
    EXPECT_EQ(model::ranked_probability_score({0, 0, 1}, Outcome::away), 0.0);
    EXPECT_EQ(model::log_loss({0, 1, 0}, Outcome::draw), 0.0);
    EXPECT_EQ(model::log_loss({1, 0, 0}, Outcome::away), std::numeric_limits<double>::infinity());
}

TEST(Scores, OutcomeInRegularTime) {
    const struct {
        int home, away;
        bool overtime;
        Outcome plain, regulation;
    } cases[] = {
        {3, 2, true, Outcome::home, Outcome::draw},  {2, 3, true, Outcome::away, Outcome::draw},
        {2, 2, true, Outcome::draw, Outcome::draw},  {4, 2, true, Outcome::home, Outcome::home},
        {3, 2, false, Outcome::home, Outcome::home}, {0, 1, false, Outcome::away, Outcome::away},
    };
    for (const auto& c : cases) {
        const model::Match m{0, 0, 1, c.home, c.away, c.overtime};
        EXPECT_EQ(model::outcome(m), c.plain) << c.home << "-" << c.away;
        EXPECT_EQ(model::outcome(m, true), c.regulation) << c.home << "-" << c.away;
    }
}

// Four teams playing each other in turn, two matches a day for nine days;
// each has played three matches after day 3. Day 3's 1-0 and day 7's 3-2
// went to overtime.
model::Matches tiny_league() {
    model::Matches m;
    m.add(1, "A", "B", 2, 1);
    m.add(1, "C", "D", 1, 1);
    m.add(2, "B", "C", 0, 1);
    m.add(2, "D", "A", 2, 2);
    m.add(3, "A", "C", 1, 0, true);
    m.add(3, "B", "D", 3, 1);
    m.add(4, "B", "A", 1, 2);
    m.add(4, "D", "C", 2, 0);
    m.add(5, "C", "B", 1, 1);
    m.add(5, "A", "D", 2, 1);
    m.add(6, "C", "A", 0, 2);
    m.add(6, "D", "B", 1, 1);
    m.add(7, "A", "B", 3, 2, true);
    m.add(7, "C", "D", 0, 1);
    m.add(8, "B", "C", 2, 0);
    m.add(8, "D", "A", 1, 2);
    m.add(9, "A", "C", 1, 1);
    m.add(9, "B", "D", 2, 1);
    return m;
}

Outcome from(char c) { return c == 'H' ? Outcome::home : c == 'D' ? Outcome::draw : Outcome::away; }

TEST(Walk, TinyLeagueByHand) {
    const model::Matches league = tiny_league();
    EXPECT_EQ(model::default_start(league.list(), league.team_count()), 4);

    const struct {
        bool regulation;
        std::optional<double> half_life;
        // Home wins, draws and away wins before days 4 to 9.
        double before[6][3];
        // The results of days 4 to 9.
        const char* outcomes;
        double rps, log_loss, brier;
    } cases[] = {
        {false,
         std::nullopt,
         {{3, 2, 1}, {4, 2, 2}, {5, 3, 2}, {5, 4, 3}, {6, 4, 4}, {7, 4, 5}},
         "AHDHADHAHADH",
         0.24880320530990171,
         1.1627129808240495,
         0.7007488898337112},
        // The half-life weighs the model's matches, not the baseline's.
        {false,
         10.0,
         {{3, 2, 1}, {4, 2, 2}, {5, 3, 2}, {5, 4, 3}, {6, 4, 4}, {7, 4, 5}},
         "AHDHADHAHADH",
         0.24880320530990171,
         1.1627129808240495,
         0.7007488898337112},
        // The overtime 1-0 of day 3 and 3-2 of day 7 count as draws.
        {true,
         std::nullopt,
         {{2, 3, 1}, {3, 3, 2}, {4, 4, 2}, {4, 5, 3}, {4, 6, 4}, {5, 6, 5}},
         "AHDHADDAHADH",
         0.23877285289115646,
         1.190752333875817,
         0.7245236914210129},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regulation ? "regulation" : c.half_life ? "half-life" : "goals");
        model::BacktestOptions options;
        options.regulation = c.regulation;
        options.half_life_days = c.half_life;
        const model::Result<model::Backtest> b = model::backtest(league, options);
        ASSERT_TRUE(b) << b.refusal().detail;
        EXPECT_EQ(b->from_day, 4);
        EXPECT_EQ(b->dates, 6u);
        EXPECT_EQ(b->fits, 6u);
        EXPECT_EQ(b->too_few_matches, 0u);
        EXPECT_EQ(b->unfitted, 0u);
        ASSERT_EQ(b->scored.size(), 12u);
        EXPECT_EQ(b->model.matches, 12u);
        EXPECT_EQ(b->baseline.matches, 12u);

        model::Scores model_scores;
        for (std::size_t k = 0; k < 12; ++k) {
            const model::ScoredMatch& s = b->scored[k];
            EXPECT_EQ(s.match, 6 + k);
            EXPECT_EQ(s.outcome, from(c.outcomes[k])) << k;
            const double* before = c.before[k / 2];
            const double seen = before[0] + before[1] + before[2];
            EXPECT_DOUBLE_EQ(s.baseline.home, before[0] / seen) << k;
            EXPECT_DOUBLE_EQ(s.baseline.draw, before[1] / seen) << k;
            EXPECT_DOUBLE_EQ(s.baseline.away, before[2] / seen) << k;

            // The model's forecast is the fit of the matches before the
            // match's date alone.
            const model::Match& m = league.list()[s.match];
            const model::Result<model::Prediction> p = model::predict_on(
                league.list(), league.team_count(), m.day, m.home, m.away, c.half_life);
            ASSERT_TRUE(p) << k;
            EXPECT_DOUBLE_EQ(s.model.home, p->home_win) << k;
            EXPECT_DOUBLE_EQ(s.model.draw, p->draw) << k;
            EXPECT_DOUBLE_EQ(s.model.away, p->away_win) << k;
            model_scores.rps += model::ranked_probability_score(s.model, s.outcome) / 12;
            model_scores.log_loss += model::log_loss(s.model, s.outcome) / 12;
            model_scores.brier += model::brier_score(s.model, s.outcome) / 12;
        }
        EXPECT_NEAR(b->baseline.rps, c.rps, 1e-12);
        EXPECT_NEAR(b->baseline.log_loss, c.log_loss, 1e-12);
        EXPECT_NEAR(b->baseline.brier, c.brier, 1e-12);
        EXPECT_NEAR(b->model.rps, model_scores.rps, 1e-12);
        EXPECT_NEAR(b->model.log_loss, model_scores.log_loss, 1e-12);
        EXPECT_NEAR(b->model.brier, model_scores.brier, 1e-12);
    }
}

TEST(Walk, StartDates) {
    const model::Matches league = tiny_league();
    model::BacktestOptions options;

    // From day 2: days 2 and 3 have teams with fewer than three matches.
    options.from_day = 2;
    model::Result<model::Backtest> b = model::backtest(league, options);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->from_day, 2);
    EXPECT_EQ(b->dates, 8u);
    EXPECT_EQ(b->fits, 6u);
    EXPECT_EQ(b->too_few_matches, 4u);
    EXPECT_EQ(b->model.matches, 12u);

    options.from_day = 5;
    b = model::backtest(league, options);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->from_day, 5);
    EXPECT_EQ(b->model.matches, 10u);

    options.from_day = 10;
    b = model::backtest(league, options);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.refusal().reason, model::Refusal::Reason::no_start_date);

    // A team that never reaches three matches leaves no default start.
    model::Matches late = tiny_league();
    late.add(9, "E", "A", 0, 3);
    EXPECT_EQ(model::default_start(late.list(), late.team_count()), std::nullopt);
    b = model::backtest(late);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.refusal().reason, model::Refusal::Reason::no_start_date);
    // From a date given, its match is left unscored.
    options.from_day = 4;
    b = model::backtest(late, options);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->too_few_matches, 1u);
    EXPECT_EQ(b->model.matches, 12u);
}

TEST(Walk, RefusedFitsLeaveTheirMatchesUnscored) {
    // Nothing but 1-0 and 0-1 results: every fit runs rho to its bound.
    const model::Matches lows = model_test::one_goal_wins();
    model::BacktestOptions options;
    options.from_day = 20;
    const model::Result<model::Backtest> b = model::backtest(lows, options);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->dates, 5u);
    EXPECT_EQ(b->fits, 5u);
    EXPECT_EQ(b->unfitted, 5u);
    EXPECT_EQ(b->model.matches, 0u);
    EXPECT_TRUE(b->scored.empty());
}

TEST(Walk, RealSeasonBeatsTheBaseline) {
    const model::Matches season =
        model_test::read_league(model_test::data_path("premier-league-2013-14.csv"));
    ASSERT_EQ(season.list().size(), 380u);
    ASSERT_EQ(season.team_count(), 20u);
    const model::Result<model::Backtest> b = model::backtest(season);
    ASSERT_TRUE(b) << b.refusal().detail;
    // Every team has three matches behind it after 1 September 2013; the
    // next date is the 14th, and 35 rounds of ten matches follow.
    EXPECT_EQ(b->from_day, model::day_number(2013, 9, 14));
    EXPECT_EQ(b->unfitted, 0u);
    EXPECT_EQ(b->too_few_matches, 0u);
    EXPECT_EQ(b->model.matches, 350u);
    EXPECT_LT(b->model.rps, b->baseline.rps);
    EXPECT_LT(b->model.log_loss, b->baseline.log_loss);
    EXPECT_LT(b->model.brier, b->baseline.brier);
}

TEST(Walk, RealSeasonRatings) {
    const model::Matches season =
        model_test::read_league(model_test::data_path("premier-league-2013-14.csv"));
    const model::Result<model::Fit> f = model::fit(season);
    ASSERT_TRUE(f) << f.refusal().detail;
    const model::Ratings r = model::ratings(*f);
    ASSERT_EQ(r.teams.size(), 20u);
    // Manchester City and Liverpool scored 102 and 101 goals, the next
    // team 71; Chelsea let in the fewest (27, the next 37), Fulham the most
    // (85, the next 74).
    std::vector<model::TeamRating> teams = r.teams;
    std::sort(teams.begin(), teams.end(), [](auto& a, auto& b) { return a.attack > b.attack; });
    const std::set<std::string> top{season.name(teams[0].team), season.name(teams[1].team)};
    EXPECT_EQ(top, (std::set<std::string>{"Manchester City FC", "Liverpool FC"}));
    EXPECT_GT(teams[1].attack, teams[2].attack + 0.5);
    std::sort(teams.begin(), teams.end(), [](auto& a, auto& b) { return a.defence < b.defence; });
    EXPECT_EQ(season.name(teams.front().team), "Chelsea FC");
    EXPECT_EQ(season.name(teams.back().team), "Fulham FC");
    EXPECT_GT(r.home_advantage, 0.0);
    // The attacks average 0 on the log scale, so ratings straddle 0.
    EXPECT_LT(std::min_element(r.teams.begin(), r.teams.end(),
                               [](auto& a, auto& b) { return a.attack < b.attack; })
                  ->attack,
              0.0);
}

} // namespace
