// Records matches of 010995 in the current folder's ELITSER league, one run
// of match entry with match after match, so that a test can kill it at any
// moment: KOTKAT beats SUDET 3-2 again and again. Prints a line after each
// match, so that the test knows how many were confirmed. Exits 0 after 2000
// matches, 1 when one could not be recorded.
#include <cstdio>
#include <optional>
#include <string>

#include "records/match_commit.h"
#include "records/match_list.h"

int main() {
    const Kansio kansio(".");
    std::optional<Syottoajo> ajo = AVAA_AJO(kansio.datapolku("ELITSER.LST"), "010995");
    if (!ajo)
        return 1;
    Ottelu o{"KOTKAT", "SUDET", "3", "2", false, "ottelu"};
    for (int i = 0; i < 2000; ++i) {
        o.huomautukset = "ottelu " + std::to_string(i + 1);
        if (KIRJAA_OTTELU(kansio, *ajo, kansio.datapolku("ELITSER.JOU"), o) != Kirjaus::kirjattu)
            return 1;
        std::printf("%d\n", i + 1);
        std::fflush(stdout);
    }
    return SULJE_AJO(kansio, *ajo) == Kirjaus::kirjattu ? 0 : 1;
}
