#include "matches/match_menu.h"

#include "matches/match_entry.h"
#include "matches/match_search.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

const Nappi VALIKKO[] = {
    NAPPI(236, 170, 160, 20, "ETSI OTTELU", 273, 173, 1),
    NAPPI(236, 200, 160, 20, "LISÄÄ OTTELU"_cp, 270, 203, 2),
    NAPPI(236, 230, 160, 20, "PÄÄVALIKKO"_cp, 277, 233, 3),
};

} // namespace

void OTTELU_VALIKKO() {
    do {
        valinta = 0;
        paa_valikkoon = 0;
        TYHJENNA();
        HIIRI_POIS();
        outtextxy(266, 145, "OTTELUVALIKKO");
        PIIRRA_NAPIT(VALIKKO);
        HIIRI_NAKYVIIN();
        valinta = static_cast<std::int16_t>(ODOTA_VALINTAA(VALIKKO));
        paa_valikkoon = valinta == 3;
        // A message left for the menu (what the date search's printing
        // said, a result file that could not be written) goes with the next
        // choice.
        TYHJENNA_INFO();
        if (valinta == 1)
            ETSI_OTTELU();
        else if (valinta == 2)
            LISAA_OTTELU();
        ODOTA_HIIREN_VAPAUTUSTA();
    } while (paa_valikkoon != 1);
    valinta = 0;
}
