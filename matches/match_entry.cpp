#include "matches/match_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "league/field_scanner.h"
#include "league/league_menu.h"
#include "league/match_note.h"
#include "league/team_file.h"
#include "matches/match_list.h"
#include "matches/match_search.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "teams/team_picker.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// The longest remarks a record keeps: with its line feed, what a reader of
// 399 bytes takes whole.
constexpr std::size_t HUOMAUTUKSET_ENINTAAN = 398;

bool KYLLA(int nappain) { return nappain == 'K' || nappain == 'k' || nappain == 13; }

// Clears the rows of one question, so that it can be asked again.
void TYHJENNA_RIVI(int y) {
    HIIRI_POIS();
    NELIKULMIO(4, 34, y, 606, y, 606, y + 16, 34, y + 16);
    setcolor(2);
    HIIRI_NAKYVIIN();
}

bool NUMEROITA(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A date the list can hold: six digits, a day 01-31 and a month 01-12.
bool KELPO_PAIVAMAARA(std::string_view p) {
    if (p.size() != 6 || !NUMEROITA(p))
        return false;
    const int paiva = (p[0] - '0') * 10 + (p[1] - '0');
    const int kuukausi = (p[2] - '0') * 10 + (p[3] - '0');
    return paiva >= 1 && paiva <= 31 && kuukausi >= 1 && kuukausi <= 12;
}

std::string KYSY_PAIVAMAARA() {
    for (;;) {
        TYHJENNA();
        HIIRI_POIS();
        moveto(40, 60);
        outtext("Milloin ottelut on pelattu [PPKKVV], tyhjä tarkoittaa"_cp);
        outtext(paivays);
        outtext("?");
        moveto(498, 66);
        LUE();
        HIIRI_NAKYVIIN();
        const std::string vastaus = merkkijono;
        // A refusal stays while the date is asked again, and goes with it.
        if (vastaus.empty() || KELPO_PAIVAMAARA(vastaus)) {
            TYHJENNA_INFO();
            return vastaus.empty() ? std::string(paivays) : vastaus;
        }
        INFORIVI("Päivämäärä on kuusi numeroa PPKKVV, esim. 070396. Anna se uudestaan."_cp);
    }
}

std::string KYSY_MAALIT(int y, const char* alku, const std::string& nimi) {
    bool hylatty = false;
    for (;;) {
        HIIRI_POIS();
        moveto(40, y);
        outtext(alku);
        outtext(nimi.c_str());
        outtext(") maalimäärä:"_cp);
        moveto(getx() - 3, gety() + 6);
        LUE();
        HIIRI_NAKYVIIN();
        const std::string maalit = merkkijono;
        if (maalit.size() <= 3 && NUMEROITA(maalit)) {
            if (hylatty)
                TYHJENNA_INFO();
            return maalit;
        }
        hylatty = true;
        INFORIVI("Maalimäärä on enintään kolme numeroa. Anna se uudestaan."_cp);
        TYHJENNA_RIVI(y);
    }
}

std::string VALITSE(int laskin, const char* mika) {
    TYHJENNA();
    HIIRI_POIS();
    moveto(150, 55);
    outtext("Valitse ");
    outtext(std::to_string(laskin).c_str());
    outtext(mika);
    HIIRI_NAKYVIIN();
    VALITSE_JOUKKUE();
    return merkkijono;
}

// The row of the last character of n typed from (x, y): a line takes
// characters while the pen stands at x 600 or less, and goes on at x 45 of
// the line 15 lower, as the line entry draws them. The row y for none.
int VIIMEINEN_RIVI(int x, int y, std::size_t n) {
    int rivi = y;
    for (std::size_t i = 0; i < n; ++i) {
        if (x > 600) {
            x = 45;
            y += 15;
        }
        rivi = y;
        x += 8;
    }
    return rivi;
}

// Remarks the list can hold: no "*" (a record starts there) and no "[" (a
// date header starts there), and short enough to be read back whole.
std::string KORJAA_HUOMAUTUKSET(std::string h) {
    std::string viesti;
    if (h.find_first_of("*[") != std::string::npos) {
        std::replace(h.begin(), h.end(), '*', '+');
        std::replace(h.begin(), h.end(), '[', '(');
        viesti = "Huomautuksissa * -> + ja [ -> (";
    }
    if (h.size() > HUOMAUTUKSET_ENINTAAN) {
        h.resize(HUOMAUTUKSET_ENINTAAN);
        viesti = viesti.empty() ? "Huomautukset lyhennettiin 398 merkkiin"
                                : "Huomautukset lyhennettiin 398 merkkiin, * -> + ja [ -> (";
    }
    if (!viesti.empty())
        INFORIVI(viesti.c_str());
    return h;
}

// The changes a match makes to its home and away team, in the order of the
// team file's change array.
struct Muutokset {
    std::int16_t koti[10] = {};
    std::int16_t vieras[10] = {};
};

Muutokset MUUTOKSET(const Ottelu& o) {
    const std::int16_t km =
        static_cast<std::int16_t>(std::clamp<long>(LUKUARVO(o.kotimaalit), 0, 999));
    const std::int16_t vm =
        static_cast<std::int16_t>(std::clamp<long>(LUKUARVO(o.vierasmaalit), 0, 999));
    Muutokset m;
    if (km > vm) {
        m.koti[0] = 1;
        m.vieras[7] = 1;
    } else if (km == vm) {
        m.koti[1] = 1;
        m.vieras[6] = 1;
    } else {
        m.koti[2] = 1;
        m.vieras[5] = 1;
    }
    m.koti[3] = km;
    m.koti[4] = vm;
    m.vieras[8] = vm;
    m.vieras[9] = km;
    return m;
}

// Why a team's numbers could not be had, said of a match.
const char* EI_KIRJATTU(const char* syy) {
    if (syy == EI_MAHDU)
        return "Muutos ei mahdu tilastoihin (-999...9999), ottelua ei kirjattu"_cp;
    return "Joukkuetta ei löytynyt, ottelua ei kirjattu"_cp;
}

} // namespace

