#include "league/league_edit.h"

#include <string>
#include <vector>

#include "league/active_league.h"
#include "league/league_buttons.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/number.h"
#include "records/catalogue.h"
#include "records/league_files.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// Shows why nothing was made and waits for a key.
void VIRHE(int y, const char* viesti) {
    NAYTA_JA_ODOTA(40, y, {viesti, "Lajia ei luotu. Paina jotain näppäintä."_cp}, false);
}

// Draws a prompt at (40, y) and reads the answer at (300, y + 6).
std::string KYSY(int y, const char* kehote) {
    HIIRI_POIS();
    setcolor(2);
    outtextxy(40, y, kehote);
    moveto(300, y + 6);
    LUE();
    HIIRI_NAKYVIIN();
    return merkkijono;
}

std::string ILMAN_REUNATYHJIA(const std::string& s) {
    auto alku = s.find_first_not_of(' ');
    if (alku == std::string::npos)
        return {};
    return s.substr(alku, s.find_last_not_of(' ') - alku + 1);
}

// A whole number of at most two digits from pienin to suurin, or -1.
int LUKU_VALILTA(const std::string& s, int pienin, int suurin) {
    if (s.size() > 2)
        return -1;
    return static_cast<int>(platform::parse_integer(s, pienin, suurin).value_or(-1));
}

struct Kysymys {
    const char* kehote;
    int pienin, suurin;
    const char* virhe;
};

// Why a value was refused, shown while it is asked again.
const char* const PISTEET_VIRHE = "Pisteiden pitää olla luku 0-6. Anna se uudestaan."_cp;
const char* const JATKOAIKA_VIRHE = "Jatkoajan pitää olla 0 tai 1. Anna se uudestaan."_cp;
const char* const VIIVA_VIRHE = "Viivan pitää olla luku 0-99. Anna se uudestaan."_cp;

// The six header values, in the order they are asked.
const Kysymys ARVOT[] = {
    {"Pisteet voitosta (0-6):"_cp, 0, 6, PISTEET_VIRHE},
    {"Pisteet tasapelistä (0-6):"_cp, 0, 6, PISTEET_VIRHE},
    {"Pisteet häviöstä (0-6):"_cp, 0, 6, PISTEET_VIRHE},
    {"Jatkoaika (1 = kyllä, 0 = ei):"_cp, 0, 1, JATKOAIKA_VIRHE},
    {"Pudotuspeliviiva (sija 0-99):"_cp, 0, 99, VIIVA_VIRHE},
    {"Karsintaviiva (sija 0-99):"_cp, 0, 99, VIIVA_VIRHE},
};

// Asks one value until it is in range. A refused answer goes from the
// screen, with whatever it wrapped onto below (nothing else stands there
// yet), and the reason stays on the info line until a value is taken; the
// answers above stay as typed.
int KYSY_ARVO(int y, const Kysymys& kysymys) {
    bool hylatty = false;
    for (;;) {
        const int n = LUKU_VALILTA(ILMAN_REUNATYHJIA(KYSY(y, kysymys.kehote)), kysymys.pienin,
                                   kysymys.suurin);
        if (n >= 0) {
            if (hylatty)
                TYHJENNA_INFO();
            return n;
        }
        hylatty = true;
        INFORIVI(kysymys.virhe);
        TYHJENNA_ALKAEN(y);
    }
}

} // namespace

