// table: a league's table counted from its match list.
#include "cli/table.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include "cli/commands.h"
#include "cli/session.h"
#include "model/matches.h"
#include "records/match_commit.h"
#include "records/ranking.h"
#include "records/team_file.h"

namespace ravelo_data {

namespace {

// 4 gives "+4", while 0 and -3 stay "0" and "-3".
std::string signed_text(long value) { return (value > 0 ? "+" : "") + std::to_string(value); }

// Names looked up by their views into the list, without a copy.
struct NameHash {
    using is_transparent = void;
    // Together with std::equal_to<>, is_transparent lets find() take a string_view against
    // std::string keys. That works because the standard gives a string and a view of the same
    // characters the same hash.
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

// The one list behind both the check of --tiebreak and criterion_named(), so a name that the
// command line lets through has a criterion to go with it.
const std::pair<Criterion, std::string_view> CRITERION_NAMES[] = {
    {Criterion::goal_difference, "goal-difference"},
    {Criterion::goals_for, "goals-for"},
    {Criterion::head_to_head, "head-to-head"},
    {Criterion::away_goals, "away-goals"},
    {Criterion::wins, "wins"},
};

// The leagues' own orders, as far as a table of results can follow them:
// what comes after (a play-off, fair play, lots) it cannot have, and the
// team file's order stands in for it.
const std::vector<std::pair<std::string, Rules>>& presets() {
    using C = Criterion;
    // The flag after the criteria is overtime_apart. Only hockey sets it, and it changes the
    // points, the wins compared and the columns shown, not just the order.
    static const std::vector<std::pair<std::string, Rules>> all = {
        {"premier-league", {{C::goal_difference, C::goals_for, C::head_to_head}, false}},
        {"bundesliga", {{C::goal_difference, C::goals_for, C::head_to_head, C::away_goals}, false}},
        {"la-liga", {{C::head_to_head, C::goal_difference, C::goals_for}, false}},
        {"serie-a", {{C::head_to_head, C::goal_difference, C::goals_for}, false}},
        {"hockey", {{C::wins, C::goal_difference, C::goals_for}, true}},
    };
    return all;
}

// One side of a match added to a row.
void add(TableRow& row, long scored, long conceded, bool in_overtime, bool away) {
    ++row.played;
    if (scored > conceded) {
        // won takes in the overtime wins and won_overtime marks how many of them there are; lost
        // and lost_overtime go the same way. So played stays won + drawn + lost, and whoever shows
        // the overtime results apart has to subtract them.
        ++row.won;
        row.won_overtime += in_overtime ? 1 : 0;
    } else if (scored == conceded) {
        ++row.drawn;
    } else {
        ++row.lost;
        row.lost_overtime += in_overtime ? 1 : 0;
    }
    row.goals_for += scored;
    row.goals_against += conceded;
    // Goals scored away are kept beside goals_for, not instead of it: a team with 2 goals at home
    // and 1 away has goals_for 3 and away_goals_for 1.
    if (away)
        row.away_goals_for += scored;
}

// A match between two teams of the team file, as the table counts it.
struct Counted {
    // These are indices into the vector of rows, not places in the table, so they have to be
    // renumbered whenever rows are taken out of that vector.
    std::size_t home = 0, away = 0;
    Score score;
    bool in_overtime = false;
};
// Its sides that the venue counts, to the rows given (null: not counted).
void count(TableRow* home, TableRow* away, const Score& s, bool in_overtime, Venue venue) {
    // Each side is added from its own point of view, the away side with the goals swapped. A 3-1
    // match under Venue::home gives the home row a win with goals 3-1 and leaves the away row as
    // it was.
    if (home != nullptr && venue != Venue::away)
        add(*home, s.home, s.away, in_overtime, false);
    if (away != nullptr && venue != Venue::home)
        add(*away, s.away, s.home, in_overtime, true);
}

long points(const TableRow& t, const Otsikko& header, const Rules& rules) {
    // Without overtime_apart a win in overtime earns as much as any other win, and the overtime
    // counts play no part.
    if (!rules.overtime_apart)
        return PISTEITA(header.pisteet, t.won, t.drawn, t.lost);
    // A match decided in overtime was a draw after regulation time; its
    // winner gets one point more.
    return PISTEITA(header.pisteet, t.won - t.won_overtime,
                    t.drawn + t.won_overtime + t.lost_overtime, t.lost - t.lost_overtime) +
           t.won_overtime;
}

// The wins of the W column, which the criterion wins compares.
long wins_shown(const TableRow& t, const Rules& rules) {
    // table_text() and table_json() do the same subtraction for themselves, so a change of what
    // counts as a win here has to be made there too, or the order would no longer follow from the
    // column.
    return rules.overtime_apart ? t.won - t.won_overtime : t.won;
}

// What a criterion compares, in order, the higher first.
using Figures = std::array<long, 3>;

// Orders the teams level on points by the rules' criteria, and notes what
// separated each team from the team above it.
struct Ranker {
    // Held by reference and addressed by index: the vectors must outlive the Ranker, and their
    // rows must keep their places while it works.
    const std::vector<TableRow>& teams;
    const std::vector<Counted>& matches;
    const Otsikko& header;
    const TableOptions& options;
    // By team: what put it below the team above, and for head-to-head the
    // teams whose matches counted.
    std::vector<Separation> separation;
    std::vector<std::vector<std::size_t>> among;

