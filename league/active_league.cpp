/*
 * Starts out with no league chosen, number 0 and both paths empty, until they are set.
 */
#include "league/active_league.h"

#include <cstring>

std::int16_t LAJI_VALINTA = 0;
char tilasto[50] = {};
char tiedosto[50] = {};

std::string_view TILASTOPOLKU() { return {tilasto, strnlen(tilasto, sizeof tilasto)}; }

std::string_view OTTELUPOLKU() { return {tiedosto, strnlen(tiedosto, sizeof tiedosto)}; }
