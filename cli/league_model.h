// A league's files as the goals model takes them, and the model's
// probability of a market for one match: the bridge between records/ and
// model/ that the model's commands and the ledger of bets share.
//
// It reads files and computes; it prints nothing and throws no Failure, so
// that every command words its own messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/matches.h"
#include "model/prediction.h"
#include "model/result.h"
#include "records/league.h"

namespace ravelo_data {

// The day number (model::day_number) of a match list's date PPKKVV, as
// match entry takes dates (six digits, a day 01-31, a month 01-12); the
// two-digit year by the POSIX rule: 69-99 are 1969-1999, 00-68 are
// 2000-2068. A day past its month's end (310295, which entry takes) counts
// on into the next month, 3 March. None for any other text.
std::optional<int> list_day(std::string_view ppkkvv);
// A day number as YYYY-MM-DD.
std::string iso_date(int day);

struct LeagueMatches {
    // The team file's teams, by their names in code page 437 in file order,
    // and every record of the list between two of them, in list order.
    model::Matches matches;
    // Records left out: of a team the team file does not have; without a
    // date entry takes or with goals below 0; of a team against itself.
    std::size_t other_teams = 0;
    std::size_t damaged = 0;
    std::size_t against_itself = 0;

    std::size_t left_out() const { return other_teams + damaged + against_itself; }
};

enum class Reading { ok, no_team_file, no_match_list };

struct LeagueReading {
    Reading reading = Reading::ok;
    LeagueMatches league;
};
// The league's teams and matches as its files stand now.
LeagueReading read_league_matches(const LajinTiedot& league);

// The model's probability of the market for HOME at home to AWAY (names in
// code page 437 as the team file holds them) on the day, fitted on the
// matches dated before it: what the ledger records beside a bet. Refused
// (too_few_matches) for a team with fewer than three matches before the day
// (team and matches say which and how many) or a name that is not one of
// the league's teams (team is model::no_team); otherwise as the fit is
// refused (no_matches, not_converged).
model::Result<double> market_probability(const model::Matches& matches, std::string_view home,
                                         std::string_view away, int day,
                                         const model::Market& market,
                                         std::optional<double> half_life_days = std::nullopt);

} // namespace ravelo_data
