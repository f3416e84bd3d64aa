/*
 * Holds the one storage for state all screens share, zero or null until set.
 */
#include "ui/state.h"

std::int16_t valinta = 0;
std::int16_t ulos_loopista = 0;
std::int16_t paa_valikkoon = 0;
std::int16_t ottelut_loppu = 0;
char paivays[7] = {0, 0, 0, 0, 0, 0, 0};
void (*asetukset_muuttuivat)() = nullptr;
void (*odotettaessa)() = nullptr;
