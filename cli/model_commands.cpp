// predict, ratings and backtest: the goals model on a league's recorded
// matches (cli/league_model.h reads them, model/ fits them).
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/league_model.h"
#include "cli/session.h"
#include "model/backtest.h"
#include "model/fit.h"
#include "model/prediction.h"

namespace ravelo_data {

namespace {

// The league's matches, or a failure when its files cannot be read; a note
// on stderr for the records the model cannot take.
model::Matches load(const LajinTiedot& league) {
    // Not const, since the matches are moved out of it at the end.
    LeagueReading r = read_league_matches(league);
    if (r.reading == Reading::no_team_file)
        throw Failure(FILES_REFUSE, "cannot read the team file of " + utf8(league.nimi));
    if (r.reading == Reading::no_match_list)
        throw Failure(FILES_REFUSE, "cannot read the match list of " + utf8(league.nimi));
    const LeagueMatches& l = r.league;
    // Records left out do not stop the command. The note goes to stderr, so that the JSON on
    // stdout stays whole.
    if (l.left_out() > 0) {
        // Only the reasons that occurred are named.
        std::vector<std::string> why;
        if (l.other_teams > 0)
            why.push_back(std::to_string(l.other_teams) + " of a team not in the team file");
        if (l.damaged > 0)
            why.push_back(std::to_string(l.damaged) + " without a valid date or goals");
        if (l.against_itself > 0)
            why.push_back(std::to_string(l.against_itself) + " of a team against itself");
        std::string text;
        // The last reason is joined with "and", those before it with commas: three give "a, b and
        // c", two give "a and b", one stands alone.
        for (std::size_t i = 0; i < why.size(); ++i)
            text += (i == 0 ? "" : i + 1 == why.size() ? " and " : ", ") + why[i];
        std::fprintf(stderr, "ravelo-data: note: %s of the match list left out: %s\n",
                     count_of(l.left_out(), "record", "records").c_str(), text.c_str());
    }
    // A member of a local is not moved by a plain return; without std::move every match would be
    // copied. The counts behind l have been used by now.
    return std::move(r.league.matches);
}

// The --half-life option that predict, ratings and backtest share. add() has to come before
// value(), which asks the option whether it was given. CLI11 keeps a reference to days, so the
// object must not be moved after add(); the commands keep it inside arguments held by a
// shared_ptr.
struct HalfLife {
    double days = 0;
    // Owned by the command, not by this struct.
    CLI::Option* option = nullptr;

