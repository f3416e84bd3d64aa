// The model's pieces: dates and weights, the likelihood and its gradient,
// the refusals of a fit, the score grid and the markets, odds and ratings.
#include "league_file.h"

#include "model/fit.h"
#include "model/prediction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

TEST(Dates, DayNumbersOfTheGregorianCalendar) {
    const struct {
        int year, month, day, number;
    } dates[] = {
        {1970, 1, 1, 0},      {1969, 12, 31, -1},   {2000, 3, 1, 11017},
        {1900, 3, 1, -25508}, {2013, 8, 17, 15934}, {2096, 2, 29, 46080},
    };
    for (const auto& d : dates)
        EXPECT_EQ(model::day_number(d.year, d.month, d.day), d.number)
            << d.year << "-" << d.month << "-" << d.day;
    // Leap years: 2024 and 2000 have a 29 February, 1900 and 2100 do not.
    EXPECT_EQ(model::day_number(2024, 3, 1) - model::day_number(2024, 2, 28), 2);
    EXPECT_EQ(model::day_number(2000, 3, 1) - model::day_number(2000, 2, 28), 2);
    EXPECT_EQ(model::day_number(1900, 3, 1) - model::day_number(1900, 2, 28), 1);
    EXPECT_EQ(model::day_number(2100, 3, 1) - model::day_number(2100, 2, 28), 1);
}

TEST(Weights, HalveWithEachHalfLife) {
    EXPECT_EQ(model::weight(400, std::nullopt), 1.0);
    EXPECT_DOUBLE_EQ(model::weight(0, 30.0), 1.0);
    EXPECT_DOUBLE_EQ(model::weight(30, 30.0), 0.5);
    EXPECT_DOUBLE_EQ(model::weight(90, 30.0), 0.125);
    EXPECT_DOUBLE_EQ(model::weight(15, 30.0), std::sqrt(0.5));
}

