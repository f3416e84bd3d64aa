// The active league: its number and its two files' paths, which every team
// and match screen works on. VALITSE_LAJI (league/league_menu.h) alone sets
// them.
#pragma once

#include <cstdint>
#include <string_view>

// The active league's number: 1 to 4 for the fixed leagues, 5 and up for
// leagues the user added.
extern std::int16_t LAJI_VALINTA;
// The active league's team file and match list, as DOS paths.
extern char tilasto[50];
extern char tiedosto[50];
// The same paths as texts, never read past the end of their arrays.
std::string_view TILASTOPOLKU();
std::string_view OTTELUPOLKU();
