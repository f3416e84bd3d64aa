#include "matches/result_screens.h"

#include <string>
#include <vector>

#include "extras/print.h"
#include "league/active_league.h"
#include "matches/match_list.h"
#include "matches/match_search.h"
#include "matches/match_stats.h"
#include "matches/results.h"
#include "standings/league_table.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

long long rivi_merkki = 0;

namespace {

enum : int { NAPPI_TILASTOT = 1, NAPPI_TAULUKKO, NAPPI_TULOSTA, NAPPI_OK, NAPPI_YLOS, NAPPI_ALAS };

const Nappi JOUKKUEHAUN_NAPIT[] = {
    KESKITETTY_NAPPI(40, 383, 110, 20, "TILASTOT", 386, NAPPI_TILASTOT),
    KESKITETTY_NAPPI(160, 383, 110, 20, "SARJATAULUKKO", 386, NAPPI_TAULUKKO),
    PAIKALLAAN(KESKITETTY_NAPPI(280, 383, 110, 20, "TULOSTA", 386, NAPPI_TULOSTA)),
    PAIKALLAAN(KESKITETTY_NAPPI(420, 383, 84, 20, "OK", 386, NAPPI_OK)),
    SELAUSNAPPI(514, 383, NAPPI_YLOS, 1),
    SELAUSNAPPI(514, 395, NAPPI_ALAS, 0),
};

const Nappi PAIVAHAUN_NAPIT[] = {
    KESKITETTY_NAPPI(210, 380, 100, 20, "TULOSTA", 383, NAPPI_TULOSTA),
    KESKITETTY_NAPPI(320, 380, 100, 20, "OK", 383, NAPPI_OK),
};

// The full list's scroll buttons answer from x 390 to 470 only.
const Nappi LISTAN_NAPIT[] = {
    KESKITETTY_NAPPI(170, 383, 100, 20, "TULOSTA", 386, NAPPI_TULOSTA),
    KESKITETTY_NAPPI(280, 383, 100, 20, "OK", 386, NAPPI_OK),
    SELAUSNAPPI(390, 383, NAPPI_YLOS, 1, 80),
    SELAUSNAPPI(390, 395, NAPPI_ALAS, 0, 80),
};

const Nappi TAULUKON_OK[] = {KESKITETTY_NAPPI(268, 380, 100, 20, "OK", 383, NAPPI_OK)};

// The starts of the pages shown before the one on the screen, so that
// scrolling up returns to each of them in turn.
std::vector<long long> aiemmat_sivut;

// Scrolling up answers below the first page, scrolling down before the
// end; otherwise the click does nothing and draws nothing.
bool SELAUS_VASTAA(int koodi) {
    if (koodi == NAPPI_YLOS)
        return !aiemmat_sivut.empty();
    if (koodi == NAPPI_ALAS)
        return ottelut_loppu != 1;
    return true;
}

// The page after the one shown starts at its first line not shown.
void SELAA(int koodi) {
    if (!SELAUS_VASTAA(koodi))
        return;
    if (koodi == NAPPI_YLOS) {
        rivi_merkki = aiemmat_sivut.back();
        aiemmat_sivut.pop_back();
    } else {
        aiemmat_sivut.push_back(rivi_merkki);
        rivi_merkki = seuraava_rivi_merkki;
    }
    NAYTA_TEMP(rivi_merkki);
}

// The pressed print button up again, then the result file to the printer.
void TULOSTA(const Nappi& nappi, int tapa, const std::string& otsikko = {}) {
    HIIRI_POIS();
    PIIRRA_NAPPI(nappi, 0);
    HIIRI_NAKYVIIN();
    TULOSTA_TIEDOSTO(KANSIO.polku(HAKUTULOSTIEDOSTO).c_str(), tapa, otsikko.c_str());
}

const Nappi& NAPPI_KOODILLA(std::span<const Nappi> napit, int koodi) {
    for (const Nappi& n : napit)
        if (n.koodi == koodi)
            return n;
    return napit.front();
}

std::string OTSIKKO(int laji) {
    switch (laji) {
    case HAE_KAIKKI:
        return "JOUKKUEEN " + koti + " KAIKKI OTTELUT:";
    case HAE_KOTI:
        return "JOUKKUEEN " + koti + " KAIKKI KOTIOTTELUT:";
    case HAE_VIERAS:
        return "JOUKKUEEN " + koti + " KAIKKI VIERASOTTELUT:";
    default:
        return "KAIKKI " + koti + " - " + vieras + " OTTELUT:";
    }
}

void SARJATAULUKON_NAYTTO() {
    TYHJENNA();
    SARJATAULUKKO(195, 60, 1);
    PIIRRA_NAPIT(TAULUKON_OK);
    ODOTA_VALINTAA(TAULUKON_OK);
    // A print file that could not be written was said of this table only.
    TYHJENNA_INFO();
}

} // namespace

void JOUKKUEHAUN_TULOKSET(int laji) {
    aiemmat_sivut.clear();
    paa_valikkoon = 0;
    while (paa_valikkoon != 1) {
        PIIRRA_NAPIT(JOUKKUEHAUN_NAPIT);
        const int koodi = ODOTA_VALINTAA(JOUKKUEHAUN_NAPIT, {.vastaa = SELAUS_VASTAA});
        switch (koodi) {
        case NAPPI_TILASTOT:
        case NAPPI_TAULUKKO:
            // The printer's message is of the page, which is left.
            TYHJENNA_INFO();
            TYHJENNA();
            if (koodi == NAPPI_TILASTOT)
                OTTELUTILASTOT(laji);
            else
                SARJATAULUKON_NAYTTO();
            TYHJENNA();
            NAYTA_TEMP(rivi_merkki);
            break;
        case NAPPI_TULOSTA:
            TULOSTA(NAPPI_KOODILLA(JOUKKUEHAUN_NAPIT, koodi), TAPA_OTSIKKO, OTSIKKO(laji));
            break;
        case NAPPI_OK:
            TYHJENNA_INFO();
            paa_valikkoon = 1;
            break;
        default:
            SELAA(koodi);
            break;
        }
    }
}

// The screen ends with its one click; what printing says stays on the info
// line for the match menu that follows, until the menu's next choice.
void PAIVAHAUN_TULOKSET() {
    PIIRRA_NAPIT(PAIVAHAUN_NAPIT);
    const int koodi = ODOTA_VALINTAA(PAIVAHAUN_NAPIT);
    if (koodi == NAPPI_TULOSTA)
        TULOSTA(NAPPI_KOODILLA(PAIVAHAUN_NAPIT, koodi), TAPA_PELKKA);
}

void KOKO_LISTAN_TULOKSET() {
    aiemmat_sivut.clear();
    paa_valikkoon = 0;
    while (paa_valikkoon != 1) {
        PIIRRA_NAPIT(LISTAN_NAPIT);
        const int koodi = ODOTA_VALINTAA(LISTAN_NAPIT, {.vastaa = SELAUS_VASTAA});
        if (koodi == NAPPI_TULOSTA)
            TULOSTA(NAPPI_KOODILLA(LISTAN_NAPIT, koodi), TAPA_PELKKA);
        else if (koodi == NAPPI_OK) {
            TYHJENNA_INFO();
            paa_valikkoon = 1;
        } else
            SELAA(koodi);
    }
}
