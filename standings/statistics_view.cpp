#include "standings/statistics_view.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// One column's figures. Sums of two statistics and the points are counted in
// long: 9999 wins at 6 points would wrap a 16-bit number.
struct Sarake {
    long voitot, tasapelit, haviot, tehdyt, paastetyt;
};

Sarake SARAKE(const std::int16_t* t, int alku) {
    return {t[alku], t[alku + 1], t[alku + 2], t[alku + 3], t[alku + 4]};
}

// How far the pen may go on a line: its last strokes then stay inside the
// work area (x 606). A line that would go further starts as far left as it
// must, so that its figures stay whole; only figures of five characters or
// more take it there, every other line starts where it always did.
constexpr int RIVIN_RAJA = 604;

// One line: a move to its start and its pieces one after another.
void RIVI(int x, int y, std::initializer_list<std::string> palat) {
    int leveys = 0;
    for (const std::string& pala : palat)
        leveys += textwidth(pala.c_str());
    moveto(std::min(x, RIVIN_RAJA - leveys), y);
    for (const std::string& pala : palat)
        outtext(pala.c_str());
}

std::string LUKUTEKSTI(long arvo) { return std::to_string(arvo); }

// One column of the block: its header at (otsikko_x, y + 20), its lines at
// rivit_x.
void PIIRRA_SARAKE(const Sarake& s, const int (&PISTEET)[3], int otsikko_x, int rivit_x, int y,
                   const char* otsikko, const char* tyhja, bool kaikki_pelit) {
    const long pelit = s.voitot + s.tasapelit + s.haviot;
    if (pelit == 0) {
        outtextxy(otsikko_x, y + 20, tyhja);
        return;
    }
    const long pisteet = PISTEITA(PISTEET, s.voitot, s.tasapelit, s.haviot);

    RIVI(otsikko_x, y + 20, {otsikko, LUKUTEKSTI(pelit), "kpl"});
    RIVI(rivit_x, y + 35, {"Pisteet: ", LUKUTEKSTI(pisteet)});

    const struct {
        const char* nimi;
        long maara;
    } tulokset[] = {
        {"Voitot: ", s.voitot}, {"Tasapelit: ", s.tasapelit}, {"Häviöt: "_cp, s.haviot}};
    int rivi = y + 50;
    for (const auto& t : tulokset) {
        RIVI(rivit_x, rivi,
             {t.nimi, LUKUTEKSTI(t.maara), "kpl, ",
              LUKUTEKSTI(PROSENTTI(t.maara, pelit, kaikki_pelit)), "%"});
        rivi += 15;
    }

    RIVI(rivit_x, y + 95, {"Tehdyt: ", LUKUTEKSTI(s.tehdyt), "kpl, "});
    RIVI(rivit_x, y + 110, {"Päästetyt: "_cp, LUKUTEKSTI(s.paastetyt), "kpl, "});
    RIVI(rivit_x, y + 125, {"Tehdyt-Päästetyt: "_cp, LUKUTEKSTI(s.tehdyt - s.paastetyt)});
}

} // namespace

int PROSENTTI(long x, long n, bool kaikki_pelit) {
    const long double lx = x, ln = n;
    // Each step rounds to the 64-bit significand; the order is the result.
    const long double p = kaikki_pelit ? (lx / ln) * 100 + 0.5L : lx * 100 / ln + 0.5L;
    return static_cast<int>(p);
}

void ESITA_TILASTOT(const char* JOUKKUE, int y) {
    const int vari = getcolor();
    const Otsikko otsikko = AKTIIVINEN_OTSIKKO();

    // The first record of the name, as the lookup by name finds it.
    const std::vector<Joukkue> joukkueet = AKTIIVISET_JOUKKUEET();
    const auto joukkue = std::find_if(joukkueet.begin(), joukkueet.end(),
                                      [&](const Joukkue& j) { return j.nimi == JOUKKUE; });
    if (joukkue == joukkueet.end()) {
        // Says so and waits for a key; another team's figures are not shown
        // under this name.
        LUE_TILASTOT(JOUKKUE);
        setcolor(vari);
        return;
    }
    std::copy(std::begin(joukkue->tilastot), std::end(joukkue->tilastot), std::begin(TILASTOT));

    HIIRI_POIS();
    // Centred by its length; a name too long for the line (only a hand-edited
    // file holds one) starts at the left margin and is cut at the edge.
    outtextxy(std::max(320 - 4 * static_cast<int>(std::strlen(JOUKKUE)), 40), y, JOUKKUE);

    const Sarake koti = SARAKE(TILASTOT, 1);
    const Sarake vieras = SARAKE(TILASTOT, 6);
    const Sarake kaikki = {koti.voitot + vieras.voitot, koti.tasapelit + vieras.tasapelit,
                           koti.haviot + vieras.haviot, koti.tehdyt + vieras.tehdyt,
                           koti.paastetyt + vieras.paastetyt};
    PIIRRA_SARAKE(koti, otsikko.pisteet, 50, 60, y, "KOTIPELIT,", "KOTIPELIT, 0kpl", false);
    PIIRRA_SARAKE(vieras, otsikko.pisteet, 233, 243, y, "VIERASPELIT,", "VIERASPELIT, 0kpl", false);
    PIIRRA_SARAKE(kaikki, otsikko.pisteet, 435, 445, y, "KAIKKI PELIT,", "KAIKKI PELIT, 0kpl",
                  true);

    HIIRI_NAKYVIIN();
    valinta = 0;
}
