// Creates the league OMA and removes it again, over and over, in the data
// folder of the current directory, so that a test can kill it at any moment
// of either. Prints "luotu" or "poistettu" after each step, so that the test
// knows how far it came. Exits 0 after 1000 rounds, 1 when a step failed.
#include <cstdio>

#include "records/catalogue.h"
#include "records/league_files.h"

int main() {
    LUE_LAJILUETTELO();
    const Otsikkoarvot arvot{"2", "1", "0", "1", "8", "11"};
    for (int i = 0; i < 1000; ++i) {
        const Laji oma{UUSI_LAJINUMERO(), "OMA", UUSI_TIEDOSTONIMI("OMA")};
        if (LUO_LAJI(oma, arvot) != Lajimuutos::tehty)
            return 1;
        std::puts("luotu");
        std::fflush(stdout);
        bool jaettu = false;
        if (POISTA_LISATTY_LAJI(LISATYT_LAJIT.size() - 1, jaettu) != Lajimuutos::tehty || jaettu)
            return 1;
        std::puts("poistettu");
        std::fflush(stdout);
    }
    return 0;
}
