// The main menu.
#pragma once

// Draws the main menu, shows the help line of the entry under the pointer
// and returns the code of the entry clicked (1-5, 7, 8), leaving it in
// valinta too.
int MENU();
