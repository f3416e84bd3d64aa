// The walk-forward test: its scores, the baseline, the start date,
// overtime, the market and the betting simulation, and a real season.
#include "league_file.h"

#include "model/backtest.h"
#include "model/prediction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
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
        // The score after regulation time: level at the loser's goals.
        const model::Match r = model::regulation_time(m);
        if (c.regulation == Outcome::draw)
            EXPECT_EQ(r.home_goals, std::min(c.home, c.away));
        else
            EXPECT_EQ(r.home_goals, c.home);
        EXPECT_EQ(r.home_goals - r.away_goals == 0, c.regulation == Outcome::draw);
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
    // Every match is priced from the second date on.
    EXPECT_EQ(model::default_start(league.list()), 2);

    model::FitOptions weighted;
    weighted.half_life_days = 10.0;
    model::FitOptions unweighted;
    unweighted.half_life_days = std::nullopt;
    model::FitOptions overtime = unweighted;
    overtime.overtime = true;
    const struct {
        const char* name;
        model::FitOptions fit;
        // Home wins, draws and away wins before days 4 to 9.
        double before[6][3];
        // The results of days 4 to 9.
        const char* outcomes;
        double rps, log_loss, brier;
    } cases[] = {
        {"unweighted",
         unweighted,
         {{3, 2, 1}, {4, 2, 2}, {5, 3, 2}, {5, 4, 3}, {6, 4, 4}, {7, 4, 5}},
         "AHDHADHAHADH",
         0.24880320530990171,
         1.1627129808240495,
         0.7007488898337112},
        // The half-life weighs the model's matches, not the baseline's.
        {"weighted",
         weighted,
         {{3, 2, 1}, {4, 2, 2}, {5, 3, 2}, {5, 4, 3}, {6, 4, 4}, {7, 4, 5}},
         "AHDHADHAHADH",
         0.24880320530990171,
         1.1627129808240495,
         0.7007488898337112},
        // With overtime the overtime 1-0 of day 3 and 3-2 of day 7 count as
        // draws.
        {"overtime",
         overtime,
         {{2, 3, 1}, {3, 3, 2}, {4, 4, 2}, {4, 5, 3}, {4, 6, 4}, {5, 6, 5}},
         "AHDHADDAHADH",
         0.23877285289115646,
         1.190752333875817,
         0.7245236914210129},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::BacktestOptions options;
        options.from_day = 4;
        options.fit = c.fit;
        const model::Result<model::Backtest> b = model::backtest(league, options);
        ASSERT_TRUE(b) << b.refusal().detail;
        EXPECT_EQ(b->from_day, 4);
        EXPECT_EQ(b->dates, 6u);
        EXPECT_EQ(b->fits, 6u);
        EXPECT_EQ(b->unfitted, 0u);
        ASSERT_EQ(b->scored.size(), 12u);
        EXPECT_EQ(b->model.matches, 12u);
        EXPECT_EQ(b->baseline.matches, 12u);
        // No odds: no market.
        EXPECT_EQ(b->market.matches, 0u);
        EXPECT_FALSE(b->betting);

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
            // match's date alone, to the optimiser's precision: the walk
            // starts each fit where the last one ended.
            const model::Match& m = league.list()[s.match];
            const model::Result<model::Prediction> p =
                model::predict_on(league.list(), league.team_count(), m.day, m.home, m.away, c.fit);
            ASSERT_TRUE(p) << k;
            EXPECT_NEAR(s.model.home, p->home_win, 1e-7) << k;
            EXPECT_NEAR(s.model.draw, p->draw, 1e-7) << k;
            EXPECT_NEAR(s.model.away, p->away_win, 1e-7) << k;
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

    // By default from day 2, the first with a match before it: all 16 of
    // its and the later days' matches are scored, the first day's two
    // being all the baseline knows on day 2.
    model::Result<model::Backtest> b = model::backtest(league);
    ASSERT_TRUE(b) << b.refusal().detail;
    EXPECT_EQ(b->from_day, 2);
    EXPECT_EQ(b->dates, 8u);
    EXPECT_EQ(b->fits, 8u);
    EXPECT_EQ(b->model.matches, 16u);
    EXPECT_DOUBLE_EQ(b->scored.front().baseline.home, 0.5);
    EXPECT_DOUBLE_EQ(b->scored.front().baseline.draw, 0.5);

    model::BacktestOptions options;
    options.from_day = 5;
    b = model::backtest(league, options);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->from_day, 5);
    EXPECT_EQ(b->model.matches, 10u);

    // From the first date nothing is known of its matches: the model's
    // prior alone cannot price them, and they are left unscored.
    options.from_day = 1;
    b = model::backtest(league, options);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->unfitted, 2u);
    EXPECT_EQ(b->model.matches, 16u);

    options.from_day = 10;
    b = model::backtest(league, options);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.refusal().reason, model::Refusal::Reason::no_start_date);

    // A list of one date has no second one to start from.
    model::Matches one_day;
    one_day.add(1, "A", "B", 1, 0);
    one_day.add(1, "C", "D", 2, 2);
    EXPECT_EQ(model::default_start(one_day.list()), std::nullopt);
    b = model::backtest(one_day);
    ASSERT_FALSE(b);
    EXPECT_EQ(b.refusal().reason, model::Refusal::Reason::no_start_date);
}

