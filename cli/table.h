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

struct TableOptions {
    Venue venue = Venue::all;
    bool regulation = false;
};

struct TableRow {
    std::string team; // code page 437, as the team file holds it
    long played = 0, won = 0, drawn = 0, lost = 0;
    long goals_for = 0, goals_against = 0;
    long points = 0;
    long goal_difference() const { return goals_for - goals_against; }
    // When the team is level on points with the team above it: that team,
    // and whether the goal difference separated them (else the team file's
    // order did).
    std::optional<std::string> level_with;
    bool by_goal_difference = false;
};

struct LeagueTable {
    // From first place to last: the team file's teams, each once (the first
    // record of a name counts its matches, as match entry changes it).
    std::vector<TableRow> rows;
    // Matches that name a team the team file does not hold: they count for
    // their other team only. The names, each once, in the order met.
    std::size_t matches_with_unknown_teams = 0;
    std::vector<std::string> unknown_teams;
};

// The table of the league's list, by its header's points now and the
// ranking of the league table screen. A Failure (status 1) when the list or
// the team file cannot be read.
LeagueTable compute_table(const LajinTiedot& league, const TableOptions& options);

// On stderr, how many matches name a team the team file does not hold.
void note_unknown_teams(const LeagueTable& table);

// The table as rows of text (Pos, Team, P, W, D, L, GF, GA, GD, Pts) and as
// JSON (an array of objects, first place first); with explain, what
// separated each team from the one above it when they were level on points
// (a column for CSV and text, a key for JSON).
Table table_text(const LeagueTable& table, bool explain = false);
nlohmann::json table_json(const LeagueTable& table, bool explain = false);
// The sentence that says what put a row below the team above it when they
// are level on points, or empty.
std::string explanation(const LeagueTable& table, std::size_t row);

} // namespace ravelo_data
