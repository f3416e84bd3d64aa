// Adding a team to the active league and deleting one from it. Both write
// the team file whole by the file policy: a new file beside the old one,
// renamed over it once it is complete.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_menu.h"
#include "league/match_note.h"
#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "teams/team_actions.h"
#include "teams/team_menu.h"
#include "teams/team_picker.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// A new name is cut to this many characters.
constexpr std::size_t NIMI_ENINTAAN = 13;

// The row of the line that tells the way out of the name prompt.
constexpr int POISTUMISOHJE_Y = 395;

// The characters that carry the structure of the team file ("*" starts a
// record, "<" ends the name, ">" ends the numbers) and of the match list
// ("-" and "(" end the names of a record, "[" starts a date header and "]"
// would match every header).
constexpr std::string_view KIELLETYT = "*<>-[](";

bool JO_LISTALLA(const std::string& nimi) {
    for (const Joukkue& j : LUE_JOUKKUEET())
        if (j.nimi == nimi)
            return true;
    return false;
}

// The typed name as it is added: without the blanks before and after it,
// cut to its first NIMI_ENINTAAN characters, and without blanks the cut
// left at its end, so that "KOTKAT " cannot stand beside "KOTKAT".
std::string SIISTITTY_NIMI(std::string_view kirjoitettu) {
    auto ilman_reunoja = [](std::string_view t) {
        const std::size_t alku = t.find_first_not_of(' ');
        if (alku == std::string_view::npos)
            return std::string_view();
        return t.substr(alku, t.find_last_not_of(' ') - alku + 1);
    };
    return std::string(ilman_reunoja(ilman_reunoja(kirjoitettu).substr(0, NIMI_ENINTAAN)));
}

// Why the name cannot be added, or null.
const char* HYLKAYS(const std::string& nimi) {
    if (nimi.empty())
        return "Joukkueella pitää olla nimi. Anna nimi uudestaan."_cp;
    if (nimi.find_first_of(KIELLETYT) != std::string::npos)
        return "Nimessä ei saa olla merkkejä * < > - [ ] tai (. Anna nimi uudestaan."_cp;
    if (JO_LISTALLA(nimi))
        return "Samanniminen joukkue on jo listalla. Anna nimi uudestaan."_cp;
    return nullptr;
}

// Writes the file anew with these parts, one after another; false, with a
// message in the work area waiting for a key, when it could not.
bool KIRJOITA_JOUKKUETIEDOSTO(std::initializer_list<std::string_view> osat, int y,
                              const char* ei_tehty) {
    // A match left unfinished is completed first: its note compares the
    // teams with their numbers before and after it.
    if (const char* syy = KESKEN_JAANYT_OTTELU(TILASTOPOLKU(), "")) {
        HIIRI_POIS();
        setcolor(2);
        outtextxy(40, y, syy);
        outtextxy(40, y + 15, ei_tehty);
        HIIRI_NAKYVIIN();
        return false;
    }
    platform::files::Replacement uusi(TILASTOPOLKU());
    bool kirjoitettu = true;
    for (std::string_view osa : osat)
        kirjoitettu = kirjoitettu && uusi.write(osa);
    if (kirjoitettu && uusi.commit())
        return true;
    HIIRI_POIS();
    setcolor(2);
    outtextxy(40, y,
              uusi.read_only() ? "Joukkuetiedosto on vain luettava."_cp
                               : "Joukkuetiedostoa ei voitu kirjoittaa."_cp);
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
    NELIKULMIO(4, 34, POISTUMISOHJE_Y, 606, POISTUMISOHJE_Y, 606, 414, 34, 414);
    setcolor(2);
    JOUKKUE = nimi;
    outtextxy(40, 90, "Oletko varma, että haluat lisätä asken antamasi joukkueen"_cp);
    outtextxy(40, 105, "TÄSSÄ KIRJOITUSASUSSA joukkue listaan (K/e)?"_cp);
    const int vastaus = getch();
    HIIRI_NAKYVIIN();
    HIIRI_POIS();
    if (vastaus == 'K' || vastaus == 'k' || vastaus == 13) {
        outtextxy(378, 105, "K");
        platform::files::Stream f = platform::files::open(TILASTOPOLKU(), "rb");
        const std::string vanha = f ? platform::files::read_rest(f.get()) : std::string();
        const bool luettu = f && !std::ferror(f.get());
        f.reset();
        const std::string tietue = "*" + JOUKKUE + "<0 0 0 0 0 0 0 0 0 0 0 >\n";
        if (luettu && KIRJOITA_JOUKKUETIEDOSTO({vanha, tietue}, 130, "Joukkuetta ei lisätty."_cp)) {
            outtextxy(40, 130, "Antamasi joukkue on nyt lisätty listaan"_cp);
        } else if (!luettu) {
            outtextxy(40, 130, "Joukkuetiedostoa ei voitu lukea. Joukkuetta ei lisätty."_cp);
        }
    } else {
        outtextxy(378, 105, "E");
        outtextxy(40, 130, "Joukkuetta ei lisätty tiedostoihin"_cp);
    }
    HIIRI_NAKYVIIN();
    getch();
}

void POISTA_JOUKKUE() {
    if (EI_JOUKKUEITA())
        return;
    TYHJENNA();
    VALITSE(185, "Valitse joukkue jonka haluat poistaa"_cp, JOUKKUE);
    TYHJENNA();

    // The first record of that name, from its "*" through its ">"; the bytes
    // before and after it stay whole, the line feed after it included. A
    // record not closed by its ">" cannot be cut out without taking what
    // follows it.
    const std::string sisalto = LUE_JOUKKUETIEDOSTO(TILASTOPOLKU()).value_or(std::string());
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(sisalto);
    const Joukkuetietue* tietue = ETSI_TIETUE(tietueet, JOUKKUE);
    std::size_t alku = std::string::npos, loppu = std::string::npos;
    if (tietue != nullptr && tietue->kiinni != std::string::npos) {
        alku = tietue->tahti;
        loppu = tietue->kiinni + 1;
    }
    if (alku == std::string::npos) {
        // The file changed since the picker read it: nothing to delete.
        HIIRI_POIS();
        setcolor(2);
        outtextxy(40, 90, "Joukkuetta ei löytynyt"_cp);
        HIIRI_NAKYVIIN();
        getch();
        return;
    }

    TYHJENNA();
    HIIRI_POIS();
    setcolor(2);
    moveto(63, 190);
    outtext("VALITSIT JOUKKUEEN "_cp);
    outtext(JOUKKUE.c_str());
    outtextxy(63, 205, "VASTAAMALLA OK, MENETÄT ->KAIKKI<- TILASTOT KYSEISESTÄ JOUKKUEESTA"_cp);
    // Both labels keep their y of 238 when pressed.
    static constexpr Nappi NAPIT[] = {
        {225, 235, 80, 20, "OK", 1, 0, 238, 0, 238, 1},
        {325, 235, 80, 20, "PERUUTA", 1, 0, 238, 0, 238, 2},
    };
    PIIRRA_NAPIT(NAPIT);
    HIIRI_NAKYVIIN();
    valinta = 0;
    valinta = static_cast<std::int16_t>(ODOTA_VALINTAA(NAPIT));
    if (valinta == 1 &&
        !KIRJOITA_JOUKKUETIEDOSTO(
            {std::string_view(sisalto).substr(0, alku), std::string_view(sisalto).substr(loppu)},
            270, "Joukkuetta ei poistettu. Paina jotain näppäintä."_cp))
        getch();
}
