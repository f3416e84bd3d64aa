// report: a league's season, the model and the bets as one page of charts.
// Every figure on the page comes from the code the text commands print it
// with: compute_table (table), team_figures (team), the model's fit and
// walk-forward (ratings, backtest) and the bet report's sums (bet report,
// bet list); this file only gathers them and writes the page.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/bet_report.h"
#include "cli/commands.h"
#include "cli/day_range.h"
#include "cli/league_model.h"
#include "cli/ledger.h"
#include "cli/model_options.h"
#include "cli/report_page.h"
#include "cli/results_layout.h"
#include "cli/session.h"
#include "cli/table.h"
#include "cli/team.h"
#include "model/backtest.h"
#include "model/fit.h"
#include "platform/files.h"

namespace ravelo_data {

namespace {

struct ReportArguments {
    std::string league, output;
    std::string library = RAVELO_CHART_JS;
    CLI::Option* output_option = nullptr;
    DayOptions dates;
    ModelOptions model;
};

// A number, or null where it is not finite.
nlohmann::json number(double value) {
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json();
}

// The charting library's script, read whole; a Failure (status 1) when it
// cannot be read or cannot stand inside the page.
std::string read_library(const std::filesystem::path& file) {
    const std::optional<std::string> script = platform::files::read_whole(file.string());
    if (!script || script->empty())
        throw Failure(FILES_REFUSE,
                      "cannot read the charting library " + file.string() +
                          ": install Debian's libjs-chart.js, or name the file of Chart.js with "
                          "--chart-js; no report was written");
    if (!inlinable(*script))
        throw Failure(FILES_REFUSE, "the charting library " + file.string() +
                                        " holds </script or <!-- and cannot be put inside the "
                                        "page; no report was written");
    return *script;
}

// The days of the matches in the dates, each once, in order.
std::vector<int> match_days(const model::Matches& matches, const DayRange& dates) {
    std::set<int> days;
    for (const model::Match& m : matches.list())
        if (dates.holds(m.day))
            days.insert(m.day);
    return {days.begin(), days.end()};
}

// The league table, with its home and away tables, each team's form and
// its goals.
nlohmann::json table_part(const LajinTiedot& league, std::string_view list, const DayRange& dates,
                          bool overtime, const LeagueTable& table) {
    TableOptions home, away;
    home.venue = Venue::home;
    away.venue = Venue::away;
    home.dates = away.dates = dates;
    nlohmann::json part = {{"all", table_json(table)},
                           {"home", table_json(compute_table(league, list, home))},
                           {"away", table_json(compute_table(league, list, away))}};
    // The line the goals' chart shows: 2.5, the middle one of the team
    // command's lines, or in a league with overtime 4.5, the first of its
    // lines there, a hockey match having more goals.
    const double line = overtime ? 4.5 : 2.5;
    nlohmann::json teams = nlohmann::json::array();
    auto per_match = [](long goals, long matches) {
        return matches == 0 ? nlohmann::json()
                            : nlohmann::json{{"value", double(goals) / double(matches)},
                                             {"text", fixed(double(goals) / double(matches), 2)}};
    };
    auto share = [](long count, long matches) {
        return matches == 0 ? nlohmann::json()
                            : nlohmann::json{{"value", double(count) / double(matches)},
                                             {"text", percent(double(count) / double(matches))}};
    };
    for (const TableRow& row : table.rows) {
        const std::array<TeamFigures, 3> f =
            team_figures(list, row.team, std::nullopt, {line}, dates);
        nlohmann::json team = {{"team", utf8(row.team)}, {"form", form(f[2], 6)}};
        for (std::size_t v = 0; v < 2; ++v)
            team[v == 0 ? "home" : "away"] = {{"matches", f[v].matches},
                                              {"scored", per_match(f[v].scored, f[v].matches)},
                                              {"conceded", per_match(f[v].conceded, f[v].matches)}};
        team["over"] = share(f[2].over[0], f[2].matches);
        team["both_scored"] = share(f[2].both_scored, f[2].matches);
        teams.push_back(std::move(team));
    }
    part["line"] = line;
    part["goals"] = std::move(teams);
    return part;
}

// Each team's points after each date of the dates, by the table of the
// matches from the first date to that one.
nlohmann::json race_part(const LajinTiedot& league, std::string_view list, const DayRange& dates,
                         const std::vector<int>& days, const LeagueTable& table) {
    std::map<std::string, std::vector<long>> points;
    for (const TableRow& row : table.rows)
        points[row.team];
    nlohmann::json labels = nlohmann::json::array();
    for (const int day : days) {
        TableOptions options;
        options.dates = {dates.from, day};
        std::map<std::string, long> after;
        for (const TableRow& row : compute_table(league, list, options).rows)
            after[row.team] = row.points;
        for (auto& [team, line] : points)
            line.push_back(after.contains(team) ? after[team] : 0);
        labels.push_back(iso_date(day));
    }
    nlohmann::json teams = nlohmann::json::array();
    for (const TableRow& row : table.rows)
        teams.push_back({{"team", utf8(row.team)}, {"points", points[row.team]}});
    return {{"dates", labels}, {"teams", teams}};
}

// The model fitted on the matches up to the end of the dates, as ratings
// gives it of the teams of the table: those before the day after it, read
// where they are.
nlohmann::json ratings_part(const model::Matches& matches, const DayRange& dates,
                            model::FitOptions options, const LeagueTable& table) {
    if (dates.to)
        options.before_day = *dates.to + 1;
    const model::Result<model::Fit> fitted = model::fit(matches, options);
    if (!fitted)
        return {{"refused", refusal_message(fitted.refusal())}};
    const model::Ratings r = model::ratings(*fitted);
    nlohmann::json teams = nlohmann::json::array();
    for (const TableRow& row : table.rows)
        if (const std::optional<std::size_t> t = matches.find(row.team))
            teams.push_back({{"team", utf8(row.team)},
                             {"attack", r.teams[*t].attack},
                             {"defence", r.teams[*t].defence},
                             {"attack_text", signed_fixed(r.teams[*t].attack, 2)},
                             {"defence_text", signed_fixed(r.teams[*t].defence, 2)}});
    return {{"matches", fitted->matches_used},
            {"average_goals", r.average_goals},
            {"average_goals_text", fixed(r.average_goals, 2)},
            {"home_advantage", r.home_advantage},
            {"home_advantage_text", signed_fixed(r.home_advantage, 2)},
            {"rho", r.rho},
            {"teams", teams}};
}

// The calibration of one outcome's probabilities in ten bins of a tenth
// each (the last holding 1 too): in each bin that has matches, their
// number, the mean probability and the share of them whose outcome it was.
nlohmann::json calibration(const model::Backtest& b, model::Outcome which) {
    struct Bin {
        std::size_t matches = 0;
        double probability = 0, came = 0;
    };
    std::array<Bin, 10> bins;
    for (const model::ScoredMatch& s : b.scored) {
        const double p = model::probability(s.model, which);
        Bin& bin = bins[std::min<std::size_t>(9, static_cast<std::size_t>(p * 10))];
        ++bin.matches;
        bin.probability += p;
        bin.came += s.outcome == which ? 1 : 0;
    }
    nlohmann::json points = nlohmann::json::array();
    for (std::size_t i = 0; i < bins.size(); ++i)
        if (bins[i].matches > 0) {
            const auto n = static_cast<double>(bins[i].matches);
            points.push_back({{"bin", i},
                              {"matches", bins[i].matches},
                              {"predicted", bins[i].probability / n},
                              {"observed", bins[i].came / n}});
        }
    return points;
}

nlohmann::json table_of(const Table& table) {
    nlohmann::json rows = nlohmann::json::array();
    for (const std::vector<std::string>& row : table.rows)
        rows.push_back(row);
    return {{"columns", table.columns}, {"numeric", table.numeric}, {"rows", rows}};
}

// The points of a result by the league's points for a win, a draw and a
// loss.
long points_of(const Otsikko& header, bool won, bool drawn) {
    return PISTEITA(header.pisteet, won ? 1 : 0, drawn ? 1 : 0, won || drawn ? 0 : 1);
}

// The walk-forward over the dates: the scores, the calibration, the running
// mean RPS after each date; and each team's points against those the model
// expected of the same matches.
nlohmann::json walk_part(const LajinTiedot& league, const LeagueMatches& l, const DayRange& dates,
                         const model::FitOptions& fit, nlohmann::json& expected) {
    model::BacktestOptions options;
    options.from_day = dates.from;
    options.to_day = dates.to;
    options.fit = fit;
    const model::Matches& matches = l.matches;
    const model::Result<model::Backtest> result =
        model::backtest(matches.list(), matches.team_count(), options, l.odds_lookup());
    if (!result || result->model.matches == 0) {
        const std::string why = !result ? "there is no date with matches before it to walk from"
                                        : "the fits of all " +
                                              count_of(result->unfitted, "match", "matches") +
                                              " were refused";
        expected = {{"refused", why}};
        return {{"refused", why}};
    }
    const model::Backtest& b = *result;

    // The running means, after each date.
    nlohmann::json days = nlohmann::json::array(), model_rps = nlohmann::json::array(),
                   baseline_rps = nlohmann::json::array(), market_rps = nlohmann::json::array();
    double model_sum = 0, baseline_sum = 0, market_sum = 0;
    std::size_t scored = 0, priced = 0;
    for (std::size_t k = 0; k < b.scored.size(); ++k) {
        const model::ScoredMatch& s = b.scored[k];
        model_sum += model::ranked_probability_score(s.model, s.outcome);
        baseline_sum += model::ranked_probability_score(s.baseline, s.outcome);
        ++scored;
        if (s.market) {
            market_sum += model::ranked_probability_score(*s.market, s.outcome);
            ++priced;
        }
        const int day = matches.list()[s.match].day;
        if (k + 1 < b.scored.size() && matches.list()[b.scored[k + 1].match].day == day)
            continue;
        days.push_back(iso_date(day));
        model_rps.push_back(model_sum / double(scored));
        baseline_rps.push_back(baseline_sum / double(scored));
        market_rps.push_back(priced > 0 ? nlohmann::json(market_sum / double(priced))
                                        : nlohmann::json());
    }

    // Each scored match's points against those the model expected of it.
    const Otsikko& header = league.otsikko;
    struct Points {
        std::size_t matches = 0;
        long points = 0;
        double expected = 0;
    };
    std::map<std::size_t, Points> by_team;
    for (const model::ScoredMatch& s : b.scored) {
        const model::Match& m = matches.list()[s.match];
        const model::Probabilities& p = s.model;
        const double win = double(points_of(header, true, false));
        const double draw = double(points_of(header, false, true));
        const double loss = double(points_of(header, false, false));
        Points& home = by_team[m.home];
        Points& away = by_team[m.away];
        ++home.matches;
        ++away.matches;
        home.expected += p.home * win + p.draw * draw + p.away * loss;
        away.expected += p.away * win + p.draw * draw + p.home * loss;
        home.points +=
            points_of(header, s.outcome == model::Outcome::home, s.outcome == model::Outcome::draw);
        away.points +=
            points_of(header, s.outcome == model::Outcome::away, s.outcome == model::Outcome::draw);
    }
    nlohmann::json teams = nlohmann::json::array();
    for (const auto& [team, p] : by_team)
        teams.push_back({{"team", utf8(matches.name(team))},
                         {"matches", p.matches},
                         {"points", p.points},
                         {"expected", p.expected},
                         {"expected_text", fixed(p.expected, 1)}});
    expected = {{"matches", b.model.matches}, {"regulation", fit.overtime}, {"teams", teams}};

    return {{"from", iso_date(b.from_day)},
            {"to", iso_date(b.to_day)},
            {"dates", b.dates},
            {"matches", b.model.matches},
            {"unfitted", b.unfitted},
            {"regulation", fit.overtime},
            {"scores", table_of(backtest_scores(b))},
            {"rps", b.model.rps},
            {"baseline_rps", b.baseline.rps},
            {"market_rps", b.market.matches > 0 ? number(b.market.rps) : nlohmann::json()},
            {"calibration",
             {{"home", calibration(b, model::Outcome::home)},
              {"draw", calibration(b, model::Outcome::draw)},
              {"away", calibration(b, model::Outcome::away)}}},
            {"running",
             {{"dates", days},
              {"model", model_rps},
              {"baseline", baseline_rps},
              {"market", market_rps}}}};
}

// The ledger's bets on the league's matches of the dates: the cumulative
// profit after each date, the figures of bet report by market, and of the
// bets the model favoured against the rest; null without such bets.
nlohmann::json ledger_part(const LajinTiedot& league, const DayRange& dates) {
    std::vector<Bet> kept;
    try {
        if (const std::unique_ptr<Ledger> ledger = open_ledger(league.kansio, false))
            kept = ledger->bets();
    } catch (const Failure& f) {
        std::fprintf(stderr, "ravelo-data: note: %s; the report goes on without its bets\n",
                     ledger_cause(f).c_str());
        return nullptr;
    }
    std::vector<Bet> bets;
    for (Bet& b : kept)
        if (b.league == league.tiedostonimi && dates.holds(b.date))
            bets.push_back(std::move(b));
    if (bets.empty())
        return nullptr;
    // In the order of their matches' dates.
    std::stable_sort(bets.begin(), bets.end(), [](const Bet& a, const Bet& b) {
        return list_day(a.date).value_or(0) < list_day(b.date).value_or(0);
    });

    // The profit so far after each date with a settled bet, from none.
    nlohmann::json days = {"start"}, profit = {0.0};
    BetFigures so_far;
    bool settled_then = false;
    for (std::size_t k = 0; k < bets.size(); ++k) {
        so_far.add(bets[k]);
        settled_then = settled_then || bets[k].settlement.has_value();
        if (k + 1 < bets.size() && bets[k + 1].date == bets[k].date)
            continue;
        if (settled_then) {
            days.push_back(iso_date(bets[k].date));
            profit.push_back(double(so_far.profit()) / 100.0);
        }
        settled_then = false;
    }

    const BetGroups all = group_bets(bets, "");
    BetFigures rest;
    for (const Bet& b : bets)
        if (!(b.edge() && *b.edge() > 0))
            rest.add(b);
    // As bet report shows them, and the rest beside them.
    const std::vector<std::string> columns = BetFigures::columns();
    const auto roi = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), "ROI") -
                                              columns.begin());
    Table selections{{"Selection"}, {}, {false}};
    for (const std::string& c : columns) {
        selections.columns.push_back(c);
        selections.numeric.push_back(true);
    }
    nlohmann::json figures = nlohmann::json::array();
    const std::pair<const char*, const BetFigures*> chosen[] = {
        {"all", &all.groups.front().all},
        {"model edge", &all.groups.front().edge},
        {"the rest", &rest}};
    for (const auto& [name, f] : chosen) {
        std::vector<std::string> row = {name};
        for (std::string& cell : f->cells())
            row.push_back(std::move(cell));
        selections.rows.push_back(std::move(row));
        nlohmann::json j = f->json();
        j["selection"] = name;
        figures.push_back(std::move(j));
    }
    nlohmann::json markets = nlohmann::json::array();
    for (const BetGroup& g : group_bets(bets, "market").groups) {
        nlohmann::json j = g.all.json();
        j["market"] = g.key.front();
        j["roi_text"] = g.all.cells().at(roi);
        markets.push_back(std::move(j));
    }
    return {{"bankroll", {{"dates", days}, {"profit", profit}}},
            {"selections", table_of(selections)},
            {"figures", figures},
            {"markets", markets},
            {"bets", table_of(bet_table(bets))}};
}

