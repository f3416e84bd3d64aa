// Adds one goal scored and one conceded at home to KOTKAT in
// .\DATA\ELITSER.JOU of the current folder, over and over, so that a test
// can kill it in the middle of a rewrite. Prints a line after every change,
// so that the test knows how far it came. Exits 0 after 5000 changes, 1 when
// a change did not go through.
#include <cstdint>
#include <cstdio>

#include "records/team_changes.h"

int main() {
    const std::int16_t lisays[10] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 5000; ++i) {
        if (MUUTA_JOUKKUETTA(".\\DATA\\ELITSER.JOU", "KOTKAT", lisays) != Joukkuemuutos::tehty)
            return 1;
        std::printf("%d\n", i + 1);
        std::fflush(stdout);
    }
    return 0;
}
