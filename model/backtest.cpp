/*
 * Replays a match list date by date, predicting each match from a fit on the earlier dates alone
 * and scoring the prediction against what happened. For each date the walk fits, scores that
 * date's matches, and only then adds their outcomes to the running counts behind the baseline.
 * Model, baseline and, where valid odds exist, market are summed in separate scores, which become
 * means after the walk. Days and outcomes are read through places in date order, so the list given
 * may be in any order and is never rearranged.
 */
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

// Only sums here; average must run once, after the last match, to turn the sums into means.
void add(Scores& scores, const Probabilities& p, Outcome o) {
    ++scores.matches;
    scores.rps += ranked_probability_score(p, o);
    scores.log_loss += log_loss(p, o);
    scores.brier += brier_score(p, o);
}

// A set without matches, such as the market's when no odds are given, keeps its zeros instead of
// dividing by 0.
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

// Compares cumulative probabilities in the order home, draw, away, so a miss by two steps costs
// more than a miss by one. With 0.5, 0.3, 0.2 a draw gives (0.5² + 0.2²) / 2 = 0.145, an away win
// (0.5² + 0.8²) / 2 = 0.445.
double ranked_probability_score(const Probabilities& p, Outcome o) {
    const double first = p.home - indicator(o, Outcome::home);
    const double second =
        p.home + p.draw - indicator(o, Outcome::home) - indicator(o, Outcome::draw);
    return (first * first + second * second) / 2;
}

// Natural logarithm: a probability of 0.5 costs about 0.693. The cost grows without bound as the
// probability nears 0, so one such match can dominate a mean.
double log_loss(const Probabilities& p, Outcome o) { return -std::log(probability(p, o)); }

// The squared errors are summed, not averaged over the three outcomes: 0.5, 0.3, 0.2 with a draw
// gives 0.25 + 0.49 + 0.04 = 0.78.
double brier_score(const Probabilities& p, Outcome o) {
    const double h = p.home - indicator(o, Outcome::home);
    const double d = p.draw - indicator(o, Outcome::draw);
    const double a = p.away - indicator(o, Outcome::away);
    return h * h + d * d + a * a;
}

// The second distinct day, so that at least one date precedes the start. The list need not be
// sorted: days 7, 3, 3, 5 give 5. Empty when there are no matches or all share one day.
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
    // An empty span becomes an empty function, which the walk tests before calling. The lambda
    // holds only the span, so the odds themselves must outlive the call.
    return backtest(matches, team_count, options,
                    odds.empty() ? OddsOf() : OddsOf([odds](std::size_t m) { return odds[m]; }));
}