const char* KIRJAA_OTTELU(const Ottelu& o) {
    if (const char* syy = KESKEN_JAANYT_OTTELU({}, "ottelua ei kirjattu"))
        return syy;

    OttelunMuistiinpano m;
    m.lista = OTTELUPOLKU();
    m.joukkueet = TILASTOPOLKU();
    m.nimi[0] = o.koti;
    m.nimi[1] = o.vieras;

    // Both teams' numbers from one reading of the team file, and the file
    // as it will be with both changes.
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(m.joukkueet);
    if (!sisalto)
        return "Joukkuetiedostoa ei voitu lukea, ottelua ei kirjattu"_cp;
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(*sisalto);
    platform::files::Stream otsikon_tiedosto = platform::files::open(m.joukkueet, "rb");
    const Otsikko otsikko = otsikon_tiedosto ? LUE_OTSIKKO(otsikon_tiedosto.get()) : Otsikko{};
    otsikon_tiedosto.reset();
    const Muutokset muutos = MUUTOKSET(o);
    const std::int16_t* lisays[2] = {muutos.koti, muutos.vieras};
    UudetLuvut uudet[2];
    for (int j = 0; j < 2; ++j) {
        // The same team picked twice takes both changes, one after the other.
        if (j == 1 && o.vieras == o.koti) {
            std::copy(m.jalkeen[0], m.jalkeen[0] + 11, m.ennen[1]);
        } else {
            const Joukkuetietue* t = ETSI_TIETUE(tietueet, m.nimi[j]);
            if (t == nullptr || t->kiinni == std::string::npos)
                return EI_KIRJATTU(EI_LOYTYNYT);
            std::copy(std::begin(t->luvut), std::end(t->luvut), m.ennen[j]);
        }
        if (const char* syy = LISAA_LUKUIHIN(m.ennen[j], otsikko.pisteet, lisays[j], m.jalkeen[j]))
            return EI_KIRJATTU(syy);
        uudet[j].nimi = m.nimi[j];
        std::copy(std::begin(m.jalkeen[j]), std::end(m.jalkeen[j]), uudet[j].luvut);
    }
    const std::optional<std::string> uusi_sisalto = LUVUT_VAIHDETTU(*sisalto, uudet);
    if (!uusi_sisalto)
        return EI_KIRJATTU(EI_LOYTYNYT);

    // Both new files whole on disk beside the old ones before either takes
    // its place: a full disk or a failing write stops the match here, with
    // nothing changed.
    const std::string tietue =
        TIETUE(o.koti, o.vieras, o.kotimaalit, o.vierasmaalit, o.jatkoajalla, o.huomautukset);
    m.koko = KOKO_LISAYKSEN_JALKEEN(tietue, true);
    Valmisteltu lista = VALMISTELE_LISAYS(tietue, true);
    if (!lista.lista)
        return lista.vain_luku ? "Otteluluettelo on vain luettava, ottelua ei kirjattu"_cp
                               : "Otteluluetteloa ei voitu kirjoittaa, ottelua ei kirjattu"_cp;
    platform::files::Replacement joukkueet(m.joukkueet);
    if (!joukkueet.write(*uusi_sisalto) || !joukkueet.prepare())
        return joukkueet.read_only()
                   ? "Joukkuetiedosto on vain luettava, ottelua ei kirjattu"_cp
                   : "Joukkuetiedostoa ei voitu kirjoittaa, ottelua ei kirjattu"_cp;
    if (!KIRJOITA_OTTELUN_MUISTIINPANO(m))
        return "Muistiinpanoa DATA/OTTELU.KES ei voitu kirjoittaa, ottelua ei kirjattu"_cp;

    // What can still fail now, a rename, a kill or the memory, the note
    // covers.
    try {
        if (!lista.lista->commit()) {
            POISTA_OTTELUN_MUISTIINPANO();
            return "Otteluluetteloa ei voitu kirjoittaa, ottelua ei kirjattu"_cp;
        }
        LISAYS_PAIKALLAAN(tietue, true);
        if (joukkueet.commit()) {
            POISTA_OTTELUN_MUISTIINPANO();
            return nullptr;
        }
        // Once more from the note, with a new file; if that fails too the
        // note stays, and the statistics are completed before the next
        // change.
        if (VIE_OTTELU_LOPPUUN() == Loppuunvienti::ei_onnistunut)
            return "Ottelu on listassa; sen tilastot viedään loppuun, kun ne voidaan kirjoittaa"_cp;
    } catch (const std::bad_alloc&) {
        return "Muisti loppui kesken kirjauksen; se korjataan ennen seuraavaa muutosta"_cp;
    }
    return nullptr;
}

