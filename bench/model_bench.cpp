// Times the goals model's walk-forward and prints the time per fit.
//
//   model_bench [REPEATS] [LEAGUE.csv]
//   model_bench --seasons REPEATS SEASON.csv...
//
// Without a file the season is generated: 20 teams each playing every other
// at home and away, ten matches a round, a round every seven days, scores
// drawn from a Dixon-Coles model with fixed strengths (the same season
// every run). With a file (the tests' form: comment lines, a header, then
// date,home,away,home_goals,away_goals) that league is walked instead. The
// walk is run REPEATS times (default 5) and the fastest run counts; its
// fits are timed alone as well, and one fit of the whole season.
//
// With --seasons, the files are seasons in the football-data.co.uk layout
// (Date as dd/mm/yy, HomeTeam, AwayTeam, FTHG, FTAG and the shots on target
// HST and AST), in order, at least four: the walk starts at the fourth
// file's first date with every earlier match in the list, as a user's
// league of several seasons is walked, with the default fit options. Then
// two single fits from a cold start are timed, on the matches before the
// walk's first date and on those before its last date, the fits the walk
// makes first and last, for a reference fit elsewhere to be set beside
// (bench/model_reference_fit.py takes the same files).
#include "league_file.h"

#include "model/backtest.h"
#include "model/fit.h"
#include "model/prediction.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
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
            season.add(model::Match{first_day + 7 * static_cast<int>(round),
                                    static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), x,
                                    y, false});
        }
    return season;
}

// The walk-forward REPEATS times: the fastest run's walk and seconds; false,
// with the reason told, when it is refused.
bool fastest_walk(const model::Matches& matches, const model::BacktestOptions& options, int repeats,
                  model::Backtest& walk, double& seconds) {
    for (int r = 0; r < repeats; ++r) {
        const Clock::time_point start = Clock::now();
        const model::Result<model::Backtest> b = model::backtest(matches, options);
        const double took = seconds_since(start);
        if (!b) {
            std::fprintf(stderr, "model_bench: %s\n", b.refusal().detail.c_str());
            return false;
        }
        if (took < seconds) {
            seconds = took;
            walk = *b;
        }
    }
    return true;
}

int seasons_main(int repeats, const std::vector<std::string>& files) {
    if (files.size() < 4) {
        std::fprintf(stderr, "model_bench: --seasons needs four files or more\n");
        return 2;
    }
    const model_test::Seasons seasons = model_test::read_seasons(files);
    const int from = seasons.first_days[3];
    std::vector<model::Match> sorted(seasons.matches.list().begin(), seasons.matches.list().end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const model::Match& a, const model::Match& b) { return a.day < b.day; });
    const auto before = [&](int day) {
        return static_cast<std::size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), day,
                             [](const model::Match& m, int d) { return m.day < d; }) -
            sorted.begin());
    };
    const int last = sorted.back().day;

    model::BacktestOptions options;
    options.from_day = from;
    double best_walk = HUGE_VAL;
    model::Backtest walk;
    if (!fastest_walk(seasons.matches, options, repeats, walk, best_walk))
        return 1;

    const auto base = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    std::printf("seasons: %s .. %s, %zu files, %zu matches, %zu teams\n",
                base(files.front()).c_str(), base(files.back()).c_str(), files.size(),
                sorted.size(), seasons.matches.team_count());
    const model::FitOptions& fit = options.fit;
    std::printf("fit options: half-life %.0f days, prior sd %.2f, shots weight %.2f\n",
                fit.half_life_days.value_or(0), fit.prior_sd, fit.shots_weight);
    std::printf("walk-forward from %s (the 4th file's first date): %zu fits of %zu to %zu "
                "matches, %zu matches scored, %zu unfitted\n",
                seasons.dates.at(walk.from_day).c_str(), walk.fits, before(walk.from_day),
                before(last), walk.model.matches, walk.unfitted);
    std::printf("  model:    RPS %.4f  log loss %.4f  Brier %.4f\n", walk.model.rps,
                walk.model.log_loss, walk.model.brier);
    std::printf("  baseline: RPS %.4f  log loss %.4f  Brier %.4f\n", walk.baseline.rps,
                walk.baseline.log_loss, walk.baseline.brier);
    std::printf("  %.3f s in all, %.2f ms per fit\n", best_walk,
                best_walk * 1e3 / static_cast<double>(walk.fits));

    // The walk's first and last fits by themselves, each from equal teams,
    // not from the fit of the date before as in the walk.
    std::printf("one fit from a cold start, the options as above:\n");
    for (const int day : {walk.from_day, last}) {
        model::FitOptions single = options.fit;
        single.target_day = day;
        const std::span<const model::Match> list(sorted.data(), before(day));
        double best = HUGE_VAL;
        model::Result<model::Fit> f = model::Refusal{model::Refusal::Reason::no_matches, ""};
        for (int r = 0; r < repeats; ++r) {
            const Clock::time_point start = Clock::now();
            f = model::fit(list, seasons.matches.team_count(), single);
            best = std::min(best, seconds_since(start));
        }
        if (!f) {
            std::fprintf(stderr, "model_bench: %s\n", f.refusal().detail.c_str());
            return 1;
        }
        std::printf("  %zu matches before %s: %.3f ms, %d evaluations, log likelihood %.6f, "
                    "gradient norm %.1e\n",
                    list.size(), seasons.dates.at(day).c_str(), best * 1e3, f->evaluations,
                    f->log_likelihood, f->gradient_norm);
    }
    std::printf("(fastest of %d runs)\n", repeats);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--seasons") {
        if (argc < 4) {
            std::fprintf(stderr, "usage: model_bench --seasons REPEATS SEASON.csv...\n");
            return 2;
        }
        return seasons_main(std::max(1, std::atoi(argv[2])),
                            std::vector<std::string>(argv + 3, argv + argc));
    }
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const model::Matches season = argc > 2 ? model_test::read_league(argv[2]) : generated_season();

    double best_walk = HUGE_VAL;
    model::Backtest walk;
    if (!fastest_walk(season, {}, repeats, walk, best_walk))
        return 1;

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
