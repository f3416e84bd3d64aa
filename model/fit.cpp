#include "model/fit.h"

#include <nlopt.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// The optimiser's problem: the fitted teams renumbered 0 .. k - 1, their
// matches and weights. The free parameters are the first k - 1 attacks (the
// last is minus their sum), the k defences, the home advantage and rho.
// The objective is minus the log likelihood divided by the total weight, so
// that its gradient is the relative one the convergence check measures.
struct Problem {
    std::size_t teams = 0;
    std::vector<Match> matches;
    std::vector<double> weights;
    double total_weight = 0;
    int evaluations = 0;
    int rejected = 0;
    Parameters parameters;
    Parameters gradient;

    std::size_t size() const { return 2 * teams + 1; }

    void unpack(const double* x) {
        double sum = 0;
        for (std::size_t t = 0; t + 1 < teams; ++t) {
            parameters.attack[t] = x[t];
            sum += x[t];
        }
        parameters.attack[teams - 1] = -sum;
        for (std::size_t t = 0; t < teams; ++t)
            parameters.defence[t] = x[teams - 1 + t];
        parameters.home = x[2 * teams - 1];
        parameters.rho = x[2 * teams];
    }

    // The objective at x, with its gradient when `grad` is given;
    // +infinity where a tau of an observed score is not positive.
    double evaluate(const double* x, double* grad) {
        ++evaluations;
        unpack(x);
        const double value =
            log_likelihood(matches, weights, parameters, grad ? &gradient : nullptr);
        if (!std::isfinite(value)) {
            ++rejected;
            return HUGE_VAL;
        }
        if (grad) {
            const double last = gradient.attack[teams - 1];
            for (std::size_t t = 0; t + 1 < teams; ++t)
                grad[t] = -(gradient.attack[t] - last) / total_weight;
            for (std::size_t t = 0; t < teams; ++t)
                grad[teams - 1 + t] = -gradient.defence[t] / total_weight;
            grad[2 * teams - 1] = -gradient.home / total_weight;
            grad[2 * teams] = -gradient.rho / total_weight;
        }
        return -value / total_weight;
    }
};

double objective(unsigned, const double* x, double* grad, void* data) {
    return static_cast<Problem*>(data)->evaluate(x, grad);
}

double norm(const std::vector<double>& v) {
    return std::sqrt(std::inner_product(v.begin(), v.end(), v.begin(), 0.0));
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
                      const Parameters& p, Parameters* gradient) {
    if (gradient) {
        gradient->attack.assign(p.attack.size(), 0.0);
        gradient->defence.assign(p.defence.size(), 0.0);
        gradient->home = 0;
        gradient->rho = 0;
    }
    double total = 0;
    for (std::size_t k = 0; k < matches.size(); ++k) {
        const Match& m = matches[k];
        const double w = weights[k];
        const double log_lambda = p.attack[m.home] + p.defence[m.away] + p.home;
        const double log_mu = p.attack[m.away] + p.defence[m.home];
        const double lambda = std::exp(log_lambda);
        const double mu = std::exp(log_mu);
        const int x = m.home_goals;
        const int y = m.away_goals;
        const double t = tau(x, y, lambda, mu, p.rho);
        if (!(t > 0))
            return -std::numeric_limits<double>::infinity();
        total += w * (std::log(t) + x * log_lambda - lambda - log_factorial(x) + y * log_mu - mu -
                      log_factorial(y));
        if (!gradient)
            continue;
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
        const double g_lambda = w * (x - lambda + by_lambda);
        const double g_mu = w * (y - mu + by_mu);
        gradient->attack[m.home] += g_lambda;
        gradient->defence[m.away] += g_lambda;
        gradient->home += g_lambda;
        gradient->attack[m.away] += g_mu;
        gradient->defence[m.home] += g_mu;
        gradient->rho += w * by_rho;
    }
    return total;
}

double Fit::home_mean(std::size_t home, std::size_t away) const {
    return std::exp(parameters.attack[home] + parameters.defence[away] + parameters.home);
}

double Fit::away_mean(std::size_t home, std::size_t away) const {
    return std::exp(parameters.attack[away] + parameters.defence[home]);
}

