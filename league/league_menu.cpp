#include "league/league_menu.h"

#include <cstring>
#include <string>
#include <vector>

#include "league/league_buttons.h"
#include "league/league_edit.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "records/catalogue.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// The button of a league on the selection screen: the fixed four in two
// rows, the added ones in the rows below them, two to a row.
Nappi LAJIN_NAPPI(const Laji& laji, int jarjestys) {
    switch (laji.numero) {
    case 1:
        return NAPPI(50, 90, LAJINAPIN_LEVEYS, LAJINAPIN_KORKEUS, laji.nimi.c_str(), 54, 93, 1);
    case 2:
        return NAPPI(332, 90, LAJINAPIN_LEVEYS, LAJINAPIN_KORKEUS, laji.nimi.c_str(), 336, 93, 2);
    case 3: {
        // Pressed, this label keeps its x of 54 where the other three move
        // one pixel right; only its y moves.
        Nappi n =
            NAPPI(50, 120, LAJINAPIN_LEVEYS, LAJINAPIN_KORKEUS, laji.nimi.c_str(), 54, 123, 3);
        n.painettu_x = 54;
        return n;
    }
    case 4:
        return NAPPI(332, 120, LAJINAPIN_LEVEYS, LAJINAPIN_KORKEUS, laji.nimi.c_str(), 336, 123, 4);
    default:
        break;
    }
    NapinPaikka p = LISATYN_LAJIN_PAIKKA(jarjestys, 150);
    return NAPPI(p.x, p.y, LAJINAPIN_LEVEYS, LAJINAPIN_KORKEUS, laji.nimi.c_str(), p.x + 4, p.y + 3,
                 laji.numero);
}

// A league whose files are missing, or whose team file is empty, cannot be
// worked on as the screens expect: every team screen would ask for teams
// that cannot be added, or the teams would earn no points, and nothing
// would say why. The user is told which file it is.
void KERRO_TIEDOSTOVIASTA(const Laji& laji) {
    const std::string joukkueet = platform::files::host_path(JOUKKUETIEDOSTO(laji));
    const std::string ottelut = platform::files::host_path(OTTELUTIEDOSTO(laji));
    std::string viesti;
    switch (LAJIN_TIEDOSTOVIKA(KANSIO, laji)) {
    case Tiedostovika::ei_vikaa:
        return;
    case Tiedostovika::molemmat_puuttuvat:
        viesti = "Lajin tiedostoja " + joukkueet + " ja .LST ei löydy: lajia ei voi käyttää"_cp;
        break;
    case Tiedostovika::joukkuetiedosto_puuttuu:
        viesti = "Joukkuetiedostoa " + joukkueet + " ei löydy: lajiin ei voi lisätä joukkueita"_cp;
        break;
    case Tiedostovika::otteluluettelo_puuttuu:
        viesti = "Otteluluetteloa " + ottelut + " ei löydy: lajiin ei voi kirjata otteluita"_cp;
        break;
    case Tiedostovika::joukkuetiedosto_tyhja:
        viesti = "Joukkuetiedosto " + joukkueet + " on tyhjä: lajin pisteasetukset puuttuvat"_cp;
        break;
    }
    INFORIVI(viesti.c_str());
}

// Makes the league active: its paths, LAJI_VALINTA and its name in the
// league panel. A number that names no league leaves both paths empty and
// the panel blank.
void OTA_KAYTTOON(int numero) {
    LAJI_VALINTA = static_cast<std::int16_t>(numero);
    HIIRI_POIS();
    std::memset(tiedosto, 0, sizeof tiedosto);
    std::memset(tilasto, 0, sizeof tilasto);
    TYHJENNA_ISO_INFO();
    setcolor(2);
    if (const Laji* laji = ETSI_LAJI(KANSIO.luettelo, numero)) {
        std::string ottelut = OTTELUTIEDOSTO(*laji);
        std::string joukkueet = JOUKKUETIEDOSTO(*laji);
        std::strncpy(tiedosto, ottelut.c_str(), sizeof tiedosto - 1);
        std::strncpy(tilasto, joukkueet.c_str(), sizeof tilasto - 1);
        PIIRRA_LAJIN_NIMI(laji->nimi.c_str());
        KERRO_TIEDOSTOVIASTA(*laji);
    }
    HIIRI_NAKYVIIN();
}

// The selection screen. The league clicked becomes active while its button
// is still held down, as the panel then already shows.
void VALINTARUUTU() {
    std::vector<Nappi> napit;
    int lisatty = 0;
    for (const Laji* l : KAIKKI_LAJIT(KANSIO.luettelo))
        napit.push_back(LAJIN_NAPPI(*l, l->numero > 4 ? lisatty++ : 0));
    TYHJENNA();
    // What the info line said belongs to the screen before; the choice
    // may have something of its own to say.
    TYHJENNA_INFO();
    PIIRRA_NAPIT(napit);
    ODOTA_VALINTAA(napit, {.painettaessa = OTA_KAYTTOON});
}

const Nappi VALIKKO[] = {
    KESKITETTY_NAPPI(236, 170, 160, 20, "VALITSE LAJI"_cp, 173, 1),
    KESKITETTY_NAPPI(236, 200, 160, 20, "LUO UUSI LAJI"_cp, 203, 2),
    KESKITETTY_NAPPI(236, 230, 160, 20, "POISTA LAJI"_cp, 233, 3),
    KESKITETTY_NAPPI(236, 260, 160, 20, "PÄÄVALIKKO"_cp, 263, 4),
};

} // namespace

void PIIRRA_LAJIN_NIMI(const char* nimi) {
    // Parentheses and a long name would reach past the panel onto its bevel
    // and the frame, where clearing the panel would never reach them.
    setviewport(123, 445, 373, 459, 1);
    outtextxy(125 - 123, 0, nimi);
    setviewport(0, 0, 639, 479, 1);
}

void VALITSE_LAJI(int moodi, int laji_numero) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    if (moodi == 0)
        VALINTARUUTU();
    else
        OTA_KAYTTOON(laji_numero);
    valinta = 0;
    if (asetukset_muuttuivat != nullptr)
        asetukset_muuttuivat();
}

void LAJI_VALIKKO() {
    for (;;) {
        valinta = 0;
        paa_valikkoon = 0;
        TYHJENNA();
        HIIRI_POIS();
        outtextxy(277, 145, "LAJIVALIKKO"_cp);
        PIIRRA_NAPIT(VALIKKO);
        HIIRI_NAKYVIIN();

        valinta = static_cast<std::int16_t>(ODOTA_VALINTAA(VALIKKO));
        paa_valikkoon = valinta == 4;
        switch (valinta) {
        case 1:
            VALITSE_LAJI(0, 0);
            valinta = 0;
            break;
        case 2:
            LUO_UUSI_LAJI();
            break;
        case 3:
            if (POISTA_LAJI())
                VALITSE_LAJI(1, 1);
            break;
        default:
            break;
        }
        ODOTA_HIIREN_VAPAUTUSTA();
        if (paa_valikkoon == 1) {
            valinta = 0;
            return;
        }
    }
}
