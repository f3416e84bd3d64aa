// Modifying a team's statistics by hand: the ten counted statistics get the
// typed differences; the points follow by the league's rules.
#include <algorithm>
#include <cstdint>
#include <string>

#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "records/field_scanner.h"
#include "teams/team_actions.h"
#include "teams/team_choice.h"
#include "teams/team_picker.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"

namespace {

struct Rivi {
    int y;             // the label line; the entry stands 6 lower
    const char* texti; // the label
};

// Home games, then away games; TILASTOT index = line number.
const Rivi RIVIT[10] = {
    {125, "Voitot("},
    {140, "Tasapelit("},
    {155, "Häviöt("_cp},
    {170, "Tehdyt maalit("},
    {185, "Päästetyt maalit("_cp},
    {220, "Voitot("},
    {235, "Tasapelit("},
    {250, "Häviöt("_cp},
    {265, "Tehdyt maalit("},
    {280, "Päästetyt maalit("_cp},
};

} // namespace

void MUUTA_JOUKKUEEN_TILASTOJA() {
    if (EI_JOUKKUEITA())
        return;
    TYHJENNA();
    VALITSE_KEHOTTEELLA(145, "Valitse joukkue jonka tilastoja haluat muuttaa"_cp, JOUKKUE);
    LUE_TILASTOT(JOUKKUE.c_str());

    TYHJENNA();
    HIIRI_POIS();
    outtextxy(38, 70,
              "Kirjoita sarakkeeseen montako voittoa/maalia haluat lisätä. Tyhjä tarkoittaa"_cp);
    outtextxy(38, 85,
              "nollaa. Voit myös vähentää tilastoista lisäämällä miinuksen numeron eteen."_cp);
    outtextxy(40, 110, "KOTIPELIT");
    outtextxy(40, 205, "VIERASPELIT");
    int x_paikka[10];
    for (int i = 0; i < 10; ++i) {
        moveto(50, RIVIT[i].y);
        outtext(RIVIT[i].texti);
        outtext(std::to_string(TILASTOT[i + 1]).c_str());
        outtext("): ");
        x_paikka[i] = getx();
    }

    std::int16_t muuta_tilastoja[10];
    for (int i = 0; i < 10; ++i) {
        moveto(x_paikka[i] - 10, RIVIT[i].y + 6);
        LUE();
        // A typed number beyond what a change can be is held at the edge of
        // 16 bits, never wrapped: a change that large can only be refused.
        muuta_tilastoja[i] = LUKUARVO16(merkkijono);
    }
    HIIRI_NAKYVIIN();
    MUUTA_TILASTOT(JOUKKUE.c_str(), muuta_tilastoja);
}