TEST(Walk, EndDates) {
    const model::Matches league = tiny_league();
    // The walk stops at the last date on or before its end, and each date
    // it walks is priced as in the whole walk (to the optimiser's
    // tolerance: a later start starts its fits elsewhere).
    const model::Result<model::Backtest> whole = model::backtest(league);
    ASSERT_TRUE(whole);
    struct Case {
        std::optional<int> from, to;
        std::size_t dates, matches;
        int first_day, last_day;
    } cases[] = {
        {std::nullopt, 9, 8, 16, 2, 9},
        {std::nullopt, 100, 8, 16, 2, 9},
        {std::nullopt, 5, 4, 8, 2, 5},
        {3, 4, 2, 4, 3, 4},
        {4, 4, 1, 2, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.value_or(0) << " to " << *c.to);
        model::BacktestOptions options;
        options.from_day = c.from;
        options.to_day = c.to;
        const model::Result<model::Backtest> b = model::backtest(league, options);
        ASSERT_TRUE(b) << b.refusal().detail;
        EXPECT_EQ(b->from_day, c.first_day);
        EXPECT_EQ(b->to_day, c.last_day);
        EXPECT_EQ(b->dates, c.dates);
        EXPECT_EQ(b->fits, c.dates);
        ASSERT_EQ(b->scored.size(), c.matches);
        for (const model::ScoredMatch& s : b->scored) {
            EXPECT_LE(league.list()[s.match].day, *c.to);
            const auto same =
                std::find_if(whole->scored.begin(), whole->scored.end(),
                             [&](const model::ScoredMatch& w) { return w.match == s.match; });
            ASSERT_NE(same, whole->scored.end());
            EXPECT_NEAR(s.model.home, same->model.home, 1e-7);
            EXPECT_DOUBLE_EQ(s.baseline.draw, same->baseline.draw);
        }
    }
    // An end before the first date walked leaves nothing to walk.
    model::BacktestOptions options;
    options.from_day = 5;
    options.to_day = 4;
    const model::Result<model::Backtest> none = model::backtest(league, options);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.refusal().reason, model::Refusal::Reason::no_start_date);
}

TEST(Walk, ATeamNewToTheListIsPricedFromItsFirstMatch) {
    // E comes in on day 9 with no match behind it: priced at its prior,
    // still a team the model knows nothing of.
    model::Matches late = tiny_league();
    late.add(9, "E", "A", 0, 3);
    model::BacktestOptions options;
    options.from_day = 9;
    const model::Result<model::Backtest> b = model::backtest(late, options);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->model.matches, 3u);
    EXPECT_EQ(b->unfitted, 0u);
    const model::ScoredMatch& e = b->scored.back();
    EXPECT_EQ(e.match, late.list().size() - 1);
    // A, with the best record, is the favourite away from home too.
    EXPECT_GT(e.model.away, e.model.home);
}

TEST(Walk, RefusedFitsLeaveTheirMatchesUnscored) {
    // A half-life of a ten-thousandth of a day leaves every earlier match a
    // weight of 0: there is nothing to fit.
    model::BacktestOptions options;
    options.fit.half_life_days = 1e-4;
    const model::Result<model::Backtest> b = model::backtest(tiny_league(), options);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->dates, 8u);
    EXPECT_EQ(b->fits, 8u);
    EXPECT_EQ(b->unfitted, 16u);
    EXPECT_EQ(b->model.matches, 0u);
    EXPECT_TRUE(b->scored.empty());
}

