/*
 * Draws a league's true strengths from a seed, plays its fixtures and writes each result as a CSV
 * row, keeping the truth beside it. One Draws object supplies the random numbers in sequence, so
 * the order of calls is part of the result: adding or moving a draw changes the league for a given
 * seed. regulation_odds turns a pair of scoring means into exact outcome chances.
 */
#include "tests/support/synthetic_league.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace test {

namespace {

class Draws {
  public:
    explicit Draws(std::uint64_t seed) : engine_(seed) {}
    // Uniform on (0, 1).
    double uniform() { return (static_cast<double>(engine_() >> 11) + 0.5) / 9007199254740992.0; }
    // Box-Muller transform, using two uniforms per value; uniform() never returns 0, so the
    // logarithm stays finite.
    double normal() {
        const double u = uniform(), v = uniform();
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
    }
    // By inversion of the cumulative distribution.
    int poisson(double mean) {
        // With mean 2 and u = 0.5 the sum runs 0.135, 0.406, 0.677, giving 2. The cap of 100 ends
        // the walk if rounding keeps the sum below u.
        const double u = uniform();
        double p = std::exp(-mean), sum = p;
        int k = 0;
        while (u > sum && k < 100) {
            ++k;
            p *= mean / k;
            sum += p;
        }
        return k;
    }

  private:
    std::mt19937_64 engine_;
};

double poisson_pmf(int k, double mean) {
    // Worked in logarithms, lgamma(k + 1) being log k!; the mean must be above zero.
    return std::exp(k * std::log(mean) - mean - std::lgamma(k + 1.0));
}

} // namespace

double SyntheticLeague::home_mean(std::size_t i, std::size_t j) const {
    return std::exp(level + home + attack[i] + defence[j]);
}

double SyntheticLeague::away_mean(std::size_t i, std::size_t j) const {
    // A higher defence value means more goals conceded, since it is added to the opponent's rate.
    return std::exp(level + attack[j] + defence[i]);
}

Regulation regulation_odds(double lambda, double mu) {
    Regulation r;
    // Scores stop at 39 a side, so the three chances sum to very slightly under 1.
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            const double p = poisson_pmf(x, lambda) * poisson_pmf(y, mu);
            (x > y ? r.home : x == y ? r.draw : r.away) += p;
        }
    return r;
}

SyntheticLeague hockey_league(std::uint64_t seed) {
    SyntheticLeague league;
    league.teams = {"HAUKAT", "ILVEKSET", "JOKERIT",  "KARHUT",   "KETUT",  "KOTKAT",
                    "PUMAT",  "SUDET",    "TIIKERIT", "VARIKSET", "ORAVAT", "PEURAT"};
    const std::size_t n = league.teams.size();
    Draws draws(seed);
    for (std::size_t t = 0; t < n; ++t) {
        league.attack.push_back(0.2 * draws.normal());
        league.defence.push_back(0.2 * draws.normal());
    }
    // Two average sides then expect 2.6 goals away and 2.6 * exp(0.12), about 2.93, at home.
    league.home = 0.12;
    league.level = std::log(2.6);
    league.csv = "Date,HomeTeam,AwayTeam,FTHG,FTAG,OT\n";
    for (const int year : {1995, 1996}) {
        // Eight rounds of the circle method: in each, every team meets every
        // other once, at home in every other round.
        int date = 0;
        for (int round = 0; round < 8; ++round)
            for (std::size_t r = 0; r + 1 < n; ++r) {
                const int day = 1 + 2 * date++;
                for (std::size_t k = 0; k < n / 2; ++k) {
                    // The last team stays fixed while the others rotate: with twelve teams, r = 0
                    // pairs 11-0, 1-10, 2-9, 3-8, 4-7 and 5-6. This needs an even number of teams.
                    std::size_t a = k == 0 ? n - 1 : (r + k) % (n - 1);
                    std::size_t b = (r + n - 1 - k) % (n - 1);
                    if ((round + r + k) % 2 == 1)
                        std::swap(a, b);
                    const double lambda = league.home_mean(a, b), mu = league.away_mean(a, b);
                    int x = draws.poisson(lambda), y = draws.poisson(mu);
                    const bool overtime = x == y;
                    // With means 3 and 2 the home side wins overtime with chance 3/5. Only level
                    // matches use this extra draw.
                    if (overtime)
                        ++(draws.uniform() < lambda / (lambda + mu) ? x : y);
                    // The day-th day from 1 September.
                    int d = day, month = 9, y_ = year;
                    const int lengths[] = {30, 31, 30, 31, 31, 28, 31};
                    // The last date is day 175, which becomes 22 February, so a leap day never
                    // matters.
                    for (int m = 0; d > lengths[m]; ++m) {
                        d -= lengths[m];
                        if (++month > 12) {
                            month = 1;
                            ++y_;
                        }
                    }
                    char row[128];
                    std::snprintf(row, sizeof row, "%02d/%02d/%04d,%s,%s,%d,%d,%d\n", d, month, y_,
                                  league.teams[a].c_str(), league.teams[b].c_str(), x, y,
                                  overtime ? 1 : 0);
                    league.csv += row;
                    ++league.matches;
                    league.overtime += overtime;
                }
            }
    }
    return league;
}

} // namespace test
