// The recorded matches the goals model learns from: teams by index, each
// match's date as a day number, its goals and its overtime mark.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace model {

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
// Only differences of day numbers matter to the model.
int day_number(int year, int month, int day);

struct Shots {
    int home = 0;
    int away = 0;
};

// The teams are numbers of 32 bits, so that a long list's matches take
// less memory: each is held once for the league, where a fit reads it.
struct Match {
    int day = 0;
    std::uint32_t home = 0;
    std::uint32_t away = 0;
    int home_goals = 0;
    int away_goals = 0;
    // Decided in overtime (the match list's "j").
    bool overtime = false;
    // The shots on target of each side, where the results file had them.
    std::optional<Shots> shots_on_target = std::nullopt;
};

// Whether a match with these goals and mark was level after regulation
// time: the overtime mark and a one-goal difference, the winner's last goal
// having come in overtime. This is how 1X2 bets are settled.
inline bool level_after_regulation(int home_goals, int away_goals, bool overtime) {
    return overtime && (home_goals - away_goals == 1 || away_goals - home_goals == 1);
}

// The score of a match after regulation time, in a league whose matches go
// to overtime: with the overtime mark and a one-goal difference the match
// was level at the loser's goals (3-2 in overtime was 2-2), and with the
// mark and level goals (a tie after overtime) it was level too.
inline Match regulation_time(Match match) {
    if (level_after_regulation(match.home_goals, match.away_goals, match.overtime))
        match.home_goals = match.away_goals = std::min(match.home_goals, match.away_goals);
    return match;
}

// The teams by name and the matches between them, in the order added.
class Matches {
  public:
    // The index of the team, which is added when it is new. Names are
    // compared byte for byte; there are fewer than 2^32 of them.
    std::uint32_t team(std::string_view name);
    std::optional<std::uint32_t> find(std::string_view name) const;
    const std::string& name(std::size_t team) const { return names_.at(team); }
    std::size_t team_count() const { return names_.size(); }

    void add(int day, std::string_view home, std::string_view away, int home_goals, int away_goals,
             bool overtime = false);
    // A match between teams already known by index.
    void add(const Match& match);
    // Room for so many matches, so that a long list's are not moved about
    // as they are added.
    void reserve(std::size_t matches) { matches_.reserve(matches); }
    // The shots on target of a match added earlier, by its place in list().
    void set_shots_on_target(std::size_t match, const std::optional<Shots>& shots) {
        matches_.at(match).shots_on_target = shots;
    }

    std::span<const Match> list() const { return matches_; }
    bool empty() const { return matches_.empty(); }
    // The latest day of any match (0 when there are none).
    int last_day() const;

  private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::uint32_t> index_;
    std::vector<Match> matches_;
};

// A match's weight in a fit: 1 without a half-life, else
// exp(-ln 2 * age / half_life) with the age in days.
double weight(int age_days, std::optional<double> half_life_days);

} // namespace model
