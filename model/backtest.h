// The walk-forward test of the model: date by date, fit on every match
// before the date, predict that date's matches, and score the 1X2
// probabilities against the results, beside a baseline that predicts the
// home, draw and away frequencies of the matches before the date.
#pragma once

#include "model/fit.h"
#include "model/matches.h"
#include "model/result.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace model {

enum class Outcome { home, draw, away };

// The result by the goals; with `regulation`, a match with the overtime
// mark and a one-goal difference counts as the draw it was at the end of
// regular time.
Outcome outcome(const Match& match, bool regulation = false);

struct Probabilities {
    double home = 0;
    double draw = 0;
    double away = 0;
};

// ((pH - oH)^2 + (pH + pD - oH - oD)^2) / 2, o the outcome's indicator.
double ranked_probability_score(const Probabilities& p, Outcome o);
// -ln of the outcome's probability (infinite when it is 0).
double log_loss(const Probabilities& p, Outcome o);
// The squared differences summed over the three outcomes.
double brier_score(const Probabilities& p, Outcome o);

// Means over the scored matches.
struct Scores {
    std::size_t matches = 0;
    double rps = 0;
    double log_loss = 0;
    double brier = 0;
};

struct ScoredMatch {
    // The match's index in the list given.
    std::size_t match = 0;
    Outcome outcome = Outcome::home;
    Probabilities model;
    Probabilities baseline;
};

struct BacktestOptions {
    // The first date walked (the first recorded date at or after it).
    // Default: the first date before which every team of the list has
    // played three matches.
    std::optional<int> from_day;
    std::optional<double> half_life_days;
    bool regulation = false;
};

struct Backtest {
    int from_day = 0;
    // Dates walked, and fits made (one per date with a match to predict).
    std::size_t dates = 0;
    std::size_t fits = 0;
    // The model and the baseline on the same matches.
    Scores model;
    Scores baseline;
    // Matches not scored: a team had fewer than three earlier matches.
    std::size_t too_few_matches = 0;
    // Matches not scored: the fit of their date was refused.
    std::size_t unfitted = 0;
    // Every scored match in date order.
    std::vector<ScoredMatch> scored;
};

// The first recorded date before which every team with a match in the list
// has three or more; none when no date is.
std::optional<int> default_start(std::span<const Match> matches, std::size_t team_count);

Result<Backtest> backtest(std::span<const Match> matches, std::size_t team_count,
                          const BacktestOptions& options = {});
Result<Backtest> backtest(const Matches& matches, const BacktestOptions& options = {});

} // namespace model
