#include "matches/match_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "league/catalogue.h"
#include "league/data_folder.h"
#include "league/field_scanner.h"
#include "league/league_menu.h"
#include "league/team_file.h"
#include "matches/match_list.h"
#include "matches/match_search.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/number.h"
#include "teams/team_picker.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

const std::string MUISTIINPANO = DATAPOLKU("OTTELU.KES");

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
        if (vastaus.empty())
            return paivays;
        if (KELPO_PAIVAMAARA(vastaus))
            return vastaus;
        INFORIVI("Päivämäärä on kuusi numeroa PPKKVV, esim. 070396. Anna se uudestaan."_cp);
    }
}

std::string KYSY_MAALIT(int y, const char* alku, const std::string& nimi) {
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
        if (maalit.size() <= 3 && NUMEROITA(maalit))
            return maalit;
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

// The note of a match being written: the list's path and its size once the
// match is in it, the team file's path, and each team's name with its
// numbers before and after, one value a line.
struct Muistiinpano {
    std::string lista;
    std::size_t koko = 0;
    std::string joukkueet;
    std::string nimi[2];
    long ennen[2][11] = {};
    long jalkeen[2][11] = {};
};

std::string TEKSTINA(const Muistiinpano& m) {
    std::ostringstream o;
    o << m.lista << '\n' << m.koko << '\n' << m.joukkueet << '\n';
    for (int j = 0; j < 2; ++j) {
        o << m.nimi[j] << '\n';
        for (long v : m.ennen[j])
            o << v << ' ';
        o << '\n';
        for (long v : m.jalkeen[j])
            o << v << ' ';
        o << '\n';
    }
    return o.str();
}

std::optional<Muistiinpano> LUE_MUISTIINPANO(const std::string& teksti) {
    std::istringstream i(teksti);
    Muistiinpano m;
    std::string koko;
    if (!std::getline(i, m.lista) || !std::getline(i, koko) || !std::getline(i, m.joukkueet))
        return std::nullopt;
    for (int j = 0; j < 2; ++j) {
        std::string ennen, jalkeen;
        if (!std::getline(i, m.nimi[j]) || !std::getline(i, ennen) || !std::getline(i, jalkeen))
            return std::nullopt;
        std::istringstream e(ennen), a(jalkeen);
        for (int k = 0; k < 11; ++k)
            if (!(e >> m.ennen[j][k]) || !(a >> m.jalkeen[j][k]))
                return std::nullopt;
    }
    // Only a league's own two files, as the program names them.
    auto datatiedosto = [](const std::string& polku, const char* paate) {
        const std::string alku = DATAPOLKU("");
        if (!polku.starts_with(alku) || !polku.ends_with(paate))
            return false;
        return KELPAA_TIEDOSTONIMEKSI(std::string_view(polku).substr(
            alku.size(), polku.size() - alku.size() - std::strlen(paate)));
    };
    const std::optional<long long> n = platform::parse_integer(koko, 0, 1LL << 62);
    if (!n || !datatiedosto(m.lista, ".LST") || !datatiedosto(m.joukkueet, ".JOU"))
        return std::nullopt;
    m.koko = static_cast<std::size_t>(*n);
    return m;
}

bool SAMAT(const long (&a)[11], const long (&b)[11]) { return std::equal(a, a + 11, b); }

} // namespace

const char* KIRJAA_OTTELU(const Ottelu& o) {
    const Muutokset muutos = MUUTOKSET(o);
    Muistiinpano m;
    m.lista = OTTELUPOLKU();
    m.joukkueet = TILASTOPOLKU();
    m.nimi[0] = o.koti;
    m.nimi[1] = o.vieras;
    int pisteet[3];
    const std::int16_t* lisays[2] = {muutos.koti, muutos.vieras};
    for (int j = 0; j < 2; ++j) {
        // The same team picked twice takes both changes, one after the other.
        if (j == 1 && o.vieras == o.koti)
            std::copy(m.jalkeen[0], m.jalkeen[0] + 11, m.ennen[1]);
        else if (const char* syy = LUE_LUVUT(m.nimi[j].c_str(), m.ennen[j], pisteet))
            return syy;
        if (const char* syy = LISAA_LUKUIHIN(m.ennen[j], pisteet, lisays[j], m.jalkeen[j]))
            return syy;
    }
    if (platform::files::can_replace(m.lista) != platform::files::Writable::yes)
        return "Otteluluetteloa ei voi kirjoittaa, ottelua ei kirjattu"_cp;
    if (platform::files::can_replace(m.joukkueet) != platform::files::Writable::yes)
        return "Joukkuetiedostoa ei voi kirjoittaa, ottelua ei kirjattu"_cp;

    const std::string tietue =
        TIETUE(o.koti, o.vieras, o.kotimaalit, o.vierasmaalit, o.jatkoajalla, o.huomautukset);
    m.koko = KOKO_LISAYKSEN_JALKEEN(tietue, true);
    platform::files::Replacement note(MUISTIINPANO);
    if (!note.write(TEKSTINA(m)) || !note.commit())
        return "Ottelua ei voitu kirjata (DATA\\OTTELU.KES)"_cp;
    if (!LISAA_AJOON(tietue, true)) {
        platform::files::remove(MUISTIINPANO);
        return "Otteluluetteloa ei voitu kirjoittaa, ottelua ei kirjattu"_cp;
    }
    // From here the match is in the list: a team file that fails now keeps
    // the note, and the next start completes the statistics.
    for (int j = 0; j < 2; ++j)
        if (const char* syy = KIRJOITA_LUVUT(m.nimi[j].c_str(), m.jalkeen[j]))
            return syy;
    platform::files::remove(MUISTIINPANO);
    return nullptr;
}

