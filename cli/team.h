// A team's figures counted from a match list: what team and h2h print, and
// what the report shows of every team.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/day_range.h"

namespace ravelo_data {

struct TeamFigures {
    long matches = 0, won = 0, drawn = 0, lost = 0;
    long scored = 0, conceded = 0;
    long both_scored = 0, clean_sheets = 0;
    std::vector<long> over, under; // per line
    // V, T or H for each match with its day, in the list's order.
    std::vector<std::pair<int, char>> results;
};

// The team's figures at home, away and in all (in that order) from the
// list's matches of the dates, against the opponent alone when one is
// given, with the matches over and under each line of goals. A team that
// played itself has both sides of the match, as match entry added both to
// its statistics.
std::array<TeamFigures, 3> team_figures(std::string_view list, std::string_view team,
                                        std::optional<std::string_view> opponent,
                                        const std::vector<double>& lines,
                                        const DayRange& dates = {});

// The form as the statistics screens write it: the letters of the last
// matches, newest first.
std::string form(const TeamFigures& f, int last);

// The over/under lines a league's figures show unless told otherwise: 4.5,
// 5.5 and 6.5 where matches go to overtime, else 1.5, 2.5 and 3.5.
std::vector<double> default_lines(bool overtime);

} // namespace ravelo_data
