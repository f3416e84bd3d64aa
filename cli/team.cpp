// team and h2h: a team's figures from the match list, and two teams'
// meetings: wins, draws and losses at home, away and in all, the form of
// the last matches, goals per match, the over/under lines, both teams
// scoring and clean sheets.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/league_model.h"
#include "cli/session.h"
#include "cli/table.h"
#include "cli/team.h"
#include "records/match_result.h"

namespace ravelo_data {

namespace {

using Figures = TeamFigures;

// What the command line parser fills in for both commands. The team command never sets opponent,
// so run takes a separate flag to tell the two apart instead of looking at this field.
struct Options {
    std::string league, team, opponent;
    int last = 6;
    // Stays empty unless --lines is given; run then picks the defaults, since they depend on the
    // league and that is read only after parsing.
    std::vector<double> lines;
    FormatOption format;
};

// Counts one match from one side's view: the caller puts that side's goals first, so an away
// team's 1-3 win comes in as scored 3, conceded 1. The over and under vectors must already have
// one element per line, because they are indexed here without growing.
void add(Figures& f, const std::vector<double>& lines, int day, long scored, long conceded) {
    ++f.matches;
    const Tulos t = TULOS(scored, conceded);
    f.won += t.voitto;
    f.drawn += t.tasapeli;
    f.lost += t.havio;
    f.results.emplace_back(day, t.kirjain);
    f.scored += scored;
    f.conceded += conceded;
    f.both_scored += scored > 0 && conceded > 0;
    f.clean_sheets += conceded == 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double total = static_cast<double>(scored + conceded);
        // Both comparisons are strict, so a total equal to a line counts for neither: 2-1 on a
        // line of 3 is not over and not under, while on 2.5 it is over. With whole-number lines
        // the two shares can therefore add up to less than 100 %.
        f.over[i] += total > lines[i];
        f.under[i] += total < lines[i];
    }
}

} // namespace

