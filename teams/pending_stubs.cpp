// Placeholder until the standings and printing land.
#include "extras/print.h"
#include "standings/standings.h"
void ESITA_TILASTOT(const char*, int) {}
void SARJATAULUKKO(int, int, int) {}
void TULOSTA_TIEDOSTO(const char*, int, const char*) {}
