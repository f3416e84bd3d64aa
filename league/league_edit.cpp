#include "league/league_edit.h"

#include <algorithm>
#include <string>

#include "app/main_menu.h"
#include "app/startup.h"
#include "league/catalogue.h"
#include "league/league_menu.h"
#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"

namespace {

// The longest name that fits a league button and the league panel.
constexpr std::size_t NIMI_ENINTAAN = 29;

// Shows why nothing was made and waits for a key.
void VIRHE(int y, const char* viesti) {
    HIIRI_POIS();
    setcolor(2);
    outtextxy(40, y, viesti);
    outtextxy(40, y + 15, "Lajia ei luotu. Paina jotain näppäintä."_cp);
    HIIRI_NAKYVIIN();
    getch();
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
int LUKU(const std::string& s, int pienin, int suurin) {
    if (s.empty() || s.size() > 2 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    int n = std::stoi(s);
    return n >= pienin && n <= suurin ? n : -1;
}

struct Kysymys {
    const char* kehote;
    int pienin, suurin;
    const char* virhe;
};

// The six header values, in the order they are asked.
const Kysymys ARVOT[] = {
    {"Pisteet voitosta (0-6):"_cp, 0, 6, "Pisteiden pitää olla luku 0-6."_cp},
    {"Pisteet tasapelistä (0-6):"_cp, 0, 6, "Pisteiden pitää olla luku 0-6."_cp},
    {"Pisteet häviöstä (0-6):"_cp, 0, 6, "Pisteiden pitää olla luku 0-6."_cp},
    {"Jatkoaika (1 = kyllä, 0 = ei):"_cp, 0, 1, "Jatkoajan pitää olla 0 tai 1."_cp},
    {"Pudotuspeliviiva (sija 0-99):"_cp, 0, 99, "Viivan pitää olla luku 0-99."_cp},
    {"Karsintaviiva (sija 0-99):"_cp, 0, 99, "Viivan pitää olla luku 0-99."_cp},
};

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
    if (nimi.size() > NIMI_ENINTAAN)
        return VIRHE(265, "Nimi on liian pitkä, enintään 29 merkkiä."_cp);
    for (const Laji* l : KAIKKI_LAJIT())
        if (l->nimi == nimi)
            return VIRHE(265, "Samanniminen laji on jo olemassa."_cp);

    std::string arvot[6];
    for (int i = 0; i < 6; ++i) {
        arvot[i] = ILMAN_REUNATYHJIA(KYSY(110 + 25 * i, ARVOT[i].kehote));
        int n = LUKU(arvot[i], ARVOT[i].pienin, ARVOT[i].suurin);
        if (n < 0)
            return VIRHE(265, ARVOT[i].virhe);
        arvot[i] = std::to_string(n);
    }

    HIIRI_POIS();
    outtextxy(40, 265, "Luodaanko laji näillä tiedoilla (K/e)?"_cp);
    int vastaus = getch();
    bool kylla = vastaus == 'K' || vastaus == 'k' || vastaus == 13;
    outtextxy(330, 265, kylla ? "K" : "E");
    HIIRI_NAKYVIIN();
    if (!kylla) {
        HIIRI_POIS();
        outtextxy(40, 290, "Lajia ei luotu. Paina jotain näppäintä."_cp);
        HIIRI_NAKYVIIN();
        getch();
        return;
    }

    Laji uusi{UUSI_LAJINUMERO(), nimi, UUSI_TIEDOSTONIMI(nimi)};
    if (uusi.numero == 0 || uusi.tiedostonimi.empty())
        return VIRHE(290, "Uudelle lajille ei löydy tiedostonimeä."_cp);
    const std::string joukkueet = JOUKKUETIEDOSTO(uusi);
    const std::string ottelut = OTTELUTIEDOSTO(uusi);
    // The header's value order: win, draw, loss, overtime, play-off line,
    // qualification line; the writer takes overtime last.
    KIRJOITA_ASETUKSET(joukkueet.c_str(), arvot[0].c_str(), arvot[1].c_str(), arvot[2].c_str(),
                       arvot[4].c_str(), arvot[5].c_str(), arvot[3].c_str());
    LUO_TIEDOSTO(ottelut.c_str());
    LISATYT_LAJIT.push_back(uusi);
    if (!platform::files::is_file(joukkueet) || !platform::files::is_file(ottelut) ||
        !TALLENNA_LAJILUETTELO()) {
        LISATYT_LAJIT.pop_back();
        platform::files::remove(joukkueet);
        platform::files::remove(ottelut);
        return VIRHE(290, "Lajin tiedostoja ei voitu kirjoittaa."_cp);
    }
    HIIRI_POIS();
    outtextxy(40, 290, "Laji on nyt luotu. Valitse se kohdasta VALITSE LAJI."_cp);
    outtextxy(40, 305, "Paina jotain näppäintä."_cp);
    HIIRI_NAKYVIIN();
    getch();
}

namespace {

constexpr int PERUUTA_X = 268;
constexpr int PERUUTA_Y = 385;

// The added leagues as buttons, and PERUUTA below them. Returns the index of
// the league clicked, or -1 for PERUUTA.
int VALITSE_POISTETTAVA() {
    TYHJENNA();
    HIIRI_POIS();
    outtextxy(185, 57, "Valitse laji jonka haluat poistaa"_cp);
    for (std::size_t i = 0; i < LISATYT_LAJIT.size(); ++i) {
        NapinPaikka p = LISATYN_LAJIN_PAIKKA(static_cast<int>(i), 90);
        PIIRRA_NAPPULA(p.x, p.y, 0, LAJINAPIN_KORKEUS, LAJINAPIN_LEVEYS,
                       LISATYT_LAJIT[i].nimi.c_str(), p.x + 4, p.y + 3, 0);
    }
    PIIRRA_NAPPULA(PERUUTA_X, PERUUTA_Y, 0, 20, 100, "PERUUTA", 0, PERUUTA_Y + 3, 1);
    HIIRI_NAKYVIIN();

    int valittu = -2;
    ulos_loopista = 1;
    while (ulos_loopista != 0) {
        HIIRI_LUETILA();
        for (std::size_t i = 0; i < LISATYT_LAJIT.size(); ++i) {
            NapinPaikka p = LISATYN_LAJIN_PAIKKA(static_cast<int>(i), 90);
            if (OSOITIN_NAPILLA(p.x, p.y, LAJINAPIN_LEVEYS, LAJINAPIN_KORKEUS)) {
                valittu = static_cast<int>(i);
                if (HIIRI[2] == 1)
                    ulos_loopista = 0;
            }
        }
        if (OSOITIN_NAPILLA(PERUUTA_X, PERUUTA_Y, 100, 20)) {
            valittu = -1;
            if (HIIRI[2] == 1)
                ulos_loopista = 0;
        }
    }
    if (valittu >= 0) {
        NapinPaikka p = LISATYN_LAJIN_PAIKKA(valittu, 90);
        PIIRRA_NAPPULA(p.x, p.y, 1, LAJINAPIN_KORKEUS, LAJINAPIN_LEVEYS,
                       LISATYT_LAJIT[valittu].nimi.c_str(), p.x + 5, p.y + 2, 0);
    } else {
        PIIRRA_NAPPULA(PERUUTA_X, PERUUTA_Y, 1, 20, 100, "PERUUTA", 0, PERUUTA_Y + 2, 1);
    }
    ODOTA_HIIREN_VAPAUTUSTA();
    return valittu;
}

// OK or PERUUTA under the warning; true for OK.
bool VAHVISTA_POISTO(const Laji& laji) {
    TYHJENNA();
    HIIRI_POIS();
    setcolor(2);
    moveto(63, 190);
    outtext("VALITSIT LAJIN "_cp);
    outtext(laji.nimi.c_str());
    outtextxy(63, 205, "VASTAAMALLA OK, MENETÄT LAJIN ->KAIKKI<- JOUKKUEET JA OTTELUT"_cp);
    PIIRRA_NAPPULA(225, 235, 0, 20, 80, "OK", 0, 238, 1);
    PIIRRA_NAPPULA(325, 235, 0, 20, 80, "PERUUTA", 0, 238, 1);
    HIIRI_NAKYVIIN();
    valinta = 0;
    ulos_loopista = 1;
    while (ulos_loopista != 0) {
        HIIRI_LUETILA();
        if (OSOITIN_NAPILLA(225, 235, 80, 20)) {
            valinta = 1;
            if (HIIRI[2] == 1)
                ulos_loopista = 0;
        }
        if (OSOITIN_NAPILLA(325, 235, 80, 20)) {
            valinta = 2;
            if (HIIRI[2] == 1)
                ulos_loopista = 0;
        }
    }
    bool ok = valinta == 1;
    PIIRRA_NAPPULA(ok ? 225 : 325, 235, 1, 20, 80, ok ? "OK" : "PERUUTA", 0, 238, 1);
    ODOTA_HIIREN_VAPAUTUSTA();
    valinta = 0;
    return ok;
}

} // namespace

void POISTA_LAJI() {
    if (LISATYT_LAJIT.empty()) {
        TYHJENNA_INFO();
        HIIRI_POIS();
        outtextxy(40, 422, "Poistaa voi vain itse luotuja lajeja, eikä niitä ole"_cp);
        HIIRI_NAKYVIIN();
        return;
    }
    int valittu = VALITSE_POISTETTAVA();
    if (valittu < 0)
        return;
    const Laji laji = LISATYT_LAJIT[valittu];
    if (!VAHVISTA_POISTO(laji))
        return;

    LISATYT_LAJIT.erase(LISATYT_LAJIT.begin() + valittu);
    TYHJENNA_INFO();
    HIIRI_POIS();
    if (!TALLENNA_LAJILUETTELO()) {
        LISATYT_LAJIT.insert(LISATYT_LAJIT.begin() + valittu, laji);
        outtextxy(40, 422, "Lajiluetteloa ei voitu kirjoittaa, lajia ei poistettu"_cp);
        HIIRI_NAKYVIIN();
        return;
    }
    platform::files::remove(JOUKKUETIEDOSTO(laji));
    platform::files::remove(OTTELUTIEDOSTO(laji));
    outtextxy(40, 422, "Laji on poistettu"_cp);
    HIIRI_NAKYVIIN();
    if (LAJI_VALINTA == laji.numero)
        VALITSE_LAJI(1, 1);
}
