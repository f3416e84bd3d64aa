// What predict tells of a match, made from a league's matches alone: no
// file, no terminal, so that it can be tried in-process; model_commands.cpp
// prints it as text or JSON.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/fit.h"
#include "model/market.h"
#include "model/matches.h"
#include "model/prediction.h"

namespace ravelo_data {

struct MatchPrediction {
    // The day predicted: the one after the last recorded (0 for a league
    // without a match).
    int day = 0;
    // The matches the league has recorded, those fitted among them or not.
    std::size_t recorded = 0;
    model::Prediction prediction;
    // With the bookmaker's odds: they, the share of the Kelly stake asked
    // for, and the model against them.
    std::optional<model::Odds> odds;
    double kelly_fraction = model::default_kelly_fraction;
    std::optional<model::Comparison> value;
};

// The model's prediction of HOME at home to AWAY (names as the team file
// holds them) on the day after the last recorded, fitted with the options.
// Throws Failure (FILES_REFUSE) with the refusal's words when the model
// cannot be fitted.
MatchPrediction predict_figures(const model::Matches& matches, std::string_view home,
                                std::string_view away, const model::FitOptions& options,
                                const std::optional<model::Odds>& odds, double kelly_fraction);

} // namespace ravelo_data
