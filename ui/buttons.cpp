/*
 * Paints buttons, arrows and cleared areas, and tests the pointer against a button's face. Solid
 * shapes go through NELIKULMIO, which overwrites the shared monikulmio array each time. It leaves
 * the pointer alone, so the routines that call it hide the pointer before painting and show it
 * again afterwards.
 */
#include "ui/buttons.h"

#include <cstring>

#include "platform/graphics.h"
#include "ui/mouse.h"

int monikulmio[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// The corners must run in order round the outline; with two neighbours swapped the sides would
// cross.
void NELIKULMIO(int vari, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    monikulmio[0] = x1;
    monikulmio[1] = y1;
    monikulmio[2] = x2;
    monikulmio[3] = y2;
    monikulmio[4] = x3;
    monikulmio[5] = y3;
    monikulmio[6] = x4;
    monikulmio[7] = y4;
    setcolor(vari);
    setfillstyle(SOLID_FILL, vari);
    fillpoly(4, monikulmio);
}

namespace {

// The work area, corners included.
constexpr int TYOALUE_VASEN = 34, TYOALUE_YLA = 52, TYOALUE_OIKEA = 606, TYOALUE_ALA = 414;

void TYHJENNA_ALUE(int vasen, int yla, int oikea, int ala) {
    HIIRI_POIS();
    NELIKULMIO(4, vasen, yla, oikea, yla, oikea, ala, vasen, ala);
    // The fill leaves colour 4 set, and text drawn in that would vanish into the area just
    // cleared.
    setcolor(2);
    HIIRI_NAKYVIIN();
}

} // namespace

void PIIRRA_NAPPULA(int x, int y, int tila, int korkeus, int leveys, const char* texti,
                    int texti_alkaa_x, int texti_alkaa_y, int keskitys) {
    const int w = leveys;
    const int h = korkeus;
    const bool ylhaalla = tila == 0;
    HIIRI_POIS();
    // The bevel lies outside the face: for one 100 by 20 at (268, 230) it reaches (370, 252). When
    // pressed, the top edge trades colours with the left and the bottom with the right.
    NELIKULMIO(ylhaalla ? 7 : 1, x, y, x + 1, y + 1, x + w + 1, y + 1, x + w + 2, y);
    NELIKULMIO(ylhaalla ? 1 : 7, x, y, x + 1, y + 1, x + 1, y + h + 1, x, y + h + 2);
    NELIKULMIO(ylhaalla ? 2 : 5, x, y + h + 2, x + 1, y + h + 1, x + w + 1, y + h + 1, x + w + 2,
               y + h + 2);
    NELIKULMIO(ylhaalla ? 5 : 2, x + w + 2, y + h + 2, x + w + 1, y + h + 1, x + w + 1, y + 1,
               x + w + 2, y);
    NELIKULMIO(3, x + 1, y + 1, x + w, y + 1, x + w, y + h, x + 1, y + h);

    setcolor(7);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    int teksti_x = texti_alkaa_x;
    if (keskitys == 1) {
        // Every character counts as 7.6 pixels; the label's middle goes on
        // the middle of the face.
        const double n = static_cast<double>(std::strlen(texti));
        // "OK" on a face 100 wide at x 268 gives 268 + 50 - 7.6 = 310.4, cut to 310, or 311 when
        // pressed.
        teksti_x = static_cast<int>(x + w / 2 - 3.8 * n + (ylhaalla ? 0 : 1));
    }
    outtextxy(teksti_x, texti_alkaa_y, texti);
    HIIRI_NAKYVIIN();
}

bool OSOITIN_NAPILLA(int x, int y, int leveys, int korkeus) {
    return HIIRI[0] >= x && HIIRI[0] <= x + leveys && HIIRI[1] >= y && HIIRI[1] <= y + korkeus;
}

// Any other direction draws nothing. The tip is at x + 42, the middle of a face 84 wide.
void PIIRRA_NUOLI(int x, int y, int alas_vai_ylos) {
    HIIRI_POIS();
    if (alas_vai_ylos == 0) {
        line(x + 2, y + 2, x + 42, y + 6);
        line(x + 42, y + 6, x + 82, y + 2);
    } else if (alas_vai_ylos == 1) {
        line(x + 2, y + 7, x + 42, y + 3);
        line(x + 42, y + 3, x + 82, y + 7);
    }
    HIIRI_NAKYVIIN();
}

void TYHJENNA() {
    TYHJENNA_ALUE(TYOALUE_VASEN, TYOALUE_YLA, TYOALUE_OIKEA, TYOALUE_ALA);
    moveto(40, 67);
}

void TYHJENNA_ALKAEN(int yla) { TYHJENNA_ALUE(TYOALUE_VASEN, yla, TYOALUE_OIKEA, TYOALUE_ALA); }

void RAJAA_TEKSTIT_TYOALUEESEEN() {
    settextclip(TYOALUE_VASEN, TYOALUE_YLA, TYOALUE_OIKEA, TYOALUE_ALA);
}

namespace {
unsigned long info_tyhjennetty = 0;
} // namespace

void TYHJENNA_INFO() {
    // A caller that notes the count after drawing its message can tell from an unchanged count
    // that no clearing has wiped it.
    ++info_tyhjennetty;
    TYHJENNA_ALUE(33, 424, 608, 438);
}

unsigned long INFORIVIN_TYHJENNYKSET() { return info_tyhjennetty; }

void INFORIVI(const char* viesti) {
    TYHJENNA_INFO();
    HIIRI_POIS();
    // Set here because the last text drawn may have used another font; colour 2 is left by the
    // clearing.
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    outtextxy(40, 422, viesti);
    HIIRI_NAKYVIIN();
}

void TYHJENNA_ISO_INFO() { TYHJENNA_ALUE(123, 445, 373, 459); }