    void add(CLI::App& command) {
        // With 90 days a match 90 days old weighs 0.5 and one 180 days old 0.25.
        option = command.add_option(
            "--half-life", days,
            "weigh each match by exp(-ln 2 * age / DAYS), its age in days counted back from "
            "the date predicted, instead of 1");
        option->type_name("DAYS");
    }
    std::optional<double> value() const {
        // Asks the option and not days, which is 0 both when nothing was given and when the user
        // typed 0; the second is an error.
        if (option->count() == 0)
            return std::nullopt;
        // An infinite number is above 0, so the comparison alone would let it through.
        if (!(std::isfinite(days) && days > 0))
            throw Failure(USAGE, "--half-life takes a number of days above 0, such as 90");
        return days;
    }
};

// The closing words of the line that says what a fit was made on, the same for all three commands.
std::string weighting(std::optional<double> half_life) {
    if (!half_life)
        return "every match weighing 1";
    char days[32];
    // %g drops needless zeros, so 90 prints as 90, and its six significant digits fit the buffer
    // with room to spare.
    std::snprintf(days, sizeof days, "%g", *half_life);
    return "weighted by a half-life of " + std::string(days) + " days";
}

// JSON has no way to write an infinity or a NaN; null stands for a figure that does not exist.
nlohmann::json number_or_null(double value) {
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json();
}

// A figure for the terminal; "-" where there is none (odds of a probability
// of 0, a log loss of a never-seen outcome).
std::string figure(double value, int decimals) {
    return std::isfinite(value) ? fixed(value, decimals) : "-";
}

std::string line_name(int line) { return std::to_string(line) + ".5"; }

// The refusal of a fit for the user; a half-life too short leaves the fit
// too little weight to learn from.
Failure refused(const model::Refusal& refusal, const model::Matches& matches,
                std::optional<double> half_life) {
    std::string message = refusal_message(refusal, matches);
    // The advice is added only if a half-life was given: without one every match already weighs 1,
    // and there is nothing to lengthen.
    if (refusal.reason == model::Refusal::Reason::not_converged && half_life)
        message += "; a longer --half-life gives it more to learn from";
    return Failure(FILES_REFUSE, message);
}

// --- predict ---------------------------------------------------------------

struct PredictArguments {
    std::string league, home, away;
    // Empty without --odds; otherwise three, for the home win, the draw and the away win in that
    // order.
    std::vector<double> odds;
    HalfLife half_life;
    bool json = false;
};

// Checks the options before it opens the session, so a mistyped number is reported without any
// file being read. Then it loads the matches, predicts, and prints the one prediction either as
// JSON or as tables.
void run_predict(const Global& global, const PredictArguments& a) {
    const std::optional<double> half_life = a.half_life.value();
    std::optional<model::Odds> odds;
    if (!a.odds.empty()) {
        // Odds of 1 give back only the stake, so they are refused along with anything lower.
        // Written as a negation, so that whatever fails either test is caught.
        for (const double o : a.odds)
            if (!(std::isfinite(o) && o > 1))
                throw Failure(USAGE, "--odds takes the decimal odds of a home win, a draw and "
                                     "an away win, each above 1, such as 2.10 3.40 3.60");
        // The three indexes exist because add_predict has the option take exactly three values.
        odds = model::Odds{a.odds[0], a.odds[1], a.odds[2]};
    }
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(a.league);
    const std::string home = session.team(league, a.home);
    const std::string away = session.team(league, a.away);
    // Compares what session.team returned, not the arguments as they were typed.
    if (home == away)
        throw Failure(USAGE, "a team cannot play itself: give two teams");
    const model::Matches matches = load(league);
    // The day after the last recorded one, so that each recorded match lies before the date
    // predicted and the newest is one day old for the weighting. An empty list has no last day;
    // the 0 only fills the place.
    const int day = matches.empty() ? 0 : matches.last_day() + 1;
    const model::Result<model::Prediction> predicted =
        predict_match(matches, home, away, day, half_life);
    // Covers every refusal of the model, so from here on there is a prediction to point at.
    if (!predicted)
        throw refused(predicted.refusal(), matches, half_life);
    const model::Prediction* p = &*predicted;
    // The two counts differ when matches were left out of the fit, such as those of a team with
    // too few of them.
    const std::size_t fitted = predicted->matches_fitted;
    const std::size_t recorded = matches.list().size();
    std::optional<model::Comparison> value;
    // The odds were found finite and above 1 before the session was opened, and compare's result
    // is taken on that ground.
    if (odds)
        value = *model::compare(*p, *odds);

    // Returns when the object is printed, so stdout holds the JSON and nothing else.
    if (a.json) {
        nlohmann::json j = {
            {"league", utf8(league.nimi)},
            {"home", utf8(home)},
            {"away", utf8(away)},
            {"date", iso_date(day)},
            {"matches", fitted},
            {"half_life", half_life ? nlohmann::json(*half_life) : nlohmann::json()},
            {"expected_home_goals", p->expected_home_goals},
            {"expected_away_goals", p->expected_away_goals},
            {"home_win", p->home_win},
            {"draw", p->draw},
            {"away_win", p->away_win}};
        for (int line = 0; line < model::over_lines; ++line) {
            const auto k = static_cast<std::size_t>(line);
            j["over_" + std::to_string(line) + "_5"] = p->over[k];
            j["under_" + std::to_string(line) + "_5"] = p->under[k];
        }
        j["btts"] = p->btts;
        j["scores"] = nlohmann::json::array();
        for (const model::Score& s : p->likeliest)
            j["scores"].push_back({{"home", s.home}, {"away", s.away}, {"p", s.p}});
        // The "odds" object is there only when --odds was given; a reader of the JSON has to allow
        // for its absence.
        if (value) {
            auto outcome = [](double o, const model::Value& v) {
                return nlohmann::json{
                    {"odds", o}, {"implied", v.implied}, {"edge", v.edge}, {"kelly", v.kelly}};
            };
            j["odds"] = {{"margin", value->margin},
                         {"home", outcome(odds->home, value->home)},
                         {"draw", outcome(odds->draw, value->draw)},
                         {"away", outcome(odds->away, value->away)}};
        }
        print_json(j);
        return;
    }

    std::printf("%s: %s at home to %s on %s\n", utf8(league.nimi).c_str(), utf8(home).c_str(),
                utf8(away).c_str(), iso_date(day).c_str());
    // Reads "the 240 matches" when all were fitted and "236 of the 240 matches" when four were
    // left out.
    const std::string of = fitted == recorded ? "the " : std::to_string(fitted) + " of the ";
    // With matches in the list, day - 1 is the last recorded day again.
    std::printf("fitted on %s%s recorded up to %s, %s\n\n", of.c_str(),
                count_of(recorded, "match", "matches").c_str(), iso_date(day - 1).c_str(),
                weighting(half_life).c_str());
    std::printf("Expected goals: %s %s, %s %s\n\n", utf8(home).c_str(),
                fixed(p->expected_home_goals, 2).c_str(), utf8(away).c_str(),
                fixed(p->expected_away_goals, 2).c_str());
    Table markets{{"Market", "Probability", "Fair odds"}, {}, {false, true, true}};
    // The fair odds are 1/p: a probability of 0.4 gives 2.50. At 0 there are none, and figure puts
    // "-" in the cell.
    auto row = [&](const std::string& name, double probability) {
        markets.rows.push_back(
            {name, percent(probability), figure(model::fair_odds(probability), 2)});
    };
    row("Home win", p->home_win);
    row("Draw", p->draw);
    row("Away win", p->away_win);
    for (int line = 0; line < model::over_lines; ++line) {
        const auto k = static_cast<std::size_t>(line);
        row("Over " + line_name(line), p->over[k]);
        row("Under " + line_name(line), p->under[k]);
    }
    row("Both score", p->btts);
    print_text(markets);
    std::printf("\n");
    Table scores{{"Score", "Probability", "Fair odds"}, {}, {false, true, true}};
    for (const model::Score& s : p->likeliest)
        scores.rows.push_back({std::to_string(s.home) + "-" + std::to_string(s.away), percent(s.p),
                               figure(model::fair_odds(s.p), 2)});
    print_text(scores);
    if (value) {
        std::printf("\n");
        Table book{{"Outcome", "Odds", "Implied", "Model", "Edge", "Kelly"},
                   {},
                   {false, true, true, true, true, true}};
        // Puts the bookmaker's implied probability beside the model's own. The edge follows from
        // the second: a model probability of 0.5 at odds of 2.10 gives 0.5 * 2.10 - 1 = 0.05.
        auto outcome = [&](const std::string& name, double o, double model_p,
                           const model::Value& v) {
            book.rows.push_back({name, fixed(o, 2), percent(v.implied), percent(model_p),
                                 signed_percent(v.edge), percent(v.kelly)});
        };
        outcome("Home win", odds->home, p->home_win, value->home);
        outcome("Draw", odds->draw, p->draw, value->draw);
        outcome("Away win", odds->away, p->away_win, value->away);
        print_text(book);
        std::printf("\nThe bookmaker's margin: %s. Implied: its probability without the "
                    "margin;\nedge: p * odds - 1; Kelly: the share of the bankroll to stake (0 "
                    "without an edge).\n",
                    percent(value->margin).c_str());
    }
}

// --- ratings ---------------------------------------------------------------

struct RatingsArguments {
    std::string league;
    HalfLife half_life;
    bool json = false;
};

// Fits the model itself instead of going through predict_match, as no pair of teams or date is
// asked about; the ratings are then derived from the fit.
void run_ratings(const Global& global, const RatingsArguments& a) {
    const std::optional<double> half_life = a.half_life.value();
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(a.league);
    const model::Matches matches = load(league);
    model::FitOptions options;
    // An empty half-life passes through as it is and leaves the matches unweighted.
    options.half_life_days = half_life;
    const model::Result<model::Fit> fitted = model::fit(matches, options);
    if (!fitted)
        throw refused(fitted.refusal(), matches, half_life);
    const model::Ratings r = model::ratings(*fitted);
    // The teams the fit gave no rating. They are collected here because r.teams is not where to
    // look for them, and both outputs name them. A team's number is the same index in the matches,
    // is_fitted and match_count.
    std::vector<std::size_t> left_out;
    for (std::size_t t = 0; t < matches.team_count(); ++t)
        if (!fitted->is_fitted(t))
            left_out.push_back(t);

    if (a.json) {
        nlohmann::json teams = nlohmann::json::array();
        for (const model::TeamRating& t : r.teams)
            teams.push_back({{"name", utf8(matches.name(t.team))},
                             {"matches", fitted->match_count[t.team]},
                             {"attack", t.attack},
                             {"defence", t.defence}});
        nlohmann::json out = nlohmann::json::array();
        // Only a name and a count: such a team has no attack or defence to give.
        for (const std::size_t t : left_out)
            out.push_back({{"name", utf8(matches.name(t))}, {"matches", fitted->match_count[t]}});
        print_json({{"league", utf8(league.nimi)},
                    {"matches", fitted->matches_used},
                    {"half_life", half_life ? nlohmann::json(*half_life) : nlohmann::json()},
                    {"average_goals", r.average_goals},
                    {"home_advantage", r.home_advantage},
                    {"home_factor", r.home_factor},
                    {"rho", r.rho},
                    {"teams", teams},
                    {"left_out", out}});
        return;
    }

    std::printf("%s: fitted on %s up to %s, %s\n", utf8(league.nimi).c_str(),
                count_of(fitted->matches_used, "match", "matches").c_str(),
                iso_date(matches.last_day()).c_str(), weighting(half_life).c_str());
    std::printf("Goals per match against the average team on neutral ground, above or below "
                "its %s:\nattack, those the team scores; defence, those it lets in (below 0 is "
                "better).\n\n",
                fixed(r.average_goals, 2).c_str());
    Table table{{"Team", "Matches", "Attack", "Defence"}, {}, {false, true, true, true}};
    // Puts a plus before a figure above 0, since these are differences from the average; a
    // negative one brings its own minus.
    auto goals = [](double g) { return (g > 0 ? "+" : "") + fixed(g, 2); };
    for (const model::TeamRating& t : r.teams)
        table.rows.push_back({utf8(matches.name(t.team)),
                              std::to_string(fitted->match_count[t.team]), goals(t.attack),
                              goals(t.defence)});
    print_text(table);
    // The advantage is given twice, as goals added and as the factor on a home side's goals.
    std::printf("\nHome advantage: %s goals (a home side's goals times %s)\nrho: %s\n",
                goals(r.home_advantage).c_str(), fixed(r.home_factor, 3).c_str(),
                fixed(r.rho, 4).c_str());
    // Gives each name with its count, such as "A (2), B (1)"; the line is missing when every team
    // was rated.
    if (!left_out.empty()) {
        std::string names;
        for (const std::size_t t : left_out)
            names += (names.empty() ? "" : ", ") + utf8(matches.name(t)) + " (" +
                     std::to_string(fitted->match_count[t]) + ")";
        std::printf("Left out, with fewer than %d matches against rated teams: %s\n",
                    model::min_matches, names.c_str());
    }
}

// --- backtest --------------------------------------------------------------

struct BacktestArguments {
    std::string league;
    std::string from;
    // Tells whether --from was given; the option belongs to the command.
    CLI::Option* from_option = nullptr;
    HalfLife half_life;
    bool regulation = false;
    bool json = false;
};

// Reads its options first, then the league, and leaves the walk through the dates to
// model::backtest. What remains here is to tell apart the ways it can end without a score and to
// print the means.
void run_backtest(const Global& global, const BacktestArguments& a) {
    model::BacktestOptions options;
    options.half_life_days = a.half_life.value();
    options.regulation = a.regulation;
    if (a.from_option->count() > 0) {
        // Without --from the day stays empty, and model::backtest finds the start itself. A text
        // that is no date also gives an empty day, so it has to be refused here, or it would pass
        // for an option not given.
        options.from_day = list_day(a.from);
        if (!options.from_day)
            throw Failure(USAGE, "--from takes a date DDMMYY as match entry does, such as "
                                 "140913 for 14 September 2013");
    }
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(a.league);
    const model::Matches matches = load(league);
    const model::Result<model::Backtest> result = model::backtest(matches, options);
    if (!result) {
        // A missing start date gets its own words below, because what the user can do about it
        // depends on whether --from was given; other refusals use the common message.
        if (result.refusal().reason != model::Refusal::Reason::no_start_date)
            throw Failure(FILES_REFUSE, refusal_message(result.refusal(), matches));
        throw Failure(FILES_REFUSE,
                      options.from_day
                          ? "no match is recorded on or after " + iso_date(*options.from_day)
                          : "no recorded date comes after three matches of every team in the "
                            "list: give --from DDMMYY");
    }
    const model::Backtest& b = *result;
    // The walk can succeed and still score nothing, when every match was left out. There is no
    // mean over no matches, so the command says how many fell away for which reason instead of
    // printing figures.
    if (b.model.matches == 0)
        throw Failure(
            FILES_REFUSE,
            "no match from " + iso_date(b.from_day) +
                " on could be scored: " + count_of(b.too_few_matches, "match", "matches") +
                " with a team with fewer than 3 earlier matches, " +
                count_of(b.unfitted, "match", "matches") + " on dates whose fit did not converge");

    // Only the log losses go through number_or_null: a probability of 0 for what happened makes
    // them infinite, while the RPS and the Brier score stay bounded.
    if (a.json) {
        print_json({{"league", utf8(league.nimi)},
                    {"from", iso_date(b.from_day)},
                    {"half_life", options.half_life_days ? nlohmann::json(*options.half_life_days)
                                                         : nlohmann::json()},
                    {"regulation", options.regulation},
                    {"dates", b.dates},
                    {"fits", b.fits},
                    {"matches", b.model.matches},
                    {"too_few_matches", b.too_few_matches},
                    {"unfitted", b.unfitted},
                    {"rps", b.model.rps},
                    {"log_loss", number_or_null(b.model.log_loss)},
                    {"brier", b.model.brier},
                    {"baseline_rps", b.baseline.rps},
                    {"baseline_log_loss", number_or_null(b.baseline.log_loss)},
                    {"baseline_brier", b.baseline.brier}});
        return;
    }

    std::printf("%s: walk-forward from %s, %s\n", utf8(league.nimi).c_str(),
                iso_date(b.from_day).c_str(), weighting(options.half_life_days).c_str());
    std::printf("%s, %s, ", count_of(b.dates, "date", "dates").c_str(),
                count_of(b.fits, "fit", "fits").c_str());
    // b.model.matches counts the matches scored. Those left out are not in it and are told below,
    // each reason only if it occurred.
    std::printf("%s scored", count_of(b.model.matches, "match", "matches").c_str());
    if (options.regulation)
        std::printf(" (a match won in overtime by one goal as a draw)");
    if (b.too_few_matches > 0)
        std::printf("; %s left out, a team having fewer than 3 earlier matches",
                    count_of(b.too_few_matches, "match", "matches").c_str());
    if (b.unfitted > 0)
        std::printf("; %s left out, the fit of their date not converging",
                    count_of(b.unfitted, "match", "matches").c_str());
    std::printf("\n\n");
    // The first heading is empty, as that column holds the names of the two rows. An infinite log
    // loss shows as "-".
    Table table{{"", "RPS", "Log loss", "Brier"}, {}, {false, true, true, true}};
    table.rows.push_back(
        {"Model", fixed(b.model.rps, 4), figure(b.model.log_loss, 4), fixed(b.model.brier, 4)});
    table.rows.push_back({"Baseline", fixed(b.baseline.rps, 4), figure(b.baseline.log_loss, 4),
                          fixed(b.baseline.brier, 4)});
    print_text(table);
    std::printf("\nLower is better. The baseline predicts the shares of home wins, draws "
                "and away wins\nof the matches before each date.\n");
    // Explains the "-" in the baseline's row. The log loss takes -ln p of the outcome that
    // happened: the first draw after ten matches without one had a share of 0/10, and that one
    // match makes the whole mean infinite.
    if (!std::isfinite(b.baseline.log_loss))
        std::printf("Its log loss is infinite: it gave an outcome it had never seen a "
                    "probability of 0.\n");
}

} // namespace

void add_predict(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "predict", "the goals model's probabilities and fair odds for HOME at home to AWAY, and "
                   "with --odds the edge and Kelly stake of each outcome");
    // The limits in this text are written out by hand: the lines and the least number of matches
    // have to follow model::over_lines and model::min_matches if those change.
    command->footer(
        "A Dixon-Coles model fitted by maximum likelihood to the league's recorded matches "
        "predicts the day after the last recorded date: the expected goals of each side; a "
        "home win, a draw and an away win; over and under 0.5 to 6.5 goals; both teams "
        "scoring; the five likeliest scores; each as a percentage with its fair odds (1/p), "
        "all from the grid of scores 0 to 10. A team with fewer than 3 matches is left out of "
        "the fit, and a prediction for one is refused.");
    // Held by a shared_ptr because parse writes to it after this function has returned; the
    // callback's copy keeps it alive until run_predict is done. ratings and backtest do likewise.
    auto a = std::make_shared<PredictArguments>();
    command->add_option("LEAGUE", a->league, "the league: its number, file name or name")
        ->required();
    command->add_option("HOME", a->home, "the home team, as the team file has it")->required();
    command->add_option("AWAY", a->away, "the away team")->required();
    // expected(3) turns away any other number of values while parsing, and run_predict relies on
    // it when it indexes them.
    command
        ->add_option("--odds", a->odds,
                     "the bookmaker's decimal odds of a home win, a draw and an away win: "
                     "their implied probabilities without the margin, the edge p * odds - 1 "
                     "and the Kelly stake of each")
        ->expected(3)
        ->type_name("ODDS");
    // Binds to the half-life inside the shared arguments, whose address stays the same.
    a->half_life.add(*command);
    command->add_flag("--json", a->json, "JSON, probabilities between 0 and 1");
    command->callback([&global, a] { run_predict(global, *a); });
}