void write_page(const std::filesystem::path& file, const std::string& page) {
    platform::files::Replacement out(file.string(), platform::files::Durability::scratch);
    if (out.read_only())
        throw Failure(FILES_REFUSE, file.string() + " is read-only: no report was written");
    if (!out.write(page) || !out.commit())
        throw Failure(FILES_REFUSE, "cannot write " + file.string() + ": no report was written");
}

void run_report(const Global& global, const ReportArguments& a) {
    const DayRange dates = a.dates.range();
    // The files named on the command line are where it was typed.
    const std::string library = read_library(a.library);
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(a.league);
    const std::string shown =
        a.output_option->count() > 0 ? a.output : "REPORT-" + league.tiedostonimi + ".html";
    const std::filesystem::path output = shown;

    const LeagueMatches l = load_league_matches(league, true);
    const model::FitOptions fit = a.model.fit(l.overtime);
    const std::vector<int> days = match_days(l.matches, dates);
    if (days.empty())
        throw Failure(FILES_REFUSE, utf8(league.nimi) + " has no match recorded" +
                                        (dates.from ? " from " + iso_date(*dates.from) : "") +
                                        (dates.to ? " up to " + iso_date(*dates.to) : "") +
                                        ": there is nothing to report");
    // The list read once for every table and team's figures, and let go
    // before the model's fits, beside which a long list's text would be
    // more than either.
    std::string list = read_list(league);
    TableOptions all;
    all.dates = dates;
    const LeagueTable table = compute_table(league, list, all);
    note_unknown_teams(table);
    nlohmann::json tables = table_part(league, list, dates, l.overtime, table);
    nlohmann::json race = race_part(league, list, dates, days, table);
    std::string().swap(list);

    const std::string first = iso_date(days.front()), last = iso_date(days.back());
    const std::string when = first + " to " + last;
    std::size_t match_count = 0;
    for (const model::Match& m : l.matches.list())
        match_count += dates.holds(m.day) ? 1 : 0;
    nlohmann::json expected;
    nlohmann::json data = {
        {"league", utf8(league.nimi)},
        {"file", league.tiedostonimi},
        {"from", first},
        {"to", last},
        {"matches", match_count},
        {"dates", days.size()},
        {"overtime", l.overtime},
        {"points", league.otsikko.pisteet},
        {"model", a.model.described()},
        {"table", std::move(tables)},
        {"race", std::move(race)},
        {"ratings", ratings_part(l.matches, dates, fit, table)},
        {"walk", walk_part(league, l, dates, fit, expected)},
        {"ledger", ledger_part(league, dates)},
    };
    data["expected"] = std::move(expected);
    write_page(output, report_page(utf8(league.nimi), when, library, data));
    std::printf("%s\n", shown.c_str());
}

} // namespace

