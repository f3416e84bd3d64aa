// The order of a league table, stated once: points descending, then goal
// difference descending, then the team whose record comes later in the
// team file first. The league table screen ranks the stored statistics by
// it, ravelo-data the figures it counts from a match list.
#pragma once

#include <span>
#include <vector>

// What a team is ranked by.
struct Sijoitusperuste {
    long pisteet = 0;
    long maaliero = 0;
};

// The indices of perusteet (the teams in file order) from first place to
// last.
std::vector<int> SIJOITUSJARJESTYS(std::span<const Sijoitusperuste> perusteet);

// What puts one of two teams above the other: more points, a better goal
// difference when the points are level, or, level in both, the later place
// in the team file.
enum class Erottaa { pisteet, maaliero, tiedoston_jarjestys };
Erottaa EROTTAA(const Sijoitusperuste& a, const Sijoitusperuste& b);
