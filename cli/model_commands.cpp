// predict, ratings and backtest: the goals model on a league's recorded
// matches (cli/league_model.h reads them, model/ fits them).
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/day_range.h"
#include "cli/league_model.h"
#include "cli/ledger.h"
#include "cli/model_options.h"
#include "cli/prediction.h"
#include "cli/session.h"
#include "model/backtest.h"
#include "model/fit.h"
#include "model/market.h"
#include "model/prediction.h"

namespace ravelo_data {

namespace {

// JSON has no way to write infinity or NaN, so such a figure becomes null. The log loss is the one
// that needs it: it is infinite once an outcome happened that had been given a probability of 0.
nlohmann::json number_or_null(double value) {
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json();
}

// Without a half-life the key is still written, with null, so that readers find the same keys
// either way.
nlohmann::json half_life_json(const model::FitOptions& fit) {
    return fit.half_life_days ? nlohmann::json(*fit.half_life_days) : nlohmann::json();
}

// A figure for the terminal; "-" where there is none (odds of a probability
// of 0, a log loss of a never-seen outcome).
std::string figure(double value, int decimals) {
    return std::isfinite(value) ? fixed(value, decimals) : "-";
}

std::string line_name(int line) { return std::to_string(line) + ".5"; }

double kelly_fraction_argument(double fraction) {
    // Written as a negated range so that NaN is refused too; "fraction <= 0 || fraction > 1" would
    // let it through, as comparisons with NaN are false.
    if (!(fraction > 0 && fraction <= 1))
        throw Failure(USAGE, "--kelly-fraction takes a share of the Kelly stake above 0 and at "
                             "most 1, such as 0.25");
    return fraction;
}

std::string fraction_text(double fraction) {
    char text[32];
    // %g drops trailing zeros: 0.25 prints as 0.25 and 1 as 1.
    std::snprintf(text, sizeof text, "%g", fraction);
    return text;
}

// --- predict ---------------------------------------------------------------

struct PredictArguments {
    std::string league, home, away;
    // Either empty or exactly three values, in the order home, draw, away; add_predict's
    // expected(3) sees to that, and run_predict indexes them relying on it.
    std::vector<std::string> odds;
    ModelOptions model;
    double kelly_fraction = model::default_kelly_fraction;
    bool json = false;
};

// The prediction as JSON, probabilities between 0 and 1.
void print_prediction_json(const MatchPrediction& m, const LajinTiedot& league,
                           const std::string& home, const std::string& away,
                           const model::FitOptions& options) {
    const model::Prediction& p = m.prediction;
    nlohmann::json j = {{"league", utf8(league.nimi)},
                        {"home", utf8(home)},
                        {"away", utf8(away)},
                        {"date", iso_date(m.day)},
                        {"matches", p.matches_fitted},
                        {"half_life", half_life_json(options)},
                        {"prior_sd", options.prior_sd},
                        {"shots_weight", options.shots_weight},
                        {"overtime", p.overtime},
                        {"expected_home_goals", p.expected_home_goals},
                        {"expected_away_goals", p.expected_away_goals},
                        {"home_win", p.home_win},
                        {"draw", p.draw},
                        {"away_win", p.away_win}};
    // These two keys appear just in a league with overtime, and "overtime" above tells a reader
    // whether to expect them.
    if (p.overtime) {
        j["home_win_incl_overtime"] = p.home_win_incl_overtime;
        j["away_win_incl_overtime"] = p.away_win_incl_overtime;
    }
    for (int line = 0; line < model::over_lines; ++line) {
        const auto k = static_cast<std::size_t>(line);
        j["over_" + std::to_string(line) + "_5"] = p.over[k];
        j["under_" + std::to_string(line) + "_5"] = p.under[k];
    }
    j["btts"] = p.btts;
    // Set as an array first, so that an empty list of scores is written as [] and not as null.
    j["scores"] = nlohmann::json::array();
    for (const model::Score& s : p.likeliest)
        j["scores"].push_back({{"home", s.home}, {"away", s.away}, {"p", s.p}});
    // value is filled in just when odds were given, in predict_figures, so m.odds can be
    // dereferenced without a test of its own.
    if (m.value) {
        auto outcome = [](double o, const model::Value& v) {
            return nlohmann::json{
                {"odds", o}, {"implied", v.implied}, {"edge", v.edge}, {"kelly", v.kelly}};
        };
        j["odds"] = {{"margin", m.value->margin},
                     {"kelly_fraction", m.kelly_fraction},
                     {"home", outcome(m.odds->home, m.value->home)},
                     {"draw", outcome(m.odds->draw, m.value->draw)},
                     {"away", outcome(m.odds->away, m.value->away)}};
    }
    print_json(j);
}

// The prediction for the terminal: what it was fitted on, the markets and
// the likeliest scores with their fair odds, and the odds' edges and stakes.
void print_prediction_text(const MatchPrediction& m, const LajinTiedot& league,
                           const std::string& home, const std::string& away,
                           const std::string& model_described) {
    const model::Prediction& p = m.prediction;
    const std::size_t fitted = p.matches_fitted;
    const std::size_t recorded = m.recorded;
    const int day = m.day;
    std::printf("%s: %s at home to %s on %s\n", utf8(league.nimi).c_str(), utf8(home).c_str(),
                utf8(away).c_str(), iso_date(day).c_str());
    // Shows whether the fit used everything: "the 120 matches" when all were fitted, "100 of the
    // 120 matches" when some were not.
    const std::string of = fitted == recorded ? "the " : std::to_string(fitted) + " of the ";
    // The day predicted is one after the last recorded date, so day - 1 gives that date back. The
    // c_str() pointers here and in the other calls come from temporaries, which live until the
    // whole printf statement has ended.
    std::printf("fitted on %s%s recorded up to %s, %s\n\n", of.c_str(),
                count_of(recorded, "match", "matches").c_str(), iso_date(day - 1).c_str(),
                model_described.c_str());
    std::printf("Expected goals: %s %s, %s %s\n\n", utf8(home).c_str(),
                fixed(p.expected_home_goals, 2).c_str(), utf8(away).c_str(),
                fixed(p.expected_away_goals, 2).c_str());
    Table markets{{"Market", "Probability", "Fair odds"}, {}, {false, true, true}};
    // Fair odds are 1/p: a probability of 0.4 shows as 2.50. With a probability of 0 there are
    // none, and figure prints "-".
    auto row = [&](const std::string& name, double probability) {
        markets.rows.push_back(
            {name, percent(probability), figure(model::fair_odds(probability), 2)});
    };
    // In a league with overtime the first three rows cover regulation time, so their names say so
    // and the draw is the way into overtime. The wins including overtime follow as rows of their
    // own.
    const std::string after = p.overtime ? " in regulation time" : "";
    row("Home win" + after, p.home_win);
    row(p.overtime ? "Draw: to overtime" : "Draw", p.draw);
    row("Away win" + after, p.away_win);
    if (p.overtime) {
        row("Home win incl. overtime", p.home_win_incl_overtime);
        row("Away win incl. overtime", p.away_win_incl_overtime);
    }
    for (int line = 0; line < model::over_lines; ++line) {
        const auto k = static_cast<std::size_t>(line);
        row("Over " + line_name(line), p.over[k]);
        row("Under " + line_name(line), p.under[k]);
    }
    row("Both score", p.btts);
    print_text(markets);
    if (p.overtime)
        std::printf("\nMatches go to overtime here: the wins and the draw are those of "
                    "regulation time, as\nthe ledger settles them; the goals and both "
                    "scoring those of the recorded score,\nan overtime winner's goal "
                    "included.\n");
    std::printf("\n");
    Table scores{{p.overtime ? "Score after regulation time" : "Score", "Probability", "Fair odds"},
                 {},
                 {false, true, true}};
    for (const model::Score& s : p.likeliest)
        scores.rows.push_back({std::to_string(s.home) + "-" + std::to_string(s.away), percent(s.p),
                               figure(model::fair_odds(s.p), 2)});
    print_text(scores);
    if (m.value) {
        std::printf("\n");
        // The heading carries the fraction, because the stakes in the column are already scaled by
        // it and are not the full Kelly share.
        const std::string stake = "Stake (" + fraction_text(m.kelly_fraction) + " Kelly)";
        Table book{{"Outcome", "Odds", "Implied", "Model", "Edge", stake},
                   {},
                   {false, true, true, true, true, true}};
        // For example, odds of 2.50 and a model probability of 0.44 give an edge of 0.44 * 2.5 - 1
        // = 10%. The full Kelly share is 0.10 / 1.5 = 6.7% of the bankroll, and a fraction of 0.25
        // makes the stake 1.7%.
        auto outcome = [&](const std::string& name, double o, double model_p,
                           const model::Value& v) {
            book.rows.push_back({name, fixed(o, 2), percent(v.implied), percent(model_p),
                                 signed_percent(v.edge), percent(v.kelly)});
        };
        outcome("Home win", m.odds->home, p.home_win, m.value->home);
        outcome("Draw", m.odds->draw, p.draw, m.value->draw);
        outcome("Away win", m.odds->away, p.away_win, m.value->away);
        print_text(book);
        std::printf("\nThe bookmaker's margin: %s. Implied: its probability without the "
                    "margin;\nedge: p * odds - 1; stake: %s of the Kelly share of the bankroll, "
                    "(p * odds - 1) / (odds - 1),\n0 without an edge.\n",
                    percent(m.value->margin).c_str(), fraction_text(m.kelly_fraction).c_str());
    }
}

void run_predict(const Global& global, const PredictArguments& a) {
    // The odds a bet may have, read as bet add reads them.
    std::optional<model::Odds> odds;
    if (!a.odds.empty()) {
        const auto decimal = [&](std::size_t i) {
            // odds_argument gives whole thousandths, so 2.15 arrives as 2150 and is divided back.
            // Going through it holds these odds to the same limits as those of a recorded bet.
            return static_cast<double>(odds_argument(a.odds[i])) / 1000.0;
        };
        odds = model::Odds{decimal(0), decimal(1), decimal(2)};
    }
    // Checked even without --odds, and before any file is opened, so a mistyped argument is
    // reported ahead of trouble with the files.
    const double kelly_fraction = kelly_fraction_argument(a.kelly_fraction);
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(a.league);
    const std::string home = session.team(league, a.home);
    const std::string away = session.team(league, a.away);
    // Compared after session.team has resolved both arguments, so one team given in two ways is
    // caught as well.
    if (home == away)
        throw Failure(USAGE, "a team cannot play itself: give two teams");
    const LeagueMatches l = load_league_matches(league);
    // The options need to know whether the league's matches go to overtime, so they can be made
    // just after the matches are loaded.
    const model::FitOptions options = a.model.fit(l.overtime);
    // A refused fit leaves this call as a Failure, before anything has been printed.
    const MatchPrediction m = predict_figures(l.matches, home, away, options, odds, kelly_fraction);
    if (a.json)
        print_prediction_json(m, league, home, away, options);
    else
        print_prediction_text(m, league, home, away, a.model.described());
}

// --- ratings ---------------------------------------------------------------

struct RatingsArguments {
    std::string league;
    ModelOptions model;
    bool json = false;
};

void run_ratings(const Global& global, const RatingsArguments& a) {
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(a.league);
    const LeagueMatches l = load_league_matches(league);
    // a.model holds what the user typed; fit turns it into options once the league's overtime rule
    // is known. The same options are reported in the JSON, so the output states what the fit
    // really used.
    const model::FitOptions options = a.model.fit(l.overtime);
    const model::Matches& matches = l.matches;
    const model::Result<model::Fit> fitted = model::fit(matches, options);
    // The result has to be tested before it is dereferenced: it holds either a fit or the reason
    // there is none.
    if (!fitted)
        throw Failure(FILES_REFUSE, refusal_message(fitted.refusal()));
    const model::Ratings r = model::ratings(*fitted);

    if (a.json) {
        nlohmann::json teams = nlohmann::json::array();
        for (const model::TeamRating& t : r.teams)
            teams.push_back({{"name", utf8(matches.name(t.team))},
                             {"matches", fitted->match_count[t.team]},
                             {"attack", t.attack},
                             {"defence", t.defence}});
        print_json({{"league", utf8(league.nimi)},
                    {"matches", fitted->matches_used},
                    {"half_life", half_life_json(options)},
                    {"prior_sd", options.prior_sd},
                    {"shots_weight", options.shots_weight},
                    {"average_goals", r.average_goals},
                    {"home_advantage", r.home_advantage},
                    {"home_factor", r.home_factor},
                    {"rho", r.rho},
                    {"teams", teams}});
        return;
    }

    std::printf("%s: fitted on %s up to %s, %s\n", utf8(league.nimi).c_str(),
                count_of(fitted->matches_used, "match", "matches").c_str(),
                iso_date(matches.last_day()).c_str(), a.model.described().c_str());
    std::printf("Goals per match against the average team on neutral ground, above or below "
                "its %s:\nattack, those the team scores; defence, those it lets in (below 0 is "
                "better).\n",
                fixed(r.average_goals, 2).c_str());
    if (l.overtime)
        std::printf("In regulation time: a match won in overtime counts as the draw it was.\n");
    std::printf("\n");
    // A team's last match shows whether it is still in the league; one
    // long gone has drifted back to the average as its matches aged.
    std::vector<std::optional<int>> last(matches.team_count());
    // Each match counts for both its sides. Taking the maximum makes the result independent of the
    // list's order, and value_or supplies the match's own day the first time a team is met. A team
    // without matches keeps an empty entry and shows "-".
    for (const model::Match& m : matches.list())
        for (const std::size_t t : {m.home, m.away})
            last[t] = std::max(last[t].value_or(m.day), m.day);
    Table table{{"Team", "Matches", "Last match", "Attack", "Defence"},
                {},
                {false, true, false, true, true}};
    // Attack and defence are differences from the average team, so the sign is always shown. In
    // the defence column a minus is the better side, as it means fewer goals let in.
    auto goals = [](double g) { return signed_fixed(g, 2); };
    for (const model::TeamRating& t : r.teams)
        table.rows.push_back(
            {utf8(matches.name(t.team)), std::to_string(fitted->match_count[t.team]),
             last[t.team] ? iso_date(*last[t.team]) : "-", goals(t.attack), goals(t.defence)});
    print_text(table);
    std::printf("\nHome advantage: %s goals (a home side's goals times %s)\nrho: %s\n",
                goals(r.home_advantage).c_str(), fixed(r.home_factor, 3).c_str(),
                fixed(r.rho, 4).c_str());
    std::printf("A team with few matches is drawn towards the average (a team new to the "
                "league after its\nfirst season towards a promoted side's level), one with "
                "none is at it.\n");
}

// --- backtest --------------------------------------------------------------

struct BacktestArguments {
    std::string league;
    DayOptions dates;
    ModelOptions model;
    bool regulation = false;
    // Kept as text and turned into a model::Margin in run_backtest, because both outputs name the
    // method as the user gave it.
    std::string margin = "proportional";
    double bet_edge = 0;
    // The option itself is kept because the value cannot tell whether it was given: 0 is a valid
    // edge and also the default. CLI11's app owns the option, so this pointer is good as long as
    // the app exists.
    CLI::Option* bet_edge_option = nullptr;
    std::string stake = "flat";
    double kelly_fraction = model::default_kelly_fraction;
    // The options that mean something only together with --bet-edge; run_backtest refuses them
    // without it.
    std::vector<CLI::Option*> betting_options;
    bool json = false;
};

// The note in the JSON output. The text output says the same in a literal of its own with line
// breaks, so a change of wording has to be made in both.
constexpr const char* SIMULATION =
    "a simulation on the odds kept of past matches, the closing line where the results file "
    "had one: what betting on the model's edges would have made then, not what it will make";

void run_backtest(const Global& global, const BacktestArguments& a) {
    model::BacktestOptions options;
    // The arguments are checked before the session is opened, so a wrong one is reported without
    // reading the league.
    const DayRange dates = a.dates.range();
    options.from_day = dates.from;
    options.to_day = dates.to;
    // --margin has no check of its own in add_backtest, so an unknown method is first turned down
    // here.
    const std::optional<model::Margin> margin = model::parse_margin(a.margin);
    if (!margin)
        throw Failure(USAGE, "--margin takes proportional, power or shin");
    options.margin = *margin;
    // Asks whether an option was given, not what it holds: "--stake flat" repeats the default but
    // is still refused without --bet-edge.
    for (const CLI::Option* o : a.betting_options)
        if (o->count() > 0 && a.bet_edge_option->count() == 0)
            throw Failure(USAGE,
                          o->get_name() + " goes with --bet-edge, which says what to bet on");
    if (a.bet_edge_option->count() > 0) {
        // An edge of 0 is allowed and means betting on anything above fair. Infinity and NaN are
        // refused by the isfinite test.
        if (!(std::isfinite(a.bet_edge) && a.bet_edge >= 0))
            throw Failure(USAGE, "--bet-edge takes an edge of 0 or more, such as 0.05 for 5%");
        model::BettingOptions betting;
        betting.edge = a.bet_edge;
        // add_backtest lets through just "flat" and "kelly", so whatever is not kelly is flat.
        betting.staking = a.stake == "kelly" ? model::Staking::kelly : model::Staking::flat;
        // The fraction is checked with flat staking too, where it does not affect the stakes.
        betting.kelly_fraction = kelly_fraction_argument(a.kelly_fraction);
        // options.betting stays empty without --bet-edge, and then no betting is reported.
        options.betting = betting;
    }
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(a.league);
    // The second argument asks for the kept odds, which the market's scores and the simulated bets
    // are built on.
    const LeagueMatches l = load_league_matches(league, true);
    // --regulation switches on the same treatment that a league with overtime gets by itself, so a
    // match marked as overtime counts as a draw in the fit and in the scoring.
    options.fit = a.model.fit(l.overtime || a.regulation);
    const model::Matches& matches = l.matches;
    const model::Result<model::Backtest> result =
        model::backtest(matches.list(), matches.team_count(), options, l.odds_lookup());
    if (!result) {
        // Just a missing start date is worded here, as it depends on which of the two dates the
        // user gave. Other refusals have their text in refusal_message.
        if (result.refusal().reason != model::Refusal::Reason::no_start_date)
            throw Failure(FILES_REFUSE, refusal_message(result.refusal()));
        // With an end date alone the message says "after the first date", because the walk then
        // starts at the second recorded date: the first has no match before it to fit on.
        throw Failure(
            FILES_REFUSE,
            options.from_day && options.to_day
                ? "no match is recorded from " + iso_date(*options.from_day) + " to " +
                      iso_date(*options.to_day)
            : options.from_day ? "no match is recorded on or after " + iso_date(*options.from_day)
            : options.to_day
                ? "no match is recorded after the first date and up to " + iso_date(*options.to_day)
                : "the list has fewer than two dates: the walk-forward needs a date "
                  "with matches before it");
    }
    const model::Backtest& b = *result;
    if (b.model.matches == 0) {
        // Why, as the first date's fit says: the walk keeps no refusals.
        model::FitOptions first = options.fit;
        // Repeats the fit the walk made for its first date, with matches before that day only and
        // the same day as target, to recover the reason it was refused.
        first.target_day = b.from_day;
        first.before_day = b.from_day;
        const model::Result<model::Fit> fitted = model::fit(matches, first);
        // The count covers all the dates, while the reason in brackets is that of the first alone.
        // Should the repeated fit succeed, the message goes without one.
        throw Failure(
            FILES_REFUSE,
            "no match from " + iso_date(b.from_day) + " on could be scored: the fits of all " +
                count_of(b.unfitted, "match", "matches") + " were refused" +
                (fitted ? std::string()
                        : " (the first: " + refusal_message(fitted.refusal(), b.from_day) + ")"));
    }
    // Taken from the fit's options and not from a.regulation, so it is true in a league with
    // overtime even when the flag was not given.
    const bool regulation = options.fit.overtime;

    if (a.json) {
        // Each scored match's prediction, made as it is printed.
        const JsonElements predictions = [&](const JsonSink& sink) {
            for (const model::ScoredMatch& s : b.scored) {
                // s.match is an index into the list that was passed to backtest, so the names and
                // goals must be looked up in that same list.
                const model::Match& m = matches.list()[s.match];
                nlohmann::json p = {{"date", iso_date(m.day)},
                                    {"home", utf8(matches.name(m.home))},
                                    {"away", utf8(matches.name(m.away))},
                                    {"home_goals", m.home_goals},
                                    {"away_goals", m.away_goals},
                                    {"overtime", m.overtime},
                                    {"home_win", s.model.home},
                                    {"draw", s.model.draw},
                                    {"away_win", s.model.away}};
                // A match without kept odds simply lacks these three keys, unlike the market
                // figures of the whole run, which are written as null when there are none.
                if (s.odds) {
                    p["odds_home"] = s.odds->home;
                    p["odds_draw"] = s.odds->draw;
                    p["odds_away"] = s.odds->away;
                }
                sink(p);
            }
        };
        nlohmann::json j = {{"league", utf8(league.nimi)},
                            {"from", iso_date(b.from_day)},
                            {"to", iso_date(b.to_day)},
                            {"half_life", half_life_json(options.fit)},
                            {"prior_sd", options.fit.prior_sd},
                            {"shots_weight", options.fit.shots_weight},
                            {"regulation", regulation},
                            {"margin", a.margin},
                            {"dates", b.dates},
                            {"fits", b.fits},
                            {"matches", b.model.matches},
                            {"unfitted", b.unfitted},
                            {"rps", b.model.rps},
                            {"log_loss", number_or_null(b.model.log_loss)},
                            {"brier", b.model.brier},
                            {"baseline_rps", b.baseline.rps},
                            {"baseline_log_loss", number_or_null(b.baseline.log_loss)},
                            {"baseline_brier", b.baseline.brier},
                            {"market_matches", b.market.matches}};
        if (b.market.matches > 0) {
            j["market_rps"] = b.market.rps;
            j["market_log_loss"] = number_or_null(b.market.log_loss);
            j["market_brier"] = b.market.brier;
            j["model_rps_on_market_matches"] = b.model_on_market.rps;
            j["model_log_loss_on_market_matches"] = number_or_null(b.model_on_market.log_loss);
            j["model_brier_on_market_matches"] = b.model_on_market.brier;
        } else {
            // The keys are written even without a market, with null, so that a reader can tell "no
            // odds kept" from a misspelt key.
            for (const char* key :
                 {"market_rps", "market_log_loss", "market_brier", "model_rps_on_market_matches",
                  "model_log_loss_on_market_matches", "model_brier_on_market_matches"})
                j[key] = nullptr;
        }
        // Present just when --bet-edge was given. With no bets made there is nothing staked to
        // divide by, so the ROI is null and not 0, which would read as breaking even.
        if (b.betting) {
            const model::Betting& bet = *b.betting;
            j["betting"] = {{"edge", options.betting->edge},
                            {"stake", a.stake},
                            {"kelly_fraction", options.betting->kelly_fraction},
                            {"bets", bet.bets},
                            {"staked", bet.staked},
                            {"returned", bet.returned},
                            {"profit", bet.profit},
                            {"roi", bet.bets > 0 ? nlohmann::json(bet.roi) : nlohmann::json()},
                            {"max_drawdown", bet.max_drawdown},
                            {"note", SIMULATION}};
        }
        // The predictions are handed over as a function beside the object, so they never have to
        // be gathered into one array in memory.
        print_json(j, "predictions", predictions);
        return;
    }

    // The end is named only when the user set one; otherwise the walk runs to the end of the list
    // and the heading gives just the start.
    const std::string to = options.to_day ? " to " + iso_date(b.to_day) : "";
    std::printf("%s: walk-forward from %s%s, %s\n", utf8(league.nimi).c_str(),
                iso_date(b.from_day).c_str(), to.c_str(), a.model.described().c_str());
    std::printf("%s, %s, ", count_of(b.dates, "date", "dates").c_str(),
                count_of(b.fits, "fit", "fits").c_str());
    std::printf("%s scored", count_of(b.model.matches, "match", "matches").c_str());
    if (regulation)
        std::printf(" in regulation time (a match won in overtime as the draw it was)");
    if (b.unfitted > 0)
        std::printf("; %s left out, the fit of their date refused",
                    count_of(b.unfitted, "match", "matches").c_str());
    std::printf("\n\n");
    print_text(backtest_scores(b));
    std::printf("\nLower is better. The baseline predicts the shares of home wins, draws "
                "and away wins\nof the matches before each date.");
    if (b.market.matches > 0) {
        // Both figures are for the matches that have odds. b.model.rps covers every scored match,
        // so comparing it with the market would mix different sets. With 0.2050 for the model and
        // 0.1980 for the market the text says 0.0070 above, which is worse, as lower is better.
        const double gap = b.model_on_market.rps - b.market.rps;
        // Makes the sentence read naturally: "taken out proportionally", but "taken out by the
        // shin method".
        const std::string method = a.margin == "proportional" ? std::string("proportionally")
                                                              : "by the " + a.margin + " method";
        std::printf(" The market is the odds import kept, their margin taken\nout %s, on the "
                    "matches that have them; the model is scored again on those.\nThere the "
                    "model's RPS is %s %s the market's.\n",
                    method.c_str(), fixed(std::abs(gap), 4).c_str(), gap > 0 ? "above" : "below");
    } else {
        std::printf("\nNo match scored has odds kept (import keeps those of a results file).\n");
    }
    // The baseline uses the shares seen so far. If no earlier match was a draw, a draw has a share
    // of 0, and the first one to occur makes the log loss infinite. The table shows "-" there,
    // which this line explains.
    if (!std::isfinite(b.baseline.log_loss))
        std::printf("The baseline's log loss is infinite: it gave an outcome it had never seen "
                    "a probability of 0.\n");
    if (b.betting) {
        const model::Betting& bet = *b.betting;
        // The unit depends on the staking: flat bets are 1 unit each, while Kelly stakes are a
        // share of a bankroll of 100 units that changes with the results. Amounts from the two are
        // therefore not directly comparable.
        const std::string staking =
            options.betting->staking == model::Staking::kelly
                ? fraction_text(options.betting->kelly_fraction) +
                      " of the Kelly stake of a bankroll that starts at 100 units"
                : "1 unit a bet";
        // The plus sign is put in by hand for a profit; a loss already has its minus, and 0 gets
        // no sign. Without bets the ROI is "-".
        std::printf("\nBetting on every outcome whose edge p * odds - 1 is above %s, %s:\n"
                    "  %s, staked %s, returned %s, profit %s, ROI %s, largest drawdown %s "
                    "units.\nThis is a simulation on the odds kept of past matches, the closing "
                    "line where the results\nfile had one: what betting on the model's edges "
                    "would have made then, not what it will make.\n",
                    percent(options.betting->edge).c_str(), staking.c_str(),
                    count_of(bet.bets, "bet", "bets").c_str(), fixed(bet.staked, 2).c_str(),
                    fixed(bet.returned, 2).c_str(),
                    ((bet.profit > 0 ? "+" : "") + fixed(bet.profit, 2)).c_str(),
                    bet.bets > 0 ? signed_percent(bet.roi).c_str() : "-",
                    fixed(bet.max_drawdown, 2).c_str());
    }
}

} // namespace

MatchPrediction predict_figures(const model::Matches& matches, std::string_view home,
                                std::string_view away, const model::FitOptions& options,
                                const std::optional<model::Odds>& odds, double kelly_fraction) {
    MatchPrediction m;
    // The prediction is for the day after the last recorded match, so every recorded match lies
    // before it. An empty list has no last day to ask for, hence the 0; the outcome is then up to
    // predict_match.
    m.day = matches.empty() ? 0 : matches.last_day() + 1;
    m.recorded = matches.list().size();
    model::Result<model::Prediction> predicted = predict_match(matches, home, away, m.day, options);
    if (!predicted)
        throw Failure(FILES_REFUSE, refusal_message(predicted.refusal()));
    m.prediction = std::move(*predicted);
    m.odds = odds;
    m.kelly_fraction = kelly_fraction;
    // The comparison is dereferenced without a test, so callers must pass odds and a fraction that
    // have been checked. run_predict does so with odds_argument and kelly_fraction_argument.
    if (odds)
        m.value = *model::compare(m.prediction, *odds, kelly_fraction);
    return m;
}

Table backtest_scores(const model::Backtest& b) {
    Table table{{"", "Matches", "RPS", "Log loss", "Brier"}, {}, {false, true, true, true, true}};
    // The log loss goes through figure because it can be infinite; the other two scores are
    // printed as plain numbers.
    const auto add = [&](const char* name, const model::Scores& s) {
        table.rows.push_back({name, std::to_string(s.matches), fixed(s.rps, 4),
                              figure(s.log_loss, 4), fixed(s.brier, 4)});
    };
    add("Model", b.model);
    add("Baseline", b.baseline);
    // The two rows belong together: the market's scores and the model's on the same matches. The
    // "Model" row above covers all scored matches and is not the one to set against the market.
    if (b.market.matches > 0) {
        add("Market", b.market);
        add("Model on those", b.model_on_market);
    }
    return table;
}

LeagueMatches load_league_matches(const LajinTiedot& league, bool with_odds) {
    LeagueReading r = read_league_matches(league, with_odds);
    // Without the team file or the match list there is nothing to fit, so these end the command.
    // Records left out and a ledger that cannot be read are merely noted further down.
    if (r.reading == Reading::no_team_file)
        throw unreadable(league, league.joukkuetiedosto);
    if (r.reading == Reading::no_match_list)
        throw unreadable(league, league.otteluluettelo);
    // l refers into r, whose league is moved out by the return below, so nothing may read l after
    // that.
    const LeagueMatches& l = r.league;
    if (l.left_out() > 0) {
        std::vector<std::string> why;
        if (l.other_teams > 0)
            why.push_back(std::to_string(l.other_teams) + " of a team not in the team file");
        if (l.damaged > 0)
            why.push_back(std::to_string(l.damaged) + " without a valid date or goals");
        if (l.against_itself > 0)
            why.push_back(std::to_string(l.against_itself) + " of a team against itself");
        // The notes go to stderr, so that with --json stdout holds nothing but the JSON.
        std::fprintf(stderr, "ravelo-data: note: %s of the match list left out: %s\n",
                     count_of(l.left_out(), "record", "records").c_str(), joined(why).c_str());
    }
    if (l.ledger_problem)
        std::fprintf(stderr,
                     "ravelo-data: note: %s; the model goes on without the odds and "
                     "shots kept there\n",
                     l.ledger_problem->c_str());
    // The move has to be spelled out: r.league is a member and not a local variable, so a plain
    // return would copy all the matches.
    return std::move(r.league);
}

void add_predict(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "predict", "the goals model's probabilities and fair odds for HOME at home to AWAY, and "
                   "with --odds the edge and Kelly stake of each outcome");
    command->footer(
        "A Dixon-Coles model fitted to the league's recorded matches predicts the day after the "
        "last recorded date: the expected goals of each side; a home win, a draw and an away "
        "win; over and under 0.5 to 6.5 goals; both teams scoring; the five likeliest scores; "
        "each as a percentage with its fair odds (1/p), all from the grid of scores 0 to 10. A "
        "prior draws each team towards the average, so that every team is priced, one with "
        "few matches or none too. In a league whose matches go to overtime the wins and the "
        "draw are those of regulation time, with the wins including overtime beside them.");
    auto a = std::make_shared<PredictArguments>();
    command->add_option("LEAGUE", a->league, "the league: its number, file name or name")
        ->required();
    command->add_option("HOME", a->home, "the home team, as the team file has it")->required();
    command->add_option("AWAY", a->away, "the away team")->required();
    // Takes three values or is left out altogether; their limits are checked later, in
    // run_predict, with the code that bets use.
    command
        ->add_option("--odds", a->odds,
                     "the bookmaker's decimal odds of a home win, a draw and an away win, each "
                     "above 1 and up to 1000 with at most three decimals, as bet add takes them: "
                     "their implied probabilities without the margin, the edge p * odds - 1 "
                     "and the Kelly stake of each")
        ->expected(3)
        ->type_name("ODDS");
    // The 0.25 in the help is text, while the value itself comes from
    // model::default_kelly_fraction; the two have to be changed together, here and in
    // add_backtest.
    command
        ->add_option("--kelly-fraction", a->kelly_fraction,
                     "the share of the full Kelly stake that --odds shows (default 0.25)")
        ->type_name("F");
    // Binds the model's options to a->model, so the arguments must stay where they are until
    // parsing is over. The shared_ptr held by the callback sees to that.
    a->model.add(*command);
    command->add_flag("--json", a->json, "JSON, probabilities between 0 and 1");
    command->callback([&global, a] { run_predict(global, *a); });
}