TEST(Matches, TeamsByNameAndBadMatchesRefused) {
    model::Matches m;
    m.add(5, "KOTKAT", "SUDET", 2, 1);
    m.add(3, "SUDET", "HAUKAT", 0, 0, true);
    EXPECT_EQ(m.team_count(), 3u);
    EXPECT_EQ(m.find("SUDET"), 1u);
    EXPECT_EQ(m.find("sudet"), std::nullopt);
    EXPECT_EQ(m.name(2), "HAUKAT");
    EXPECT_EQ(m.last_day(), 5);
    EXPECT_TRUE(m.list()[1].overtime);
    EXPECT_THROW(m.add(model::Match{1, 0, 0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(m.add(model::Match{1, 0, 7, 1, 1}), std::out_of_range);
    EXPECT_THROW(m.add(1, "KOTKAT", "HAUKAT", -1, 0), std::invalid_argument);
    EXPECT_EQ(m.list().size(), 2u);
}

TEST(Likelihood, TauOfTheLowScores) {
    const double lambda = 1.5, mu = 0.8, rho = -0.1;
    EXPECT_DOUBLE_EQ(model::tau(0, 0, lambda, mu, rho), 1.12);
    EXPECT_DOUBLE_EQ(model::tau(0, 1, lambda, mu, rho), 0.85);
    EXPECT_DOUBLE_EQ(model::tau(1, 0, lambda, mu, rho), 0.92);
    EXPECT_DOUBLE_EQ(model::tau(1, 1, lambda, mu, rho), 1.1);
    EXPECT_EQ(model::tau(2, 0, lambda, mu, rho), 1.0);
    EXPECT_EQ(model::tau(0, 2, lambda, mu, rho), 1.0);
    EXPECT_EQ(model::tau(3, 3, lambda, mu, rho), 1.0);
}

model::Parameters sample_parameters(std::size_t teams) {
    model::Parameters p;
    for (std::size_t t = 0; t < teams; ++t) {
        p.attack.push_back(0.1 * static_cast<double>(t % 3) - 0.1);
        p.defence.push_back(0.05 * static_cast<double>(t % 4) - 0.2);
    }
    p.home = 0.25;
    p.rho = -0.08;
    return p;
}

TEST(Likelihood, OneMatchByHand) {
    // 1-0 with lambda = e^0.5, mu = e^-0.2, rho = 0.1.
    model::Parameters p{{0.3, -0.3}, {0.1, 0.2}, 0.0, 0.1};
    const model::Match match{0, 0, 1, 1, 0, false};
    const double lambda = std::exp(0.5), mu = std::exp(-0.2);
    const double expected = std::log(1 + mu * 0.1) + std::log(lambda) - lambda - mu;
    const std::vector<double> weights{2.0};
    EXPECT_NEAR(model::log_likelihood(std::span(&match, 1), weights, p), 2 * expected, 1e-12);
}

TEST(Likelihood, GradientMatchesDifferences) {
    const model::Matches league = model_test::read_league(model_test::data_path("fixture.csv"));
    std::vector<double> weights;
    for (std::size_t k = 0; k < league.list().size(); ++k)
        weights.push_back(0.5 + 0.1 * static_cast<double>(k % 7));
    model::Parameters p = sample_parameters(league.team_count());
    // The goals, and targets of their own in the Poisson parts.
    std::vector<model::Targets> targets;
    for (std::size_t k = 0; k < league.list().size(); ++k)
        targets.push_back(
            {0.4 * static_cast<double>(k % 5), 1.3 + 0.2 * static_cast<double>(k % 3)});
    for (const std::span<const model::Targets> t :
         {std::span<const model::Targets>(), std::span<const model::Targets>(targets)}) {
        SCOPED_TRACE(t.empty() ? "goals" : "targets");
        model::Parameters gradient;
        model::log_likelihood(league.list(), weights, p, &gradient, t);

        // Central differences of every parameter in turn.
        const double h = 1e-6;
        const auto difference = [&](double& parameter) {
            const double kept = parameter;
            parameter = kept + h;
            const double up = model::log_likelihood(league.list(), weights, p, nullptr, t);
            parameter = kept - h;
            const double down = model::log_likelihood(league.list(), weights, p, nullptr, t);
            parameter = kept;
            return (up - down) / (2 * h);
        };
        for (std::size_t team = 0; team < league.team_count(); ++team) {
            EXPECT_NEAR(gradient.attack[team], difference(p.attack[team]), 1e-6) << team;
            EXPECT_NEAR(gradient.defence[team], difference(p.defence[team]), 1e-6) << team;
        }
        EXPECT_NEAR(gradient.home, difference(p.home), 1e-6);
        EXPECT_NEAR(gradient.rho, difference(p.rho), 1e-6);
    }
}

TEST(Likelihood, ObservedTauNotPositiveIsImpossible) {
    // lambda = mu = 1: tau(0,0) = 1 - rho, tau(0,1) = 1 + rho.
    model::Parameters p{{0.0, 0.0}, {0.0, 0.0}, 0.0, 1.0};
    const model::Match zero_zero{0, 0, 1, 0, 0, false};
    const model::Match zero_one{0, 0, 1, 0, 1, false};
    const model::Match two_one{0, 0, 1, 2, 1, false};
    const std::vector<double> weight{1.0};
    const double minus_infinity = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(model::log_likelihood(std::span(&zero_zero, 1), weight, p), minus_infinity);
    p.rho = -1.0;
    EXPECT_EQ(model::log_likelihood(std::span(&zero_one, 1), weight, p), minus_infinity);
    // Only observed scores count: a 2-1 is possible with any rho.
    EXPECT_TRUE(std::isfinite(model::log_likelihood(std::span(&two_one, 1), weight, p)));
    p.rho = -0.999;
    EXPECT_TRUE(std::isfinite(model::log_likelihood(std::span(&zero_one, 1), weight, p)));
}

TEST(Fitting, RefusalsAndBadOptions) {
    const model::Result<model::Fit> empty = model::fit(model::Matches{});
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.refusal().reason, model::Refusal::Reason::no_matches);

    // A half-life so short that every match weighs nothing.
    const model::Matches league = model_test::read_league(model_test::data_path("fixture.csv"));
    model::FitOptions instant;
    instant.half_life_days = 1e-4;
    const model::Result<model::Fit> weightless = model::fit(league, instant);
    ASSERT_FALSE(weightless);
    EXPECT_EQ(weightless.refusal().reason, model::Refusal::Reason::weights_underflow);
    // Counted back from the day after the last match.
    EXPECT_EQ(weightless.refusal().newest_age_days, 1);
    instant.target_day = league.last_day() + 30;
    EXPECT_EQ(model::fit(league, instant).refusal().newest_age_days, 30);

    for (const double sd : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        model::FitOptions bad;
        bad.prior_sd = sd;
        EXPECT_THROW(model::fit(league, bad), std::invalid_argument) << sd;
    }
    for (const double share : {-0.1, 1.5, std::nan("")}) {
        model::FitOptions bad;
        bad.shots_weight = share;
        EXPECT_THROW(model::fit(league, bad), std::invalid_argument) << share;
    }
    EXPECT_THROW(model::fit(league.list(), 2), std::out_of_range);
}

TEST(Fitting, ResultsWithoutAMaximumOfTheirOwnArePricedSanely) {
    // Without the prior these had no maximum: nothing but 1-0 and 0-1
    // draws rho to its bound, and in the small league rho would fall
    // without end. A team that never scored, and one of two matches.
    model::Matches lows = model_test::one_goal_wins();
    model::Matches falling;
    falling.add(1, "A", "B", 2, 1);
    falling.add(1, "C", "D", 0, 0);
    falling.add(2, "B", "C", 1, 1);
    falling.add(2, "D", "A", 0, 2);
    falling.add(3, "A", "C", 1, 0);
    falling.add(3, "B", "D", 3, 1);
    model::Matches goalless = model_test::read_league(model_test::data_path("fixture.csv"));
    for (int k = 0; k < 7; ++k)
        goalless.add(model_test::iso_day("2024-03-10") + k, "NOLLAT", k % 2 ? "KOTKAT" : "SUDET", 0,
                     3);
    for (const model::Matches* league : {&lows, &falling, &goalless}) {
        const model::Result<model::Fit> f = model::fit(*league);
        ASSERT_TRUE(f) << f.refusal().detail;
        EXPECT_LE(f->gradient_norm, 1e-6);
        EXPECT_GE(f->parameters.rho, -1.0);
        EXPECT_LE(f->parameters.rho, 1.0);
        for (std::size_t home = 0; home < league->team_count(); ++home)
            for (std::size_t away = 0; away < league->team_count(); ++away) {
                if (home == away)
                    continue;
                const model::Prediction p = model::predict(*f, home, away);
                EXPECT_GT(p.expected_home_goals, 0.2) << home << " " << away;
                EXPECT_GT(p.expected_away_goals, 0.2) << home << " " << away;
                EXPECT_LT(p.expected_home_goals, 5.0) << home << " " << away;
                for (const double q : {p.home_win, p.draw, p.away_win})
                    EXPECT_GT(q, 1e-3) << home << " " << away;
            }
    }
}

TEST(Fitting, ThePriorDrawsFewMatchesTowardsTheAverage) {
    // PEIKOT has two matches, lost 1-3 and 0-2; HAAMUT is in the list
    // with none.
    model::Matches m = model_test::read_league(model_test::data_path("fixture.csv"));
    const std::size_t haamut = m.team("HAAMUT");
    const std::size_t peikot = *m.find("PEIKOT");
    double last = 0;
    for (const double sd : {0.05, 0.3, 1.0}) {
        model::FitOptions options;
        options.prior_sd = sd;
        const model::Result<model::Fit> f = model::fit(m, options);
        ASSERT_TRUE(f) << f.refusal().detail;
        // With no match HAAMUT is the average team: attack 0, and the
        // defence the teams' level, which the defences average.
        const std::vector<double>& d = f->parameters.defence;
        const double level =
            std::accumulate(d.begin(), d.end(), 0.0) / static_cast<double>(d.size());
        EXPECT_EQ(f->match_count[haamut], 0);
        EXPECT_EQ(f->parameters.attack[haamut], 0.0);
        EXPECT_NEAR(d[haamut], level, 1e-6);
        // The weaker the prior, the further the five goals let in take
        // PEIKOT's defence from the average.
        EXPECT_GT(d[peikot] - level, last) << sd;
        last = d[peikot] - level;
    }
}

TEST(Fitting, OvertimeLeaguesAreFittedOnTheScoreAfterRegulationTime) {
    model::Matches m = model_test::read_league(model_test::data_path("fixture.csv"));
    model::Matches regulation;
    for (std::size_t t = 0; t < m.team_count(); ++t)
        regulation.team(m.name(t));
    m.add(model_test::iso_day("2024-03-10"), "KOTKAT", "SUDET", 3, 2, true);
    m.add(model_test::iso_day("2024-03-11"), "HAUKAT", "KETUT", 1, 2, true);
    m.add(model_test::iso_day("2024-03-12"), "KETUT", "KOTKAT", 2, 2, true);
    for (const model::Match& match : m.list())
        regulation.add(model::regulation_time(match));
    EXPECT_EQ(regulation.list()[regulation.list().size() - 3].home_goals, 2);
    EXPECT_EQ(regulation.list()[regulation.list().size() - 2].away_goals, 1);
    model::FitOptions overtime;
    overtime.overtime = true;
    const model::Result<model::Fit> f = model::fit(m, overtime);
    const model::Result<model::Fit> g = model::fit(regulation);
    const model::Result<model::Fit> as_recorded = model::fit(m);
    ASSERT_TRUE(f && g && as_recorded);
    EXPECT_DOUBLE_EQ(f->log_likelihood, g->log_likelihood);
    EXPECT_NE(f->log_likelihood, as_recorded->log_likelihood);
    EXPECT_TRUE(f->overtime);
    EXPECT_FALSE(g->overtime);
}

TEST(Fitting, ShotsOnTargetMoveTheRatingsByTheirWeight) {
    // HAUKAT and KETUT score alike, but HAUKAT has many more shots on
    // target in every match they play.
    model::Matches m = model_test::read_league(model_test::data_path("fixture.csv"));
    const std::size_t haukat = *m.find("HAUKAT"), ketut = *m.find("KETUT");
    model::Matches shots;
    for (std::size_t t = 0; t < m.team_count(); ++t)
        shots.team(m.name(t));
    for (model::Match match : m.list()) {
        const auto of = [&](std::size_t team) { return team == haukat ? 12 : 4; };
        match.shots_on_target = model::Shots{of(match.home), of(match.away)};
        shots.add(match);
    }
    double gap[3] = {};
    const double weights[3] = {0, 0.35, 0.7};
    for (int k = 0; k < 3; ++k) {
        model::FitOptions options;
        options.shots_weight = weights[k];
        const model::Result<model::Fit> f = model::fit(shots, options);
        ASSERT_TRUE(f);
        gap[k] = f->parameters.attack[haukat] - f->parameters.attack[ketut];
    }
    const model::Result<model::Fit> goals = model::fit(m);
    EXPECT_DOUBLE_EQ(gap[0], goals->parameters.attack[haukat] - goals->parameters.attack[ketut]);
    EXPECT_GT(gap[1], gap[0] + 0.1);
    EXPECT_GT(gap[2], gap[1] + 0.1);
}

TEST(Fitting, MatchesTakenThroughTheirPlacesFitAsACopyOfThemInThatOrder) {
    // Every other match of the season, the later first, some with shots on
    // target: the fit through their places is the fit of their copy, to
    // the last bit, with and without a day to fit before and overtime.
    model::Matches season =
        model_test::read_league(model_test::data_path("premier-league-2013-14.csv"));
    std::vector<model::Match> matches(season.list().begin(), season.list().end());
    for (std::size_t k = 0; k < matches.size(); k += 3)
        matches[k].shots_on_target = model::Shots{static_cast<int>(k % 7), static_cast<int>(k % 5)};
    std::vector<std::size_t> order;
    std::vector<model::Match> copy;
    for (std::size_t k = matches.size(); k-- > 0;)
        if (k % 2 == 0) {
            order.push_back(k);
            copy.push_back(matches[k]);
        }
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "before a day, overtime" : "every match");
        model::FitOptions options;
        if (limited) {
            options.before_day = matches[matches.size() / 2].day;
            options.overtime = true;
        }
        const model::Result<model::Fit> through =
            model::fit(matches, order, season.team_count(), options);
        const model::Result<model::Fit> copied = model::fit(copy, season.team_count(), options);
        ASSERT_TRUE(through && copied);
        EXPECT_LT(through->matches_used, limited ? copy.size() : copy.size() + 1);
        EXPECT_EQ(through->matches_used, copied->matches_used);
        EXPECT_EQ(through->parameters.attack, copied->parameters.attack);
        EXPECT_EQ(through->parameters.defence, copied->parameters.defence);
        EXPECT_EQ(through->parameters.rho, copied->parameters.rho);
        EXPECT_EQ(through->log_likelihood, copied->log_likelihood);
        EXPECT_EQ(through->evaluations, copied->evaluations);
    }
}