Result<Backtest> backtest(std::span<const Match> matches, std::size_t team_count,
                          const BacktestOptions& options, const OddsOf& odds) {
    Backtest result;
    const std::optional<int> start = options.from_day ? options.from_day : default_start(matches);
    if (!start)
        return Refusal{Refusal::Reason::no_start_date, "no second date to start from"};
    // The same flag decides the outcomes counted for the baseline and those scored, so both speak
    // of the same kind of result.
    const bool regulation = options.fit.overtime;
    // The matches in date order: where the list given is not in that order
    // already, the places of its matches sorted, and each date fitted on
    // those before it through them. A copy of a long list's matches would
    // take as much again as they do.
    std::vector<std::size_t> order;
    if (!std::is_sorted(matches.begin(), matches.end(),
                        [](const Match& a, const Match& b) { return a.day < b.day; }))
        order = by_date(matches);
    // The place in the list given of the match at this place in date order,
    // and that match.
    const auto given = [&](std::size_t at) { return order.empty() ? at : order[at]; };
    const auto at = [&](std::size_t place) -> const Match& { return matches[given(place)]; };
    const std::size_t count = matches.size();
    // The first place whose day is not before the day (after it, with
    // `after`), from `from` on.
    const auto first_place = [&](std::size_t from, int day, bool after) {
        // Halves the range until low is the boundary. With days 1, 1, 3, 3, 5 and day 3 the result
        // is 2, or 4 with after; count when no place qualifies.
        std::size_t low = from, high = count;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const int d = at(middle).day;
            if (after ? d <= day : d < day)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    const std::size_t first = first_place(0, *start, false);
    // The test against count comes first because at(first) would otherwise read past the list.
    // Passing both tests means end lies beyond first, so the walk covers at least one date.
    if (first == count || (options.to_day && at(first).day > *options.to_day))
        return Refusal{Refusal::Reason::no_start_date, "no match from the start to the end"};
    // Past the last date walked.
    const std::size_t end = options.to_day ? first_place(first, *options.to_day, true) : count;
    result.from_day = at(first).day;

    // The frequencies of the outcomes before the date.
    std::array<double, 3> outcomes{};
    // The index relies on the outcomes being numbered home, draw, away, the order in which the
    // baseline reads them back.
    for (std::size_t p = 0; p < first; ++p)
        ++outcomes[static_cast<std::size_t>(outcome(at(p), regulation))];

    std::vector<PricedMatch> priced;
    std::optional<Parameters> previous;
    for (std::size_t day_begin = first; day_begin != end;) {
        const int day = at(day_begin).day;
        std::size_t day_end = day_begin;
        while (day_end != end && at(day_end).day == day)
            ++day_end;
        ++result.dates;
        result.to_day = day;
        FitOptions fit_options = options.fit;
        fit_options.target_day = day;
        // Each date's fit starts where the date before ended: the matches
        // are the same but for the few added.
        fit_options.start = previous ? &*previous : nullptr;
        // Place 0 is reached when the start asked for is not after the earliest match; there is
        // then nothing to fit on.
        const Result<Fit> fitted =
            day_begin == 0  ? Result<Fit>(Refusal{Refusal::Reason::no_matches, ""})
            : order.empty() ? fit(matches.first(day_begin), team_count, fit_options)
                            : fit(matches, std::span<const std::size_t>(order).first(day_begin),
                                  team_count, fit_options);
        ++result.fits;
        if (fitted)
            previous = fitted->parameters;
        // Counts of 5, 3 and 2 before the date give a baseline of 0.5, 0.3, 0.2; with none it
        // falls back to thirds.
        const double seen = outcomes[0] + outcomes[1] + outcomes[2];
        for (std::size_t p = day_begin; p != day_end; ++p) {
            if (!fitted) {
                ++result.unfitted;
                continue;
            }
            const Match& m = at(p);
            const Prediction prediction = predict(*fitted, m.home, m.away);
            ScoredMatch scored;
            // The place in the list given, not in date order, since the odds are looked up by it.
            scored.match = given(p);
            scored.outcome = outcome(m, regulation);
            scored.model = {prediction.home_win, prediction.draw, prediction.away_win};
            scored.baseline =
                seen > 0 ? Probabilities{outcomes[0] / seen, outcomes[1] / seen, outcomes[2] / seen}
                         : Probabilities{1.0 / 3, 1.0 / 3, 1.0 / 3};
            add(result.model, scored.model, scored.outcome);
            add(result.baseline, scored.baseline, scored.outcome);
            if (std::optional<Odds> o = odds ? odds(scored.match) : std::nullopt; o && valid(*o)) {
                scored.odds = o;
                const Result<Probabilities> market = implied(*scored.odds, options.margin);
                scored.market = *market;
                add(result.market, *scored.market, scored.outcome);
                // The model is scored again on the priced matches alone, so that it and the market
                // are compared over the same matches.
                add(result.model_on_market, scored.model, scored.outcome);
                priced.push_back({day, scored.model, *scored.odds, scored.outcome});
            }
            result.scored.push_back(scored);
        }
        // Waits until the whole date is scored, so no match's baseline includes its own day.
        // Matches left unfitted are counted here too.
        for (std::size_t p = day_begin; p != day_end; ++p)
            ++outcomes[static_cast<std::size_t>(outcome(at(p), regulation))];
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
