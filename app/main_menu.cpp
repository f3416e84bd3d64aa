#include "app/main_menu.h"

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

std::int16_t valinta = 0;

namespace {

struct Kohta {
    int koodi;
    const char* nimi;
    int yla;         // top of the button
    int nimi_x;      // label x when up; pressed one to the right
    const char* apu; // the help line
};

// The entries, in the order they are drawn and tested. Code 6 is an empty
// slot between HELPPI and ABOUT.
const Kohta KOHDAT[] = {
    {1, "JOUKKUEET"_cp, 130, 281,
     "Lisää/poista joukkueita, tutki/muuta niiden tilastoja, tutki sarjataulukkoa"_cp},
    {2, "LAJI"_cp, 160, 301, "Valitse käytettävä laji, lisää/poista lajeja"_cp},
    {3, "OTTELU"_cp, 190, 292, "Lisää/etsi otteluita"_cp},
    {4, "TILINPITO"_cp, 220, 281,
     "Täällä voit pitää tiliä kerroinpelistä saaduista tuloista ja menoista"_cp},
    {5, "HELPPI"_cp, 250, 294, "Täältä saat apua ohjelman käyttöä koskevissa ongelmissa"_cp},
    {7, "ABOUT"_cp, 310, 296, "Tietoa sinun käytössäsi olevasta versiosta"_cp},
    {8, "POISTU"_cp, 340, 294, "Paluu käyttöjärjestelmään"_cp},
};

constexpr int X = 236;
constexpr int LEVEYS = 160;
constexpr int KORKEUS = 20;

void PIIRRA_KOHTA(const Kohta& k, int tila) {
    PIIRRA_NAPPULA(X, k.yla, tila, KORKEUS, LEVEYS, k.nimi, k.nimi_x + tila, k.yla + 3 - tila, 0);
}

} // namespace

int MENU() {
    valinta = 0;
    TYHJENNA();
    HIIRI_POIS();
    setcolor(2);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    outtextxy(278, 105, "PÄÄVALIKKO"_cp);
    for (const Kohta& k : KOHDAT)
        PIIRRA_KOHTA(k, 0);
    HIIRI_NAKYVIIN();

    const Kohta* valittu = nullptr;
    ulos_loopista = 1;
    while (ulos_loopista != 0) {
        HIIRI_LUETILA();
        bool kohdalla = false;
        for (const Kohta& k : KOHDAT) {
            if (OSOITIN_NAPILLA(X, k.yla, LEVEYS, KORKEUS)) {
                if (valinta != k.koodi) {
                    TYHJENNA_INFO();
                    HIIRI_POIS();
                    outtextxy(40, 422, k.apu);
                    HIIRI_NAKYVIIN();
                }
                valinta = static_cast<std::int16_t>(k.koodi);
                valittu = &k;
                kohdalla = true;
                if (HIIRI[2] == 1)
                    ulos_loopista = 0;
            }
        }
        if (!kohdalla) {
            if (valinta != 0)
                TYHJENNA_INFO();
            valinta = 0;
        }
    }

    HIIRI_POIS();
    PIIRRA_KOHTA(*valittu, 1);
    ODOTA_HIIREN_VAPAUTUSTA();
    HIIRI_NAKYVIIN();
    TYHJENNA_INFO();
    return valinta;
}