void add_ratings(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "ratings", "each team's attack and defence in the goals model, the home advantage and rho");
    command->footer("The attack is the goals a team scores against the league's average team "
                    "on neutral ground, above or below the average team's own; the defence "
                    "the goals it lets in, so below 0 is better. Fitted on every recorded "
                    "match, as predict is.");
    auto a = std::make_shared<RatingsArguments>();
    command->add_option("LEAGUE", a->league, "the league: its number, file name or name")
        ->required();
    a->model.add(*command);
    command->add_flag("--json", a->json, "JSON");
    // The arguments are read through the pointer when the callback runs, so it sees the values as
    // parsed and not the defaults of this moment.
    command->callback([&global, a] { run_ratings(global, *a); });
}

void add_backtest(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "backtest", "a walk-forward test of the goals model: its RPS, log loss and Brier score "
                    "beside a baseline's and the market's, and a simulation of betting on its "
                    "edges");
    command->footer(
        "Date by date from the start, the model is fitted on every match before the date and "
        "predicts that date's matches. Its home, draw and away probabilities are scored by the "
        "mean ranked probability score, log loss and Brier score, beside a baseline that "
        "predicts the shares of home wins, draws and away wins of the matches before the date, "
        "and, on the matches whose odds import kept, beside the market: the odds with their "
        "margin taken out. Lower is better. In a league whose matches go to overtime the "
        "outcomes are those of regulation time.");
    auto a = std::make_shared<BacktestArguments>();
    command->add_option("LEAGUE", a->league, "the league: its number, file name or name")
        ->required();
    a->dates.add(*command,
                 "start at the first recorded date on or after this one (default: the second "
                 "recorded date, the first with a match before it)",
                 "end at the last recorded date on or before this one (default: the last)");
    a->model.add(*command);
    command->add_flag("--regulation", a->regulation,
                      "fit and score a match with the overtime mark as the draw it was after "
                      "regulation time, in a league without overtime too (a league with it "
                      "always is)");
    command
        ->add_option("--margin", a->margin,
                     "how the market's probabilities are taken from the odds: proportional "
                     "(default), power or shin")
        ->type_name("METHOD");
    // Must be set before the callback can run, as run_backtest calls count() on it without a test
    // for null.
    a->bet_edge_option =
        command
            ->add_option("--bet-edge", a->bet_edge,
                         "simulate betting on every outcome whose edge p * odds - 1 at the "
                         "kept odds is above E (0.05 for 5%)")
            ->type_name("E");
    // Collecting the returned option here is what ties --stake to --bet-edge. A new option that
    // concerns betting alone should be added to this list in the same way.
    a->betting_options.push_back(
        command
            ->add_option("--stake", a->stake,
                         "with --bet-edge, flat: 1 unit a bet (default); kelly: the Kelly "
                         "fraction of a bankroll that starts at 100 units")
            ->check(CLI::IsMember({"flat", "kelly"}))
            ->type_name("flat|kelly"));
    a->betting_options.push_back(
        command
            ->add_option("--kelly-fraction", a->kelly_fraction,
                         "the share of the full Kelly stake that --stake kelly bets (default "
                         "0.25)")
            ->type_name("F"));
    command->add_flag("--json", a->json, "JSON, with every scored match under predictions");
    // The callback holds the arguments, and these hold plain pointers to options owned by the app.
    // That works because the callback runs during the app's own parse.
    command->callback([&global, a] { run_backtest(global, *a); });
}

} // namespace ravelo_data
