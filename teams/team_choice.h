// What the team menu's actions share: the teams picked, the count of the
// league's teams and the empty-league guard.
#pragma once

#include <string>

// The names of the first and the second team picked in the team menu,
// whole however long an older file's names are.
extern std::string JOUKKUE;
extern std::string joukkue2;
// The teams in the active team file, counted after every menu choice.
extern int joukkueiden_maara;

// The empty-league guard of the actions that pick a team: true, with the
// message on the info line, when the league has no team.
bool EI_JOUKKUEITA();
