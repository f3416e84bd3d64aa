// The tests' leagues. Their match files hold comment lines starting with
// "#", a header line, then "date,home,away,home_goals,away_goals[,overtime]"
// with ISO dates and "j" for overtime.
#pragma once

#include "model/matches.h"

#include <string>

namespace model_test {

std::string data_path(const std::string& name);
// Stops the test program when the file is missing or malformed.
model::Matches read_league(const std::string& path);
// The day number of an ISO date "YYYY-MM-DD".
int iso_day(const std::string& date);
// Four teams, each pair met twice at home, one match a day, and nothing but
// 1-0 and 0-1: home wins on odd days. Such results draw rho up to its bound,
// where no maximum is left to converge to.
model::Matches one_goal_wins();

} // namespace model_test
