#include "model/backtest.h"

#include "model/prediction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <stdexcept>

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

Outcome outcome(const Match& match, bool regulation) {
    const Match m = regulation ? regulation_time(match) : match;
    if (m.home_goals > m.away_goals)
        return Outcome::home;
    if (m.home_goals < m.away_goals)
        return Outcome::away;
    return Outcome::draw;
}

double ranked_probability_score(const Probabilities& p, Outcome o) {
    const double first = p.home - indicator(o, Outcome::home);
    const double second =
        p.home + p.draw - indicator(o, Outcome::home) - indicator(o, Outcome::draw);
    return (first * first + second * second) / 2;
}

double log_loss(const Probabilities& p, Outcome o) { return -std::log(probability(p, o)); }

double brier_score(const Probabilities& p, Outcome o) {
    const double h = p.home - indicator(o, Outcome::home);
    const double d = p.draw - indicator(o, Outcome::draw);
    const double a = p.away - indicator(o, Outcome::away);
    return h * h + d * d + a * a;
}

std::optional<int> default_start(std::span<const Match> matches) {
    if (matches.empty())
        return std::nullopt;
    const int first =
        std::min_element(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
            return a.day < b.day;
        })->day;
    std::optional<int> second;
    for (const Match& m : matches)
        if (m.day > first && (!second || m.day < *second))
            second = m.day;
    return second;
}

Result<Backtest> backtest(std::span<const Match> matches, std::size_t team_count,
                          const BacktestOptions& options,
                          std::span<const std::optional<Odds>> odds) {
    if (!odds.empty() && odds.size() != matches.size())
        throw std::invalid_argument("odds for some matches but not for others");
    Backtest result;
    const std::optional<int> start = options.from_day ? options.from_day : default_start(matches);
    if (!start)
        return Refusal{Refusal::Reason::no_start_date, "no second date to start from"};
    const bool regulation = options.fit.overtime;
    // The matches in date order: a copy only where the list given is not in
    // that order already, since a long list's copy takes as much again.
    std::vector<std::size_t> order;
    std::vector<Match> copy;
    std::span<const Match> sorted = matches;
    if (!std::is_sorted(matches.begin(), matches.end(),
                        [](const Match& a, const Match& b) { return a.day < b.day; })) {
        order = by_date(matches);
        copy.reserve(matches.size());
        for (const std::size_t k : order)
            copy.push_back(matches[k]);
        sorted = copy;
    }
    // The place in the list given of the match at this place in sorted.
    const auto given = [&](std::size_t at) { return order.empty() ? at : order[at]; };
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), *start,
                                        [](const Match& m, int day) { return m.day < day; });
    if (first == sorted.end() || (options.to_day && first->day > *options.to_day))
        return Refusal{Refusal::Reason::no_start_date, "no match from the start to the end"};
    // Past the last date walked.
    const auto end = options.to_day
                         ? std::upper_bound(first, sorted.end(), *options.to_day,
                                            [](int day, const Match& m) { return day < m.day; })
                         : sorted.end();
    result.from_day = first->day;

    // The frequencies of the outcomes before the date.
    std::array<double, 3> outcomes{};
    for (auto m = sorted.begin(); m != first; ++m)
        ++outcomes[static_cast<std::size_t>(outcome(*m, regulation))];

    std::vector<PricedMatch> priced;
    std::optional<Parameters> previous;
    for (auto day_begin = first; day_begin != end;) {
        const int day = day_begin->day;
        const auto day_end =
            std::find_if(day_begin, end, [day](const Match& m) { return m.day != day; });
        ++result.dates;
        result.to_day = day;
        const std::span<const Match> before(sorted.data(),
                                            static_cast<std::size_t>(day_begin - sorted.begin()));
        FitOptions fit_options = options.fit;
        fit_options.target_day = day;
        // Each date's fit starts where the date before ended: the matches
        // are the same but for the few added.
        fit_options.start = previous ? &*previous : nullptr;
        const Result<Fit> fitted = before.empty()
                                       ? Result<Fit>(Refusal{Refusal::Reason::no_matches, ""})
                                       : fit(before, team_count, fit_options);
        ++result.fits;
        if (fitted)
            previous = fitted->parameters;
        const double seen = outcomes[0] + outcomes[1] + outcomes[2];
        for (auto m = day_begin; m != day_end; ++m) {
            if (!fitted) {
                ++result.unfitted;
                continue;
            }
            const Prediction p = predict(*fitted, m->home, m->away);
            ScoredMatch scored;
            scored.match = given(static_cast<std::size_t>(m - sorted.begin()));
            scored.outcome = outcome(*m, regulation);
            scored.model = {p.home_win, p.draw, p.away_win};
            scored.baseline =
                seen > 0 ? Probabilities{outcomes[0] / seen, outcomes[1] / seen, outcomes[2] / seen}
                         : Probabilities{1.0 / 3, 1.0 / 3, 1.0 / 3};
            add(result.model, scored.model, scored.outcome);
            add(result.baseline, scored.baseline, scored.outcome);
            if (!odds.empty() && odds[scored.match] && valid(*odds[scored.match])) {
                scored.odds = odds[scored.match];
                const Result<Probabilities> market = implied(*scored.odds, options.margin);
                scored.market = *market;
                add(result.market, *scored.market, scored.outcome);
                add(result.model_on_market, scored.model, scored.outcome);
                priced.push_back({day, scored.model, *scored.odds, scored.outcome});
            }
            result.scored.push_back(scored);
        }
        for (auto m = day_begin; m != day_end; ++m)
            ++outcomes[static_cast<std::size_t>(outcome(*m, regulation))];
        day_begin = day_end;
    }
    average(result.model);
    average(result.baseline);
    average(result.market);
    average(result.model_on_market);
    if (options.betting)
        result.betting = simulate_betting(priced, *options.betting);
    return result;
}

Result<Backtest> backtest(const Matches& matches, const BacktestOptions& options,
                          std::span<const std::optional<Odds>> odds) {
    return backtest(matches.list(), matches.team_count(), options, odds);
}

} // namespace model