void LUO_UUSI_LAJI() {
    TYHJENNA();
    HIIRI_POIS();
    outtextxy(40, 55, "UUSI LAJI"_cp);
    HIIRI_NAKYVIIN();
    if (LISATYT_LAJIT.size() >= LISATTYJA_ENINTAAN)
        return VIRHE(85, "Lajeja voi luoda enintään 18."_cp);

    std::string nimi = ILMAN_REUNATYHJIA(KYSY(85, "Lajin nimi (enintään 29 merkkiä):"_cp));
    if (nimi.empty())
        return VIRHE(265, "Lajilla pitää olla nimi."_cp);
    if (nimi.size() > LAJIN_NIMI_ENINTAAN)
        return VIRHE(265, "Nimi on liian pitkä, enintään 29 merkkiä."_cp);
    for (const Laji* l : KAIKKI_LAJIT(KANSIO.luettelo))
        if (l->nimi == nimi)
            return VIRHE(265, "Samanniminen laji on jo olemassa."_cp);

    std::string arvot[6];
    for (int i = 0; i < 6; ++i)
        arvot[i] = std::to_string(KYSY_ARVO(110 + 25 * i, ARVOT[i]));

    HIIRI_POIS();
    outtextxy(40, 265, "Luodaanko laji näillä tiedoilla (K/e)?"_cp);
    const bool kylla = VASTAUS_KE(330, 265);
    HIIRI_NAKYVIIN();
    if (!kylla)
        return NAYTA_JA_ODOTA(40, 290, {"Lajia ei luotu. Paina jotain näppäintä."_cp}, false);

    Laji uusi{UUSI_LAJINUMERO(KANSIO.luettelo), nimi, UUSI_TIEDOSTONIMI(KANSIO, nimi)};
    if (uusi.numero == 0 || uusi.tiedostonimi.empty())
        return VIRHE(290, "Uudelle lajille ei löydy tiedostonimeä."_cp);
    // The values were asked in the header's order.
    const Otsikkoarvot otsikko{arvot[0].c_str(), arvot[1].c_str(), arvot[2].c_str(),
                               arvot[3].c_str(), arvot[4].c_str(), arvot[5].c_str()};
    switch (LUO_LAJI(KANSIO, uusi, otsikko)) {
    case Lajimuutos::tehty:
        break;
    case Lajimuutos::nimi_ei_kelpaa:
        return VIRHE(290, "Nimi ei kelpaa lajiluetteloon."_cp);
    default:
        return VIRHE(290, "Lajin tiedostoja ei voitu kirjoittaa."_cp);
    }
    NAYTA_JA_ODOTA(
        40, 290,
        {"Laji on nyt luotu. Valitse se kohdasta VALITSE LAJI."_cp, "Paina jotain näppäintä."_cp},
        false);
}

namespace {

// The added leagues as buttons, and PERUUTA below them. Returns the index of
// the league clicked, or -1 for PERUUTA.
int VALITSE_POISTETTAVA() {
    std::vector<Nappi> napit;
    for (std::size_t i = 0; i < LISATYT_LAJIT.size(); ++i) {
        NapinPaikka p = LISATYN_LAJIN_PAIKKA(static_cast<int>(i), 90);
        napit.push_back(NAPPI(p.x, p.y, LAJINAPIN_LEVEYS, LAJINAPIN_KORKEUS,
                              LISATYT_LAJIT[i].nimi.c_str(), p.x + 4, p.y + 3,
                              static_cast<int>(i)));
    }
    napit.push_back(KESKITETTY_NAPPI(268, 385, 100, 20, "PERUUTA", 388, -1));
    TYHJENNA();
    HIIRI_POIS();
    outtextxy(185, 57, "Valitse laji jonka haluat poistaa"_cp);
    PIIRRA_NAPIT(napit);
    HIIRI_NAKYVIIN();
    return ODOTA_VALINTAA(napit);
}

// OK or PERUUTA under the warning, as on the team deletion dialog; true
// for OK.
bool VAHVISTA_POISTO(const Laji& laji) {
    TYHJENNA();
    HIIRI_POIS();
    setcolor(2);
    moveto(63, 190);
    outtext("VALITSIT LAJIN "_cp);
    outtext(laji.nimi.c_str());
    outtextxy(63, 205, "VASTAAMALLA OK, MENETÄT LAJIN ->KAIKKI<- JOUKKUEET JA OTTELUT"_cp);
    HIIRI_NAKYVIIN();
    const bool ok = OK_VAI_PERUUTA();
    valinta = 0;
    return ok;
}

} // namespace

bool POISTA_LAJI() {
    if (LISATYT_LAJIT.empty()) {
        INFORIVI("Poistaa voi vain itse luotuja lajeja, eikä niitä ole"_cp);
        return false;
    }
    int valittu = VALITSE_POISTETTAVA();
    if (valittu < 0)
        return false;
    const Laji laji = LISATYT_LAJIT[valittu];
    if (!VAHVISTA_POISTO(laji))
        return false;

    bool jaettu = false;
    const bool poistettu =
        POISTA_LISATTY_LAJI(KANSIO, static_cast<std::size_t>(valittu), jaettu) == Lajimuutos::tehty;
    INFORIVI(!poistettu ? "Lajiluetteloa ei voitu kirjoittaa, lajia ei poistettu"_cp
             : jaettu
                 ? "Laji on poistettu; sen tiedostot jäivät, koska toinen laji käyttää niitä"_cp
                 : "Laji on poistettu"_cp);
    return poistettu && LAJI_VALINTA == laji.numero;
}