    Ranker(const std::vector<TableRow>& teams, const std::vector<Counted>& matches,
           const Otsikko& header, const TableOptions& options)
        : teams(teams), matches(matches), header(header), options(options),
          separation(teams.size()), among(teams.size()) {
        // One past the last criterion stands for "no criterion separated them". separated_by() and
        // explanation() test for this value, and a zero left here would read as the first
        // criterion of the tiebreak.
        for (Separation& s : separation)
            s.criterion = options.rules.tiebreak.size();
    }

    // A criterion with a single number puts it first and fills up with zeros, which are equal for
    // every team, so comparing the arrays comes down to that number. Head-to-head cannot be told
    // from one row and is left to head_to_head(); order() does not ask for it here.
    Figures figures(Criterion criterion, std::size_t team) const {
        const TableRow& t = teams[team];
        switch (criterion) {
        case Criterion::goal_difference:
            return {t.goal_difference(), 0, 0};
        case Criterion::goals_for:
            return {t.goals_for, 0, 0};
        case Criterion::away_goals:
            return {t.away_goals_for, 0, 0};
        case Criterion::wins:
            return {wins_shown(t, options.rules), 0, 0};
        case Criterion::head_to_head:
            break;
        }
        return {};
    }

    // The points, goal difference and goals of each team of the group in
    // the matches among them that the table counts.
    std::vector<Figures> head_to_head(std::span<const std::size_t> group) const {
        // Row i of mini belongs to group[i], and the figures returned keep that order, which
        // order() relies on when it pairs them up again.
        std::vector<TableRow> mini(group.size());
        auto in_group = [&](std::size_t team) -> TableRow* {
            const auto i = std::find(group.begin(), group.end(), team);
            return i == group.end() ? nullptr : &mini[static_cast<std::size_t>(i - group.begin())];
        };
        // Goes through the whole match list for each group that is level, looking both sides up in
        // the group, so the work grows with the matches times the size of the group.
        for (const Counted& m : matches) {
            TableRow* home = in_group(m.home);
            TableRow* away = in_group(m.away);
            // A match against a team outside the group has one null side and is passed over. The
            // venue still applies: under Venue::home the meeting of two level teams counts for its
            // home side alone.
            if (home != nullptr && away != nullptr)
                count(home, away, m.score, m.in_overtime, options.venue);
        }
        std::vector<Figures> f;
        // The small table is scored with the league's own points and the same overtime rule as the
        // full one. The three figures stand in the order in which they decide: points, goal
        // difference, goals.
        for (const TableRow& t : mini)
            f.push_back({points(t, header, options.rules), t.goal_difference(), t.goals_for});
        return f;
    }

