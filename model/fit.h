// The Dixon-Coles goals model fitted by penalised, weighted maximum
// likelihood.
//
// The home side of a match of home team i against away team j scores X
// goals and the away side Y, Poisson with means
//     lambda = exp(attack_i + defence_j + home),  mu = exp(attack_j + defence_i),
// the joint probability of the low scores corrected by
//     tau(0,0) = 1 - lambda mu rho,  tau(0,1) = 1 + lambda rho,
//     tau(1,0) = 1 + mu rho,         tau(1,1) = 1 - rho,  tau = 1 otherwise.
//
// Every team's attack and defence is drawn towards the league's level by a
// Gaussian prior: the fit maximises the log likelihood less
// (attack offset^2 + defence offset^2) / (2 sd^2) summed over the teams, the
// offsets measured from the prior's centre. So a team with few matches sits
// near its centre until its results say otherwise, a team with none is at
// it, and the means never run off to 0 or to infinity. The centre is the
// average team's, but for a newcomer, a team that came into the league
// after the list's first season (a promoted side, as a rule): it is
// centred below the average, by `newcomer_offset` in both attack and
// defence.
//
// rho has a prior of its own, Gaussian about 0 with a standard deviation of
// `rho_prior_sd`: without it a few seasons' worth of results is enough to
// take it to where tau of a score not yet seen turns negative (rho = 1
// makes a 1-1 impossible), and its spread in the real seasons' fits is
// well inside it.
//
// Where a match's shots on target are known, each side's Poisson part takes
// a blend of its goals and its shots turned into goals at the fitted
// matches' rate, shots_weight of the latter: shots say more about a team's
// strength than the fewer goals do.
#pragma once

#include "model/matches.h"
#include "model/result.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace model {

// The defaults the walk-forward on real seasons chose (the README gives
// its figures): a match's weight halves every `default_half_life_days`; the
// prior's standard deviation, on the log scale of the means, is
// `default_prior_sd`; the shots' share of the Poisson parts is
// `default_shots_weight`.
inline constexpr double default_half_life_days = 240;
inline constexpr double default_prior_sd = 0.5;
inline constexpr double default_shots_weight = 0.35;
// A newcomer's prior is centred this much below the average on the log
// scale: its attack at -0.2, its defence at +0.2, some 20 per cent fewer
// goals scored and more let in.
inline constexpr double newcomer_offset = 0.2;
inline constexpr double rho_prior_sd = 0.1;
// A break of this many days without a match ends a season.
inline constexpr int season_break_days = 60;

struct Parameters {
    // By team index.
    std::vector<double> attack;
    std::vector<double> defence;
    double home = 0;
    double rho = 0;
};

// What the Poisson part of a match's likelihood takes for each side's goals.
struct Targets {
    double home = 0;
    double away = 0;
};

// tau of a score, 1 above the low scores.
double tau(int home_goals, int away_goals, double lambda, double mu, double rho);

// The weighted log likelihood of the matches (weights[k] for matches[k]),
// factorials included, without the prior; -infinity when tau of an
// observed score is zero or negative. With `gradient`, its derivatives with
// respect to every parameter (in the parameters' shape; left as it was at
// -infinity). With `targets` (one for each match), the Poisson parts take
// them in place of the goals; tau always takes the goals.
double log_likelihood(std::span<const Match> matches, std::span<const double> weights,
                      const Parameters& parameters, Parameters* gradient = nullptr,
                      std::span<const Targets> targets = {});

struct FitOptions {
    // Without a half-life every match weighs 1.
    std::optional<double> half_life_days = default_half_life_days;
    // The prior's standard deviation of the teams' attacks and defences
    // about the average's, on the log scale; above 0.
    double prior_sd = default_prior_sd;
    // The shots on target's share of each side's Poisson part, from 0 (the
    // goals alone) to 1.
    double shots_weight = default_shots_weight;
    // A league whose matches go to overtime: each match is fitted by its
    // score after regulation time (regulation_time).
    bool overtime = false;
    // The day the fit predicts for: the weights count the ages back from
    // it. Default: the day after the latest match.
    std::optional<int> target_day;
    // Only the matches dated before this day are fitted, as if the others
    // were not in the list given. Default: every match.
    std::optional<int> before_day;
    // Where the optimiser starts, such as an earlier fit of much the same
    // matches (by team index; teams beyond it start at the average). It
    // changes how soon the fit ends, not where.
    const Parameters* start = nullptr;
    // The largest accepted Euclidean norm of the objective's gradient (in
    // the optimiser's free parameters; rho's part left out where rho rests
    // on a bound and the gradient pushes it outwards) divided by the total
    // weight.
    double gradient_tolerance = 1e-6;
};

struct Fit {
    // Matches of each team in the list given.
    std::vector<int> match_count;
    // By team index for every team of the list given: a team without a
    // match has its prior's centre.
    Parameters parameters;
    bool overtime = false;
    std::size_t matches_used = 0;
    double total_weight = 0;
    // The log likelihood at the fit, without the prior.
    double log_likelihood = 0;
    double gradient_norm = 0;
    int evaluations = 0;
    // Evaluations refused because a tau of an observed score was not
    // positive there.
    int rejected_steps = 0;

    std::size_t team_count() const { return match_count.size(); }
    double home_mean(std::size_t home, std::size_t away) const;
    double away_mean(std::size_t home, std::size_t away) const;
};

// Fits the model to the matches of teams 0 .. team_count - 1. Refused when
// there is no match to fit (no_matches), every match weighs nothing
// (weights_underflow), or the optimiser does not converge. A match of a team outside the range
// throws std::out_of_range; a prior_sd that is not above 0, or a shots_weight outside 0 to 1,
// std::invalid_argument.
Result<Fit> fit(std::span<const Match> matches, std::size_t team_count,
                const FitOptions& options = {});
// The same fit of matches[order[0]], matches[order[1]] and so on, in that
// order, as if they were a list of their own: a walk over a list out of
// date order fits it date by date without a copy of its matches.
Result<Fit> fit(std::span<const Match> matches, std::span<const std::size_t> order,
                std::size_t team_count, const FitOptions& options = {});
Result<Fit> fit(const Matches& matches, const FitOptions& options = {});

// A fit's figures in goals per match.
//
// The average team has attack 0 and the mean defence of the teams; on
// neutral ground it scores `average_goals` = exp(mean defence) against
// itself. A team's attack is the goals it scores against the average team
// on neutral ground less `average_goals`; its defence is the goals the
// average team scores against it there less `average_goals` (so a good
// defence is negative). The home advantage is the extra goals the average
// team scores at home against itself: exp(home + mean defence) -
// average_goals.
struct TeamRating {
    std::size_t team = 0;
    double attack = 0;
    double defence = 0;
};
struct Ratings {
    // Every team in index order.
    std::vector<TeamRating> teams;
    double average_goals = 0;
    double home_advantage = 0;
    // exp(home): the factor on the home side's mean.
    double home_factor = 1;
    double rho = 0;
};
Ratings ratings(const Fit& fit);

} // namespace model
