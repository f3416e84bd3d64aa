// The team menu's actions that change the team file.
#pragma once

// Adds the typed 1-10 changes to one team's statistics.
void MUUTA_JOUKKUEEN_TILASTOJA();
// Appends a new team with all-zero statistics.
void LISAA_JOUKKUE();
// Removes one team's record after OK.
void POISTA_JOUKKUE();
