// The team menu: examine and compare teams, the league table, and the
// screens that change the league's teams.
#pragma once

#include <string>

void JOUKKUE_VALIKKO();

// The names of the first and the second team picked in the team menu,
// whole however long an older file's names are.
extern std::string JOUKKUE;
extern std::string joukkue2;
// The teams in the active team file, counted after every menu choice.
extern int joukkueiden_maara;

// Draws the prompt at (x, 57), lets the user pick a team and copies its
// name whole into nimi.
void VALITSE(int x, const char* kehote, std::string& nimi);

// The empty-league guard of the actions that pick a team: true, with the
// message on the info line, when the league has no team.
bool EI_JOUKKUEITA();
