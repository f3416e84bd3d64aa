// The click protocol as one routine: a screen describes its buttons in a
// table, draws them up, and lets ODOTA_VALINTAA poll the mouse until one is
// clicked. Every menu and dialog answers the mouse through it.
#pragma once

#include <span>

struct Nappi {
    int x, y;             // top-left corner
    int leveys, korkeus;  // the face; it is also the hit rectangle from (x, y)
    const char* texti;    // the label
    int keskitys;         // 1: centre the label, ignoring the label x's
    int texti_x, texti_y; // the label when up
    int painettu_x;       // the label when pressed
    int painettu_y;
    int koodi;                 // what ODOTA_VALINTAA returns for this button
    const char* apu = nullptr; // a help line shown while the pointer rests on it
    int nuoli = -1;            // an arrow (PIIRRA_NUOLI: 0 down, 1 up) after the label
    int osuma_leveys = -1;     // the hit rectangle's width where it is not the face's
};

// A button whose label is centred; pressed, the label moves one pixel up.
constexpr Nappi KESKITETTY_NAPPI(int x, int y, int leveys, int korkeus, const char* texti,
                                 int texti_y, int koodi) {
    return {.x = x,
            .y = y,
            .leveys = leveys,
            .korkeus = korkeus,
            .texti = texti,
            .keskitys = 1,
            .texti_x = 0,
            .texti_y = texti_y,
            .painettu_x = 0,
            .painettu_y = texti_y - 1,
            .koodi = koodi};
}

// A button whose label stands at (texti_x, texti_y); pressed, the label
// moves one pixel right and one up.
constexpr Nappi NAPPI(int x, int y, int leveys, int korkeus, const char* texti, int texti_x,
                      int texti_y, int koodi) {
    return {.x = x,
            .y = y,
            .leveys = leveys,
            .korkeus = korkeus,
            .texti = texti,
            .keskitys = 0,
            .texti_x = texti_x,
            .texti_y = texti_y,
            .painettu_x = texti_x + 1,
            .painettu_y = texti_y - 1,
            .koodi = koodi};
}

// A centred label that stays where it is when the button is pressed.
constexpr Nappi PAIKALLAAN(Nappi n) {
    n.painettu_y = n.texti_y;
    return n;
}

// A scroll button, 84 wide and 8 high: a space for its label, its arrow
// over it (suunta 1 up, 0 down), and the hit width where it is not the
// face's.
constexpr Nappi SELAUSNAPPI(int x, int y, int koodi, int suunta, int osuma_leveys = -1) {
    Nappi n = PAIKALLAAN(KESKITETTY_NAPPI(x, y, 84, 8, " ", 386, koodi));
    n.nuoli = suunta;
    n.osuma_leveys = osuma_leveys;
    return n;
}

// Draws one button, up (tila 0) or pressed (tila 1), with its arrow.
void PIIRRA_NAPPI(const Nappi& nappi, int tila);
// Draws every button of the table up.
void PIIRRA_NAPIT(std::span<const Nappi> napit);

struct Odotus {
    // The pointer stays hidden while the pressed button is held down.
    bool piilossa = false;
    // Runs once the pressed button is drawn, before the wait for release,
    // for a screen that shows the choice's effect while the button is held.
    void (*painettaessa)(int koodi) = nullptr;
    // Whether the chosen button answers now. One that does not (scrolling
    // past the first or the last page) is returned at once, neither drawn
    // pressed nor waited for. Null: every button answers.
    bool (*vastaa)(int koodi) = nullptr;
};

// Polls the mouse until a read finds the left button down on one of the
// buttons (the face's rectangle from the corner, or the hit width given, all
// edges included; where buttons overlap the later one counts), draws that
// button pressed, waits until the button is released and returns the
// button's koodi. The right button never chooses. Help lines are drawn on
// the info line when the pointer moves onto a button that has one and
// cleared when it leaves.
int ODOTA_VALINTAA(std::span<const Nappi> napit, Odotus odotus = {});

// The OK button of a message box at (268, 230); returns once it is clicked.
void OK_NAPPI();