// The matches go by their dates, not by the list's order, which puts
// 2000-2068 before 1969-1999; within a date, the list's order.
std::string form(const TeamFigures& f, int last) {
    // Sorts a copy, as the figures are const and their results stay in the list's order.
    std::vector<std::pair<int, char>> by_date = f.results;
    // The sort has to be stable: matches of one day compare equal, and a plain sort could swap
    // them.
    std::stable_sort(by_date.begin(), by_date.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string letters;
    // Reads from the newest end and stops after the asked number of letters or when the matches
    // run out. Results (10,V), (5,H), (10,T) sort to H, V, T, and with last 2 give "TV".
    for (auto r = by_date.rbegin(); r != by_date.rend() && letters.size() < std::size_t(last); ++r)
        letters += r->second;
    return letters;
}

// Each default ends in a half, which a whole number of goals cannot equal, so every match falls
// either over or under.
std::vector<double> default_lines(bool overtime) {
    return overtime ? std::vector<double>{4.5, 5.5, 6.5} : std::vector<double>{1.5, 2.5, 3.5};
}

// One pass over the list fills all three sets: 0 home, 1 away, 2 both. Names are compared exactly
// with the list's text, so the caller must pass them as the list spells them.
std::array<TeamFigures, 3> team_figures(std::string_view list, std::string_view team,
                                        std::optional<std::string_view> opponent,
                                        const std::vector<double>& lines, const DayRange& dates) {
    std::array<TeamFigures, 3> f;
    for (TeamFigures& x : f) {
        // add indexes these counters, so they need their size before the first match arrives.
        x.over.assign(lines.size(), 0);
        x.under.assign(lines.size(), 0);
    }
    KAY_OTTELUT(list, [&](const TavattuOttelu& t) {
        const OttelunKentat& m = t.kentat;
        // The two tests are independent, not an either-or: for a team listed against itself both
        // hold, and the match goes into the combined figures twice, which keeps them the sum of
        // home and away.
        const bool home = m.koti == team && (!opponent || m.vieras == *opponent);
        const bool away = m.vieras == team && (!opponent || m.koti == *opponent);
        if ((!home && !away) || !dates.holds(t.pvm))
            return;
        // The regulation argument is left at false, so goals scored in overtime count: 3-2 after
        // overtime is a win with five goals, not a 2-2 draw.
        const Score s = score(m.kotimaalit, m.vierasmaalit, m.jatkoaika == 1);
        // A record without a date (before the first header, or under a
        // damaged one) counts as older than every dated one.
        const int day = list_day(t.pvm).value_or(std::numeric_limits<int>::min());
        if (home) {
            add(f[0], lines, day, s.home, s.away);
            add(f[2], lines, day, s.home, s.away);
        }
        if (away) {
            add(f[1], lines, day, s.away, s.home);
            add(f[2], lines, day, s.away, s.home);
        }
    });
    return f;
}

namespace {

// %g drops needless zeros: 2.5 prints as "2.5" and 3.0 as "3".
std::string line_text(double line) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", line);
    return text;
}

// The figures as a table: a row for each figure, a column for home, away
// and all.
Table figures_table(const std::array<Figures, 3>& f, const std::vector<double>& lines, int last) {
    // Both helpers print a dash when no match was played, which also avoids dividing by zero.
    // Seven goals in four matches average 1.75.
    auto average = [](long sum, long n) {
        return n == 0 ? std::string("-") : fixed(double(sum) / n, 2);
    };
    auto share = [](long count, long n) {
        return n == 0 ? std::string("-") : percent(double(count) / n);
    };
    Table table{{"", "Home", "Away", "All"}, {}, {false, true, true, true}};
    // Applies one function to the three sets in turn, so the columns keep the order team_figures
    // gives them.
    auto row = [&](const std::string& name, auto value) {
        table.rows.push_back({name, value(f[0]), value(f[1]), value(f[2])});
    };
    row("Matches", [](const Figures& x) { return std::to_string(x.matches); });
    row("Won", [](const Figures& x) { return std::to_string(x.won); });
    row("Drawn", [](const Figures& x) { return std::to_string(x.drawn); });
    row("Lost", [](const Figures& x) { return std::to_string(x.lost); });
    row("Form (last " + std::to_string(last) + ")",
        [&](const Figures& x) { return form(x, last); });
    row("Goals scored per match", [&](const Figures& x) { return average(x.scored, x.matches); });
    row("Goals conceded per match",
        [&](const Figures& x) { return average(x.conceded, x.matches); });
    // row calls the function before it returns, so capturing i by reference still reads this
    // line's index.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        row("Over " + line_text(lines[i]),
            [&](const Figures& x) { return share(x.over[i], x.matches); });
        row("Under " + line_text(lines[i]),
            [&](const Figures& x) { return share(x.under[i], x.matches); });
    }
    row("Both teams scored", [&](const Figures& x) { return share(x.both_scored, x.matches); });
    row("Clean sheets", [&](const Figures& x) { return share(x.clean_sheets, x.matches); });
    return table;
}

// The figures as JSON: the team (and the opponent, when there is one), then
// home, away and all, a share as a percentage and null without a match.
nlohmann::json figures_json(const std::array<Figures, 3>& f, const std::vector<double>& lines,
                            int last, const std::string& team,
                            std::optional<std::string_view> opponent) {
    // The scale turns a count into a percentage (100) or a plain average (1): 3 of 4 matches gives
    // 75. The value is not rounded, unlike in the table.
    auto number = [](long count, long n, double scale) {
        return n == 0 ? nlohmann::json() : nlohmann::json(scale * double(count) / n);
    };
    nlohmann::json json = {{"team", utf8(team)}};
    if (opponent)
        json["opponent"] = utf8(*opponent);
    // Must match the index order of team_figures, since the name and the figures are paired by
    // position alone.
    const char* const venues[3] = {"home", "away", "all"};
    for (int v = 0; v < 3; ++v) {
        const Figures& x = f[v];
        nlohmann::json over_under = nlohmann::json::array();
        for (std::size_t i = 0; i < lines.size(); ++i)
            over_under.push_back({{"line", lines[i]},
                                  {"over_percent", number(x.over[i], x.matches, 100)},
                                  {"under_percent", number(x.under[i], x.matches, 100)}});
        json[venues[v]] = {{"matches", x.matches},
                           {"won", x.won},
                           {"drawn", x.drawn},
                           {"lost", x.lost},
                           {"form", form(x, last)},
                           {"goals_scored_per_match", number(x.scored, x.matches, 1)},
                           {"goals_conceded_per_match", number(x.conceded, x.matches, 1)},
                           {"over_under", over_under},
                           {"both_scored_percent", number(x.both_scored, x.matches, 100)},
                           {"clean_sheets_percent", number(x.clean_sheets, x.matches, 100)}};
    }
    return json;
}

