// The active league, the league selection screen and the league menu.
#pragma once

#include <cstdint>
#include <string_view>

// The active league's number: 1 to 4 for the fixed leagues, 5 and up for
// leagues the user added.
extern std::int16_t LAJI_VALINTA;
// The active league's team file and match list, as DOS paths.
extern char tilasto[50];
extern char tiedosto[50];
// The same paths as texts, never read past the end of their arrays.
std::string_view TILASTOPOLKU();
std::string_view OTTELUPOLKU();

// League buttons are 255 wide and 20 high.
inline constexpr int LAJINAPIN_LEVEYS = 255;
inline constexpr int LAJINAPIN_KORKEUS = 20;

struct NapinPaikka {
    int x;
    int y;
};
// Where the button of the indeksi-th added league stands in a grid of two
// columns (x 50 and 332) whose rows are 30 apart from ensimmainen_y down.
NapinPaikka LISATYN_LAJIN_PAIKKA(int indeksi, int ensimmainen_y);

// The league's name in the league panel, kept inside the panel.
void PIIRRA_LAJIN_NIMI(const char* nimi);

// moodi 1: make league laji_numero active; moodi 0: let the user pick it on
// the selection screen. Either way the paths and the league panel follow.
void VALITSE_LAJI(int moodi, int laji_numero);

void LAJI_VALIKKO();
