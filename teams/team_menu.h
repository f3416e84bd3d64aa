// The team menu: examine and compare teams, the league table, and the
// screens that change the league's teams.
#pragma once

void JOUKKUE_VALIKKO();
