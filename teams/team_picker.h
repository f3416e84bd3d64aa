// The team picker: every team of the active league as a button, one of
// which the user clicks.
#pragma once

#include <string>

#include "records/team_file.h" // JOUKKUEITA_ENINTAAN: one place for each

// Covers the work area below the caller's prompt line (y 57) with the
// league's teams, waits for a click on one and leaves its name in merkkijono,
// whole and followed by zero bytes. With no teams it returns at once with an
// empty name. A file with more teams than places shows the first 39 and says
// on the info line that the others are not shown.
void VALITSE_JOUKKUE();

// Draws the prompt at (x, 57), lets the user pick a team and copies its
// name whole into nimi.
void VALITSE_KEHOTTEELLA(int x, const char* kehote, std::string& nimi);