void add_report(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "report", "a page of charts of a league's season, its model and its bets, one HTML file "
                  "that any browser opens without a network");
    command->footer(
        "The page has the table (with the home and away tables and each team's form), the "
        "points race, each team's goals, the model's ratings and each team's points against "
        "those the model expected of its matches, the walk-forward's calibration and running "
        "RPS beside the baseline's and the market's, and where DATA/VEDOT.DB holds bets on the "
        "league, the bankroll, the ROI by market and the bets the model favoured against the "
        "rest. Its figures are those of table, team, ratings, backtest and bet report. The "
        "charting library, Chart.js, is put inside the page, so that it is one file. It prints "
        "the file's path.");
    auto a = std::make_shared<ReportArguments>();
    command->add_option("LEAGUE", a->league, "the league: its number, file name or name")
        ->required();
    a->output_option = command
                           ->add_option("-o,--output", a->output,
                                        "the page's file (default REPORT-FILE.html in the "
                                        "current folder, FILE the league's file name)")
                           ->type_name("FILE.html");
    a->dates.add(*command,
                 "the matches from this date on alone; the walk-forward starts there (default: "
                 "the first recorded date; the walk from the second)",
                 "the matches up to this date alone (default: the last)");
    a->model.add(*command);
    command
        ->add_option("--chart-js", a->library,
                     "the file of the charting library Chart.js to put inside the page (default " +
                         std::string(RAVELO_CHART_JS) + ", from Debian's libjs-chart.js)")
        ->type_name("FILE");
    command->callback([&global, a] { run_report(global, *a); });
}

} // namespace ravelo_data
