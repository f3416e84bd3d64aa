/*
 * Draws tables of buttons and turns mouse reads into the code of the one clicked. A screen draws
 * its table with PIIRRA_NAPIT, then hands the same table to ODOTA_VALINTAA, which tests each read
 * against it and redraws the chosen button pressed. OK_NAPPI runs both steps on a table of one.
 */
#include "ui/button_loop.h"

#include "platform/graphics.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

void PIIRRA_NAPPI(const Nappi& n, int tila) {
    const bool ylhaalla = tila == 0;
    PIIRRA_NAPPULA(n.x, n.y, tila, n.korkeus, n.leveys, n.texti,
                   ylhaalla ? n.texti_x : n.painettu_x, ylhaalla ? n.texti_y : n.painettu_y,
                   n.keskitys);
    // The arrow moves with the pressed face, one pixel right and one up. It has to follow
    // PIIRRA_NAPPULA, whose face would cover it and which leaves the colour 7 it is drawn in.
    if (n.nuoli >= 0) {
        if (ylhaalla)
            PIIRRA_NUOLI(n.x, n.y, n.nuoli);
        else
            PIIRRA_NUOLI(n.x + 1, n.y - 1, n.nuoli);
    }
}

void PIIRRA_NAPIT(std::span<const Nappi> napit) {
    HIIRI_POIS();
    for (const Nappi& n : napit)
        PIIRRA_NAPPI(n, 0);
    HIIRI_NAKYVIIN();
}

int ODOTA_VALINTAA(std::span<const Nappi> napit, Odotus odotus) {
    const Nappi* valittu = nullptr;
    // The button under the pointer at the previous read.
    const Nappi* edellinen = nullptr;
    ulos_loopista = 1;
    while (ulos_loopista != 0) {
        if (odotettaessa != nullptr)
            odotettaessa();
        HIIRI_LUETILA();
        const Nappi* kohdalla = nullptr;
        for (const Nappi& n : napit)
            if (OSOITIN_NAPILLA(n.x, n.y, n.osuma_leveys >= 0 ? n.osuma_leveys : n.leveys,
                                n.korkeus))
                kohdalla = &n;
        // A help line is drawn once when the pointer moves onto its button
        // and cleared once when it leaves; while it rests, nothing is drawn.
        if (kohdalla != edellinen) {
            const bool vanha_ohje = edellinen != nullptr && edellinen->apu != nullptr;
            const bool uusi_ohje = kohdalla != nullptr && kohdalla->apu != nullptr;
            // Going straight from one help line to another clears once, before the new text.
            if (vanha_ohje || uusi_ohje)
                TYHJENNA_INFO();
            if (uusi_ohje) {
                HIIRI_POIS();
                outtextxy(40, 422, kohdalla->apu);
                HIIRI_NAKYVIIN();
            }
            edellinen = kohdalla;
        }
        if (kohdalla != nullptr && HIIRI[2] == 1) {
            valittu = kohdalla;
            ulos_loopista = 0;
        }
    }

    // Asked before the wait for release, so the mouse button may still be down on return and a
    // repeated call can choose again at its first read.
    if (odotus.vastaa != nullptr && !odotus.vastaa(valittu->koodi))
        return valittu->koodi;
    if (odotus.piilossa)
        HIIRI_POIS();
    PIIRRA_NAPPI(*valittu, 1);
    if (odotus.painettaessa != nullptr)
        odotus.painettaessa(valittu->koodi);
    ODOTA_HIIREN_VAPAUTUSTA();
    if (odotus.piilossa)
        HIIRI_NAKYVIIN();
    // The button is still drawn pressed and its help line still stands on return.
    return valittu->koodi;
}

void OK_NAPPI() {
    static constexpr Nappi OK[] = {KESKITETTY_NAPPI(268, 230, 100, 20, "OK", 233, 1)};
    PIIRRA_NAPIT(OK);
    ODOTA_VALINTAA(OK);
}