TEST(Prediction, ProbabilitiesSumToOne) {
    // Ordinary means, a lopsided match, a tau(0,0) that would be negative
    // (lambda mu rho above 1) and means that put real weight outside the
    // grid.
    const struct {
        double lambda, mu, rho;
    } cases[] = {{1.4, 1.1, -0.1}, {3.2, 0.3, 0.05}, {2.5, 2.0, 0.3}, {6.0, 5.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lambda) + " " + std::to_string(c.mu));
        const model::Prediction p = model::predict(c.lambda, c.mu, c.rho);
        double grid = 0;
        for (const auto& row : p.grid)
            for (const double cell : row) {
                EXPECT_GE(cell, 0.0);
                grid += cell;
            }
        EXPECT_NEAR(grid, 1.0, 1e-12);
        EXPECT_NEAR(p.home_win + p.draw + p.away_win, 1.0, 1e-12);
        for (int line = 0; line < model::over_lines; ++line) {
            const auto l = static_cast<std::size_t>(line);
            EXPECT_NEAR(p.over[l] + p.under[l], 1.0, 1e-12) << line;
            if (line > 0) {
                EXPECT_LE(p.over[l], p.over[l - 1]);
            }
        }
        for (std::size_t k = 1; k < p.likeliest.size(); ++k)
            EXPECT_GE(p.likeliest[k - 1].p, p.likeliest[k].p);
        EXPECT_EQ(p.likeliest[0].p, p.grid[static_cast<std::size_t>(p.likeliest[0].home)]
                                          [static_cast<std::size_t>(p.likeliest[0].away)]);
    }
    // lambda mu rho = 1.5: the 0-0 counts as impossible.
    EXPECT_EQ(model::predict(2.5, 2.0, 0.3).grid[0][0], 0.0);
}