TEST(Walk, TheMarketIsScoredOnTheMatchesWithOdds) {
    const model::Matches league = tiny_league();
    std::vector<std::optional<model::Odds>> odds(league.list().size());
    // Days 4 and 5 have odds; one of day 5's is not valid and counts as
    // none.
    odds[6] = model::Odds{2.0, 3.4, 4.0};
    odds[7] = model::Odds{2.5, 3.2, 2.9};
    odds[8] = model::Odds{1.9, 3.5, 4.2};
    odds[9] = model::Odds{1.0, 3.5, 4.2};
    for (const model::Margin margin :
         {model::Margin::proportional, model::Margin::power, model::Margin::shin}) {
        SCOPED_TRACE(std::string(model::margin_name(margin)));
        model::BacktestOptions options;
        options.from_day = 4;
        options.margin = margin;
        const model::Result<model::Backtest> b = model::backtest(league, options, odds);
        ASSERT_TRUE(b);
        ASSERT_EQ(b->market.matches, 3u);
        EXPECT_EQ(b->model_on_market.matches, 3u);
        EXPECT_EQ(b->model.matches, 12u);
        model::Scores market, model_scores;
        for (const model::ScoredMatch& s : b->scored) {
            EXPECT_EQ(s.market.has_value(), s.match >= 6 && s.match <= 8) << s.match;
            if (!s.market)
                continue;
            const model::Probabilities implied = *model::implied(*odds[s.match], margin);
            EXPECT_DOUBLE_EQ(s.market->home, implied.home);
            EXPECT_DOUBLE_EQ(s.market->away, implied.away);
            market.rps += model::ranked_probability_score(implied, s.outcome) / 3;
            market.log_loss += model::log_loss(implied, s.outcome) / 3;
            market.brier += model::brier_score(implied, s.outcome) / 3;
            model_scores.rps += model::ranked_probability_score(s.model, s.outcome) / 3;
        }
        EXPECT_NEAR(b->market.rps, market.rps, 1e-12);
        EXPECT_NEAR(b->market.log_loss, market.log_loss, 1e-12);
        EXPECT_NEAR(b->market.brier, market.brier, 1e-12);
        EXPECT_NEAR(b->model_on_market.rps, model_scores.rps, 1e-12);
    }
}

// Odds given by a lookup are the same walk as odds given for every match,
// and the lookup is asked of the matches scored alone.
TEST(Walk, OddsByLookupAreAskedOfTheScoredMatchesAlone) {
    const model::Matches league = tiny_league();
    std::vector<std::optional<model::Odds>> odds(league.list().size());
    odds[6] = model::Odds{2.0, 3.4, 4.0};
    odds[8] = model::Odds{1.9, 3.5, 4.2};
    odds[9] = model::Odds{1.0, 3.5, 4.2};
    model::BacktestOptions options;
    options.from_day = 4;
    options.betting = model::BettingOptions{};
    std::vector<std::size_t> asked;
    const model::Result<model::Backtest> by_lookup =
        model::backtest(league.list(), league.team_count(), options, [&](std::size_t m) {
            asked.push_back(m);
            return odds.at(m);
        });
    const model::Result<model::Backtest> whole = model::backtest(league, options, odds);
    ASSERT_TRUE(by_lookup);
    ASSERT_TRUE(whole);
    ASSERT_EQ(by_lookup->scored.size(), whole->scored.size());
    std::vector<std::size_t> scored;
    for (std::size_t k = 0; k < whole->scored.size(); ++k) {
        const model::ScoredMatch &a = by_lookup->scored[k], &b = whole->scored[k];
        scored.push_back(b.match);
        EXPECT_EQ(a.match, b.match);
        EXPECT_EQ(a.market.has_value(), b.market.has_value()) << b.match;
        if (a.market && b.market) {
            EXPECT_EQ(a.market->home, b.market->home);
        }
    }
    EXPECT_EQ(asked, scored);
    EXPECT_EQ(by_lookup->market.matches, 2u);
    EXPECT_EQ(by_lookup->market.rps, whole->market.rps);
    ASSERT_TRUE(by_lookup->betting && whole->betting);
    EXPECT_EQ(by_lookup->betting->bets, whole->betting->bets);
    // Without a lookup, no match has odds.
    const model::Result<model::Backtest> none =
        model::backtest(league.list(), league.team_count(), options, model::OddsOf());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->market.matches, 0u);
    EXPECT_EQ(none->model.matches, whole->model.matches);
}

