// The team picker: every team of the active league as a button, one of
// which the user clicks.
#pragma once

// The most teams the picker has places for: three columns of 13.
inline constexpr int JOUKKUEITA_ENINTAAN = 39;

// Covers the work area below the caller's prompt line (y 57) with the
// league's teams, waits for a click on one and leaves its name in merkkijono,
// whole and followed by zero bytes. With no teams it returns at once with an
// empty name. A file with more teams than places shows the first 39 and says
// on the info line that the others are not shown.
void VALITSE_JOUKKUE();