TEST(Prediction, EveryProbabilityIsBetweenZeroAndOne) {
    // A sum of many cells can pass 1 by a rounding: over 0.5 where a level
    // match's overtime adds a goal is the whole grid, and a market of two
    // outcomes adds two sums.
    std::vector<model::Market> markets;
    for (const char* name : {"1", "X", "2", "1X", "X2", "12", "btts-yes", "btts-no"})
        markets.push_back(*model::parse_market(name));
    for (int line = 0; line < model::over_lines; ++line)
        for (const char* side : {"over-", "under-"})
            markets.push_back(*model::parse_market(side + std::to_string(line) + ".5"));
    for (double lambda = 0.05; lambda < 6; lambda *= 1.37)
        for (double mu = 0.05; mu < 6; mu *= 1.41)
            for (const double rho : {-0.2, 0.0, 0.1})
                for (const bool overtime : {false, true}) {
                    const model::Prediction p = model::predict(lambda, mu, rho, overtime);
                    std::vector<double> all = {p.home_win,
                                               p.draw,
                                               p.away_win,
                                               p.home_win_incl_overtime,
                                               p.away_win_incl_overtime,
                                               p.btts};
                    all.insert(all.end(), p.over.begin(), p.over.end());
                    all.insert(all.end(), p.under.begin(), p.under.end());
                    for (const model::Market& m : markets)
                        all.push_back(model::probability(p, m));
                    for (const double q : all) {
                        ASSERT_TRUE(q >= 0 && q <= 1) << q - 1 << " at " << lambda << " " << mu
                                                      << " " << rho << " " << overtime;
                    }
                }
}

