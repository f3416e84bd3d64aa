// The main menu.
#pragma once

#include <cstdint>

// The choice of the screen in hand; between MENU and main, the main menu's
// entry code (1-5, 7, 8; 0 over no entry).
extern std::int16_t valinta;

// Draws the main menu, shows the help line of the entry under the pointer
// and returns the code of the entry clicked.
int MENU();
