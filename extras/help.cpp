#include "extras/help.h"

#include "ui/buttons.h"

// Not built yet: an empty screen that returns to the main menu.
void HELPPI() { TYHJENNA(); }
