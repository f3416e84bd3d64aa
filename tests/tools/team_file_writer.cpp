// Adds one goal scored and one conceded at home to KOTKAT in
// .\DATA\ELITSER.JOU of the current folder, over and over, so that a test
// can kill it in the middle of a rewrite. Prints a line after every change,
// so that the test knows how far it came. Exits 0 after 5000 changes, 1 when
// a change did not go through.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "league/league_menu.h"
#include "league/team_file.h"
#include "platform/system.h"

int main() {
    std::strcpy(tilasto, ".\\DATA\\ELITSER.JOU");
    const std::int16_t lisays[10] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    try {
        for (int i = 0; i < 5000; ++i) {
            if (MUUTA_TILASTOT("KOTKAT", lisays) != 1)
                return 1;
            std::printf("%d\n", i + 1);
            std::fflush(stdout);
        }
    } catch (const platform::PowerOff&) {
        // A message waited for a key no one will press.
        return 1;
    }
    return 0;
}