Result<Fit> fit(std::span<const Match> matches, std::size_t team_count, const FitOptions& options) {
    Fit result;
    result.match_count.assign(team_count, 0);
    for (const Match& m : matches) {
        if (m.home >= team_count || m.away >= team_count)
            throw std::out_of_range("a match of a team outside the fit");
        ++result.match_count[m.home];
        ++result.match_count[m.away];
    }

    // Leave out the teams with too few matches, and then any team whose
    // remaining matches are too few, until every team left has enough.
    std::vector<bool> fitted(team_count);
    for (std::size_t t = 0; t < team_count; ++t)
        fitted[t] = result.match_count[t] >= min_matches;
    for (bool changed = true; changed;) {
        std::vector<int> count(team_count, 0);
        for (const Match& m : matches)
            if (fitted[m.home] && fitted[m.away]) {
                ++count[m.home];
                ++count[m.away];
            }
        changed = false;
        for (std::size_t t = 0; t < team_count; ++t)
            if (fitted[t] && count[t] < min_matches) {
                fitted[t] = false;
                changed = true;
            }
    }
    result.fitted = fitted;

    Problem problem;
    std::vector<std::size_t> compact(team_count, no_team);
    std::vector<std::size_t> original;
    for (std::size_t t = 0; t < team_count; ++t)
        if (fitted[t]) {
            compact[t] = original.size();
            original.push_back(t);
        }
    problem.teams = original.size();
    int last_day = matches.empty() ? 0 : matches.front().day;
    for (const Match& m : matches) {
        last_day = std::max(last_day, m.day);
        if (fitted[m.home] && fitted[m.away]) {
            problem.matches.push_back(m);
            problem.matches.back().home = compact[m.home];
            problem.matches.back().away = compact[m.away];
        }
    }
    if (problem.teams < 2 || problem.matches.empty())
        return Refusal{Refusal::Reason::no_matches, "no matches between teams with three or more"};

    const int target = options.target_day.value_or(last_day + 1);
    double home_goals = 0, away_goals = 0;
    for (const Match& m : problem.matches) {
        const double w = weight(target - m.day, options.half_life_days);
        problem.weights.push_back(w);
        problem.total_weight += w;
        home_goals += w * m.home_goals;
        away_goals += w * m.away_goals;
    }
    if (!(problem.total_weight > 0))
        return Refusal{Refusal::Reason::no_matches, "every match weighs nothing"};

    // Start from equal teams with the list's mean goals at home and away.
    const double home_mean = std::max(home_goals / problem.total_weight, 0.05);
    const double away_mean = std::max(away_goals / problem.total_weight, 0.05);
    const std::size_t n = problem.size();
    std::vector<double> x(n, 0.0);
    for (std::size_t t = 0; t < problem.teams; ++t)
        x[problem.teams - 1 + t] = std::log(away_mean);
    x[2 * problem.teams - 1] = std::log(home_mean / away_mean);
    problem.parameters.attack.assign(problem.teams, 0.0);
    problem.parameters.defence.assign(problem.teams, 0.0);

    const Optimiser optimiser(nlopt_create(NLOPT_LD_LBFGS, static_cast<unsigned>(n)));
    if (!optimiser)
        throw std::bad_alloc();
    // rho is kept within [-1, 1]: tau(1,1) = 1 - rho needs it below 1, and
    // tau(0,1) = 1 + lambda rho and tau(1,0) = 1 + mu rho need it above -1
    // for means up to 1, whether the score was seen or not; past the bounds
    // a small league can make its likelihood grow without end. A fit that
    // ends on a bound has no maximum inside them and fails the gradient
    // check. Within them, tau(0,0) = 1 - lambda mu rho and, for larger
    // means, tau(0,1) and tau(1,0) can still turn non-positive: a step that
    // makes one of them so for an observed score meets an infinite objective
    // and is cut back by the line search.
    std::vector<double> lower(n, -HUGE_VAL), upper(n, HUGE_VAL);
    lower[n - 1] = -1;
    upper[n - 1] = 1;
    nlopt_set_lower_bounds(optimiser.get(), lower.data());
    nlopt_set_upper_bounds(optimiser.get(), upper.data());
    nlopt_set_min_objective(optimiser.get(), objective, &problem);
    nlopt_set_ftol_rel(optimiser.get(), 1e-15);
    nlopt_set_xtol_rel(optimiser.get(), 1e-12);
    nlopt_set_maxeval(optimiser.get(), 20000);

    std::vector<double> gradient(n);
    double relative_norm = HUGE_VAL;
    // L-BFGS may stop short when its line search runs into round-off; a
    // fresh start from where it stopped usually finishes the job.
    for (int attempt = 0; attempt < 4; ++attempt) {
        double minimum = 0;
        nlopt_optimize(optimiser.get(), x.data(), &minimum);
        const double value = problem.evaluate(x.data(), gradient.data());
        relative_norm = std::isfinite(value) ? norm(gradient) : HUGE_VAL;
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
    result.parameters.defence.assign(team_count, 0.0);
    for (std::size_t c = 0; c < problem.teams; ++c) {
        result.parameters.attack[original[c]] = problem.parameters.attack[c];
        result.parameters.defence[original[c]] = problem.parameters.defence[c];
    }
    result.parameters.home = problem.parameters.home;
    result.parameters.rho = problem.parameters.rho;
    result.matches_used = problem.matches.size();
    result.total_weight = problem.total_weight;
    result.log_likelihood = log_likelihood(problem.matches, problem.weights, problem.parameters);
    return result;
}

Result<Fit> fit(const Matches& matches, const FitOptions& options) {
    return fit(matches.list(), matches.team_count(), options);
}

Ratings ratings(const Fit& fit) {
    Ratings r;
    double defence_sum = 0;
    std::size_t teams = 0;
    for (std::size_t t = 0; t < fit.fitted.size(); ++t)
        if (fit.fitted[t]) {
            defence_sum += fit.parameters.defence[t];
            ++teams;
        }
    const double mean_defence = teams ? defence_sum / teams : 0;
    r.average_goals = std::exp(mean_defence);
    for (std::size_t t = 0; t < fit.fitted.size(); ++t)
        if (fit.fitted[t])
            r.teams.push_back({t,
                               std::exp(fit.parameters.attack[t] + mean_defence) - r.average_goals,
                               std::exp(fit.parameters.defence[t]) - r.average_goals});
    r.home_factor = std::exp(fit.parameters.home);
    r.home_advantage = std::exp(fit.parameters.home + mean_defence) - r.average_goals;
    r.rho = fit.parameters.rho;
    return r;
}

} // namespace model
