// Adding a team to the active league and deleting one from it. Both write
// the team file whole by the file policy: a new file beside the old one,
// renamed over it once it is complete.
#include <string>
#include <string_view>

#include "league/active_league.h"
#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "records/team_changes.h"
#include "teams/team_actions.h"
#include "teams/team_choice.h"
#include "teams/team_picker.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// The row of the line that tells the way out of the name prompt.
constexpr int POISTUMISOHJE_Y = 395;

// Why the name cannot be added, or null.
const char* HYLKAYS(const std::string& nimi) {
    switch (NIMEN_KELPOISUUS(nimi, AKTIIVISET_JOUKKUEET())) {
    case Nimi::tyhja:
        return "Joukkueella pitää olla nimi. Anna nimi uudestaan."_cp;
    case Nimi::kielletty_merkki:
        return "Nimessä ei saa olla merkkejä * < > - [ ] tai (. Anna nimi uudestaan."_cp;
    case Nimi::jo_listalla:
        return "Samanniminen joukkue on jo listalla. Anna nimi uudestaan."_cp;
    case Nimi::kelpaa:
        break;
    }
    return nullptr;
}

// Shows at (40, y) why a change of the team file was not made, with what
// was not done on the line below; false when it was not. Nothing for one
// that was made.
bool TEHTY(Joukkuemuutos m, int y, const char* ei_tehty) {
    if (m == Joukkuemuutos::tehty)
        return true;
    std::string syy = JOUKKUEMUUTOKSEN_SYY(m);
    // The file's reasons end in a full stop; the two of their own do not.
    if (m != Joukkuemuutos::ottelu_kesken && m != Joukkuemuutos::ei_loytynyt)
        syy += ".";
    HIIRI_POIS();
    setcolor(2);
    outtextxy(40, y, syy.c_str());
    outtextxy(40, y + 15, ei_tehty);
    HIIRI_NAKYVIIN();
    return false;
}

} // namespace

void LISAA_JOUKKUE() {
    // Every team keeps its place in the picker.
    if (joukkueiden_maara >= JOUKKUEITA_ENINTAAN) {
        INFORIVI("Sarjassa on jo 39 joukkuetta, eikä uusia voi lisätä"_cp);
        return;
    }
    std::string nimi;
    HIIRI_POIS();
    for (;;) {
        TYHJENNA();
        outtextxy(40, 55, "Kirjoita joukkue, joka lisätään listaan (max. 13 merkkiä,"_cp);
        outtextxy(40, 70, "ei saa sisältää skandeja eikä * tai - merkkejä) :"_cp);
        // Below everything the entry can reach, however long the text.
        outtextxy(40, POISTUMISOHJE_Y,
                  "Pelkkä Enter palaa joukkuevalikkoon lisäämättä joukkuetta."_cp);
        moveto(420, 76);
        LUE();
        if (merkkijono[0] == 0) {
            // The way out: nothing is added, and no earlier refusal stays.
            TYHJENNA_INFO();
            HIIRI_NAKYVIIN();
            return;
        }
        nimi = SIISTITTY_NIMI(merkkijono);
        const char* hylkays = HYLKAYS(nimi);
        if (hylkays == nullptr) {
            TYHJENNA_INFO();
            break;
        }
        // The reason stays on the info line while the name is asked again.
        INFORIVI(hylkays);
    }
    // From here on Enter answers yes: the way out no longer holds.
    TYHJENNA_ALKAEN(POISTUMISOHJE_Y);
    JOUKKUE = nimi;
    outtextxy(40, 90, "Oletko varma, että haluat lisätä asken antamasi joukkueen"_cp);
    outtextxy(40, 105, "TÄSSÄ KIRJOITUSASUSSA joukkue listaan (K/e)?"_cp);
    const bool kylla = VASTAUS_KE(378, 105);
    HIIRI_NAKYVIIN();
    HIIRI_POIS();
    if (kylla) {
        if (TEHTY(LISAA_JOUKKUETIEDOSTOON(KANSIO, TILASTOPOLKU(), JOUKKUE), 130,
                  "Joukkuetta ei lisätty."_cp))
            outtextxy(40, 130, "Antamasi joukkue on nyt lisätty listaan"_cp);
    } else {
        outtextxy(40, 130, "Joukkuetta ei lisätty tiedostoihin"_cp);
    }
    HIIRI_NAKYVIIN();
    getch();
}

void POISTA_JOUKKUE() {
    if (EI_JOUKKUEITA())
        return;
    TYHJENNA();
    VALITSE_KEHOTTEELLA(185, "Valitse joukkue jonka haluat poistaa"_cp, JOUKKUE);
    TYHJENNA();

    // The first record of that name must be there whole, closed by its ">":
    // one that is not cannot be cut out without taking what follows it.
    const std::string sisalto = LUE_JOUKKUETIEDOSTO(TILASTOPOLKU()).value_or(std::string());
    if (!TIETUE_POISTETTU(sisalto, JOUKKUE)) {
        // The file changed since the picker read it: nothing to delete.
        return NAYTA_JA_ODOTA(40, 90, {JOUKKUETTA_EI_LOYTYNYT}, false);
    }

    TYHJENNA();
    HIIRI_POIS();
    setcolor(2);
    moveto(63, 190);
    outtext("VALITSIT JOUKKUEEN "_cp);
    outtext(JOUKKUE.c_str());
    outtextxy(63, 205, "VASTAAMALLA OK, MENETÄT ->KAIKKI<- TILASTOT KYSEISESTÄ JOUKKUEESTA"_cp);
    HIIRI_NAKYVIIN();
    valinta = 0;
    const bool ok = OK_VAI_PERUUTA();
    valinta = static_cast<std::int16_t>(ok ? 1 : 2);
    if (ok && !TEHTY(POISTA_JOUKKUETIEDOSTOSTA(KANSIO, TILASTOPOLKU(), JOUKKUE), 270,
                     "Joukkuetta ei poistettu. Paina jotain näppäintä."_cp))
        getch();
}
