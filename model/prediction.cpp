#include "model/prediction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace model {

namespace {

// A sum of the grid's cells as a probability: the sums of many cells can
// pass 1, or a difference fall below 0, by a rounding.
double probability_of(double sum) { return std::clamp(sum, 0.0, 1.0); }

std::array<double, max_goals + 1> poisson(double mean) {
    std::array<double, max_goals + 1> p{};
    p[0] = std::exp(-mean);
    for (int k = 1; k <= max_goals; ++k)
        p[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(k - 1)] * mean / k;
    return p;
}

} // namespace

Prediction predict(double lambda, double mu, double rho, bool overtime) {
    Prediction p;
    p.expected_home_goals = lambda;
    p.expected_away_goals = mu;
    p.overtime = overtime;
    const auto home = poisson(lambda);
    const auto away = poisson(mu);
    double sum = 0;
    for (int x = 0; x <= max_goals; ++x)
        for (int y = 0; y <= max_goals; ++y) {
            const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
            const double cell = std::max(0.0, tau(x, y, lambda, mu, rho)) * home[ux] * away[uy];
            p.grid[ux][uy] = cell;
            sum += cell;
        }
    std::vector<Score> scores;
    for (int x = 0; x <= max_goals; ++x)
        for (int y = 0; y <= max_goals; ++y) {
            double& cell = p.grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            cell /= sum;
            if (x > y)
                p.home_win += cell;
            else if (x == y)
                p.draw += cell;
            else
                p.away_win += cell;
            // As recorded: a level match gets its overtime winner's goal.
            const bool level_to_overtime = overtime && x == y;
            const int goals = x + y + (level_to_overtime ? 1 : 0);
            for (int line = 0; line < over_lines; ++line)
                (goals > line ? p.over : p.under)[static_cast<std::size_t>(line)] += cell;
            if (x > 0 && y > 0)
                p.btts += cell;
            scores.push_back({x, y, cell});
        }
    const double home_share = lambda + mu > 0 ? lambda / (lambda + mu) : 0.5;
    p.home_win_incl_overtime = p.home_win + (overtime ? p.draw * home_share : 0);
    p.away_win_incl_overtime = p.away_win + (overtime ? p.draw * (1 - home_share) : 0);
    for (double* sum : {&p.home_win, &p.draw, &p.away_win, &p.home_win_incl_overtime,
                        &p.away_win_incl_overtime, &p.btts})
        *sum = probability_of(*sum);
    for (auto* sums : {&p.over, &p.under})
        for (double& sum : *sums)
            sum = probability_of(sum);
    std::stable_sort(scores.begin(), scores.end(),
                     [](const Score& a, const Score& b) { return a.p > b.p; });
    std::copy_n(scores.begin(), p.likeliest.size(), p.likeliest.begin());
    return p;
}

Prediction predict(const Fit& fit, std::size_t home, std::size_t away) {
    if (home >= fit.team_count() || away >= fit.team_count())
        throw std::out_of_range("a team outside the fit");
    return predict(fit.home_mean(home, away), fit.away_mean(home, away), fit.parameters.rho,
                   fit.overtime);
}

Result<Prediction> predict_on(std::span<const Match> matches, std::size_t team_count, int day,
                              std::size_t home, std::size_t away, FitOptions options) {
    options.target_day = day;
    options.before_day = day;
    const Result<Fit> fitted = fit(matches, team_count, options);
    if (!fitted)
        return fitted.refusal();
    Prediction p = predict(*fitted, home, away);
    p.matches_fitted = fitted->matches_used;
    return p;
}

double fair_odds(double p) { return 1 / p; }

Result<Comparison> compare(const Prediction& prediction, const Odds& odds, double kelly_fraction) {
    if (!valid(odds))
        return Refusal{Refusal::Reason::invalid_odds, "odds must be numbers above 1"};
    const double book = 1 / odds.home + 1 / odds.draw + 1 / odds.away;
    Comparison c;
    c.margin = book - 1;
    const auto value = [book, kelly_fraction](double p, double o) {
        return Value{1 / o / book, edge(p, o), kelly_fraction * kelly(p, o)};
    };
    c.home = value(prediction.home_win, odds.home);
    c.draw = value(prediction.draw, odds.draw);
    c.away = value(prediction.away_win, odds.away);
    return c;
}

namespace {

struct Named {
    std::string_view name;
    Market::Kind kind;
};
constexpr Named fixed_markets[] = {
    {"1", Market::Kind::home},
    {"X", Market::Kind::draw},
    {"2", Market::Kind::away},
    {"1X", Market::Kind::home_or_draw},
    {"X2", Market::Kind::draw_or_away},
    {"12", Market::Kind::home_or_away},
    {"btts-yes", Market::Kind::btts_yes},
    {"btts-no", Market::Kind::btts_no},
};

} // namespace

std::optional<Market> parse_market(std::string_view name) {
    for (const Named& m : fixed_markets)
        if (name == m.name)
            return Market{m.kind, 0};
    for (const auto& [prefix, kind] :
         {std::pair<std::string_view, Market::Kind>{"over-", Market::Kind::over},
          {"under-", Market::Kind::under}})
        if (name.size() == prefix.size() + 3 && name.substr(0, prefix.size()) == prefix) {
            const std::string_view line = name.substr(prefix.size());
            if (line[0] >= '0' && line[0] < '0' + over_lines && line.substr(1) == ".5")
                return Market{kind, line[0] - '0'};
        }
    return std::nullopt;
}

std::string market_name(const Market& market) {
    for (const Named& m : fixed_markets)
        if (market.kind == m.kind)
            return std::string(m.name);
    const std::string line = std::to_string(market.line) + ".5";
    return (market.kind == Market::Kind::over ? "over-" : "under-") + line;
}

namespace {

// The market's outcomes' probabilities added up.
double sum_of(const Prediction& p, const Market& market) {
    const auto line = static_cast<std::size_t>(std::clamp(market.line, 0, over_lines - 1));
    switch (market.kind) {
    case Market::Kind::home:
        return p.home_win;
    case Market::Kind::draw:
        return p.draw;
    case Market::Kind::away:
        return p.away_win;
    case Market::Kind::home_or_draw:
        return p.home_win + p.draw;
    case Market::Kind::draw_or_away:
        return p.draw + p.away_win;
    case Market::Kind::home_or_away:
        return p.home_win + p.away_win;
    case Market::Kind::over:
        return p.over[line];
    case Market::Kind::under:
        return p.under[line];
    case Market::Kind::btts_yes:
        return p.btts;
    case Market::Kind::btts_no:
        return 1 - p.btts;
    }
    return 0;
}

} // namespace

double probability(const Prediction& p, const Market& market) {
    return probability_of(sum_of(p, market));
}

} // namespace model
