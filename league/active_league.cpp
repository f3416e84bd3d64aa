/*
 * Holds the active league's shared state and resolves its two paths through the data folder anew
 * at each call.
 */
#include "league/active_league.h"

#include <cstring>

#include "records/match_commit.h"

Kansio KANSIO{"."};
std::vector<Laji>& LISATYT_LAJIT = KANSIO.luettelo.lisatyt;

std::int16_t LAJI_VALINTA = 0;
char tilasto[50] = {};
char tiedosto[50] = {};

std::string TILASTOPOLKU() { return KANSIO.polku({tilasto, strnlen(tilasto, sizeof tilasto)}); }

std::string OTTELUPOLKU() { return KANSIO.polku({tiedosto, strnlen(tiedosto, sizeof tiedosto)}); }

bool OTTELU_KESKEN(std::string_view tiedosto) {
    // The parameter hides the global array tiedosto; only estetty holds the change back.
    return VIE_KESKEN_JAANYT_LOPPUUN(KANSIO, tiedosto) == Jatko::estetty;
}