    // The group, level so far, ordered from the criterion at this place of
    // the tiebreak on; teams level in all keep the order they came in.
    void order(std::span<std::size_t> group, std::size_t criterion) {
        const std::vector<Criterion>& tiebreak = options.rules.tiebreak;
        // Ends the recursion: a lone team needs no ordering, and past the last criterion the order
        // the teams came in stands.
        if (group.size() < 2 || criterion == tiebreak.size())
            return;
        const bool h2h = tiebreak[criterion] == Criterion::head_to_head;
        std::vector<std::pair<std::size_t, Figures>> ranked;
        // Worked out once for the whole group and before group is rewritten, since mini[i] is
        // matched to group[i] just below.
        const std::vector<Figures> mini = h2h ? head_to_head(group) : std::vector<Figures>{};
        for (std::size_t i = 0; i < group.size(); ++i)
            ranked.emplace_back(group[i], h2h ? mini[i] : figures(tiebreak[criterion], group[i]));
        // The sort must be stable, because teams with equal figures have to keep the order they
        // came in, which in the end is the order of the team file, the later team first. Arrays
        // compare from the first figure on, so a later one matters only when those before it are
        // equal.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        // The whole group is kept, not just two neighbours, because the head-to-head figures come
        // from the matches among all of these teams.
        const std::vector<std::size_t> members(group.begin(), group.end());
        for (std::size_t i = 0; i < ranked.size(); ++i)
            group[i] = ranked[i].first;
        // Each run of teams still level goes on to the next criterion.
        std::size_t start = 0;
        // Runs one step past the end so that the last run is closed too. Figures 5, 5, 3 give the
        // runs 0-1 and 2, and the first of them goes on to the next criterion.
        for (std::size_t i = 1; i <= ranked.size(); ++i) {
            if (i < ranked.size() && ranked[i].second == ranked[start].second)
                continue;
            if (start > 0) {
                const Figures& above = ranked[start - 1].second;
                const Figures& below = ranked[start].second;
                // Finds the first figure that differs. {6, 2, 5} above {6, 1, 7} gives f = 1, with
                // 2 against 1. Neighbouring runs differ somewhere, so mismatch() stops before the
                // end and f is a valid index.
                const std::size_t f = static_cast<std::size_t>(
                    std::mismatch(above.begin(), above.end(), below.begin()).first - above.begin());
                separation[group[start]] = {criterion, static_cast<int>(f), above[f], below[f], {}};
                if (h2h)
                    among[group[start]] = members;
            }
            order(group.subspan(start, i - start), criterion + 1);
            start = i;
        }
    }
};

// A criterion's figure as an explanation names it ("goal difference",
// "head-to-head points"), and whether its values take a sign ("+4").
std::string figure_name(Criterion criterion, int figure, const Rules& rules) {
    // In the order of the figures that head_to_head() gives, as figure is the index into them; the
    // two must be changed together.
    static const char* const HEAD_TO_HEAD[] = {
        "head-to-head points", "head-to-head goal difference", "head-to-head goals"};
    switch (criterion) {
    case Criterion::goal_difference:
        return "goal difference";
    case Criterion::goals_for:
        return "goals scored";
    case Criterion::away_goals:
        return "away goals";
    case Criterion::wins:
        return rules.overtime_apart ? "wins in regulation time" : "wins";
    case Criterion::head_to_head:
        break;
    }
    return HEAD_TO_HEAD[figure];
}
bool signed_figure(Criterion criterion, int figure) {
    // Of the head-to-head figures, number 1 is the goal difference; points and goals are plain
    // counts and take no sign.
    return criterion == Criterion::goal_difference ||
           (criterion == Criterion::head_to_head && figure == 1);
}

// What two teams level in a criterion were both on: "goal difference -15",
// "48 goals scored".
std::string level_text(Criterion criterion, const TableRow& t, const Rules& rules) {
    switch (criterion) {
    case Criterion::goal_difference:
        return "goal difference " + signed_text(t.goal_difference());
    case Criterion::goals_for:
        return count_of(static_cast<std::size_t>(t.goals_for), "goal scored", "goals scored");
    case Criterion::away_goals:
        return count_of(static_cast<std::size_t>(t.away_goals_for), "away goal", "away goals");
    case Criterion::wins:
        // The overtime wins are part of won, so the difference cannot fall below zero and the cast
        // keeps its value.
        return count_of(static_cast<std::size_t>(wins_shown(t, rules)), "win", "wins") +
               (rules.overtime_apart ? " in regulation time" : "");
    case Criterion::head_to_head:
        break;
    }
    return "the same head-to-head";
}

// The name of what separated a row from the row above, as JSON and CSV give
// it.
std::string separated_by(const LeagueTable& table, const TableRow& row) {
    // Meant for a row that has level_with, as table_of() fills in the separation of no other row.
    // For head-to-head the name does not tell which of the three figures decided; the explanation
    // does.
    const std::size_t c = row.separation.criterion;
    if (c == table.rules.tiebreak.size())
        return "team file order";
    switch (table.rules.tiebreak[c]) {
    case Criterion::goal_difference:
        return "goal difference";
    case Criterion::goals_for:
        return "goals for";
    case Criterion::head_to_head:
        return "head-to-head";
    case Criterion::away_goals:
        return "away goals";
    case Criterion::wins:
        return "wins";
    }
    return {};
}

// Leaves out the teams that played no match, the matches' teams renumbered.
void keep_teams_that_played(std::vector<TableRow>& teams, std::vector<Counted>& matches,
                            const std::vector<bool>& played) {
    // A team without a match keeps the 0 it starts with, but no match refers to it, since a match
    // that is kept has marked both its teams as played. With teams 0, 1 and 2 where 1 did not
    // play, 0 stays 0 and 2 becomes 1.
    std::vector<std::size_t> place(teams.size());
    std::vector<TableRow> kept;
    for (std::size_t t = 0; t < teams.size(); ++t)
        if (played[t]) {
            place[t] = kept.size();
            kept.push_back(std::move(teams[t]));
        }
    teams = std::move(kept);
    for (Counted& m : matches) {
        m.home = place[m.home];
        m.away = place[m.away];
    }
}

} // namespace

std::optional<Criterion> criterion_named(std::string_view name) {
    for (const auto& [criterion, n] : CRITERION_NAMES)
        if (n == name)
            return criterion;
    return std::nullopt;
}

// Gives a copy, so the caller can replace the criteria for one run and leave the preset as it is.
std::optional<Rules> preset_rules(std::string_view name) {
    for (const auto& [n, rules] : presets())
        if (n == name)
            return rules;
    return std::nullopt;
}

std::vector<std::string> preset_names() {
    std::vector<std::string> names;
    for (const auto& preset : presets())
        names.push_back(preset.first);
    return names;
}

Score score(std::string_view home_goals, std::string_view away_goals, bool overtime,
            bool regulation) {
    // The goals are taken from the change the match makes to the home team: places 3 and 4 of koti
    // serve as its goals scored and conceded.
    const Muutokset m = MUUTOKSET(home_goals, away_goals);
    Score s{m.koti[3], m.koti[4]};
    // A match marked as gone to overtime and ended 3-2 becomes 2-2 by taking one goal from the
    // winner; one marked 4-2 stays as it is, because one goal cannot have decided it.
    if (regulation &&
        model::level_after_regulation(static_cast<int>(s.home), static_cast<int>(s.away), overtime))
        (s.home > s.away ? s.home : s.away) -= 1;
    return s;
}

namespace {

LeagueTable table_of(std::string_view team_file, std::string_view list,
                     const TableOptions& options) {
    const Otsikko header = LUE_OTSIKKO(team_file);

    // The teams in file order; a name's first record takes its matches.
    std::vector<TableRow> teams;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index;
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(team_file)) {
        // teams.size() is read before the row is added, so it is the index the row is about to
        // get. A second record of the same name leaves the index alone but still gets a row, which
        // then stays without matches.
        index.try_emplace(std::string(t.nimi), teams.size());
        TableRow row;
        row.team = t.nimi;
        teams.push_back(std::move(row));
    }

