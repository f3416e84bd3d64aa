/*
 * Draws the team menu, waits for a click, recounts the league's teams and hands over to one
 * action, round after round until the seventh button ends the loop. The actions share globals:
 * merkkijono carries a picked name out of the picker, JOUKKUE and joukkue2 keep it, and valinta
 * goes back to 0 between uses. Examining and comparing stop at the empty-league guard before the
 * picker opens.
 */
#include "teams/team_menu.h"

#include "extras/print.h"
#include "league/active_league.h"
#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "standings/league_table.h"
#include "standings/statistics_view.h"
#include "teams/team_actions.h"
#include "teams/team_choice.h"
#include "teams/team_picker.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// The last number of each button is what ODOTA_VALINTAA gives back for it, so it must agree with
// the case labels in JOUKKUE_VALIKKO and with the 7 that ends its loop.
const Nappi VALIKKO[] = {
    NAPPI(210, 140, 212, 20, "TUTKI JOUKKUEEN TILASTOJA"_cp, 219, 143, 1),
    NAPPI(210, 170, 212, 20, "VERTAILE KAHTA JOIUKKUETTA"_cp, 216, 173, 2),
    NAPPI(210, 200, 212, 20, "SARJATAULUKKO"_cp, 263, 203, 3),
    NAPPI(210, 230, 212, 20, "MUUTA JOUKKUEEN TILASTOJA"_cp, 219, 233, 4),
    NAPPI(210, 260, 212, 20, "LISÄÄ JOUKKUE LISTAAN"_cp, 234, 263, 5),
    NAPPI(210, 290, 212, 20, "POISTA JOUKKUE LISTASTA"_cp, 227, 293, 6),
    NAPPI(210, 320, 212, 20, "PÄÄVALIKKO"_cp, 278, 323, 7),
};

void OK(int x, int y) {
    const Nappi ok[] = {KESKITETTY_NAPPI(x, y, 100, 20, "OK", y + 3, 1)};
    PIIRRA_NAPIT(ok);
    ODOTA_VALINTAA(ok);
}

void TUTKI_JOUKKUETTA() {
    if (EI_JOUKKUEITA())
        return;
    TYHJENNA();
    VALITSE_KEHOTTEELLA(150, "Valitse joukkue jonka tilastoja haluat tutkia"_cp, JOUKKUE);
    TYHJENNA();
    // The block's last line stands 125 below its title, here at row 260, clear of the OK button at
    // row 300.
    ESITA_TILASTOT(JOUKKUE.c_str(), 135);
    OK(270, 300);
}

void VERTAILE_JOUKKUEITA() {
    if (EI_JOUKKUEITA())
        return;
    TYHJENNA();
    VALITSE_KEHOTTEELLA(150, "Valitse joukkue jonka tilastoja haluat tutkia"_cp, JOUKKUE);
    // The first name is already copied to JOUKKUE, because this pick zeroes merkkijono before
    // filling it again. The prompt at row 57 stays, since the picker clears from row 79 down.
    VALITSE_JOUKKUE();
    joukkue2 = merkkijono;
    TYHJENNA();
    HIIRI_POIS();
    ESITA_TILASTOT(JOUKKUE.c_str(), 65);
    // ESITA_TILASTOT puts back the colour it was entered with, so the second block's colour is set
    // here.
    setcolor(2);
    ESITA_TILASTOT(joukkue2.c_str(), 215);
    HIIRI_NAKYVIIN();
    OK(270, 370);
}

void NAYTA_SARJATAULUKKO() {
    // Only what this showing wrote is printed: a print file that could not
    // be written may still hold an older table.
    const bool tulostettavissa = SARJATAULUKKO(195, 60, 1);
    static constexpr Nappi NAPIT[] = {
        KESKITETTY_NAPPI(210, 380, 100, 20, "TULOSTA", 383, 1),
        KESKITETTY_NAPPI(320, 380, 100, 20, "OK", 383, 2),
    };
    for (;;) {
        PIIRRA_NAPIT(NAPIT);
        valinta = static_cast<std::int16_t>(ODOTA_VALINTAA(NAPIT));
        if (valinta == 2) {
            // The printer's and the print file's messages go with the table.
            TYHJENNA_INFO();
            break;
        }
        PIIRRA_NAPPI(NAPIT[0], 0);
        if (tulostettavissa)
            TULOSTA_TIEDOSTO(KANSIO.polku(TULOSTUSTIEDOSTO).c_str(), TAPA_TAULUKKO);
        else
            INFORIVI(
                "Sarjataulukkoa ei tulostettu: tiedostoon ~RVLO110.PRN ei voitu kirjoittaa"_cp);
        valinta = 0;
    }
    valinta = 0;
}

} // namespace

void JOUKKUE_VALIKKO() {
    valinta = 0;
    // A 1 left from an earlier visit would keep the loop from running at all.
    paa_valikkoon = 0;
    while (paa_valikkoon != 1) {
        TYHJENNA();
        HIIRI_POIS();
        outtextxy(262, 115, "JOUKKUEVALIKKO"_cp);
        PIIRRA_NAPIT(VALIKKO);
        HIIRI_NAKYVIIN();
        valinta = static_cast<std::int16_t>(ODOTA_VALINTAA(VALIKKO));
        paa_valikkoon = valinta == 7;
        // A message that an entry left for the menu drawn after it (the
        // empty-league guard, the refused 40th team) goes with the next
        // choice.
        TYHJENNA_INFO();
        // Counted before the action, because LISAA_JOUKKUE tests this number against the limit:
        // when one round adds the 39th team, the next choice counts 39 and a further add is
        // refused.
        joukkueiden_maara = static_cast<int>(AKTIIVISET_JOUKKUEET().size());
        TYHJENNA();
        switch (valinta) {
        case 1:
            TUTKI_JOUKKUETTA();
            break;
        case 2:
            VERTAILE_JOUKKUEITA();
            break;
        case 3:
            NAYTA_SARJATAULUKKO();
            break;
        case 4:
            MUUTA_JOUKKUEEN_TILASTOJA();
            break;
        case 5:
            LISAA_JOUKKUE();
            break;
        case 6:
            POISTA_JOUKKUE();
            break;
        default:
            break;
        }
        valinta = 0;
    }
    valinta = 0;
}