TEST(Market, MarginsTakenOutByHand) {
    // 1/2 + 1/3.5 + 1/4: a book of 1.0357.
    const model::Odds odds{2.0, 3.5, 4.0};
    const double q[3] = {0.5, 1 / 3.5, 0.25};
    const double book = q[0] + q[1] + q[2];
    const model::Probabilities proportional = *model::implied(odds, model::Margin::proportional);
    EXPECT_NEAR(proportional.home, 0.5 / book, 1e-15);
    EXPECT_NEAR(proportional.draw, q[1] / book, 1e-15);

    // Power: the same k raises each 1/o, and they sum to 1.
    const model::Probabilities power = *model::implied(odds, model::Margin::power);
    const double k = std::log(power.home) / std::log(q[0]);
    EXPECT_GT(k, 1.0);
    EXPECT_NEAR(std::log(power.draw) / std::log(q[1]), k, 1e-9);
    EXPECT_NEAR(std::log(power.away) / std::log(q[2]), k, 1e-9);
    EXPECT_NEAR(power.home + power.draw + power.away, 1, 1e-15);

    // Shin: one z for all three, read back from the favourite's share.
    const model::Probabilities shin = *model::implied(odds, model::Margin::shin);
    const auto share = [&](double z, double qi) {
        return (std::sqrt(z * z + 4 * (1 - z) * qi * qi / book) - z) / (2 * (1 - z));
    };
    double low = 0, high = 1;
    for (int i = 0; i < 100; ++i)
        (share((low + high) / 2, q[0]) > shin.home ? low : high) = (low + high) / 2;
    const double z = (low + high) / 2;
    EXPECT_GT(z, 0.0);
    EXPECT_NEAR(shin.draw, share(z, q[1]), 1e-9);
    EXPECT_NEAR(shin.away, share(z, q[2]), 1e-9);
    // Both take more of the margin from the long odds than proportion does.
    EXPECT_GT(power.home, proportional.home);
    EXPECT_GT(shin.home, proportional.home);
    EXPECT_LT(shin.away, proportional.away);

    // Odds without a margin are taken as they are, by every method.
    for (const model::Margin m :
         {model::Margin::proportional, model::Margin::power, model::Margin::shin}) {
        const model::Probabilities fair = *model::implied({2.0, 4.0, 4.0}, m);
        EXPECT_NEAR(fair.home, 0.5, 1e-15);
        EXPECT_NEAR(fair.draw, 0.25, 1e-15);
    }
    EXPECT_FALSE(model::implied({2.0, 1.0, 4.0}, model::Margin::shin));
    EXPECT_EQ(model::parse_margin("shin"), model::Margin::shin);
    EXPECT_EQ(model::parse_margin("Shin"), std::nullopt);
}