    LeagueTable table;
    table.rules = options.rules;
    // Gives the row's index, or notes a name that has none. Each such name is noted once, in the
    // order the names turn up in the list, however many matches it has.
    auto find = [&](std::string_view name) -> std::optional<std::size_t> {
        const auto i = index.find(name);
        if (i != index.end())
            return i->second;
        if (std::find(table.unknown_teams.begin(), table.unknown_teams.end(), name) ==
            table.unknown_teams.end())
            table.unknown_teams.emplace_back(name);
        return std::nullopt;
    };
    // Room for a match a record, a "*" at least each: a list's memory
    // grown as it is read would hold up to twice as much. Not for the
    // matches of some dates, which are often a few of a long list's.
    std::vector<Counted> matches;
    if (!options.dates.bounded())
        matches.reserve(static_cast<std::size_t>(std::count(list.begin(), list.end(), '*')));
    // Kept apart from the rows' own played, which counts only the sides that the venue takes in.
    // With --home, a team that played just away in the dates has 0 there and must still stay in
    // the table.
    std::vector<bool> played(teams.size(), false);
    KAY_OTTELUT(list, [&](const TavattuOttelu& m) {
        if (!options.dates.holds(m.pvm))
            return;
        const OttelunKentat& k = m.kentat;
        const bool mark = k.jatkoaika == 1;
        const Score s = score(k.kotimaalit, k.vierasmaalit, mark, options.regulation);
        // The mark alone does not make a match one decided in overtime: the score must also have
        // been level after regulation time. Under --regulation the score is a draw by now, and
        // add() does not look at this flag for a draw.
        const bool in_overtime =
            model::level_after_regulation(static_cast<int>(s.home), static_cast<int>(s.away), mark);
        const std::optional<std::size_t> home = find(k.koti);
        const std::optional<std::size_t> away = find(k.vieras);
        for (const std::optional<std::size_t>& side : {home, away})
            if (side)
                played[*side] = true;
        // Such a match cannot be a Counted, which needs both indices, so it takes no part in
        // head-to-head. The side that is known still gets it in its row through count(), where the
        // other side is null.
        if (!home || !away)
            ++table.matches_with_unknown_teams;
        else
            matches.push_back({*home, *away, s, in_overtime});
        count(home ? &teams[*home] : nullptr, away ? &teams[*away] : nullptr, s, in_overtime,
              options.venue);
    });
    // Has to come before the ranking, because it renumbers the rows that the keys, the order and
    // the Ranker all refer to by index.
    if (options.dates.bounded())
        keep_teams_that_played(teams, matches, played);

