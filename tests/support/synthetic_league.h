// A league of known truth for the goals model: strengths drawn at random,
// regulation goals Poisson from them, and, in an ice-hockey league, each
// level match decided in overtime by the sudden-death race of the two
// scoring rates. Written as a results file that ravelo-data imports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct SyntheticLeague {
    std::vector<std::string> teams;
    // The truth, by team: log-scale attack and defence, the home advantage
    // and the league's level, so that the home side of i against j scores
    // Poisson(exp(level + home + attack[i] + defence[j])) in regulation time.
    std::vector<double> attack, defence;
    double home = 0, level = 0;
    // Date (dd/mm/yyyy), HomeTeam, AwayTeam, FTHG, FTAG and OT (1 for a match
    // decided in overtime, the winner's goal counted in its score).
    std::string csv;
    std::size_t matches = 0, overtime = 0;

    double home_mean(std::size_t i, std::size_t j) const;
    double away_mean(std::size_t i, std::size_t j) const;
};

struct Regulation {
    double home = 0, draw = 0, away = 0;
};
// The truth of regulation time for independent Poisson goals.
Regulation regulation_odds(double lambda, double mu);

// Twelve teams, each meeting every other four times at home and four away
// in each of two seasons of 88 dates (six matches a date, 1,056 matches in
// all), a date every other day from 1 September 1995 and from 1 September
// 1996; the same seed, the same league. Goals are drawn by the league's own generator (a 64-bit
// Mersenne twister turned into uniforms and Poisson draws here), so that
// the league is the same with every compiler and library.
SyntheticLeague hockey_league(std::uint64_t seed);

} // namespace test