TEST(Market, BettingOnTheEdgesByHand) {
    // Day 1: an edge of 0.2 on a home side that wins (0.6 * 2.0 - 1), and
    // in another match on the draw, which comes in (0.4 * 3.0 - 1), and on
    // the away side (0.3 * 4.0 - 1); day 2: edges of 0.05 only, below the
    // threshold; day 3: an edge of 0.2 on a draw that does not come in.
    const std::vector<model::PricedMatch> matches = {
        {1, {0.6, 0.2, 0.2}, {2.0, 3.5, 4.5}, Outcome::home},
        {1, {0.3, 0.4, 0.3}, {2.2, 3.0, 4.0}, Outcome::draw},
        {2, {0.35, 0.3, 0.35}, {3.0, 3.5, 2.5}, Outcome::away},
        {3, {0.3, 0.4, 0.3}, {2.8, 3.0, 2.6}, Outcome::home},
    };
    model::BettingOptions flat;
    flat.edge = 0.1;
    const model::Betting f = model::simulate_betting(matches, flat);
    EXPECT_EQ(f.bets, 4u);
    EXPECT_DOUBLE_EQ(f.staked, 4);
    EXPECT_DOUBLE_EQ(f.returned, 2 + 3);
    EXPECT_DOUBLE_EQ(f.profit, 1);
    EXPECT_DOUBLE_EQ(f.roi, 0.25);
    // A profit of 2 after day 1 (1 + 2 - 1), then a unit lost on day 3.
    EXPECT_DOUBLE_EQ(f.max_drawdown, 1);

    // Kelly: a quarter of (p o - 1) / (o - 1) of the bankroll before the
    // day.
    model::BettingOptions kelly;
    kelly.edge = 0.1;
    kelly.staking = model::Staking::kelly;
    kelly.kelly_fraction = 0.25;
    const model::Betting k = model::simulate_betting(matches, kelly);
    const double day1[3] = {0.25 * 0.2 / 1.0 * 100, 0.25 * 0.2 / 2.0 * 100, 0.25 * 0.2 / 3.0 * 100};
    const double after1 = 100 + day1[0] * 1.0 + day1[1] * 2.0 - day1[2];
    const double day3 = 0.25 * 0.2 / 2.0 * after1;
    EXPECT_EQ(k.bets, 4u);
    EXPECT_NEAR(k.staked, day1[0] + day1[1] + day1[2] + day3, 1e-12);
    EXPECT_NEAR(k.profit, after1 - day3 - 100, 1e-12);
    EXPECT_NEAR(k.max_drawdown, day3, 1e-12);

    // Full Kelly on many edges of one day is cut to the bankroll.
    std::vector<model::PricedMatch> many(12, {1, {0.9, 0.05, 0.05}, {2.0, 10, 10}, Outcome::away});
    kelly.kelly_fraction = 1;
    const model::Betting all = model::simulate_betting(many, kelly);
    EXPECT_NEAR(all.staked, 100, 1e-9);
    EXPECT_NEAR(all.profit, -100, 1e-9);
    EXPECT_NEAR(all.max_drawdown, 100, 1e-9);
}

TEST(Walk, RealSeasonBeatsTheBaseline) {
    const model::Matches season =
        model_test::read_league(model_test::data_path("premier-league-2013-14.csv"));
    ASSERT_EQ(season.list().size(), 380u);
    ASSERT_EQ(season.team_count(), 20u);
    const model::Result<model::Backtest> b = model::backtest(season);
    ASSERT_TRUE(b) << b.refusal().detail;
    // From the second date, 18 August 2013: every match but the first
    // day's seven.
    EXPECT_EQ(b->from_day, model::day_number(2013, 8, 18));
    EXPECT_EQ(b->unfitted, 0u);
    EXPECT_EQ(b->model.matches, 373u);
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

TEST(Walk, AListOutOfDateOrderIsWalkedAsTheSameListInOrder) {
    // The season's second half of dates put before its first, as a list of
    // two centuries' dates stands: the walk sorts it, each date's matches
    // in the list's order, and scores what the list in date order scores.
    const model::Matches season =
        model_test::read_league(model_test::data_path("premier-league-2013-14.csv"));
    const std::span<const model::Match> in_order = season.list();
    const int middle = in_order[in_order.size() / 2].day;
    std::vector<model::Match> turned;
    for (const bool later : {true, false})
        for (const model::Match& m : in_order)
            if ((m.day >= middle) == later)
                turned.push_back(m);
    ASSERT_FALSE(std::is_sorted(turned.begin(), turned.end(),
                                [](const auto& a, const auto& b) { return a.day < b.day; }));
    const model::Result<model::Backtest> a = model::backtest(in_order, season.team_count());
    const model::Result<model::Backtest> b = model::backtest(turned, season.team_count());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->from_day, b->from_day);
    EXPECT_EQ(a->model.rps, b->model.rps);
    EXPECT_EQ(a->baseline.log_loss, b->baseline.log_loss);
    ASSERT_EQ(a->scored.size(), b->scored.size());
    for (std::size_t i = 0; i < a->scored.size(); ++i) {
        const model::Match& x = in_order[a->scored[i].match];
        const model::Match& y = turned[b->scored[i].match];
        EXPECT_EQ(std::tie(x.day, x.home, x.away), std::tie(y.day, y.home, y.away));
        EXPECT_EQ(a->scored[i].model.home, b->scored[i].model.home);
    }
}
