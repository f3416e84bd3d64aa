// The team file as the screens use it: the active league's teams, the
// statistics of the team read last, and the two routines that read and
// change one team with their messages in the work area. The file's format
// and every change to it are records/team_file.h and records/team_changes.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/team_file.h"

// The statistics of the team that LUE_TILASTOT read last: points, then home
// wins, draws, losses, goals scored, goals conceded, then the same five away.
extern std::int16_t TILASTOT[11];

// Every team of the active team file (path in tilasto), in file order.
std::vector<Joukkue> AKTIIVISET_JOUKKUEET();
// The header of the active team file; a file that cannot be read gives a
// header with no values (no points, no lines).
Otsikko AKTIIVINEN_OTSIKKO();

// Loads the statistics of the first team named joukkue (exactly, case
// sensitive) in the active team file into TILASTOT. When the team or the
// file is not there it says so in the work area, waits for a key and leaves
// TILASTOT as it was. Sets valinta to 0 either way.
void LUE_TILASTOT(const char* joukkue);

// Adds the ten changes lisays (home wins, draws, losses, goals scored,
// goals conceded, then the same five away) to the first team named joukkue
// in the active team file, adds the points they earn by the header's points
// per win, draw and loss, and writes the file anew; every byte outside the
// record's numbers stays. TILASTOT is not touched. Returns 1 when the file
// was changed, 0 when it was not: the reason is shown in the work area,
// waiting for a key.
int MUUTA_TILASTOT(const char* joukkue, const std::int16_t* lisays);

// "Joukkuetta ei löytynyt".
extern const char* const JOUKKUETTA_EI_LOYTYNYT;
// What the screens that need a team say in a league that has none.
extern const char* const EI_JOUKKUEITA_VIESTI;
// The start of what a change refused for an unfinished match says.
extern const char* const OTTELU_KESKEN_VIESTI;
// OTTELU_KESKEN_VIESTI, "; " and what was not done.
std::string OTTELU_KESKEN_JA(std::string_view ei_tehty);
// Why a change of the team file was not made, each without an ending: every
// screen adds what was not done in its own way.
extern const char* const JOUKKUEET_EI_LUETTU;      // "Joukkuetiedostoa ei voitu lukea"
extern const char* const JOUKKUEET_VAIN_LUETTAVA;  // "Joukkuetiedosto on vain luettava"
extern const char* const JOUKKUEET_EI_KIRJOITETTU; // "Joukkuetiedostoa ei voitu kirjoittaa"
extern const char* const MUUTOS_EI_MAHDU;          // "Muutos ei mahdu tilastoihin (-999...9999)"
// The one Finnish wording of why a change of the team file was not made:
// one of the texts above, without an ending (OTTELU_KESKEN_VIESTI for an
// unfinished match, JOUKKUETTA_EI_LOYTYNYT for a missing team); null for a
// change that was made.
const char* JOUKKUEMUUTOKSEN_SYY(Joukkuemuutos m);
