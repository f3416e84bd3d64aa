// What typed text is stored as: the line entry keeps capitals, the letters
// a to z and the Finnish ones turned into capitals, and a fixed set of
// other characters of code page 437. Whatever stores typed text (the
// screens' line entry, a team name given on a command line) stores it so.
#pragma once

#include <string>
#include <string_view>

// The byte a key stores, or 0 for a key that types nothing.
int TALLENNETTAVA(int nappain);
// A text of code page 437 as the line entry would have stored it typed key
// by key: each byte as TALLENNETTAVA stores it, those that type nothing left
// out.
std::string KIRJOITETTUNA(std::string_view teksti);
