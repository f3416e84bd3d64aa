#include "app/main_menu.h"

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// An entry: its code, label, top, label x when up, and help line.
constexpr Nappi KOHTA(int koodi, const char* nimi, int yla, int nimi_x, const char* apu) {
    Nappi n = NAPPI(236, yla, 160, 20, nimi, nimi_x, yla + 3, koodi);
    n.apu = apu;
    return n;
}

// The entries, in the order they are drawn and tested. Code 6 is an empty
// slot between HELPPI and ABOUT.
const Nappi KOHDAT[] = {
    KOHTA(1, "JOUKKUEET"_cp, 130, 281,
          "Lisää/poista joukkueita, tutki/muuta niiden tilastoja, tutki sarjataulukkoa"_cp),
    KOHTA(2, "LAJI"_cp, 160, 301, "Valitse käytettävä laji, lisää/poista lajeja"_cp),
    KOHTA(3, "OTTELU"_cp, 190, 292, "Lisää/etsi otteluita"_cp),
    KOHTA(4, "TILINPITO"_cp, 220, 281,
          "Täällä voit pitää tiliä kerroinpelistä saaduista tuloista ja menoista"_cp),
    KOHTA(5, "HELPPI"_cp, 250, 294, "Täältä saat apua ohjelman käyttöä koskevissa ongelmissa"_cp),
    KOHTA(7, "ABOUT"_cp, 310, 296, "Tietoa sinun käytössäsi olevasta versiosta"_cp),
    KOHTA(8, "POISTU"_cp, 340, 294, "Paluu käyttöjärjestelmään"_cp),
};

} // namespace

int MENU() {
    valinta = 0;
    TYHJENNA();
    HIIRI_POIS();
    setcolor(2);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    outtextxy(278, 105, "PÄÄVALIKKO"_cp);
    for (const Nappi& k : KOHDAT)
        PIIRRA_NAPPI(k, 0);
    HIIRI_NAKYVIIN();

    // The chosen entry stays drawn pressed, with the pointer hidden, until
    // the button is released.
    valinta = static_cast<std::int16_t>(ODOTA_VALINTAA(KOHDAT, {.piilossa = true}));
    TYHJENNA_INFO();
    return valinta;
}
