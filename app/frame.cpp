/*
 * Paints the fixed screen surroundings and the about box. PIIRRA_MENU loads the palette first,
 * then draws bevels, panels, date and titles in those colours, and leaves the date as text in the
 * shared paivays. PAAOHJELMA calls it once, right after initgraph, so both dates are those of
 * start-up.
 */
#include "app/frame.h"

#include <string>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

void VAIHDA_VARIT(int) {
    // An olive ramp from dark to light.
    setrgbpalette(1, 5, 5, 0);
    setrgbpalette(2, 10, 10, 0);
    setrgbpalette(3, 15, 15, 0);
    setrgbpalette(4, 20, 20, 0);
    setrgbpalette(5, 25, 25, 0);
    // Entry 7 ends the ramp as its brightest step; entry 6 is skipped and keeps its colour.
    setrgbpalette(7, 30, 30, 0);
}

void PIIRRA_MENU() {
    VAIHDA_VARIT(1);
    setbkcolor(3);

    // The raised bevel around the screen.
    NELIKULMIO(7, 0, 0, 5, 5, 635, 5, 640, 0);
    NELIKULMIO(1, 0, 0, 5, 5, 5, 475, 0, 480);
    NELIKULMIO(2, 0, 480, 5, 475, 635, 475, 640, 480);
    NELIKULMIO(5, 640, 0, 635, 5, 635, 475, 640, 480);

    // The sunken frame around the work area.
    NELIKULMIO(2, 30, 48, 33, 51, 608, 51, 610, 48);
    NELIKULMIO(7, 30, 48, 33, 51, 33, 415, 30, 418);
    NELIKULMIO(5, 30, 418, 33, 415, 608, 415, 610, 418);
    NELIKULMIO(1, 610, 48, 607, 51, 607, 415, 610, 418);

    // Info line.
    PIIRRA_NAPPULA(32, 423, 1, 14, 575, " ", 282, 142, 0);
    TYHJENNA_INFO();

    // Date panel.
    PIIRRA_NAPPULA(32, 444, 1, 14, 83, " ", 282, 142, 0);
    platform::Date tanaan = platform::today();
    // Each outtext below continues where the previous one stopped, so this sets the start for the
    // whole date.
    moveto(38, 444);
    NELIKULMIO(4, 33, 445, 116, 445, 116, 459, 33, 459);
    setcolor(2);
    outtext(std::to_string(tanaan.day).c_str());
    outtext(".");
    outtext(std::to_string(tanaan.month).c_str());
    outtext(".");
    outtext(std::to_string(tanaan.year).c_str());
    // Two digits a part, zero-padded unlike the date on screen: 7.3.2024 gives "070324", the year
    // cut by % 100 to 24. With the closing zero, paivays needs seven chars.
    const int osat[3] = {tanaan.day, tanaan.month, tanaan.year};
    for (int i = 0; i < 3; ++i) {
        paivays[2 * i] = static_cast<char>('0' + osat[i] % 100 / 10);
        paivays[2 * i + 1] = static_cast<char>('0' + osat[i] % 10);
    }
    paivays[6] = 0;

    // League panel; the league's name comes with the active league.
    PIIRRA_NAPPULA(122, 444, 1, 14, 250, " ", 282, 142, 0);
    TYHJENNA_ISO_INFO();

    setcolor(7);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    outtextxy(190, 1, "Ravelo");
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(343, 35, "VERSIO 1.1");

    RAJAA_TEKSTIT_TYOALUEESEEN();
}

// Nothing is redrawn after OK; the main loop calls MENU again, which starts with TYHJENNA.
void ABOUT() {
    TYHJENNA();
    HIIRI_POIS();
    outtextxy(240, 160, "Ravelo v1.10");
    HIIRI_NAKYVIIN();
    OK_NAPPI();
}
