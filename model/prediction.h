// What a fit says about one match: the score grid and the markets read from
// it, and the comparison with a bookmaker's odds.
#pragma once

#include "model/fit.h"
#include "model/result.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// The grid holds the scores 0 .. max_goals for each side.
inline constexpr int max_goals = 10;
// Over and under are given for the lines 0.5 .. 6.5.
inline constexpr int over_lines = 7;

struct Score {
    int home = 0;
    int away = 0;
    double p = 0;
};

struct Prediction {
    // The model's Poisson means lambda and mu.
    double expected_home_goals = 0;
    double expected_away_goals = 0;
    // grid[x][y]: the probability of x-y, the grid summing to 1.
    std::array<std::array<double, max_goals + 1>, max_goals + 1> grid{};
    double home_win = 0;
    double draw = 0;
    double away_win = 0;
    // over[n]: more than n + 0.5 goals in all.
    std::array<double, over_lines> over{};
    std::array<double, over_lines> under{};
    // Both teams score.
    double btts = 0;
    // The five likeliest scores, likeliest first; equal ones with fewer home
    // goals first, then fewer away goals.
    std::array<Score, 5> likeliest{};
    // The matches the fit took (those before the day but for the matches of
    // teams left out with fewer than three); 0 for a prediction from the
    // means alone.
    std::size_t matches_fitted = 0;
};

// The prediction from the two means and rho: tau times the two Poisson
// probabilities on the grid, a cell whose tau is negative counted as 0,
// renormalised to sum 1.
Prediction predict(double lambda, double mu, double rho);
// Refused when either team was not fitted (fewer than three matches).
Result<Prediction> predict(const Fit& fit, std::size_t home, std::size_t away);

// Fits the matches dated before `day` (their weights counted back from it)
// and predicts home against away on that day. A team of the two with fewer
// than three matches before the day is the refusal (team and matches say
// which and how many), whether or not the others could be fitted; it is
// told before any fit is tried.
Result<Prediction> predict_on(std::span<const Match> matches, std::size_t team_count, int day,
                              std::size_t home, std::size_t away,
                              std::optional<double> half_life_days = std::nullopt);

// 1/p; infinite for p = 0.
double fair_odds(double p);

// Decimal odds: the stake included, so above 1.
struct Odds {
    double home = 0;
    double draw = 0;
    double away = 0;
};

struct Value {
    // The bookmaker's probability with its margin taken out proportionally.
    double implied = 0;
    // p * odds - 1 with the model's p.
    double edge = 0;
    // The Kelly stake as a share of the bankroll, 0 when the edge is not
    // positive.
    double kelly = 0;
};

struct Comparison {
    // The bookmaker's margin: the sum of 1/odds less 1.
    double margin = 0;
    Value home, draw, away;
};

// p * odds - 1.
double edge(double p, double odds);
// (p * odds - 1) / (odds - 1), or 0 when that is not positive.
double kelly(double p, double odds);
// Refused unless every odds is a finite number above 1.
Result<Comparison> compare(const Prediction& prediction, const Odds& odds);

// The markets of the betting ledger.
struct Market {
    enum class Kind {
        home,         // "1"
        draw,         // "X"
        away,         // "2"
        home_or_draw, // "1X"
        draw_or_away, // "X2"
        home_or_away, // "12"
        over,         // "over-N.5"
        under,        // "under-N.5"
        btts_yes,     // "btts-yes"
        btts_no,      // "btts-no"
    };
    Kind kind = Kind::home;
    // over and under: N of the line N.5, 0 .. 6.
    int line = 0;

    friend bool operator==(const Market&, const Market&) = default;
};

// The market of its name, exactly as above; none for any other text.
std::optional<Market> parse_market(std::string_view name);
std::string market_name(const Market& market);
double probability(const Prediction& prediction, const Market& market);

} // namespace model
