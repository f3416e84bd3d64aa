#include "league/league_menu.h"

#include "ui/buttons.h"

// Not built yet: an empty screen that returns to the main menu.
void LAJI_VALIKKO() { TYHJENNA(); }
