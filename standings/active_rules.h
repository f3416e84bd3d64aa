// The rules of the active league, as the header of its team file gives them.
#pragma once

#include "league/team_file.h"

// The header of the active team file (path in tilasto); a file that cannot
// be read gives a header with no values (no points, no lines).
Otsikko AKTIIVINEN_OTSIKKO();
