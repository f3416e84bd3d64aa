// The league selection screen and the league menu, which set the active
// league.
#pragma once

#include "league/active_league.h"

// The league's name in the league panel, kept inside the panel.
void PIIRRA_LAJIN_NIMI(const char* nimi);

// moodi 1: make league laji_numero active; moodi 0: let the user pick it on
// the selection screen. Either way the paths and the league panel follow.
void VALITSE_LAJI(int moodi, int laji_numero);

void LAJI_VALIKKO();