void add_ratings(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "ratings", "each team's attack and defence in the goals model, the home advantage and rho");
    // Says which way the defence runs, since a lower figure being better is easily misread;
    // run_ratings says it again above its table.
    command->footer("The attack is the goals a team scores against the league's average team "
                    "on neutral ground, above or below the average team's own; the defence "
                    "the goals it lets in, so below 0 is better. Fitted on every recorded "
                    "match, as predict is.");
    auto a = std::make_shared<RatingsArguments>();
    command->add_option("LEAGUE", a->league, "the league: its number, file name or name")
        ->required();
    a->half_life.add(*command);
    command->add_flag("--json", a->json, "JSON");
    command->callback([&global, a] { run_ratings(global, *a); });
}

void add_backtest(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "backtest", "a walk-forward test of the goals model: its RPS, log loss and Brier score "
                    "beside a baseline's");
    command->footer(
        "Date by date from the start, the model is fitted on every match before the date and "
        "predicts that date's matches. Its home, draw and away probabilities are scored by the "
        "mean ranked probability score, log loss and Brier score, beside a baseline that "
        "predicts the shares of home wins, draws and away wins of the matches before the date. "
        "Lower is better.");
    auto a = std::make_shared<BacktestArguments>();
    command->add_option("LEAGUE", a->league, "the league: its number, file name or name")
        ->required();
    // The pointer is kept so that run_backtest can ask whether the option was given, instead of
    // taking an empty text for its absence.
    a->from_option = command->add_option(
        "--from", a->from,
        "start at the first recorded date on or after this one (default: the first date by "
        "which every team in the list has played three matches)");
    a->from_option->type_name("DDMMYY");
    a->half_life.add(*command);
    // A 3-2 with the overtime mark then counts as a draw, while a 3-2 without it stays a home win.
    command->add_flag("--regulation", a->regulation,
                      "score a match with the overtime mark and a one-goal difference as the "
                      "draw it was after regular time");
    command->add_flag("--json", a->json, "JSON");
    command->callback([&global, a] { run_backtest(global, *a); });
}

} // namespace ravelo_data
