// The league table: the active league's teams ranked by their stored points,
// then goal difference, drawn in the work area with the play-off and
// qualification lines, and written as plain text to the print file.
#pragma once

#include <string>
#include <vector>

#include "league/team_file.h"

// The print file: the last league table shown.
inline constexpr const char* TULOSTUSTIEDOSTO = ".\\~RVLO110.PRN";

// Draws the table with its left edge at x. keskitys 1 places it by the
// number of teams, 0 starts it at row y, any other value at the pen's row;
// each team's row is 10 below the one before. Up to 31 teams it is one
// column; from 32 on the teams go into two columns across the work area
// (left edges 36 and 323, the first column one longer when the count is
// odd), placed the same way by the rows of a column, so that every team
// shows at the same pitch above the callers' buttons. Writes the print file
// anew, every team in rank order; true when the print file now holds this
// table, false (said on the info line) when it could not be written. On
// return the pointer is shown, the text style is the small font at size 5
// and TILASTOT holds the last team drawn.
bool SARJATAULUKKO(int x, int y, int keskitys);

// The file indices of the teams from first place to last by their stored
// points and their goal difference over home and away games, in the order
// of SIJOITUSJARJESTYS (records/ranking.h): points descending, then goal
// difference descending, then the later record first.
std::vector<int> JARJESTYS(const std::vector<Joukkue>& joukkueet);

// The print file's text of the ranked teams: one line each, with a
// separator line after the team in place pudotuspeliviiva and after the one
// in place karsintaviiva (0 for none).
std::string TULOSTETTAVA_TAULUKKO(const std::vector<Joukkue>& joukkueet,
                                  const std::vector<int>& jarjestys, long pudotuspeliviiva,
                                  long karsintaviiva);

// The row of the start position for n rows placed by their number: 240 - n
// * 6.2 in extended precision, truncated.
int ALKURIVI(int n);
