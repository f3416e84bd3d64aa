/*
 * Spreads one parsed match record over the shared globals; pvm is not touched, so the date must be
 * set by the scan beforehand.
 */
#include "matches/match_list.h"

#include "records/match_list.h"

char pvm[6] = {};
std::string koti;
std::string vieras;
std::int16_t KOTItulos = 0;
std::int16_t VIERAStulos = 0;
std::int16_t jatkoaika = 0;
std::string huomautukset;

void PURA_OTTELU(std::string_view rivi) {
    const OttelunKentat k = LUE_OTTELU(rivi);
    koti = k.koti;
    vieras = k.vieras;
    KOTItulos = k.kotitulos;
    VIERAStulos = k.vierastulos;
    jatkoaika = k.jatkoaika;
    huomautukset = k.huomautukset;
}
