// The match search: six ways to find matches in the active league's match
// list, collected in the result file and, in the searches by team, scored.
#pragma once

#include <cstddef>
#include <string_view>

// The kinds of search, as the search screen numbers its buttons.
inline constexpr int HAE_KAIKKI = 1;      // every match of one team
inline constexpr int HAE_KOTI = 2;        // its home matches
inline constexpr int HAE_VIERAS = 3;      // its away matches
inline constexpr int HAE_KESKINAISET = 4; // the matches between two teams
inline constexpr int HAE_PAIVA = 5;       // the matches of one date
inline constexpr int HAE_LISTA = 6;       // every match of the list
inline constexpr int HAE_EI_MITAAN = 7;   // back to the match menu

// Runs one search from its choice screen to the end of its result screen.
// Leaves paa_valikkoon 1 when the user left a result screen with OK for the
// main menu, and valinta 0.
void ETSI_OTTELU();

// One search without its screens: scans the active match list for the kind,
// writes the result file anew and scores what it found (voitot, tasapelit,
// haviot, voittoputki and the sums of kind 4, matches/results.h). nimi is
// the team searched for (in kind 4 the team chosen second, in kind 5 the
// date), nimi2 the team chosen first in kind 4.
struct Haku {
    bool tallennettu = false;  // the result file is in place
    bool lohko_loytyi = false; // kind 5: the date has a block in the list
    long long riveja = 0;      // lines written
};
Haku HAE_OTTELUT(int laji, std::string_view nimi, std::string_view nimi2 = {});

// The match screens' guard for a league without teams: the message in the
// work area, then a key. True when the league has no teams.
bool EI_JOUKKUEITA_OTTELUILLE(std::size_t joukkueita);
