// Match entry: one run records the matches of one date.
#pragma once

// Asks the date, then any number of matches of it; each confirmed match goes
// into the match list and both teams' statistics, whole or not at all.
void LISAA_OTTELU();

// At start-up: finishes the last match of a run that was killed between
// writing it into the list and into the team file, or drops it if it never
// reached the list.
void SAATA_OTTELU_LOPPUUN();
