// A league's recorded matches as the goals model takes them: the teams of
// its team file by name (code page 437) and each record between two of them
// with its date as a day number.
#pragma once

#include <optional>
#include <string_view>

#include "model/matches.h"
#include "records/league.h"

namespace ravelo_data {

// The year of a two-digit year as POSIX reads one: 69-99 are 1969-1999,
// 00-68 are 2000-2068.
int full_year(int two_digits);

// The day number (model::day_number) of a date PPKKVV as the match list
// holds it; none unless it is a date match entry takes (KELPO_PAIVAMAARA).
std::optional<int> day_of(std::string_view ppkkvv);

// Every team of the league's team file, in its order (so that a team
// without a match has an index too), and every record of its match list
// whose two teams are among them, under a date header entry takes, between
// two different teams: the goals as their values, the overtime mark as
// recorded. A Failure (FILES_REFUSE) when the list cannot be read.
model::Matches league_matches(const LajinTiedot& league);

} // namespace ravelo_data
