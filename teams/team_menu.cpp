#include "teams/team_menu.h"

#include "ui/buttons.h"

// Not built yet: an empty screen that returns to the main menu.
void JOUKKUE_VALIKKO() { TYHJENNA(); }
