// Match entry: one run records the matches of one date.
#pragma once

// Asks the date, then any number of matches of it; each confirmed match goes
// into the match list and both teams' statistics, whole or not at all
// (records/match_commit.h).
void LISAA_OTTELU();
