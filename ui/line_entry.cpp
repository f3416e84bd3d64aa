#include "ui/line_entry.h"

#include <array>
#include <cstring>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "records/typed_text.h"
#include "ui/buttons.h"

char merkkijono[1000] = {};

namespace {

constexpr int ENTER = 13;
constexpr int BACKSPACE = 8;

constexpr int KURSORIN_VARI = 1;
constexpr int TAUSTAN_VARI = 4;
constexpr int VARI_PYYHKIMISEN_JALKEEN = 2;

constexpr int MERKIN_LEVEYS = 8;
constexpr int KURSORIN_KORKEUS = 7;
constexpr int RIVIVALI = 15;
constexpr int JATKORIVIN_ALKU = 45;
constexpr int RIVIN_RAJA = 600;
// The work area's last row: a character whose cell would reach below it
// would be drawn over the frame, the info line and the panels.
constexpr int ALIN_RIVI = 414;

// One less than the buffer, so that a zero always ends the text.
constexpr int ENIMMAISPITUUS = sizeof merkkijono - 1;

void KURSORI(int x, int y, int vari) {
    for (int i = 0; i < KURSORIN_KORKEUS; ++i)
        putpixel(x, y + i, vari);
}

struct Paikka {
    int x = 0;
    int y = 0;
};

} // namespace

int LUE() {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    const int alkurivi = gety();
    std::memset(merkkijono, 0, sizeof merkkijono);
    int laskuri = 0;
    // Where each character shown was drawn. Backspace takes back the last
    // one from there, so that it works the same when that character stands
    // at the end of the line above the pen.
    std::array<Paikka, ENIMMAISPITUUS> paikat{};

    for (;;) {
        const int kursori_x = getx();
        const int kursori_y = gety();
        KURSORI(kursori_x, kursori_y, KURSORIN_VARI);
        // A full line wraps, unless the next line would lie below the work
        // area; the entry then takes no more characters.
        if (getx() > RIVIN_RAJA && gety() + RIVIVALI + MERKIN_LEVEYS - 1 <= ALIN_RIVI)
            moveto(JATKORIVIN_ALKU, gety() + RIVIVALI);
        const bool tilaa = getx() <= RIVIN_RAJA && gety() + MERKIN_LEVEYS - 1 <= ALIN_RIVI;
        const int nappain = getch();
        KURSORI(kursori_x, kursori_y, TAUSTAN_VARI);

        if (nappain == ENTER)
            break;
        if (nappain == BACKSPACE) {
            if (laskuri > 0) {
                --laskuri;
                merkkijono[laskuri] = 0;
                const Paikka viimeinen = paikat[laskuri];
                const int x = getx();
                const int y = gety();
                if (viimeinen.x + MERKIN_LEVEYS == x && viimeinen.y == y) {
                    // The cell left of the pen, with the pen's column and
                    // the row under the cell.
                    NELIKULMIO(TAUSTAN_VARI, x - MERKIN_LEVEYS, y, x, y, x, y + MERKIN_LEVEYS,
                               x - MERKIN_LEVEYS, y + MERKIN_LEVEYS);
                } else {
                    // The character ends the line above the pen. Only its
                    // own cell: the column after it lies past x 600, where
                    // the work area may already have ended.
                    const int oikea = viimeinen.x + MERKIN_LEVEYS - 1;
                    const int ala = viimeinen.y + MERKIN_LEVEYS - 1;
                    NELIKULMIO(TAUSTAN_VARI, viimeinen.x, viimeinen.y, oikea, viimeinen.y, oikea,
                               ala, viimeinen.x, ala);
                }
                moveto(viimeinen.x, viimeinen.y);
                setcolor(VARI_PYYHKIMISEN_JALKEEN);
            }
            continue;
        }
        const int merkki = TALLENNETTAVA(nappain);
        if (merkki == 0 || laskuri == ENIMMAISPITUUS || !tilaa)
            continue;
        paikat[laskuri] = {getx(), gety()};
        merkkijono[laskuri] = static_cast<char>(merkki);
        ++laskuri;
        const char teksti[2] = {static_cast<char>(merkki), 0};
        outtext(teksti);
    }
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    return laskuri > 0 ? paikat[laskuri - 1].y : alkurivi;
}
