// The choice register and the loop flags that every screen shares.
#pragma once

#include <cstdint>

// The choice of the screen in hand; between MENU and main, the main menu's
// entry code (1-5, 7, 8; 0 over no entry).
extern std::int16_t valinta;
// 1 while a screen's polling loop runs; 0 once a poll has seen the click.
extern std::int16_t ulos_loopista;
// 1 asks every menu level to return to the main menu.
extern std::int16_t paa_valikkoon;
// Today's date as PPKKVV and a zero byte, set when the frame is drawn; match
// entry takes it for an empty date.
extern char paivays[7];
// 1 when the page a paged viewer shows reached the end of its file.
extern std::int16_t ottelut_loppu;

// Runs at each turn of a screen's polling loop while set (printing sets it
// while it follows a job). Null: nothing.
extern void (*odotettaessa)();

// The settings file follows the active league and the balance: whatever
// changes either calls this, which start-up points at the writer once the
// settings are read. Null writes nothing.
extern void (*asetukset_muuttuivat)();
