// A league's table counted from its match list, not from the statistics
// the team file stores: for the table command, and for whatever else
// prints a table (an export).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/day_range.h"
#include "cli/output.h"
#include "records/league.h"
#include "records/match_list.h"

namespace ravelo_data {

// The goals of a match as match entry adds them to the statistics (each
// goal text's value, 0 to 999). In regulation time a match with the
// overtime mark and a one-goal difference was a draw: the winner's last
// goal came in overtime.
struct Score {
    long home = 0, away = 0;
};
Score score(std::string_view home_goals, std::string_view away_goals, bool overtime,
            bool regulation = false);
inline Score score(const ListanOttelu& m) {
    return score(m.kotimaalit, m.vierasmaalit, m.jatkoaika);
}
enum class Venue { all, home, away };

// What ranks teams level on points, each in turn on the teams still level:
// the goal difference, the goals scored, the matches among the level teams
// (their points, then goal difference, then goals in those matches alone),
// the goals scored away, the wins.
enum class Criterion { goal_difference, goals_for, head_to_head, away_goals, wins };
// The criterion of a --tiebreak name (goal-difference, goals-for,
// head-to-head, away-goals, wins), or none.
std::optional<Criterion> criterion_named(std::string_view name);

// How a table ranks: the criteria after the points in order (teams level in
// all of them keep the screen's last rule, the later team in the team file
// first) and whether a match decided in overtime is counted apart. The
// default is the league table screen's rule.
struct Rules {
    std::vector<Criterion> tiebreak{Criterion::goal_difference};
    // A match with the overtime mark and a one-goal difference was level
    // after regulation time: both teams get the points of a draw and the
    // winner one more, and the table counts such wins and losses in columns
    // of their own (with the team file's 3-1-0 that is hockey's 3-2-1-0).
    bool overtime_apart = false;
};
// The rules a league ranks by (premier-league, bundesliga, la-liga,
// serie-a, hockey), or none.
std::optional<Rules> preset_rules(std::string_view name);
// The names of the presets, in the order the help gives them.
std::vector<std::string> preset_names();

struct TableOptions {
    Venue venue = Venue::all;
    bool regulation = false;
    Rules rules;
    // The matches of these dates alone; with a bound, the table has only the
    // teams that played in them.
    DayRange dates;
};

// What put a team below the team above it when they were level on points.
struct Separation {
    // The place in the rules' tiebreak of the criterion that did, or the
    // tiebreak's size when none did and the team file's order decided.
    std::size_t criterion = 0;
    // What the criterion compared (for head-to-head: 0 the points, 1 the
    // goal difference, 2 the goals in the matches among the level teams),
    // and the two teams' figures.
    int figure = 0;
    long above = 0, below = 0;
    // For head-to-head, the teams whose matches among them counted, in
    // table order.
    std::vector<std::string> among;
};

struct TableRow {
    std::string team; // code page 437, as the team file holds it
    long played = 0, won = 0, drawn = 0, lost = 0;
    // Of the wins and losses, those of matches decided in overtime.
    long won_overtime = 0, lost_overtime = 0;
    long goals_for = 0, goals_against = 0, away_goals_for = 0;
    long points = 0;
    long goal_difference() const { return goals_for - goals_against; }
    // When the team is level on points with the team above it: that team,
    // and what separated them.
    std::optional<std::string> level_with;
    Separation separation;
};

struct LeagueTable {
    Rules rules;
    // From first place to last: the team file's teams, each once (the first
    // record of a name counts its matches, as match entry changes it).
    std::vector<TableRow> rows;
    // Matches that name a team the team file does not hold: they count for
    // their other team only. The names, each once, in the order met.
    std::size_t matches_with_unknown_teams = 0;
    std::vector<std::string> unknown_teams;
};

// The table of the league's list, by its header's points now and the
// options' rules. A Failure (status 1) when the list or the team file
// cannot be read.
LeagueTable compute_table(const LajinTiedot& league, const TableOptions& options);
// The same of the list's text read already, for several tables of one
// reading.
LeagueTable compute_table(const LajinTiedot& league, std::string_view list,
                          const TableOptions& options);

// On stderr, how many matches name a team the team file does not hold.
void note_unknown_teams(const LeagueTable& table);

// The table as rows of text (Pos, Team, P, W, D, L, GF, GA, GD, Pts; with
// overtime apart P, W, OTW, D, OTL, L, the wins and losses in regulation
// time and in overtime) and as JSON (an array of objects, first place
// first); with explain, what separated each team from the one above it when
// they were level on points (the sentence and the criterion's name as
// columns for CSV, a key for JSON).
Table table_text(const LeagueTable& table, bool explain = false);
nlohmann::json table_json(const LeagueTable& table, bool explain = false);
// The sentence that says what put a row below the team above it when they
// are level on points, or empty.
std::string explanation(const LeagueTable& table, std::size_t row);

} // namespace ravelo_data