// The body of both commands; pair adds the opponent. The order matters: the league is needed to
// look up the teams and to choose the default lines.
void run(const Global& global, const Options& o, bool pair) {
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(o.league);
    const std::string team = session.team(league, o.team);
    const std::string opponent = pair ? session.team(league, o.opponent) : "";
    // Compares the names the lookup returned, not the typed ones, so two ways of typing one team
    // are caught as well.
    if (pair && team == opponent)
        throw Failure(USAGE, "give two different teams");
    std::vector<double> lines = o.lines;
    if (lines.empty())
        lines = default_lines(league.otsikko.jatkoaika_mahdollinen());
    const std::string list = read_list(league);
    // Without a pair the filter has to be nullopt: any string, even an empty one, would be
    // compared with the opponents' names.
    const std::array<Figures, 3> f = team_figures(
        list, team, pair ? std::optional<std::string_view>(opponent) : std::nullopt, lines);

    switch (o.format.format()) {
    case Format::json:
        print_json(figures_json(f, lines, o.last, team,
                                pair ? std::optional<std::string_view>(opponent) : std::nullopt));
        break;
    case Format::csv: {
        Table table = figures_table(f, lines, o.last);
        // The text table leaves this heading blank; the CSV header gets a name for it.
        table.columns[0] = "Figure";
        print_csv(table);
        break;
    }
    case Format::text:
        std::printf("%s\n\n", (pair ? utf8(team) + " against " + utf8(opponent) + " in "
                                    : utf8(team) + " in ")
                                  .append(utf8(league.nimi))
                                  .c_str());
        print_text(figures_table(f, lines, o.last));
        break;
    }
}

// The parser keeps references to the fields of o and writes them later, so o must outlive this
// call and the parsing.
void add_common(CLI::App& command, Options& o) {
    command.add_option("--last", o.last, "how many of the latest matches the form shows (6)")
        ->check(whole_number_from(1))
        ->type_name("N");
    // The comma splits one argument into several lines: "1.5,2.5" gives two values.
    command
        .add_option("--lines", o.lines,
                    "the over/under lines of goals in a match, separated by commas (1.5,2.5,3.5 "
                    "in a league without overtime, 4.5,5.5,6.5 in one with it)")
        ->delimiter(',')
        ->check(number_from(0))
        ->type_name("GOALS,...");
    add_format_options(command, o.format);
}

} // namespace

void add_team(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "team", "a team's figures counted from the match list: matches, wins, draws and losses "
                "at home, away and in all, the form of the latest matches (V won, T drawn, H "
                "lost, the newest first, as the statistics screens write it), goals scored and "
                "conceded per match, the over/under lines, both teams scoring and clean sheets");
    // Shared because this function returns before the command line is parsed; the callback's copy
    // of the pointer keeps the options alive until run reads them.
    auto o = std::make_shared<Options>();
    command->add_option("LEAGUE", o->league, "the league: its number, file name or name")
        ->required();
    command->add_option("NAME", o->team, "the team")->required();
    add_common(*command, *o);
    // global is captured by reference and read only when the command runs, so it must live that
    // long.
    command->callback([&global, o] { run(global, *o, false); });
}

// Swapping the two names mirrors the result: the first team's home wins become the other's away
// losses.
void add_h2h(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "h2h", "two teams' meetings in the match list, seen from the first: the same figures as "
               "team gives, home and away meaning the first team's home and away matches");
    auto o = std::make_shared<Options>();
    command->add_option("LEAGUE", o->league, "the league: its number, file name or name")
        ->required();
    command->add_option("NAME", o->team, "the team the figures are seen from")->required();
    command->add_option("OPPONENT", o->opponent, "the other team")->required();
    add_common(*command, *o);
    command->callback([&global, o] { run(global, *o, true); });
}

} // namespace ravelo_data
