#include "model/fit.h"

#include <nlopt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>

namespace model {

namespace {

// log(n!) for the goals of a match, from a table for the usual scores.
double log_factorial(int n) {
    static const std::array<double, 64> table = [] {
        std::array<double, 64> t{};
        for (std::size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] + std::log(static_cast<double>(i));
        return t;
    }();
    if (n >= 0 && static_cast<std::size_t>(n) < table.size())
        return table[static_cast<std::size_t>(n)];
    return std::lgamma(n + 1.0);
}

struct NloptDeleter {
    void operator()(nlopt_opt opt) const { nlopt_destroy(opt); }
};
using Optimiser = std::unique_ptr<std::remove_pointer_t<nlopt_opt>, NloptDeleter>;

// A match as the likelihood takes it: its teams' indices in the
// parameters, its goals as fitted (after regulation time where the league
// goes to overtime), and what the Poisson parts take for them.
struct Term {
    std::uint32_t home = 0, away = 0;
    int home_goals = 0, away_goals = 0;
    double home_target = 0, away_target = 0;
};

// The weighted log likelihood of the matches that `each` gives in turn
// (each(f) calls f with every match's Term until f returns false), the
// k-th of them weighing weights[k].
template <typename Each>
double likelihood(const Each& each, std::span<const double> weights, const Parameters& p,
                  Parameters* gradient) {
    if (gradient) {
        gradient->attack.assign(p.attack.size(), 0.0);
        gradient->defence.assign(p.defence.size(), 0.0);
        gradient->home = 0;
        gradient->rho = 0;
    }
    double total = 0;
    bool impossible = false;
    std::size_t k = 0;
    each([&](const Term& m) {
        const double w = weights[k++];
        const double log_lambda = p.attack[m.home] + p.defence[m.away] + p.home;
        const double log_mu = p.attack[m.away] + p.defence[m.home];
        const double lambda = std::exp(log_lambda);
        const double mu = std::exp(log_mu);
        const int x = m.home_goals;
        const int y = m.away_goals;
        const double t = tau(x, y, lambda, mu, p.rho);
        if (!(t > 0)) {
            impossible = true;
            return false;
        }
        const double tx = m.home_target;
        const double ty = m.away_target;
        total += w * (std::log(t) + tx * log_lambda - lambda - log_factorial(x) + ty * log_mu - mu -
                      log_factorial(y));
        if (!gradient)
            return true;
        // d log tau / d log lambda, d log tau / d log mu, d log tau / d rho.
        double by_lambda = 0, by_mu = 0, by_rho = 0;
        if (x == 0 && y == 0) {
            by_lambda = by_mu = -lambda * mu * p.rho / t;
            by_rho = -lambda * mu / t;
        } else if (x == 0 && y == 1) {
            by_lambda = lambda * p.rho / t;
            by_rho = lambda / t;
        } else if (x == 1 && y == 0) {
            by_mu = mu * p.rho / t;
            by_rho = mu / t;
        } else if (x == 1 && y == 1) {
            by_rho = -1 / t;
        }
        const double g_lambda = w * (tx - lambda + by_lambda);
        const double g_mu = w * (ty - mu + by_mu);
        gradient->attack[m.home] += g_lambda;
        gradient->defence[m.away] += g_lambda;
        gradient->home += g_lambda;
        gradient->attack[m.away] += g_mu;
        gradient->defence[m.home] += g_mu;
        gradient->rho += w * by_rho;
        return true;
    });
    return impossible ? -std::numeric_limits<double>::infinity() : total;
}

// The optimiser's problem: the teams with a match renumbered 0 .. k - 1,
// the matches as `each` gives them (read where they are: a long list's fit
// holds nothing of a match but its weight) and their weights. The free
// parameters are a level c, the k attacks a, the k defence offsets d, the
// home advantage and rho, so that a team's defence is c + d and
//     log lambda = a_i + c + d_j + home,  log mu = a_j + c + d_i.
// The prior draws every a and d towards 0, which also settles the level
// that attacks and defences otherwise share: at the maximum the a and the d
// each sum to 0. The objective is minus the penalised log likelihood
// divided by the total weight, so that its gradient is the relative one
// the convergence check measures. The parameters and their gradient are by
// the list's team index, the optimiser's by compact team.
template <typename Each> struct Problem {
    explicit Problem(const Each& matches) : each(matches) {}
    const Each& each;
    std::size_t teams = 0;
    // By compact team: its index in the list.
    std::vector<std::size_t> original;
    std::vector<double> weights;
    // By compact team: the prior's centre of its attack and of its defence
    // offset, 0 but for a newcomer.
    std::vector<double> centre_attack;
    std::vector<double> centre_defence;
    double total_weight = 0;
    double precision = 0;
    double rho_precision = 0;
    int evaluations = 0;
    int rejected = 0;
    Parameters parameters;
    Parameters gradient;

    std::size_t size() const { return 2 * teams + 3; }
    std::size_t home_at() const { return 2 * teams + 1; }
    std::size_t rho_at() const { return 2 * teams + 2; }

    void unpack(const double* x) {
        for (std::size_t t = 0; t < teams; ++t) {
            parameters.attack[original[t]] = x[1 + t];
            parameters.defence[original[t]] = x[0] + x[1 + teams + t];
        }
        parameters.home = x[home_at()];
        parameters.rho = x[rho_at()];
    }

    double log_likelihood() const { return likelihood(each, weights, parameters, nullptr); }

    // The objective at x, with its gradient when `grad` is given;
    // +infinity where a tau of an observed score is not positive.
    double evaluate(const double* x, double* grad) {
        ++evaluations;
        unpack(x);
        const double value = likelihood(each, weights, parameters, grad ? &gradient : nullptr);
        if (!std::isfinite(value)) {
            ++rejected;
            return HUGE_VAL;
        }
        double squares = 0, level = 0;
        for (std::size_t t = 0; t < teams; ++t) {
            const double a = x[1 + t] - centre_attack[t];
            const double d = x[1 + teams + t] - centre_defence[t];
            squares += a * a + d * d;
            if (grad) {
                level += gradient.defence[original[t]];
                grad[1 + t] = -(gradient.attack[original[t]] - precision * a) / total_weight;
                grad[1 + teams + t] =
                    -(gradient.defence[original[t]] - precision * d) / total_weight;
            }
        }
        const double rho = x[rho_at()];
        if (grad) {
            grad[0] = -level / total_weight;
            grad[home_at()] = -gradient.home / total_weight;
            grad[rho_at()] = -(gradient.rho - rho_precision * rho) / total_weight;
        }
        return -(value - (precision * squares + rho_precision * rho * rho) / 2) / total_weight;
    }
};

template <typename P> double objective(unsigned, const double* x, double* grad, void* data) {
    return static_cast<P*>(data)->evaluate(x, grad);
}

// rho is kept within [-1, 1]: tau(1,1) = 1 - rho needs it below 1, and
// tau(0,1) = 1 + lambda rho and tau(1,0) = 1 + mu rho need it above -1 for
// means up to 1, whether the score was seen or not. Within the bounds,
// tau(0,0) = 1 - lambda mu rho and, for larger means, tau(0,1) and tau(1,0)
// can still turn non-positive: a step that makes one of them so for an
// observed score meets an infinite objective and is cut back by the line
// search.
constexpr double rho_bound = 1;

// The gradient's norm, leaving out rho's part where rho rests on a bound
// and the gradient would take it further out: there the bound, not the
// slope, holds it.
double norm(const std::vector<double>& gradient, double rho) {
    double sum = 0;
    for (std::size_t i = 0; i < gradient.size(); ++i) {
        const double g = gradient[i];
        const bool last = i + 1 == gradient.size();
        if (last && ((rho <= -rho_bound && g > 0) || (rho >= rho_bound && g < 0)))
            continue;
        sum += g * g;
    }
    return std::sqrt(sum);
}

} // namespace

double tau(int home_goals, int away_goals, double lambda, double mu, double rho) {
    if (home_goals == 0 && away_goals == 0)
        return 1 - lambda * mu * rho;
    if (home_goals == 0 && away_goals == 1)
        return 1 + lambda * rho;
    if (home_goals == 1 && away_goals == 0)
        return 1 + mu * rho;
    if (home_goals == 1 && away_goals == 1)
        return 1 - rho;
    return 1;
}

double log_likelihood(std::span<const Match> matches, std::span<const double> weights,
                      const Parameters& p, Parameters* gradient, std::span<const Targets> targets) {
    const auto each = [&](const auto& take) {
        for (std::size_t k = 0; k < matches.size(); ++k) {
            const Match& m = matches[k];
            const Targets t = targets.empty() ? Targets{static_cast<double>(m.home_goals),
                                                        static_cast<double>(m.away_goals)}
                                              : targets[k];
            if (!take(Term{m.home, m.away, m.home_goals, m.away_goals, t.home, t.away}))
                return;
        }
    };
    return likelihood(each, weights, p, gradient);
}

double Fit::home_mean(std::size_t home, std::size_t away) const {
    return std::exp(parameters.attack[home] + parameters.defence[away] + parameters.home);
}

double Fit::away_mean(std::size_t home, std::size_t away) const {
    return std::exp(parameters.attack[away] + parameters.defence[home]);
}

namespace {

// The fit of the matches of a range (a span, or a list's matches taken in
// another order), met in the range's order.
template <typename Range>
Result<Fit> fit_range(const Range& matches, std::size_t team_count, const FitOptions& options) {
    if (!(options.prior_sd > 0 && std::isfinite(options.prior_sd)))
        throw std::invalid_argument("the prior's standard deviation must be above 0");
    if (!(options.shots_weight >= 0 && options.shots_weight <= 1))
        throw std::invalid_argument("the shots' weight must be from 0 to 1");
    Fit result;
    result.overtime = options.overtime;
    result.match_count.assign(team_count, 0);
    // The matches fitted: those before the day given, where one is.
    const auto fitted = [&](const Match& m) {
        return !options.before_day || m.day < *options.before_day;
    };
    std::size_t taken = 0;
    int last_day = 0;
    for (const Match& m : matches) {
        if (!fitted(m))
            continue;
        if (m.home >= team_count || m.away >= team_count)
            throw std::out_of_range("a match of a team outside the fit");
        ++result.match_count[m.home];
        ++result.match_count[m.away];
        last_day = taken++ == 0 ? m.day : std::max(last_day, m.day);
    }

    // The fitted matches as the likelihood takes them, read from the range
    // at each evaluation; with shots on target (blend, set below), each
    // side's Poisson part takes a blend of its goals and of its shots
    // turned into goals at the fitted matches' rate.
    bool blend = false;
    double rate = 0, share = 0;
    const auto each = [&](const auto& take) {
        for (const Match& m : matches) {
            if (!fitted(m))
                continue;
            const Match goals = options.overtime ? regulation_time(m) : m;
            Term t{m.home,
                   m.away,
                   goals.home_goals,
                   goals.away_goals,
                   static_cast<double>(goals.home_goals),
                   static_cast<double>(goals.away_goals)};
            if (blend && m.shots_on_target) {
                t.home_target =
                    (1 - share) * t.home_target + share * rate * m.shots_on_target->home;
                t.away_target =
                    (1 - share) * t.away_target + share * rate * m.shots_on_target->away;
            }
            if (!take(t))
                return;
        }
    };

    // Only the teams with a match enter the optimiser: the prior alone
    // holds the others at the average, where they would end anyway.
    Problem<decltype(each)> problem(each);
    std::vector<std::size_t>& original = problem.original;
    for (std::size_t t = 0; t < team_count; ++t)
        if (result.match_count[t] > 0)
            original.push_back(t);
    problem.teams = original.size();
    if (taken == 0)
        return Refusal{Refusal::Reason::no_matches, "no matches to fit"};

    const int target = options.target_day.value_or(last_day + 1);
    double home_goals = 0, away_goals = 0;
    problem.weights.reserve(taken);
    for (const Match& m : matches) {
        if (!fitted(m))
            continue;
        const Match goals = options.overtime ? regulation_time(m) : m;
        const double w = weight(target - m.day, options.half_life_days);
        problem.weights.push_back(w);
        problem.total_weight += w;
        home_goals += w * goals.home_goals;
        away_goals += w * goals.away_goals;
    }
    if (!(problem.total_weight > 0)) {
        Refusal underflow{Refusal::Reason::weights_underflow, "every match weighs nothing"};
        underflow.newest_age_days = target - last_day;
        return underflow;
    }

    // The list's first season ends at its first break of 60 days or more
    // (the target day counted as a date); a team whose first match comes
    // after it, or that has none yet in a list of more than one season, is
    // a newcomer.
    std::vector<int> first_day(team_count, target);
    std::vector<int> days{target};
    days.reserve(taken + 1);
    for (const Match& m : matches) {
        if (!fitted(m))
            continue;
        first_day[m.home] = std::min(first_day[m.home], m.day);
        first_day[m.away] = std::min(first_day[m.away], m.day);
        days.push_back(m.day);
    }
    std::sort(days.begin(), days.end());
    std::optional<int> first_season_end;
    for (std::size_t i = 1; i < days.size() && !first_season_end; ++i)
        if (days[i] - days[i - 1] >= season_break_days)
            first_season_end = days[i - 1];
    std::vector<int>().swap(days);
    const auto newcomer = [&](std::size_t team) {
        return first_season_end && first_day[team] > *first_season_end;
    };
    for (std::size_t c = 0; c < problem.teams; ++c) {
        problem.centre_attack.push_back(newcomer(original[c]) ? -newcomer_offset : 0);
        problem.centre_defence.push_back(newcomer(original[c]) ? newcomer_offset : 0);
    }
    problem.precision = 1 / (options.prior_sd * options.prior_sd);
    problem.rho_precision = 1 / (rho_prior_sd * rho_prior_sd);

    // The shots' rate: the fitted matches' goals per shot on target, over
    // the matches that have both. The k-th fitted match weighs weights[k].
    double goals = 0, shots = 0;
    std::size_t k = 0;
    for (const Match& m : matches) {
        if (!fitted(m))
            continue;
        if (const std::optional<Shots>& s = m.shots_on_target) {
            const Match g = options.overtime ? regulation_time(m) : m;
            goals += problem.weights[k] * (g.home_goals + g.away_goals);
            shots += problem.weights[k] * (s->home + s->away);
        }
        ++k;
    }
    if (options.shots_weight > 0 && shots > 0) {
        blend = true;
        rate = goals / shots;
        share = options.shots_weight;
    }
    problem.parameters.attack.assign(team_count, 0.0);
    problem.parameters.defence.assign(team_count, 0.0);

    // Start from equal teams with the list's mean goals at home and away,
    // or from the start given.
    const std::size_t n = problem.size();
    std::vector<double> x(n, 0.0);
    const double home_mean = std::max(home_goals / problem.total_weight, 0.05);
    const double away_mean = std::max(away_goals / problem.total_weight, 0.05);
    x[0] = std::log(away_mean);
    x[problem.home_at()] = std::log(home_mean / away_mean);
    if (const Parameters* start = options.start) {
        std::vector<double> warm = x;
        double level = 0;
        std::size_t known = 0;
        for (std::size_t c = 0; c < problem.teams; ++c)
            if (original[c] < start->defence.size()) {
                level += start->defence[original[c]];
                ++known;
            }
        warm[0] = known > 0 ? level / static_cast<double>(known) : x[0];
        for (std::size_t c = 0; c < problem.teams; ++c)
            if (original[c] < start->attack.size() && original[c] < start->defence.size()) {
                warm[1 + c] = start->attack[original[c]];
                warm[1 + problem.teams + c] = start->defence[original[c]] - warm[0];
            }
        warm[problem.home_at()] = start->home;
        warm[problem.rho_at()] = std::clamp(start->rho, -rho_bound, rho_bound);
        // A start where an observed score is impossible is no start.
        if (std::isfinite(problem.evaluate(warm.data(), nullptr)))
            x = warm;
    }

    const Optimiser optimiser(nlopt_create(NLOPT_LD_LBFGS, static_cast<unsigned>(n)));
    if (!optimiser)
        throw std::bad_alloc();
    std::vector<double> lower(n, -HUGE_VAL), upper(n, HUGE_VAL);
    lower[problem.rho_at()] = -rho_bound;
    upper[problem.rho_at()] = rho_bound;
    nlopt_set_lower_bounds(optimiser.get(), lower.data());
    nlopt_set_upper_bounds(optimiser.get(), upper.data());
    nlopt_set_min_objective(optimiser.get(), objective<decltype(problem)>, &problem);
    nlopt_set_ftol_rel(optimiser.get(), 1e-15);
    nlopt_set_xtol_rel(optimiser.get(), 1e-12);
    nlopt_set_maxeval(optimiser.get(), 20000);
    // NLopt's L-BFGS keeps, unless told otherwise, room for about 1.3
    // million doubles of past steps (20 MB for a league of 30 teams) though
    // a fit takes some tens of steps: room for 1000 of them (fewer for a
    // league of over 65 teams, within 2 MB) takes the same path.
    nlopt_set_vector_storage(
        optimiser.get(), static_cast<unsigned>(std::clamp<std::size_t>((1u << 17) / n, 10, 1000)));

    std::vector<double> gradient(n);
    double relative_norm = HUGE_VAL;
    // L-BFGS may stop short when its line search runs into round-off; a
    // fresh start from where it stopped usually finishes the job.
    for (int attempt = 0; attempt < 4; ++attempt) {
        double minimum = 0;
        nlopt_optimize(optimiser.get(), x.data(), &minimum);
        const double value = problem.evaluate(x.data(), gradient.data());
        relative_norm = std::isfinite(value) ? norm(gradient, x[problem.rho_at()]) : HUGE_VAL;
        if (relative_norm <= options.gradient_tolerance)
            break;
    }
    result.evaluations = problem.evaluations;
    result.rejected_steps = problem.rejected;
    result.gradient_norm = relative_norm;
    if (!(relative_norm <= options.gradient_tolerance)) {
        Refusal refusal{Refusal::Reason::not_converged,
                        "the fit did not converge: relative gradient norm " +
                            std::to_string(relative_norm)};
        refusal.gradient_norm = relative_norm;
        return refusal;
    }

    problem.unpack(x.data());
    result.parameters.attack.assign(team_count, 0.0);
    result.parameters.defence.assign(team_count, x[0]);
    // A team without a match has its prior's centre.
    for (std::size_t t = 0; t < team_count; ++t)
        if (result.match_count[t] == 0 && newcomer(t)) {
            result.parameters.attack[t] = -newcomer_offset;
            result.parameters.defence[t] = x[0] + newcomer_offset;
        }
    for (const std::size_t t : original) {
        result.parameters.attack[t] = problem.parameters.attack[t];
        result.parameters.defence[t] = problem.parameters.defence[t];
    }
    result.parameters.home = problem.parameters.home;
    result.parameters.rho = problem.parameters.rho;
    result.matches_used = taken;
    result.total_weight = problem.total_weight;
    result.log_likelihood = problem.log_likelihood();
    return result;
}

} // namespace

Result<Fit> fit(std::span<const Match> matches, std::size_t team_count, const FitOptions& options) {
    return fit_range(matches, team_count, options);
}

namespace {

// The matches at the places `order` gives, in that order, for a range-for.
// Written out rather than a transform view, which clang 14 cannot take from
// GCC 12's library.
class InOrder {
  public:
    class Iterator {
      public:
        Iterator(std::span<const Match> matches, const std::size_t* at)
            : matches_(matches), at_(at) {}
        const Match& operator*() const { return matches_[*at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

      private:
        std::span<const Match> matches_;
        const std::size_t* at_;
    };
    InOrder(std::span<const Match> matches, std::span<const std::size_t> order)
        : matches_(matches), order_(order) {}
    Iterator begin() const { return {matches_, order_.data()}; }
    Iterator end() const { return {matches_, order_.data() + order_.size()}; }

  private:
    std::span<const Match> matches_;
    std::span<const std::size_t> order_;
};

} // namespace

Result<Fit> fit(std::span<const Match> matches, std::span<const std::size_t> order,
                std::size_t team_count, const FitOptions& options) {
    return fit_range(InOrder(matches, order), team_count, options);
}

Result<Fit> fit(const Matches& matches, const FitOptions& options) {
    return fit(matches.list(), matches.team_count(), options);
}

Ratings ratings(const Fit& fit) {
    Ratings r;
    const std::vector<double>& defence = fit.parameters.defence;
    const double mean_defence = defence.empty()
                                    ? 0
                                    : std::accumulate(defence.begin(), defence.end(), 0.0) /
                                          static_cast<double>(defence.size());
    r.average_goals = std::exp(mean_defence);
    for (std::size_t t = 0; t < defence.size(); ++t)
        r.teams.push_back({t, std::exp(fit.parameters.attack[t] + mean_defence) - r.average_goals,
                           std::exp(defence[t]) - r.average_goals});
    r.home_factor = std::exp(fit.parameters.home);
    r.home_advantage = std::exp(fit.parameters.home + mean_defence) - r.average_goals;
    r.rho = fit.parameters.rho;
    return r;
}

} // namespace model
