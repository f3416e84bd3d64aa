// The walk-forward test of the model: date by date, fit on every match
// before the date, predict that date's matches, and score the 1X2
// probabilities against the results, beside a baseline that predicts the
// home, draw and away frequencies of the matches before the date, and,
// where the bookmaker's odds of a match are known, beside the market.
#pragma once

#include "model/fit.h"
#include "model/market.h"
#include "model/matches.h"
#include "model/result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace model {

// The result by the goals; with `regulation` (a league whose matches go to
// overtime), by the score after regulation time, a match won in overtime
// being a draw.
Outcome outcome(const Match& match, bool regulation = false);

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
    // Where its odds are known: the odds and the market's probabilities.
    std::optional<Odds> odds;
    std::optional<Probabilities> market;
};

struct BacktestOptions {
    // The first date walked (the first recorded date at or after it).
    // Default: the second recorded date.
    std::optional<int> from_day;
    // The last date walked (the last recorded date at or before it).
    // Default: the last recorded date.
    std::optional<int> to_day;
    // The fits' weighting, prior and overtime; their target day is each
    // date walked. With `overtime` the outcomes are those after regulation
    // time, in the scores and in the baseline's frequencies.
    FitOptions fit;
    // How the market's probabilities are taken from the odds.
    Margin margin = Margin::proportional;
    // A simulation of betting on the model's edges at the odds given.
    std::optional<BettingOptions> betting;
};

struct Backtest {
    // The first and the last date walked.
    int from_day = 0;
    int to_day = 0;
    // Dates walked, and fits made (one per date).
    std::size_t dates = 0;
    std::size_t fits = 0;
    // The model and the baseline on the same matches.
    Scores model;
    Scores baseline;
    // The market, and the model on the same matches: those with valid
    // odds.
    Scores market;
    Scores model_on_market;
    // Matches not scored: the fit of their date was refused.
    std::size_t unfitted = 0;
    // Every scored match in date order.
    std::vector<ScoredMatch> scored;
    std::optional<Betting> betting;
};

// The second recorded date, the first with a match before it; none when the
// list has fewer than two dates.
std::optional<int> default_start(std::span<const Match> matches);

// `odds`, when not empty, has an entry for each match: its bookmaker's odds,
// or none.
Result<Backtest> backtest(std::span<const Match> matches, std::size_t team_count,
                          const BacktestOptions& options = {},
                          std::span<const std::optional<Odds>> odds = {});
// The bookmaker's odds of the match at a place in the list given, or none:
// for odds held in a form of their own, such as a long list's in a few
// bytes a match. Asked only of the matches scored.
using OddsOf = std::function<std::optional<Odds>(std::size_t match)>;
// The same walk with the odds that `odds` gives, when it is not empty.
Result<Backtest> backtest(std::span<const Match> matches, std::size_t team_count,
                          const BacktestOptions& options, const OddsOf& odds);
Result<Backtest> backtest(const Matches& matches, const BacktestOptions& options = {},
                          std::span<const std::optional<Odds>> odds = {});

} // namespace model