TEST(Prediction, GridByHand) {
    // rho = 0: independent Poisson scores. With lambda = mu = 1 the grid's
    // 0-0 is e^-2 before renormalising, which leaves out 2 P(X > 10).
    const model::Prediction p = model::predict(1.0, 1.0, 0.0);
    double outside = 0, term = std::exp(-1.0);
    for (int k = 1; k <= 10; ++k)
        term *= 1.0 / k;
    for (int k = 11; k < 40; ++k) {
        term *= 1.0 / k;
        outside += term;
    }
    const double inside = 1 - outside;
    EXPECT_NEAR(p.grid[0][0], std::exp(-2.0) / (inside * inside), 1e-15);
    EXPECT_NEAR(p.home_win, p.away_win, 1e-15);
    // Both score: (1 - e^-1)^2 with nothing outside the grid worth seeing.
    EXPECT_NEAR(p.btts, (1 - std::exp(-1.0)) * (1 - std::exp(-1.0)), 1e-7);
    // Under 0.5 is the 0-0 alone; under 1.5 adds 1-0 and 0-1.
    EXPECT_DOUBLE_EQ(p.under[0], p.grid[0][0]);
    EXPECT_DOUBLE_EQ(p.under[1], p.grid[0][0] + p.grid[1][0] + p.grid[0][1]);
    // 0-0, 1-0, 0-1 and 1-1 are equally likely: fewer home goals first.
    EXPECT_EQ(p.likeliest[0].home, 0);
    EXPECT_EQ(p.likeliest[0].away, 0);
    EXPECT_EQ(p.likeliest[1].home, 0);
    EXPECT_EQ(p.likeliest[1].away, 1);
    EXPECT_EQ(p.likeliest[2].home, 1);
    EXPECT_EQ(p.likeliest[2].away, 0);
    EXPECT_EQ(p.likeliest[3].home, 1);
    EXPECT_EQ(p.likeliest[3].away, 1);
    EXPECT_EQ(p.likeliest[4].home, 0);
    EXPECT_EQ(p.likeliest[4].away, 2);
}

