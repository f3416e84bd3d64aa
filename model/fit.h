// The Dixon-Coles goals model fitted by weighted maximum likelihood.
//
// The home side of a match of home team i against away team j scores X
// goals and the away side Y, Poisson with means
//     lambda = exp(attack_i + defence_j + home),  mu = exp(attack_j + defence_i),
// the joint probability of the low scores corrected by
//     tau(0,0) = 1 - lambda mu rho,  tau(0,1) = 1 + lambda rho,
//     tau(1,0) = 1 + mu rho,         tau(1,1) = 1 - rho,  tau = 1 otherwise.
// The attacks of the fitted teams sum to 0 (the last one is minus the sum of
// the others), which pins the level that attacks and defences otherwise
// share.
#pragma once

#include "model/matches.h"
#include "model/result.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace model {

// Fewer matches than this and a team is left out of a fit, and refused in
// a prediction.
inline constexpr int min_matches = 3;

struct Parameters {
    // By team index.
    std::vector<double> attack;
    std::vector<double> defence;
    double home = 0;
    double rho = 0;
};

// tau of a score, 1 above the low scores.
double tau(int home_goals, int away_goals, double lambda, double mu, double rho);

// The weighted log likelihood of the matches (weights[k] for matches[k]),
// factorials included; -infinity when tau of an observed score is zero or
// negative. With `gradient`, its derivatives with respect to every
// parameter (in the parameters' shape; left as it was at -infinity).
double log_likelihood(std::span<const Match> matches, std::span<const double> weights,
                      const Parameters& parameters, Parameters* gradient = nullptr);

struct FitOptions {
    // Without a half-life every match weighs 1.
    std::optional<double> half_life_days;
    // The day the fit predicts for: the weights count the ages back from
    // it. Default: the day after the latest match.
    std::optional<int> target_day;
    // The largest accepted Euclidean norm of the log likelihood's gradient
    // (in the optimiser's free parameters) divided by the total weight.
    double gradient_tolerance = 1e-6;
};

struct Fit {
    // By team index, for every team of the list given.
    std::vector<bool> fitted;
    // Matches of each team in the list given (before any team is left out).
    std::vector<int> match_count;
    // Zero for a team that was left out.
    Parameters parameters;
    std::size_t matches_used = 0;
    double total_weight = 0;
    double log_likelihood = 0;
    double gradient_norm = 0;
    int evaluations = 0;
    // Evaluations refused because a tau of an observed score was not
    // positive there.
    int rejected_steps = 0;

    bool is_fitted(std::size_t team) const { return team < fitted.size() && fitted[team]; }
    double home_mean(std::size_t home, std::size_t away) const;
    double away_mean(std::size_t home, std::size_t away) const;
};

// Fits the model to the matches of teams 0 .. team_count - 1. A team with
// fewer than three matches is left out with its matches, and so, in turn,
// is any team left with fewer than three. Refused when nothing is left to
// fit or the optimiser does not converge. A match of a team outside the
// range throws std::out_of_range.
Result<Fit> fit(std::span<const Match> matches, std::size_t team_count,
                const FitOptions& options = {});
Result<Fit> fit(const Matches& matches, const FitOptions& options = {});

// A fit's figures in goals per match.
//
// The average team has attack 0 (the attacks' mean) and the fitted teams'
// mean defence; on neutral ground it scores `average_goals` =
// exp(mean defence) against itself. A team's attack is the goals it scores
// against the average team on neutral ground less `average_goals`; its
// defence is the goals the average team scores against it there less
// `average_goals` (so a good defence is negative). The home advantage is
// the extra goals the average team scores at home against itself:
// exp(home + mean defence) - average_goals.
struct TeamRating {
    std::size_t team = 0;
    double attack = 0;
    double defence = 0;
};
struct Ratings {
    // The fitted teams in index order.
    std::vector<TeamRating> teams;
    double average_goals = 0;
    double home_advantage = 0;
    // exp(home): the factor on the home side's mean.
    double home_factor = 1;
    double rho = 0;
};
Ratings ratings(const Fit& fit);

} // namespace model
