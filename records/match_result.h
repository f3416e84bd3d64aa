// A match's result from the side of one of its teams, as every count of a
// team's results takes it: the statistics screens' wins, draws, losses and
// form streak, and ravelo-data's team, h2h and report.
#pragma once

// Won, drawn or lost: its letter ('V', 'T' or 'H', as the streak writes
// it) and a 1 in the count it adds to, 0 in the others, so that a counter
// of any type adds all three alike.
struct Tulos {
    char kirjain;
    int voitto, tasapeli, havio;
};

// The result of a match in which the team scored omat and its opponent
// vastustajan.
constexpr Tulos TULOS(long omat, long vastustajan) {
    if (omat > vastustajan)
        return {'V', 1, 0, 0};
    if (omat == vastustajan)
        return {'T', 0, 1, 0};
    return {'H', 0, 0, 1};
}
