#include "extras/balance.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "records/field_scanner.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

std::int16_t SALDO = 0;

namespace {

constexpr long PIENIN = -32768;
constexpr long SUURIN = 32767;

// The reason on the info line, a hint on the line under the typed amount,
// and a key press, which ends the screen and takes the reason with it.
void HYLKAA(const char* syy) {
    const int vihje_y = std::min(gety() + 14, 395);
    INFORIVI(syy);
    NAYTA_JA_ODOTA(40, vihje_y, {"Paina jotain näppäintä."_cp}, false);
    TYHJENNA_INFO();
}

} // namespace

void TILINPITO() {
    TYHJENNA();
    const std::string temppi = std::to_string(SALDO);
    HIIRI_POIS();
    moveto(40, 50);
    outtext("Kerroinpeli saldosi on tällähetkellä "_cp);
    outtext(temppi.c_str());
    outtext("mk");
    outtextxy(40, 65, "Paljonko rahaa haluat lisätä/poistaa(etumerkiksi miinus) saldosta?"_cp);
    HIIRI_NAKYVIIN();
    moveto(540, 71);
    LUE();

    // An empty line changes nothing, silently; a number followed by other
    // text counts as the number, and a text that does not start with one is
    // refused rather than taken for 0.
    if (merkkijono[0] == 0)
        return;
    if (!ALKAA_LUVULLA(merkkijono)) {
        HYLKAA("Summan pitää alkaa luvulla (esim. 25 tai -150), saldoa ei muutettu"_cp);
        return;
    }
    const long maara = LUKUARVO(merkkijono);
    // The balance is a 16-bit number that never wraps around: what does not
    // fit is refused whole.
    if (maara < PIENIN || maara > SUURIN) {
        HYLKAA("Summa ei mahdu saldoon (-32768...32767), saldoa ei muutettu"_cp);
        return;
    }
    const long uusi = SALDO + maara;
    if (uusi < PIENIN || uusi > SUURIN) {
        HYLKAA("Uusi saldo ei mahdu (-32768...32767), saldoa ei muutettu"_cp);
        return;
    }
    if (uusi == SALDO)
        return;
    SALDO = static_cast<std::int16_t>(uusi);
    if (asetukset_muuttuivat != nullptr)
        asetukset_muuttuivat();
}
