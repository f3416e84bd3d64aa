#include "extras/balance.h"

#include "ui/buttons.h"

std::int16_t SALDO = 0;

// Not built yet: an empty screen that returns to the main menu.
void TILINPITO() { TYHJENNA(); }
