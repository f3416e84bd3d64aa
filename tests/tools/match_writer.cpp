// Records matches of 010995 in the current folder's ELITSER league, one run
// of match entry with match after match, so that a test can kill it at any
// moment: KOTKAT beats SUDET 3-2 again and again. Prints a line after each
// match, so that the test knows how many were confirmed. Exits 0 after 2000
// matches, 1 when one could not be recorded.
#include <cstdio>
#include <cstring>

#include "league/league_menu.h"
#include "matches/match_entry.h"
#include "matches/match_list.h"
#include "platform/system.h"

int main() {
    std::strcpy(tilasto, ".\\DATA\\ELITSER.JOU");
    std::strcpy(tiedosto, ".\\DATA\\ELITSER.LST");
    if (!AVAA_AJO("010995"))
        return 1;
    Ottelu o{"KOTKAT", "SUDET", "3", "2", false, "ottelu"};
    for (int i = 0; i < 2000; ++i) {
        o.huomautukset = "ottelu " + std::to_string(i + 1);
        if (KIRJAA_OTTELU(o) != nullptr)
            return 1;
        std::printf("%d\n", i + 1);
        std::fflush(stdout);
    }
    return SULJE_AJO() == nullptr ? 0 : 1;
}
