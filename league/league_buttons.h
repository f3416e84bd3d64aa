// Where the league buttons stand: the selection screen's and the removal
// screen's buttons of the added leagues.
#pragma once

// League buttons are 255 wide and 20 high.
inline constexpr int LAJINAPIN_LEVEYS = 255;
inline constexpr int LAJINAPIN_KORKEUS = 20;

struct NapinPaikka {
    int x;
    int y;
};
// Where the button of the indeksi-th added league stands in a grid of two
// columns (x 50 and 332) whose rows are 30 apart from ensimmainen_y down.
constexpr NapinPaikka LISATYN_LAJIN_PAIKKA(int indeksi, int ensimmainen_y) {
    return {indeksi % 2 == 0 ? 50 : 332, ensimmainen_y + 30 * (indeksi / 2)};
}