TEST(Prediction, AnOvertimeLeaguesMarketsAreSettledAsTheLedgerSettlesThem) {
    const double lambda = 2.9, mu = 2.4, rho = -0.03;
    const model::Prediction football = model::predict(lambda, mu, rho);
    const model::Prediction hockey = model::predict(lambda, mu, rho, true);
    // 1X2 is regulation time's: the same grid, the draw going to overtime.
    EXPECT_EQ(hockey.grid, football.grid);
    EXPECT_DOUBLE_EQ(hockey.home_win, football.home_win);
    EXPECT_DOUBLE_EQ(hockey.draw, football.draw);
    EXPECT_TRUE(hockey.overtime);
    // Overtime is a race of the two scoring rates.
    const double share = lambda / (lambda + mu);
    EXPECT_NEAR(hockey.home_win_incl_overtime, football.home_win + football.draw * share, 1e-15);
    EXPECT_NEAR(hockey.away_win_incl_overtime, football.away_win + football.draw * (1 - share),
                1e-15);
    EXPECT_NEAR(hockey.home_win_incl_overtime + hockey.away_win_incl_overtime, 1, 1e-12);
    // The totals are the recorded score's: a level x-x goes in with 2x + 1
    // goals. So every match has a goal, and over 4.5 gains the 2-2s.
    EXPECT_NEAR(hockey.over[0], 1, 1e-15);
    EXPECT_NEAR(hockey.over[4], football.over[4] + football.grid[2][2], 1e-15);
    EXPECT_NEAR(hockey.over[3], football.over[3], 1e-15);
    EXPECT_NEAR(hockey.over[5] + hockey.under[5], 1, 1e-12);
    // A 0-0 won in overtime is 1-0: not both scoring; a 1-1 stays so.
    EXPECT_DOUBLE_EQ(hockey.btts, football.btts);
    // In football the wins are the 1X2's.
    EXPECT_EQ(football.home_win_incl_overtime, football.home_win);
}