    // The screen's ranking by points and, when the rules start with it, goal
    // difference, the later team first among equals (records/ranking.h);
    // the rest of the rules order each group it leaves level.
    const std::vector<Criterion>& tiebreak = options.rules.tiebreak;
    // When the rules start with another criterion, the key's goal difference is set to 0 for all
    // teams. The screen's ranking then splits them by points alone and leaves the rest to the
    // Ranker.
    const bool screen_rule = !tiebreak.empty() && tiebreak.front() == Criterion::goal_difference;
    std::vector<Sijoitusperuste> keys;
    for (TableRow& t : teams) {
        t.points = points(t, header, options.rules);
        keys.push_back({t.points, screen_rule ? t.goal_difference() : 0});
    }
    std::vector<std::size_t> order;
    for (const int i : SIJOITUSJARJESTYS(keys))
        order.push_back(static_cast<std::size_t>(i));
    Ranker ranker(teams, matches, header, options);
    std::size_t start = 0;
    for (std::size_t r = 1; r <= order.size(); ++r) {
        // The end of the table is treated as a difference in points, which closes the last group;
        // the branch that reads order[r] is then not entered, as there is no such element.
        const Erottaa e =
            r < order.size() ? EROTTAA(keys[order[r - 1]], keys[order[r]]) : Erottaa::pisteet;
        if (e == Erottaa::tiedoston_jarjestys)
            continue;
        if (e == Erottaa::maaliero)
            ranker.separation[order[r]] = {
                0, 0, keys[order[r - 1]].maaliero, keys[order[r]].maaliero, {}};
        // With the screen's rule the goal difference, criterion 0, has already been compared in
        // the keys, so the teams of this group are equal in it and the Ranker starts from
        // criterion 1.
        ranker.order(std::span(order).subspan(start, r - start), screen_rule ? 1 : 0);
        start = r;
    }

