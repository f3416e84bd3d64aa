#include "league/league_menu.h"

#include <cstring>

#include "app/main_menu.h"
#include "league/catalogue.h"
#include "league/league_edit.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

std::int16_t LAJI_VALINTA = 0;
char tilasto[50] = {};
char tiedosto[50] = {};

namespace {

struct LajiNappi {
    int x, y;
    int teksti_x, teksti_y;     // label when up
    int painettu_x, painettu_y; // label when pressed
};

// Where a league's button stands on the selection screen: the fixed four in
// two rows, the added ones in the rows below them, two to a row.
LajiNappi LAJIN_NAPPI(int numero) {
    switch (numero) {
    case 1:
        return {50, 90, 54, 93, 55, 92};
    case 2:
        return {332, 90, 336, 93, 337, 92};
    case 3:
        return {50, 120, 54, 123, 54, 122};
    case 4:
        return {332, 120, 336, 123, 337, 122};
    default:
        break;
    }
    int i = 0;
    while (i < static_cast<int>(LISATYT_LAJIT.size()) && LISATYT_LAJIT[i].numero != numero)
        ++i;
    NapinPaikka p = LISATYN_LAJIN_PAIKKA(i, 150);
    return {p.x, p.y, p.x + 4, p.y + 3, p.x + 5, p.y + 2};
}

void PIIRRA_LAJIN_NAPPI(const Laji& laji, int tila) {
    LajiNappi n = LAJIN_NAPPI(laji.numero);
    PIIRRA_NAPPULA(n.x, n.y, tila, LAJINAPIN_KORKEUS, LAJINAPIN_LEVEYS, laji.nimi.c_str(),
                   tila == 0 ? n.teksti_x : n.painettu_x, tila == 0 ? n.teksti_y : n.painettu_y, 0);
}

// The selection screen: leaves the clicked league's number in valinta.
void VALINTARUUTU() {
    TYHJENNA();
    HIIRI_POIS();
    for (const Laji* l : KAIKKI_LAJIT())
        PIIRRA_LAJIN_NAPPI(*l, 0);
    HIIRI_NAKYVIIN();
    ulos_loopista = 1;
    while (ulos_loopista != 0) {
        HIIRI_LUETILA();
        for (const Laji* l : KAIKKI_LAJIT()) {
            LajiNappi n = LAJIN_NAPPI(l->numero);
            if (OSOITIN_NAPILLA(n.x, n.y, LAJINAPIN_LEVEYS, LAJINAPIN_KORKEUS)) {
                valinta = l->numero;
                if (HIIRI[2] == 1)
                    ulos_loopista = 0;
            }
        }
    }
}

struct ValikonKohta {
    int y;
    const char* nimi;
};

const ValikonKohta VALIKKO[] = {
    {170, "VALITSE LAJI"_cp},
    {200, "LUO UUSI LAJI"_cp},
    {230, "POISTA LAJI"_cp},
    {260, "PÄÄVALIKKO"_cp},
};

} // namespace

NapinPaikka LISATYN_LAJIN_PAIKKA(int indeksi, int ensimmainen_y) {
    return {indeksi % 2 == 0 ? 50 : 332, ensimmainen_y + 30 * (indeksi / 2)};
}

void VALITSE_LAJI(int moodi, int laji_numero) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    if (moodi == 0)
        VALINTARUUTU();
    else
        valinta = static_cast<std::int16_t>(laji_numero);
    LAJI_VALINTA = valinta;

    HIIRI_POIS();
    std::memset(tiedosto, 0, sizeof tiedosto);
    std::memset(tilasto, 0, sizeof tilasto);
    TYHJENNA_ISO_INFO();
    setcolor(2);
    const Laji* laji = ETSI_LAJI(valinta);
    if (laji != nullptr) {
        std::string ottelut = OTTELUTIEDOSTO(*laji);
        std::string joukkueet = JOUKKUETIEDOSTO(*laji);
        std::strncpy(tiedosto, ottelut.c_str(), sizeof tiedosto - 1);
        std::strncpy(tilasto, joukkueet.c_str(), sizeof tilasto - 1);
        outtextxy(125, 445, laji->nimi.c_str());
        if (moodi == 0)
            PIIRRA_LAJIN_NAPPI(*laji, 1);
    }
    HIIRI_NAKYVIIN();
    if (moodi == 0)
        ODOTA_HIIREN_VAPAUTUSTA();
    valinta = 0;
}

void LAJI_VALIKKO() {
    for (;;) {
        valinta = 0;
        paa_valikkoon = 0;
        TYHJENNA();
        HIIRI_POIS();
        outtextxy(277, 145, "LAJIVALIKKO"_cp);
        for (const ValikonKohta& k : VALIKKO)
            PIIRRA_NAPPULA(236, k.y, 0, 20, 160, k.nimi, 0, k.y + 3, 1);
        HIIRI_NAKYVIIN();

        ulos_loopista = 1;
        while (ulos_loopista != 0) {
            HIIRI_LUETILA();
            valinta = 0;
            paa_valikkoon = 0;
            for (int i = 0; i < 4; ++i) {
                if (OSOITIN_NAPILLA(236, VALIKKO[i].y, 160, 20)) {
                    valinta = static_cast<std::int16_t>(i + 1);
                    if (i == 3)
                        paa_valikkoon = 1;
                    if (HIIRI[2] == 1)
                        ulos_loopista = 0;
                }
            }
        }
        const ValikonKohta& valittu = VALIKKO[valinta - 1];
        PIIRRA_NAPPULA(236, valittu.y, 1, 20, 160, valittu.nimi, 0, valittu.y + 2, 1);
        ODOTA_HIIREN_VAPAUTUSTA();

        switch (valinta) {
        case 1:
            VALITSE_LAJI(0, 0);
            valinta = 0;
            break;
        case 2:
            LUO_UUSI_LAJI();
            break;
        case 3:
            POISTA_LAJI();
            break;
        default:
            break;
        }
        ODOTA_HIIREN_VAPAUTUSTA();
        if (paa_valikkoon == 1) {
            valinta = 0;
            return;
        }
    }
}
