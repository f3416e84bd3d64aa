// The active league: its number and its two files' paths, which every team
// and match screen works on. VALITSE_LAJI (league/league_menu.h) alone sets
// them. And the data folder the screens work in, which start-up opens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/catalogue.h"
#include "records/data_folder.h"

// The data folder of the run: its root, its lock and its catalogue. Start-up
// (ALKU_TOIMENPITEET) opens it; every screen passes it to records/.
extern Kansio KANSIO;
// The leagues the user added, as the folder's catalogue holds them.
extern std::vector<Laji>& LISATYT_LAJIT;

// The active league's number: 1 to 4 for the fixed leagues, 5 and up for
// leagues the user added.
extern std::int16_t LAJI_VALINTA;
// The active league's team file and match list, as DOS paths.
extern char tilasto[50];
extern char tiedosto[50];
// The same paths in the data folder, as host paths, never read past the end
// of their arrays.
std::string TILASTOPOLKU();
std::string OTTELUPOLKU();

// Before a change to the active league's files: completes an unfinished
// match first, and tells whether the change may not go on
// (VIE_KESKEN_JAANYT_LOPPUUN, records/match_commit.h).
bool OTTELU_KESKEN(std::string_view tiedosto);
