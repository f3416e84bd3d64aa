// The screen frame, the colour scheme and the about box.
#pragma once

// Colour scheme, background, bevels, panels, title, version and date.
void PIIRRA_MENU();
// Loads the olive colour scheme into the palette (vari is always 1).
void VAIHDA_VARIT(int vari);
// The about box; returns when OK is clicked.
void ABOUT();
