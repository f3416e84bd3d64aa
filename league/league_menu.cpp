#include "league/league_menu.h"

#include "ui/buttons.h"

std::int16_t LAJI_VALINTA = 0;
char tilasto[50] = {};
char tiedosto[50] = {};

// Not built yet: an empty screen that returns to the main menu.
void LAJI_VALIKKO() { TYHJENNA(); }
