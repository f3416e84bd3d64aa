// Times the goals model's walk-forward over a season of 380 matches and
// prints the time per fit.
//
//   model_bench [REPEATS] [LEAGUE.csv]
//
// Without a file the season is generated: 20 teams each playing every other
// at home and away, ten matches a round, a round every seven days, scores
// drawn from a Dixon-Coles model with fixed strengths (the same season
// every run). With a file (the tests' form: comment lines, a header, then
// date,home,away,home_goals,away_goals) that league is walked instead. The
// walk is run REPEATS times (default 5) and the fastest run counts; its
// fits are timed alone as well, and one fit of the whole season.
#include "league_file.h"

#include "model/backtest.h"
#include "model/fit.h"
#include "model/prediction.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A score drawn from the model with means lambda and mu and rho: Poisson
// goals, the low scores accepted with probability tau / the largest tau.
std::pair<int, int> draw_score(std::mt19937_64& random, double lambda, double mu, double rho) {
    std::poisson_distribution<int> home(lambda), away(mu);
    std::uniform_real_distribution<double> unit(0, 1);
    const double largest = std::max({1.0, 1 - lambda * mu * rho, 1 - rho});
    for (;;) {
        const int x = home(random), y = away(random);
        if (unit(random) * largest <= std::max(0.0, model::tau(x, y, lambda, mu, rho)))
            return {x, y};
    }
}

model::Matches generated_season() {
    constexpr int teams = 20;
    std::mt19937_64 random(20140511);
    std::normal_distribution<double> strength(0, 0.35);
    std::vector<double> attack(teams), defence(teams);
    for (int t = 0; t < teams; ++t) {
        attack[static_cast<std::size_t>(t)] = strength(random);
        defence[static_cast<std::size_t>(t)] = strength(random);
    }
    const double home = 0.25, rho = -0.08, level = std::log(1.3);
    model::Matches season;
    for (int t = 0; t < teams; ++t)
        season.team("TEAM" + std::to_string(t + 1));
    // The circle method: team 0 stays, the others turn one place a round;
    // the second half of the season repeats the first with sides swapped.
    std::vector<int> ring(teams);
    for (int t = 0; t < teams; ++t)
        ring[static_cast<std::size_t>(t)] = t;
    std::vector<std::vector<std::pair<int, int>>> rounds;
    for (int round = 0; round < teams - 1; ++round) {
        rounds.emplace_back();
        for (int k = 0; k < teams / 2; ++k) {
            const int i = ring[static_cast<std::size_t>(k)];
            const int j = ring[static_cast<std::size_t>(teams - 1 - k)];
            rounds.back().push_back((round + k) % 2 == 0 ? std::pair{i, j} : std::pair{j, i});
        }
        std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
    }
    for (int round = 0; round < teams - 1; ++round) {
        rounds.emplace_back();
        for (const auto& [i, j] : rounds[static_cast<std::size_t>(round)])
            rounds.back().push_back({j, i});
    }
    const int first_day = model::day_number(2023, 8, 12);
    for (std::size_t round = 0; round < rounds.size(); ++round)
        for (const auto& [i, j] : rounds[round]) {
            const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
            const double lambda = std::exp(level + attack[ui] + defence[uj] + home);
            const double mu = std::exp(level + attack[uj] + defence[ui]);
            const auto [x, y] = draw_score(random, lambda, mu, rho);
            season.add(model::Match{first_day + 7 * static_cast<int>(round), ui, uj, x, y, false});
        }
    return season;
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const model::Matches season = argc > 2 ? model_test::read_league(argv[2]) : generated_season();

    double best_walk = HUGE_VAL;
    model::Backtest walk;
    for (int r = 0; r < repeats; ++r) {
        const Clock::time_point start = Clock::now();
        const model::Result<model::Backtest> b = model::backtest(season);
        const double took = seconds_since(start);
        if (!b) {
            std::fprintf(stderr, "model_bench: %s\n", b.refusal().detail.c_str());
            return 1;
        }
        if (took < best_walk) {
            best_walk = took;
            walk = *b;
        }
    }

    // The walk's fits alone: the same fits, with their evaluations counted.
    std::vector<model::Match> sorted(season.list().begin(), season.list().end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const model::Match& a, const model::Match& b) { return a.day < b.day; });
    std::vector<int> days;
    for (const model::Match& m : sorted)
        if (m.day >= walk.from_day && (days.empty() || days.back() != m.day))
            days.push_back(m.day);
    double best_fits = HUGE_VAL;
    long evaluations = 0;
    for (int r = 0; r < repeats; ++r) {
        long counted = 0;
        const Clock::time_point start = Clock::now();
        for (const int day : days) {
            const auto end =
                std::lower_bound(sorted.begin(), sorted.end(), day,
                                 [](const model::Match& m, int d) { return m.day < d; });
            model::FitOptions options;
            options.target_day = day;
            const model::Result<model::Fit> f =
                model::fit(std::span(sorted.data(), static_cast<std::size_t>(end - sorted.begin())),
                           season.team_count(), options);
            if (f)
                counted += f->evaluations;
        }
        best_fits = std::min(best_fits, seconds_since(start));
        evaluations = counted;
    }

    double best_whole = HUGE_VAL;
    int whole_evaluations = 0;
    for (int r = 0; r < repeats; ++r) {
        const Clock::time_point start = Clock::now();
        const model::Result<model::Fit> f = model::fit(season);
        best_whole = std::min(best_whole, seconds_since(start));
        whole_evaluations = f ? f->evaluations : 0;
    }

    std::printf("league: %s, %zu matches, %zu teams\n", argc > 2 ? argv[2] : "generated",
                season.list().size(), season.team_count());
    std::printf("walk-forward from day %d: %zu dates, %zu fits, %zu matches scored\n",
                walk.from_day, walk.dates, walk.fits, walk.model.matches);
    std::printf("  model:    RPS %.4f  log loss %.4f  Brier %.4f\n", walk.model.rps,
                walk.model.log_loss, walk.model.brier);
    std::printf("  baseline: RPS %.4f  log loss %.4f  Brier %.4f\n", walk.baseline.rps,
                walk.baseline.log_loss, walk.baseline.brier);
    std::printf("walk-forward: %.1f ms in all, %.3f ms per fit\n", best_walk * 1e3,
                best_walk * 1e3 / static_cast<double>(walk.fits));
    std::printf("its fits alone: %.3f ms per fit, %.1f evaluations per fit\n",
                best_fits * 1e3 / static_cast<double>(days.size()),
                static_cast<double>(evaluations) / static_cast<double>(days.size()));
    std::printf("one fit of all %zu matches: %.3f ms, %d evaluations\n", season.list().size(),
                best_whole * 1e3, whole_evaluations);
    std::printf("(fastest of %d runs)\n", repeats);
    return 0;
}
