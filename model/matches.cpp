#include "model/matches.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace model {

int day_number(int year, int month, int day) {
    // Counted from 1 March of year 0, so that the leap day ends a year.
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int year_of_era = y - era * 400;
    const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

std::uint32_t Matches::team(std::string_view name) {
    const std::string key(name);
    if (const auto found = index_.find(key); found != index_.end())
        return found->second;
    if (names_.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("more teams than a match can name");
    const auto index = static_cast<std::uint32_t>(names_.size());
    names_.push_back(key);
    index_.emplace(key, index);
    return index;
}

std::optional<std::uint32_t> Matches::find(std::string_view name) const {
    if (const auto found = index_.find(std::string(name)); found != index_.end())
        return found->second;
    return std::nullopt;
}

void Matches::add(int day, std::string_view home, std::string_view away, int home_goals,
                  int away_goals, bool overtime) {
    const std::uint32_t h = team(home);
    const std::uint32_t a = team(away);
    add(Match{day, h, a, home_goals, away_goals, overtime});
}

void Matches::add(const Match& match) {
    if (match.home >= names_.size() || match.away >= names_.size())
        throw std::out_of_range("a match of a team that is not known");
    if (match.home == match.away)
        throw std::invalid_argument("a match of a team against itself");
    if (match.home_goals < 0 || match.away_goals < 0)
        throw std::invalid_argument("negative goals");
    matches_.push_back(match);
}

int Matches::last_day() const {
    int last = 0;
    for (std::size_t i = 0; i < matches_.size(); ++i)
        last = i == 0 ? matches_[i].day : std::max(last, matches_[i].day);
    return last;
}

double weight(int age_days, std::optional<double> half_life_days) {
    if (!half_life_days)
        return 1.0;
    return std::exp(-std::numbers::ln2 * age_days / *half_life_days);
}

} // namespace model