TEST(Prediction, OnADateUsesOnlyEarlierMatches) {
    const model::Matches league = model_test::read_league(model_test::data_path("fixture.csv"));
    const std::size_t kotkat = *league.find("KOTKAT"), sudet = *league.find("SUDET");
    const int day = model_test::iso_day("2024-02-25");
    std::vector<model::Match> before;
    for (const model::Match& m : league.list())
        if (m.day < day)
            before.push_back(m);
    model::FitOptions options;
    options.target_day = day;
    options.half_life_days = 20.0;
    const model::Result<model::Fit> f = model::fit(before, league.team_count(), options);
    ASSERT_TRUE(f);
    const model::Prediction expected = model::predict(*f, kotkat, sudet);
    // predict_on sets the target day itself.
    options.target_day = 1;
    const model::Result<model::Prediction> on =
        model::predict_on(league.list(), league.team_count(), day, kotkat, sudet, options);
    ASSERT_TRUE(on);
    EXPECT_DOUBLE_EQ(on->home_win, expected.home_win);
    EXPECT_DOUBLE_EQ(on->over[2], expected.over[2]);
    EXPECT_EQ(on->matches_fitted, before.size());

    // On the second date every team has one match or none before it: the
    // prior prices them near the average.
    const model::Result<model::Prediction> early = model::predict_on(
        league.list(), league.team_count(), model_test::iso_day("2024-01-14"), kotkat, sudet);
    ASSERT_TRUE(early);
    EXPECT_GT(early->home_win, 0.2);
    EXPECT_GT(early->away_win, 0.1);
    // Before the first date there is nothing to fit.
    const model::Result<model::Prediction> none = model::predict_on(
        league.list(), league.team_count(), model_test::iso_day("2024-01-01"), kotkat, sudet);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.refusal().reason, model::Refusal::Reason::no_matches);
}

TEST(Markets, NamesAndProbabilities) {
    const model::Prediction p = model::predict(1.6, 1.1, -0.05);
    const struct {
        const char* name;
        double probability;
    } markets[] = {
        {"1", p.home_win},           {"X", p.draw},
        {"2", p.away_win},           {"1X", p.home_win + p.draw},
        {"X2", p.draw + p.away_win}, {"12", p.home_win + p.away_win},
        {"over-0.5", p.over[0]},     {"over-3.5", p.over[3]},
        {"over-6.5", p.over[6]},     {"under-0.5", p.under[0]},
        {"under-2.5", p.under[2]},   {"under-6.5", p.under[6]},
        {"btts-yes", p.btts},        {"btts-no", 1 - p.btts},
    };
    for (const auto& m : markets) {
        const std::optional<model::Market> market = model::parse_market(m.name);
        ASSERT_TRUE(market) << m.name;
        EXPECT_EQ(model::market_name(*market), m.name);
        EXPECT_DOUBLE_EQ(model::probability(p, *market), m.probability) << m.name;
    }
    // Every line from 0.5 to 6.5 both ways.
    for (int line = 0; line < model::over_lines; ++line)
        for (const char* side : {"over-", "under-"}) {
            const std::string name = side + std::to_string(line) + ".5";
            const std::optional<model::Market> market = model::parse_market(name);
            ASSERT_TRUE(market) << name;
            EXPECT_EQ(market->line, line);
            EXPECT_EQ(model::market_name(*market), name);
        }
    for (const char* bad : {"", "x", "1x", "21", "over-7.5", "over-2", "over-2.50", "over--1.5",
                            "under-a.5", "BTTS-yes", "btts", "over-2.5 "})
        EXPECT_EQ(model::parse_market(bad), std::nullopt) << "'" << bad << "'";
}

