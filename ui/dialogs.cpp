/*
 * Shows messages and collects yes or no answers, from a key or from a pair of buttons.
 * NAYTA_JA_ODOTA throws its key away, while VASTAUS_KE turns its key into the result.
 */
#include "ui/dialogs.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

void NAYTA_JA_ODOTA(int x, int y, std::initializer_list<const char*> rivit, bool tyhjenna) {
    if (tyhjenna)
        TYHJENNA();
    HIIRI_POIS();
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    setcolor(2);
    for (const char* rivi : rivit) {
        outtextxy(x, y, rivi);
        y += 15;
    }
    HIIRI_NAKYVIIN();
    getch();
}

namespace {

// "K", "k" and Enter mean yes; any other key means no.
bool KYLLA(int nappain) { return nappain == 'K' || nappain == 'k' || nappain == 13; }

} // namespace

bool VASTAUS_KE(int x, int y) {
    const bool kylla = KYLLA(getch());
    HIIRI_POIS();
    // Colour and font are not set here, so the letter takes those left by the caller's question.
    outtextxy(x, y, kylla ? "K" : "E");
    HIIRI_NAKYVIIN();
    return kylla;
}

bool OK_VAI_PERUUTA() {
    static constexpr Nappi NAPIT[] = {
        PAIKALLAAN(KESKITETTY_NAPPI(225, 235, 80, 20, "OK", 238, 1)),
        PAIKALLAAN(KESKITETTY_NAPPI(325, 235, 80, 20, "PERUUTA", 238, 2)),
    };
    PIIRRA_NAPIT(NAPIT);
    // OK carries the code 1 and PERUUTA 2, so any result but 1 counts as a refusal.
    return ODOTA_VALINTAA(NAPIT) == 1;
}