const char* SAATA_OTTELU_LOPPUUN() { return LOPPUUNVIENNIN_VIESTI(VIE_OTTELU_LOPPUUN()); }

void LISAA_OTTELU() {
    if (EI_JOUKKUEITA_OTTELUILLE(LUE_JOUKKUEET().size())) {
        valinta = 0;
        return;
    }
    const bool jatkoaika_mahdollinen = AKTIIVINEN_OTSIKKO().jatkoaika == '1';

    // A match that an earlier failure left unfinished is completed first;
    // while it cannot be, no match can be recorded.
    const char* kesken = KESKEN_JAANYT_OTTELU({}, "otteluita ei voi lisätä."_cp);
    const bool avattu = kesken == nullptr && AVAA_AJO(KYSY_PAIVAMAARA());
    if (!avattu) {
        TYHJENNA();
        HIIRI_POIS();
        outtextxy(40, 90,
                  kesken != nullptr
                      ? kesken
                      : "Otteluluetteloa ei voi kirjoittaa, otteluita ei voi lisätä."_cp);
        outtextxy(40, 105, "Paina jotain näppäintä."_cp);
        HIIRI_NAKYVIIN();
        getch();
        valinta = 0;
        return;
    }

    for (int laskin = 1;; ++laskin) {
        Ottelu o;
        o.koti = VALITSE(laskin, ". kirjattavan ottelun kotijoukkue");
        o.vieras = VALITSE(laskin, ". kirjattavan ottelun vierasjoukkue");
        TYHJENNA();
        o.kotimaalit = KYSY_MAALIT(70, "Anna kotijoukkueen (", o.koti);
        o.vierasmaalit = KYSY_MAALIT(85, "Anna vierasjoukkueen (", o.vieras);
        const long km = LUKUARVO(o.kotimaalit), vm = LUKUARVO(o.vierasmaalit);

        HIIRI_POIS();
        if (jatkoaika_mahdollinen && km == vm) {
            o.jatkoajalla = true;
        } else if (jatkoaika_mahdollinen && (km - vm == 1 || vm - km == 1)) {
            outtextxy(40, 105, "Päättyikö ottelu jatkoajalla (K/e)?"_cp);
            o.jatkoajalla = KYLLA(getch());
            outtextxy(300, 105, o.jatkoajalla ? "K" : "E");
        }
        outtextxy(40, 120, "Huomautukset: ");
        moveto(137, 126);
        LUE();
        const std::size_t kirjoitettu = std::strlen(merkkijono);
        o.huomautukset = KORJAA_HUOMAUTUKSET(merkkijono);

        // The questions stand below the last row of the remarks: at their
        // fixed places when the remarks fit on one row.
        const int kysymys_y = 140 + VIIMEINEN_RIVI(137, 126, kirjoitettu) - 126;
        outtextxy(40, kysymys_y, "Annoitko kaikki tiedot oikein (K/e)?");
        const bool vahvistettu = KYLLA(getch());
        outtextxy(310, kysymys_y, vahvistettu ? "K" : "E");
        HIIRI_NAKYVIIN();
        // What was said of the remarks stays while the match is confirmed;
        // a refused match's reason stays while the next question is asked.
        const char* syy = vahvistettu ? KIRJAA_OTTELU(o) : LISAA_AJOON("", false);
        if (syy != nullptr)
            INFORIVI(syy);
        else
            TYHJENNA_INFO();

        HIIRI_POIS();
        outtextxy(40, kysymys_y + 15, "Haluatko antaa lisää pelejä(K/e)? "_cp);
        HIIRI_NAKYVIIN();
        const int lisaa = getch();
        TYHJENNA_INFO();
        if (lisaa == 'e' || lisaa == 'E')
            break;
    }
    if (const char* syy = SULJE_AJO())
        INFORIVI(syy);
    valinta = 0;
}