TEST(Odds, MarginEdgeAndKellyByHand) {
    model::Prediction p;
    p.home_win = 0.5;
    p.draw = 0.3;
    p.away_win = 0.2;
    // 1/2 + 1/3.5 + 1/4 = 1.0357142857...: a margin of 3.57 %.
    const model::Result<model::Comparison> c = model::compare(p, {2.0, 3.5, 4.0}, 1.0);
    ASSERT_TRUE(c);
    const double book = 0.5 + 1 / 3.5 + 0.25;
    EXPECT_NEAR(c->margin, 0.0357142857, 1e-10);
    EXPECT_NEAR(c->home.implied, 0.5 / book, 1e-12);
    EXPECT_NEAR(c->home.implied, 0.4827586207, 1e-10);
    EXPECT_NEAR(c->draw.implied, 0.2758620690, 1e-10);
    EXPECT_NEAR(c->away.implied, 0.2413793103, 1e-10);
    // Edges: 0.5 * 2 - 1 = 0, 0.3 * 3.5 - 1 = 0.05, 0.2 * 4 - 1 = -0.2.
    EXPECT_NEAR(c->home.edge, 0.0, 1e-12);
    EXPECT_NEAR(c->draw.edge, 0.05, 1e-12);
    EXPECT_NEAR(c->away.edge, -0.2, 1e-12);
    // Kelly: 0.05 / 2.5 = 0.02 of the bankroll on the draw, nothing on the
    // others; a quarter of it at a quarter Kelly.
    EXPECT_EQ(c->home.kelly, 0.0);
    EXPECT_NEAR(c->draw.kelly, 0.02, 1e-12);
    EXPECT_EQ(c->away.kelly, 0.0);
    EXPECT_NEAR(model::compare(p, {2.0, 3.5, 4.0}, 0.25)->draw.kelly, 0.005, 1e-12);

    EXPECT_NEAR(model::kelly(0.6, 2.0), 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(model::fair_odds(0.25), 4.0);
    EXPECT_EQ(model::fair_odds(0.0), std::numeric_limits<double>::infinity());

    for (const model::Odds bad : {model::Odds{1.0, 3.0, 4.0}, model::Odds{2.0, 0.5, 4.0},
                                  model::Odds{2.0, 3.0, std::nan("")},
                                  model::Odds{2.0, std::numeric_limits<double>::infinity(), 4.0},
                                  model::Odds{-2.0, 3.0, 4.0}}) {
        const model::Result<model::Comparison> refused = model::compare(p, bad, 1.0);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.refusal().reason, model::Refusal::Reason::invalid_odds);
    }
}

TEST(Ratings, GoalsAboveAndBelowTheAverage) {
    model::Fit f;
    f.parameters = {{0.2, 0.0, -0.2}, {0.5, 0.4, 0.3}, 0.3, -0.07};
    const model::Ratings r = model::ratings(f);
    // The teams' mean defence is 0.4.
    const double average = std::exp(0.4);
    EXPECT_DOUBLE_EQ(r.average_goals, average);
    ASSERT_EQ(r.teams.size(), 3u);
    EXPECT_EQ(r.teams[2].team, 2u);
    EXPECT_NEAR(r.teams[0].attack, std::exp(0.6) - average, 1e-12);
    EXPECT_NEAR(r.teams[1].attack, 0.0, 1e-12);
    EXPECT_NEAR(r.teams[2].attack, std::exp(0.2) - average, 1e-12);
    EXPECT_NEAR(r.teams[0].defence, std::exp(0.5) - average, 1e-12);
    EXPECT_NEAR(r.teams[2].defence, std::exp(0.3) - average, 1e-12);
    EXPECT_NEAR(r.home_advantage, std::exp(0.7) - average, 1e-12);
    EXPECT_DOUBLE_EQ(r.home_factor, std::exp(0.3));
    EXPECT_EQ(r.rho, -0.07);
}

} // namespace