    // The inverse of order: from a team's index to its place in the finished table, needed to list
    // the head-to-head teams from the top down.
    std::vector<std::size_t> place(order.size());
    for (std::size_t r = 0; r < order.size(); ++r)
        place[order[r]] = r;
    for (std::size_t r = 0; r < order.size(); ++r) {
        // Copied, not moved, because rows further down may still need this team's name for their
        // own list of head-to-head teams.
        TableRow row = teams[order[r]];
        // Only a row with the same points as the row above gets level_with and a separation; where
        // the points differ there is nothing to explain. The test of r keeps back() from being
        // called on an empty table.
        if (r > 0 && table.rows.back().points == row.points) {
            row.level_with = table.rows.back().team;
            row.separation = ranker.separation[order[r]];
            std::vector<std::size_t> among = ranker.among[order[r]];
            std::sort(among.begin(), among.end(),
                      [&](std::size_t a, std::size_t b) { return place[a] < place[b]; });
            for (const std::size_t t : among)
                row.separation.among.push_back(teams[t].team);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

LeagueTable compute_table(const LajinTiedot& league, const TableOptions& options) {
    // Named, so that the team file is read before the list; when both are unreadable, the failure
    // is about the team file.
    const std::string team_file = read_team_file(league);
    return table_of(team_file, read_list(league), options);
}

LeagueTable compute_table(const LajinTiedot& league, std::string_view list,
                          const TableOptions& options) {
    // For a caller that brings the list's bytes itself. The team file read here is a temporary
    // that lives until table_of() returns, so views into it hold while the table is counted.
    return table_of(read_team_file(league), list, options);
}

// Gives a sentence such as "A above B, both on 48 points: goal difference +4 against -1", or empty
// text for the first row and for a row not level with the one above. A row number past the end
// throws std::out_of_range.
std::string explanation(const LeagueTable& table, std::size_t row) {
    const TableRow& below = table.rows.at(row);
    if (!below.level_with || row == 0)
        return {};
    const TableRow& above = table.rows[row - 1];
    const Rules& rules = table.rules;
    const Separation& s = below.separation;
    std::vector<std::string> level = {
        std::to_string(below.points) +
        (below.points == 1 || below.points == -1 ? " point" : " points")};
    // The criteria before the one that decided are those the two teams are level in, so the values
    // can be taken from the lower row alone. If none decided, this lists the whole tiebreak.
    for (std::size_t c = 0; c < s.criterion; ++c)
        level.push_back(level_text(rules.tiebreak[c], below, rules));
    const std::string both =
        utf8(above.team) + " above " + utf8(below.team) + ", both on " + joined(level) + ": ";
    // Has to be settled before the tiebreak is indexed below, as s.criterion is then one past its
    // end.
    if (s.criterion == rules.tiebreak.size())
        return both + utf8(above.team) + " comes later in the team file";
    const Criterion c = rules.tiebreak[s.criterion];
    auto value = [&](long v) {
        return signed_figure(c, s.figure) ? signed_text(v) : std::to_string(v);
    };
    std::string text = both + figure_name(c, s.figure, rules) + " " + value(s.above) + " against " +
                       value(s.below);
    if (c == Criterion::head_to_head) {
        std::vector<std::string> names;
        for (const std::string& n : s.among)
            names.push_back(utf8(n));
        // With more than two teams level, the figures also hold results against the others of the
        // group, so a sentence about the two neighbours alone would not explain them; hence all
        // are named.
        text += names.size() == 2 ? " in the matches between them"
                                  : " in the matches among " + joined(names);
    }
    return text;
}

void note_unknown_teams(const LeagueTable& table) {
    if (table.matches_with_unknown_teams == 0)
        return;
    std::string names;
    for (const std::string& n : table.unknown_teams)
        names += (names.empty() ? "" : ", ") + utf8(n);
    // Written to stderr, apart from the table itself. The first number counts matches, not names:
    // two matches of one unknown team give 2 and a single name in the brackets.
    std::fprintf(stderr,
                 "ravelo-data: note: %zu %s a team that is not in the team file (%s); "
                 "only the other team's row counts %s\n",
                 table.matches_with_unknown_teams,
                 table.matches_with_unknown_teams == 1 ? "match names" : "matches name",
                 names.c_str(), table.matches_with_unknown_teams == 1 ? "it" : "them");
}

Table table_text(const LeagueTable& table, bool explain) {
    const bool apart = table.rules.overtime_apart;
    // The headings and the cells put together below must agree in number and order: 12 columns
    // with overtime apart, 10 without, and two more with explain.
    Table t{apart ? std::vector<std::string>{"Pos", "Team", "P", "W", "OTW", "D", "OTL", "L", "GF",
                                             "GA", "GD", "Pts"}
                  : std::vector<std::string>{"Pos", "Team", "P", "W", "D", "L", "GF", "GA", "GD",
                                             "Pts"},
            {},
            {}};
    // Set while the columns are still the table's own, where the team name is the only text; the
    // two columns of explain are added afterwards with flags of their own.
    t.numeric.assign(t.columns.size(), true);
    t.numeric[1] = false;
    if (explain) {
        t.columns.insert(t.columns.end(), {"Level with the team above", "Separated by"});
        t.numeric.insert(t.numeric.end(), {false, false});
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        std::vector<std::string>& cells = t.rows.emplace_back();
        cells = {std::to_string(r + 1), utf8(row.team), std::to_string(row.played)};
        // W and L leave out the overtime results here: 10 wins of which 2 in overtime show as W 8
        // and OTW 2, and P is the sum of W, OTW, D, OTL and L.
        if (apart)
            cells.insert(cells.end(), {std::to_string(row.won - row.won_overtime),
                                       std::to_string(row.won_overtime), std::to_string(row.drawn),
                                       std::to_string(row.lost_overtime),
                                       std::to_string(row.lost - row.lost_overtime)});
        else
            cells.insert(cells.end(), {std::to_string(row.won), std::to_string(row.drawn),
                                       std::to_string(row.lost)});
        cells.insert(cells.end(),
                     {std::to_string(row.goals_for), std::to_string(row.goals_against),
                      std::to_string(row.goal_difference()), std::to_string(row.points)});
        // explanation() itself gives empty text for a row not level with the one above, but
        // separated_by() does not check, so the test is made here.
        if (explain)
            cells.insert(cells.end(),
                         {explanation(table, r), row.level_with ? separated_by(table, row) : ""});
    }
    return t;
}

// The rows come in table order and carry no position of their own; a reader takes it from the
// place in the array.
nlohmann::json table_json(const LeagueTable& table, bool explain) {
    const bool apart = table.rules.overtime_apart;
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        nlohmann::json o = {{"team", utf8(row.team)},
                            {"played", row.played},
                            {"won", apart ? row.won - row.won_overtime : row.won},
                            {"drawn", row.drawn},
                            {"lost", apart ? row.lost - row.lost_overtime : row.lost},
                            {"goals_for", row.goals_for},
                            {"goals_against", row.goals_against},
                            {"goal_difference", row.goal_difference()},
                            {"points", row.points}};
        // These keys are there only when the rules keep overtime apart. Without them, won and lost
        // are the full counts, so a reader can tell by the keys which sense applies.
        if (apart) {
            o["won_overtime"] = row.won_overtime;
            o["lost_overtime"] = row.lost_overtime;
        }
        if (explain && row.level_with) {
            o["level_with_above"] = {{"team", utf8(*row.level_with)},
                                     {"separated_by", separated_by(table, row)},
                                     {"explanation", explanation(table, r)}};
            if (!row.separation.among.empty()) {
                nlohmann::json among = nlohmann::json::array();
                for (const std::string& n : row.separation.among)
                    among.push_back(utf8(n));
                o["level_with_above"]["among"] = std::move(among);
            }
        }
        rows.push_back(std::move(o));
    }
    return rows;
}

void add_table(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "table",
        "the league's table counted from its match list (not from the statistics the team file "
        "stores), with its points for a win, a draw and a loss as they are now; ranked by default "
        "as the league table screen ranks (points, then goal difference, then the later team in "
        "the team file), or by the criteria of --tiebreak or a league's --rules");
    struct Options {
        std::string league;
        bool home = false, away = false, regulation = false, explain = false;
        std::vector<std::string> tiebreak;
        std::string rules;
        DayOptions dates;
        FormatOption format;
    };
    // Shared with the callback, which runs after add_table() has returned, when a plain local
    // would be gone. global is captured by reference and so has to outlive the app.
    auto o = std::make_shared<Options>();
    command->add_option("LEAGUE", o->league, "the league: its number, file name or name")
        ->required();
    auto* home = command->add_flag("--home", o->home, "the table of home matches alone");
    auto* away = command->add_flag("--away", o->away, "the table of away matches alone");
    home->excludes(away);
    command->add_flag("--regulation", o->regulation,
                      "the result after regulation time, as 1X2 bets are settled: a match "
                      "marked as gone to overtime with a one-goal difference counts as a draw, "
                      "and the winner's last goal is taken off");
    std::vector<std::string> criteria;
    // Filled from the same list that criterion_named() searches, so the callback can use its
    // result without a test.
    for (const auto& [criterion, name] : CRITERION_NAMES)
        criteria.emplace_back(name);
    command
        ->add_option("--tiebreak", o->tiebreak,
                     "the criteria after the points, in order, separated by commas: "
                     "goal-difference, goals-for, head-to-head (the points, then the goal "
                     "difference, then the goals in the matches among the teams still level), "
                     "away-goals, wins; teams level in all of them stand as in the team file, "
                     "the later first (default: goal-difference, as the league table screen)")
        ->delimiter(',')
        ->check(CLI::IsMember(criteria))
        ->type_name("LIST");
    command
        ->add_option("--rules", o->rules,
                     "rank as a league does: premier-league (goal-difference, goals-for, "
                     "head-to-head), bundesliga (goal-difference, goals-for, head-to-head, "
                     "away-goals), la-liga and serie-a (head-to-head, goal-difference, "
                     "goals-for), hockey (a match decided in overtime earns both teams a draw's "
                     "points and its winner one more, in columns OTW and OTL of their own; then "
                     "wins in regulation time, goal-difference, goals-for); --tiebreak replaces "
                     "the criteria")
        ->check(CLI::IsMember(preset_names()))
        ->type_name("NAME");
    o->dates.add(*command,
                 "the matches from this date on alone; the table then has only the teams that "
                 "played in the dates counted",
                 "the matches up to this date alone");
    command->add_flag("--explain", o->explain,
                      "for each team level on points with the team above it, what separated "
                      "them: the criterion that did, else the team file's order");
    add_format_options(*command, o->format);
    command->callback([&global, o] {
        TableOptions options{o->home   ? Venue::home
                             : o->away ? Venue::away
                                       : Venue::all,
                             o->regulation,
                             {},
                             {}};
        // Safe to dereference, because the option accepts just the names that preset_names()
        // gives, and those are the names preset_rules() searches.
        if (!o->rules.empty())
            options.rules = *preset_rules(o->rules);
        if (options.rules.overtime_apart && o->regulation)
            throw Failure(USAGE, "--regulation counts a match decided in overtime as a draw, "
                                 "--rules " +
                                     o->rules +
                                     " as a win and a loss in overtime: give one of them");
        options.dates = o->dates.range();
        // Comes after --rules, so that it replaces the criteria and nothing else: --rules hockey
        // with --tiebreak goals-for still counts overtime apart and shows OTW and OTL.
        if (!o->tiebreak.empty()) {
            options.rules.tiebreak.clear();
            for (const std::string& name : o->tiebreak) {
                const Criterion c = *criterion_named(name);
                if (std::find(options.rules.tiebreak.begin(), options.rules.tiebreak.end(), c) !=
                    options.rules.tiebreak.end())
                    throw Failure(USAGE, "--tiebreak names " + name + " twice");
                options.rules.tiebreak.push_back(c);
            }
        }
        // Opened once the options have been found to agree, so a wrong command line is refused
        // before the folder is touched. The session lives to the end of the callback, and with it
        // the lock, if it was got.
        const Session session(global.folder, Access::read);
        const LajinTiedot league = session.league(o->league);
        const LeagueTable table = compute_table(league, options);
        note_unknown_teams(table);
        switch (o->format.format()) {
        case Format::json:
            print_json(table_json(table, o->explain));
            break;
        case Format::csv:
            print_csv(table_text(table, o->explain));
            break;
        case Format::text:
            // Text output leaves the explanations out of the columns, where whole sentences would
            // make the table very wide, and prints them below. CSV and JSON carry them within the
            // rows.
            print_text(table_text(table));
            if (o->explain) {
                // The sentences under the table, after an empty line.
                std::string sentences;
                for (std::size_t r = 0; r < table.rows.size(); ++r)
                    if (const std::string e = explanation(table, r); !e.empty())
                        sentences += e + "\n";
                // With no teams level on points there are no sentences, and then the empty line is
                // left out too.
                if (!sentences.empty())
                    std::printf("\n%s", sentences.c_str());
            }
            break;
        }
    });
}

} // namespace ravelo_data
