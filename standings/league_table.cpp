#include "standings/league_table.h"

#include <algorithm>
#include <initializer_list>

#include "league/active_league.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "records/field_scanner.h"
#include "records/ranking.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

// Sums of two statistics are counted in long: two four-digit figures can
// pass 16 bits together.
long SUMMA(const Joukkue& j, int koti) { return long{j.tilastot[koti]} + j.tilastot[koti + 5]; }

long MAALIERO(const Joukkue& j) { return SUMMA(j, 4) - SUMMA(j, 5); }

// One field of a print line: the text, then blanks up to its width, and
// always at least one, so that a figure that fills its width does not run
// into the next one.
void KENTTA(std::string& rivi, const std::string& teksti, std::size_t leveys) {
    rivi += teksti;
    rivi.append(teksti.size() < leveys ? leveys - teksti.size() : 1, ' ');
}

// The most rows a column holds at the pitch of 10 inside the work area,
// above the buttons that the callers draw at y 380: from row 57 to row 357.
constexpr int RIVEJA_ENINTAAN = 31;
constexpr int RIVIVALI = 10;
// The two columns of a long table, across the work area: a row's widest
// figures (a name of 13, goals of 9999-9999) reach 281 pixels from its left
// edge, so that both columns stay inside with a gap between them.
constexpr int SARAKKEET_X[2] = {36, 323};
// The play-off and qualification lines run this far from a row's left edge.
constexpr int VIIVAN_PITUUS = 260;
// A name ends before the points, 130 pixels from the row's left edge.
constexpr int NIMEN_LEVEYS = 126;

// The longest start of the name that is at most NIMEN_LEVEYS wide in the
// style in force. Every name typed in (13 characters) shows whole; a longer
// one of a hand-edited file would run over the figures of its row.
std::string NAKYVA_NIMI(const std::string& nimi) {
    // Every character moves the pen on by at least a pixel, so no start
    // longer than the field has pixels can fit.
    std::size_t n = std::min<std::size_t>(nimi.size(), NIMEN_LEVEYS);
    while (n > 0 && textwidth(nimi.substr(0, n).c_str()) > NIMEN_LEVEYS)
        --n;
    return nimi.substr(0, n);
}

} // namespace

int ALKURIVI(int n) {
    const long double kerroin = 6.2; // the double constant, as it is stored
    return static_cast<int>(240.0L - n * kerroin);
}

std::vector<int> JARJESTYS(const std::vector<Joukkue>& joukkueet) {
    std::vector<Sijoitusperuste> perusteet;
    perusteet.reserve(joukkueet.size());
    for (const Joukkue& j : joukkueet)
        perusteet.push_back({j.tilastot[0], MAALIERO(j)});
    return SIJOITUSJARJESTYS(perusteet);
}

std::string TULOSTETTAVA_TAULUKKO(const std::vector<Joukkue>& joukkueet,
                                  const std::vector<int>& jarjestys, long pudotuspeliviiva,
                                  long karsintaviiva) {
    const std::string erotin = std::string(40, '\xC4') + '\n';
    std::string teksti;
    for (std::size_t r = 0; r < jarjestys.size(); ++r) {
        const Joukkue& j = joukkueet[jarjestys[r]];
        KENTTA(teksti, j.nimi, 15);
        KENTTA(teksti, std::to_string(j.tilastot[0]), 5);
        KENTTA(teksti, std::to_string(SUMMA(j, 1)), 4);
        KENTTA(teksti, std::to_string(SUMMA(j, 2)), 4);
        KENTTA(teksti, std::to_string(SUMMA(j, 3)), 4);
        teksti += std::to_string(SUMMA(j, 4)) + "-" + std::to_string(SUMMA(j, 5)) + "\n";
        const long paikka = static_cast<long>(r) + 1;
        if (pudotuspeliviiva != 0 && paikka == pudotuspeliviiva)
            teksti += erotin;
        if (karsintaviiva != 0 && paikka == karsintaviiva)
            teksti += erotin;
    }
    return teksti;
}

bool SARJATAULUKKO(int x, int y, int keskitys) {
    const Otsikko otsikko = AKTIIVINEN_OTSIKKO();
    const long pudotuspeliviiva = LUKUARVO(otsikko.pudotuspeli_viiva);
    const long karsintaviiva = LUKUARVO(otsikko.karsinta_viiva);
    const std::vector<Joukkue> joukkueet = AKTIIVISET_JOUKKUEET();
    const std::vector<int> jarjestys = JARJESTYS(joukkueet);
    const int n = static_cast<int>(jarjestys.size());

    HIIRI_POIS();

    // One column up to 31 teams; then two, the first one the longer. A file
    // longer than two full columns (only a hand-edited one) gets a closer
    // pitch, so that its rows still stay inside.
    const int sarakkeita = n > RIVEJA_ENINTAAN ? 2 : 1;
    const int riveja = (n + sarakkeita - 1) / sarakkeita;
    const int vali =
        riveja > RIVEJA_ENINTAAN ? (RIVIVALI * (RIVEJA_ENINTAAN - 1)) / (riveja - 1) : RIVIVALI;
    int alku = gety();
    if (keskitys == 1)
        alku = ALKURIVI(std::min(riveja, RIVEJA_ENINTAAN));
    else if (keskitys == 0)
        alku = y;
    moveto(x, alku);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);

    for (int r = 0; r < n; ++r) {
        const Joukkue& j = joukkueet[jarjestys[r]];
        const int sx = sarakkeita == 1 ? x : SARAKKEET_X[r / riveja];
        const int R = alku + (r % riveja + 1) * vali;

        moveto(sx, R);
        outtext(NAKYVA_NIMI(j.nimi).c_str());
        outtextxy(sx + 130, R, std::to_string(j.tilastot[0]).c_str());
        outtextxy(sx + 160, R, std::to_string(SUMMA(j, 1)).c_str());
        outtextxy(sx + 180, R, std::to_string(SUMMA(j, 2)).c_str());
        outtextxy(sx + 200, R, std::to_string(SUMMA(j, 3)).c_str());
        moveto(sx + 220, R);
        outtext(std::to_string(SUMMA(j, 4)).c_str());
        outtext("-");
        outtext(std::to_string(SUMMA(j, 5)).c_str());
        std::copy(std::begin(j.tilastot), std::end(j.tilastot), std::begin(TILASTOT));

        // A line along the top of the row of the team in the place after
        // the line's value, dividing it from the team above.
        for (long viiva : {pudotuspeliviiva, karsintaviiva})
            if (viiva != 0 && r == viiva)
                line(sx, R + 1, sx + VIIVAN_PITUUS, R + 1);
    }

    HIIRI_NAKYVIIN();
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);

    // Whole or not at all. A table that cannot be written says so and is
    // not printed; an older file that may be replaced goes too, so that
    // nothing takes it for this table later.
    platform::files::Replacement tiedosto(KANSIO.polku(TULOSTUSTIEDOSTO));
    const std::string teksti =
        TULOSTETTAVA_TAULUKKO(joukkueet, jarjestys, pudotuspeliviiva, karsintaviiva);
    if (tiedosto.write(teksti) && tiedosto.commit())
        return true;
    if (!tiedosto.read_only())
        platform::files::remove(KANSIO.polku(TULOSTUSTIEDOSTO));
    const int vari = getcolor();
    INFORIVI("Sarjataulukkoa ei voitu kirjoittaa tiedostoon ~RVLO110.PRN"_cp);
    setcolor(vari);
    return false;
}
