// A league's files as the goals model takes them, with the odds and shots
// the ledger kept of its matches, and what the model says of one match: the
// bridge between records/ and model/ that predict, ratings, backtest and
// the betting ledger share.
//
// It reads files and computes; it prints nothing and throws no Failure (a
// ledger it cannot read is told in `ledger_problem`), so that every command
// words its own messages (refusal_message gives the common ones).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/backtest.h"
#include "model/fit.h"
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

// A match's 1X2 odds as the ledger keeps them, in thousandths (1001 to
// ODDS_MAX), 0 where it has none: a long list's odds in 12 bytes a match
// where the model's take 32.
struct KeptOdds {
    std::uint32_t home = 0, draw = 0, away = 0;
};

struct LeagueMatches {
    // The team file's teams, by their names in code page 437 in file order,
    // and every record of the list between two of them, in list order, with
    // the shots on target that the ledger has of it.
    model::Matches matches;
    // For each of those matches, the 1X2 odds the ledger has of it, when
    // they were asked for and the ledger has any; else none at all.
    std::vector<KeptOdds> odds;
    // Whether the league's matches go to overtime (its team file says so).
    bool overtime = false;
    // Why the ledger's odds and shots could not be read, when they could
    // not: the matches are read without them.
    std::optional<std::string> ledger_problem;
    // Records left out: of a team the team file does not have (deleted, or
    // a damaged name); damaged, without a date entry takes (before the
    // first date header, or under a damaged one) or with goals below 0
    // ("(1--2)"); of a team against itself.
    std::size_t other_teams = 0;
    std::size_t damaged = 0;
    std::size_t against_itself = 0;

    std::size_t left_out() const { return other_teams + damaged + against_itself; }
    // The odds of the match at a place in the list, as the model takes
    // them; none without any.
    std::optional<model::Odds> odds_of(std::size_t match) const;
    // The same as the walk-forward asks them; empty without any odds.
    model::OddsOf odds_lookup() const;
};

enum class Reading { ok, no_team_file, no_match_list };

struct LeagueReading {
    Reading reading = Reading::ok;
    LeagueMatches league;
};
// The league's teams and matches as its files and the ledger stand now,
// with the ledger's odds when asked for: the matches are read from the list
// without a copy of its records, and the ledger's rows one at a time.
LeagueReading read_league_matches(const LajinTiedot& league, bool with_odds = false);

// The model's prediction for HOME at home to AWAY (names in code page 437
// as the team file holds them) on the day, fitted on the matches dated
// before it with the options given (their target day is the day). Refused
// (unknown_team) for a name that is not one of the league's teams, the
// detail naming it; otherwise as the fit is refused (no_matches when no
// match comes before the day, weights_underflow when none of them weighs
// anything with the half-life given, not_converged).
model::Result<model::Prediction> predict_match(const model::Matches& matches, std::string_view home,
                                               std::string_view away, int day,
                                               const model::FitOptions& options);

// The model's probability of the market for that match, refused as above:
// what the ledger records beside a bet. Where the league goes to overtime
// (options.overtime), that of the market as the ledger settles it.
model::Result<double> market_probability(const model::Matches& matches, std::string_view home,
                                         std::string_view away, int day,
                                         const model::Market& market,
                                         const model::FitOptions& options);

// A refusal worded for the user in English. With a day, the matches counted
// are those before it ("before 2014-05-12").
std::string refusal_message(const model::Refusal& refusal, std::optional<int> day = std::nullopt);

} // namespace ravelo_data
