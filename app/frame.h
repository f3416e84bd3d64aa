// The screen frame, the colour scheme and the about box.
#pragma once

// Today's date as PPKKVV and a zero byte, set when the frame is drawn.
extern char paivays[7];

// Colour scheme, background, bevels, panels, title, version and date.
void PIIRRA_MENU();
// Loads the olive colour scheme into the palette (vari is always 1).
void VAIHDA_VARIT(int vari);
// The about box; returns when OK is clicked.
void ABOUT();
