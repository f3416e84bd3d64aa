// One team's statistics block: home games, away games and all games, with
// points, wins, draws and losses with their percentages, and goals.
#pragma once

// Draws the block of the first team named JOUKKUE in the active team file,
// its title at row y, in the colour and text style in effect. The points are
// counted afresh from the header's points per win, draw and loss. On return
// TILASTOT holds the team's statistics, valinta is 0, the pointer is shown
// and the drawing colour is the one of the entry. A team that is not there
// is told of as LUE_TILASTOT tells of it, and no block is drawn.
void ESITA_TILASTOT(const char* JOUKKUE, int y);

// A percentage as the block shows it: x of n, rounded to a whole percent.
// The home and away columns count x * 100 / n, the all-games column
// (x / n) * 100, each in extended precision: the two orders round a few
// halves differently (21 of 40 is 53 at home, 52 over all games).
int PROSENTTI(long x, long n, bool kaikki_pelit);