const char* SAATA_OTTELU_LOPPUUN() {
    platform::files::Stream f = platform::files::open(MUISTIINPANO, "rb");
    if (!f)
        return nullptr;
    const std::string teksti = platform::files::read_rest(f.get());
    f.reset();
    const std::optional<Muistiinpano> m = LUE_MUISTIINPANO(teksti);
    const char* viesti = nullptr;
    if (!m) {
        viesti = nullptr;
    } else {
        platform::files::Stream lista = platform::files::open(m->lista, "rb");
        const bool listalla = lista && std::fseek(lista.get(), 0, SEEK_END) == 0 &&
                              std::ftell(lista.get()) == static_cast<long>(m->koko);
        lista.reset();
        if (!listalla) {
            viesti = "Edellinen ottelu jäi kirjaamatta, koska ohjelma keskeytyi"_cp;
        } else {
            // Each team: still as before, or already as after; anything else
            // was changed by hand since, and is left alone.
            char vanha[sizeof tilasto];
            std::memcpy(vanha, tilasto, sizeof tilasto);
            std::memset(tilasto, 0, sizeof tilasto);
            std::strncpy(tilasto, m->joukkueet.c_str(), sizeof tilasto - 1);
            bool valmis = true;
            for (int j = 0; j < 2; ++j) {
                long nyt[11];
                int pisteet[3];
                if (LUE_LUVUT(m->nimi[j].c_str(), nyt, pisteet) != nullptr)
                    valmis = false;
                else if (SAMAT(nyt, m->ennen[j]))
                    valmis = KIRJOITA_LUVUT(m->nimi[j].c_str(), m->jalkeen[j]) == nullptr && valmis;
                else if (!SAMAT(nyt, m->jalkeen[j]))
                    valmis = false;
            }
            std::memcpy(tilasto, vanha, sizeof tilasto);
            viesti = valmis ? "Edellisen ottelun kirjaus oli kesken; se on nyt viety loppuun"_cp
                            : "Edellisen ottelun tilastot jäivät kesken; tarkista joukkueet"_cp;
        }
    }
    platform::files::remove(MUISTIINPANO);
    return viesti;
}

void LISAA_OTTELU() {
    if (EI_JOUKKUEITA_OTTELUILLE(LUE_JOUKKUEET().size())) {
        valinta = 0;
        return;
    }
    const bool jatkoaika_mahdollinen = AKTIIVINEN_OTSIKKO().jatkoaika == '1';

    const std::string paiva = KYSY_PAIVAMAARA();
    if (!AVAA_AJO(paiva)) {
        TYHJENNA();
        HIIRI_POIS();
        outtextxy(40, 90, "Otteluluetteloa ei voi kirjoittaa, otteluita ei voi lisätä."_cp);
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
        o.huomautukset = KORJAA_HUOMAUTUKSET(merkkijono);

        outtextxy(40, 140, "Annoitko kaikki tiedot oikein (K/e)?");
        const bool vahvistettu = KYLLA(getch());
        outtextxy(310, 140, vahvistettu ? "K" : "E");
        HIIRI_NAKYVIIN();
        if (vahvistettu) {
            if (const char* syy = KIRJAA_OTTELU(o))
                INFORIVI(syy);
        } else if (!LISAA_AJOON("", false)) {
            INFORIVI("Otteluluetteloa ei voitu kirjoittaa"_cp);
        }

        HIIRI_POIS();
        outtextxy(40, 155, "Haluatko antaa lisää pelejä(K/e)? "_cp);
        HIIRI_NAKYVIIN();
        const int lisaa = getch();
        if (lisaa == 'e' || lisaa == 'E')
            break;
    }
    if (!SULJE_AJO())
        INFORIVI("Otteluluetteloa ei voitu kirjoittaa"_cp);
    valinta = 0;
}
