// The goals model's options that predict, ratings, backtest, report and bet
// add share: the weighting of old matches, the prior's strength and the
// shots' share, each with the default the real seasons chose; and the
// league's matches as the commands that fit the model read them.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "cli/league_model.h"
#include "cli/output.h"
#include "model/backtest.h"
#include "model/fit.h"

namespace ravelo_data {

struct ModelOptions {
    double half_life = model::default_half_life_days;
    double prior_sd = model::default_prior_sd;
    double shots_weight = model::default_shots_weight;

    void add(CLI::App& command);
    // The fit's options for a league, whose matches go to overtime or not;
    // a usage Failure for a value out of range.
    model::FitOptions fit(bool overtime) const;
    // How the matches are weighed, for the first lines of a command's
    // output: "a half-life of 240 days, a prior of 0.5, shots on target
    // 0.35".
    std::string described() const;
};

// The league's matches, or a failure when its files cannot be read; a note
// on stderr for the records the model cannot take and for a ledger whose
// odds and shots cannot be read. The odds are kept only WITH_ODDS, for the
// commands that score the market.
LeagueMatches load_league_matches(const LajinTiedot& league, bool with_odds = false);

// The scores of a walk-forward as backtest shows them: the model's, the
// baseline's and, where odds were kept, the market's and the model's on the
// same matches, each with its matches, RPS, log loss and Brier score.
Table backtest_scores(const model::Backtest& b);

} // namespace ravelo_data
