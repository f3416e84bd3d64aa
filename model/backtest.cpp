/*
 * Replays the match list date by date to measure how well the model predicts matches it has not
 * seen. For each date from the start on, it fits the model to the earlier matches alone and scores
 * its predictions against the real outcomes. A baseline, the outcome frequencies so far, is scored
 * on the same matches for comparison. The sums become means only after the last date.
 */
#include "model/backtest.h"

#include "model/prediction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace model {

namespace {

double indicator(Outcome o, Outcome which) { return o == which ? 1.0 : 0.0; }

// The matches' indices in date order, the list's order kept within a date.
std::vector<std::size_t> by_date(std::span<const Match> matches) {
    std::vector<std::size_t> order(matches.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return matches[a].day < matches[b].day; });
    return order;
}

void add(Scores& scores, const Probabilities& p, Outcome o) {
    ++scores.matches;
    scores.rps += ranked_probability_score(p, o);
    scores.log_loss += log_loss(p, o);
    scores.brier += brier_score(p, o);
}

void average(Scores& scores) {
    if (scores.matches == 0)
        return;
    const auto n = static_cast<double>(scores.matches);
    scores.rps /= n;
    scores.log_loss /= n;
    scores.brier /= n;
}

} // namespace

// With regulation set, a match level after regulation counts as a draw even if overtime gave it a
// winner, so that test must come before the goals are compared.
Outcome outcome(const Match& m, bool regulation) {
    if (regulation && level_after_regulation(m.home_goals, m.away_goals, m.overtime))
        return Outcome::draw;
    if (m.home_goals > m.away_goals)
        return Outcome::home;
    if (m.home_goals < m.away_goals)
        return Outcome::away;
    return Outcome::draw;
}

double ranked_probability_score(const Probabilities& p, Outcome o) {
    const double first = p.home - indicator(o, Outcome::home);
    // The score compares running totals: home, then home or draw. With probabilities 0.5, 0.3 and
    // 0.2, an away win gives (0.25 + 0.64) / 2 = 0.445, but a draw, one step nearer, gives 0.145.
    const double second =
        p.home + p.draw - indicator(o, Outcome::home) - indicator(o, Outcome::draw);
    return (first * first + second * second) / 2;
}

double log_loss(const Probabilities& p, Outcome o) {
    const double q = o == Outcome::home ? p.home : o == Outcome::draw ? p.draw : p.away;
    // A probability of 0.5 costs about 0.69; an outcome that was given zero costs infinity, which
    // would then carry into the mean.
    return -std::log(q);
}

double brier_score(const Probabilities& p, Outcome o) {
    const double h = p.home - indicator(o, Outcome::home);
    const double d = p.draw - indicator(o, Outcome::draw);
    const double a = p.away - indicator(o, Outcome::away);
    return h * h + d * d + a * a;
}

// Finds the first date before which every team that appears in the list has min_matches matches.
// Teams that never appear are ignored, and a minimum reached only on the last date gives nullopt.
std::optional<int> default_start(std::span<const Match> matches, std::size_t team_count) {
    std::vector<int> count(team_count, 0);
    std::vector<bool> appears(team_count, false);
    for (const Match& m : matches)
        appears.at(m.home) = appears.at(m.away) = true;
    const std::vector<std::size_t> order = by_date(matches);
    for (std::size_t k = 0; k < order.size();) {
        const int day = matches[order[k]].day;
        bool ready = true;
        for (std::size_t t = 0; t < team_count; ++t)
            if (appears[t] && count[t] < min_matches)
                ready = false;
        if (ready)
            return day;
        // A date is counted as a whole and only after its own test, so its matches never help to
        // qualify it.
        for (; k < order.size() && matches[order[k]].day == day; ++k) {
            ++count[matches[order[k]].home];
            ++count[matches[order[k]].away];
        }
    }
    return std::nullopt;
}

