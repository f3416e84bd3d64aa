// A league's files as the goals model takes them, and what the model says
// of one match: the bridge between records/ and model/ that predict,
// ratings, backtest and the betting ledger share.
//
// It reads files and computes; it prints nothing and throws no Failure, so
// that every command words its own messages (refusal_message gives the
// common ones).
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
    // Records left out: of a team the team file does not have (deleted, or
    // a damaged name); damaged, without a date entry takes (before the
    // first date header, or under a damaged one) or with goals below 0
    // ("(1--2)"); of a team against itself.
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

// The model's prediction for HOME at home to AWAY (names in code page 437
// as the team file holds them) on the day, fitted on the matches dated
// before it, each weighing 1 or, with a half-life, by its age counted back
// from the day. Refused (too_few_matches) for a team with fewer than three
// matches before the day (team and matches say which and how many) or a
// name that is not one of the league's teams (team is model::no_team, the
// detail names it); otherwise as the fit is refused (no_matches,
// not_converged).
model::Result<model::Prediction> predict_match(const model::Matches& matches, std::string_view home,
                                               std::string_view away, int day,
                                               std::optional<double> half_life_days = std::nullopt);

// The model's probability of the market for that match, refused as above:
// what the ledger records beside a bet.
model::Result<double> market_probability(const model::Matches& matches, std::string_view home,
                                         std::string_view away, int day,
                                         const model::Market& market,
                                         std::optional<double> half_life_days = std::nullopt);

// A refusal worded for the user in English, the team's name in UTF-8. With
// a day, the matches counted are those before it ("before 2014-05-12").
std::string refusal_message(const model::Refusal& refusal, const model::Matches& matches,
                            std::optional<int> day = std::nullopt);

} // namespace ravelo_data
