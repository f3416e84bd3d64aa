#include "matches/match_menu.h"

#include "ui/buttons.h"

// Not built yet: an empty screen that returns to the main menu.
void OTTELU_VALIKKO() { TYHJENNA(); }