Result<Backtest> backtest(std::span<const Match> matches, std::size_t team_count,
                          const BacktestOptions& options) {
    Backtest result;
    // A start given by the caller skips the test for enough matches; the loop below then leaves
    // out matches of teams with too few.
    const std::optional<int> start =
        options.from_day ? options.from_day : default_start(matches, team_count);
    if (!start)
        return Refusal{Refusal::Reason::no_start_date,
                       "no date before which every team has three matches"};
    // Kept beside the sorted copy, since it leads from a sorted position back to the caller's
    // index.
    const std::vector<std::size_t> order = by_date(matches);
    std::vector<Match> sorted;
    for (const std::size_t k : order)
        sorted.push_back(matches[k]);
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), *start,
                                        [](const Match& m, int day) { return m.day < day; });
    if (first == sorted.end())
        return Refusal{Refusal::Reason::no_start_date, "no match at or after the start"};
    // The date of the first match found, which may be later than the start asked for.
    result.from_day = first->day;

    // The frequencies of the outcomes before the date, and each team's
    // number of matches before it.
    std::array<double, 3> outcomes{};
    std::vector<int> count(team_count, 0);
    for (auto m = sorted.begin(); m != first; ++m) {
        // The baseline reads these slots as home, draw and away, so the Outcome values must keep
        // that order from 0.
        ++outcomes[static_cast<std::size_t>(outcome(*m, options.regulation))];
        ++count.at(m->home);
        ++count.at(m->away);
    }

    for (auto day_begin = first; day_begin != sorted.end();) {
        const int day = day_begin->day;
        const auto day_end =
            std::find_if(day_begin, sorted.end(), [day](const Match& m) { return m.day != day; });
        ++result.dates;
        const std::span<const Match> before(sorted.data(),
                                            static_cast<std::size_t>(day_begin - sorted.begin()));
        // A fit is made only if some match of the date can use it. Otherwise fitted stays empty,
        // and the same test in the loop below skips each match before fitted is read.
        const bool any = std::any_of(day_begin, day_end, [&](const Match& m) {
            return count[m.home] >= min_matches && count[m.away] >= min_matches;
        });
        std::optional<Result<Fit>> fitted;
        if (any) {
            FitOptions fit_options;
            fit_options.half_life_days = options.half_life_days;
            fit_options.target_day = day;
            fitted.emplace(fit(before, team_count, fit_options));
            ++result.fits;
        }
        const double seen = outcomes[0] + outcomes[1] + outcomes[2];
        for (auto m = day_begin; m != day_end; ++m) {
            if (count[m->home] < min_matches || count[m->away] < min_matches) {
                ++result.too_few_matches;
                continue;
            }
            // This asks whether the fit was refused, not whether the optional is filled.
            if (!*fitted) {
                ++result.unfitted;
                continue;
            }
            const Result<Prediction> p = predict(**fitted, m->home, m->away);
            if (!p) {
                // Left out of the fit although it has three matches: its
                // matches were against teams with too few.
                ++result.too_few_matches;
                continue;
            }
            ScoredMatch scored;
            scored.match = order[static_cast<std::size_t>(m - sorted.begin())];
            scored.outcome = outcome(*m, options.regulation);
            scored.model = {p->home_win, p->draw, p->away_win};
            scored.baseline = {outcomes[0] / seen, outcomes[1] / seen, outcomes[2] / seen};
            add(result.model, scored.model, scored.outcome);
            add(result.baseline, scored.baseline, scored.outcome);
            result.scored.push_back(scored);
        }
        // Counted only once the whole date is scored, so that no match's baseline or team counts
        // include results of its own date.
        for (auto m = day_begin; m != day_end; ++m) {
            ++outcomes[static_cast<std::size_t>(outcome(*m, options.regulation))];
            ++count[m->home];
            ++count[m->away];
        }
        day_begin = day_end;
    }
    average(result.model);
    average(result.baseline);
    return result;
}

Result<Backtest> backtest(const Matches& matches, const BacktestOptions& options) {
    return backtest(matches.list(), matches.team_count(), options);
}

} // namespace model
