// Reads the tests' match files: comment lines starting with "#", a header
// line, then "date,home,away,home_goals,away_goals[,overtime]" with ISO
// dates and "j" for overtime.
#pragma once

#include "model/matches.h"

#include <string>

namespace model_test {

std::string data_path(const std::string& name);
// Stops the test program when the file is missing or malformed.
model::Matches read_league(const std::string& path);
// The day number of an ISO date "YYYY-MM-DD".
int iso_day(const std::string& date);

} // namespace model_test
