#include "teams/team_picker.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"

namespace {

// Columns are filled middle, left, right.
constexpr int SARAKKEET[3] = {236, 55, 419};

// The longest start of the name that stays on its place's face when the
// label is centred by its length, up or pressed. Names of up to 20 capitals
// show whole; only a hand-edited file holds longer ones, which would run
// over the places beside them.
std::string NAKYVA_NIMI(const std::string& nimi) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    // A start further left than the face's second pixel means no fit, so no
    // more than 20 characters can.
    std::size_t n = std::min<std::size_t>(nimi.size(), 20);
    auto mahtuu = [&](std::size_t k) {
        const double vasen = 80 - 3.8 * static_cast<double>(k);
        return vasen >= 2 && vasen + 1 + textwidth(nimi.substr(0, k).c_str()) <= 159;
    };
    while (n > 0 && !mahtuu(n))
        --n;
    return nimi.substr(0, n);
}

Nappi PAIKKA(int n, const char* nimi) {
    const int x = SARAKKEET[n / 13];
    const int y = 80 + 25 * (n % 13);
    return KESKITETTY_NAPPI(x, y, 160, 20, nimi, y + 3, n);
}

} // namespace

void VALITSE_JOUKKUE() {
    std::memset(merkkijono, 0, sizeof merkkijono);
    TYHJENNA_ALKAEN(79);

    const std::vector<Joukkue> joukkueet = AKTIIVISET_JOUKKUEET();
    if (joukkueet.empty())
        return;
    const int maara = std::min<int>(static_cast<int>(joukkueet.size()), JOUKKUEITA_ENINTAAN);
    std::vector<std::string> nimet;
    for (int n = 0; n < maara; ++n)
        nimet.push_back(NAKYVA_NIMI(joukkueet[n].nimi));
    std::vector<Nappi> paikat;
    for (int n = 0; n < maara; ++n)
        paikat.push_back(PAIKKA(n, nimet[n].c_str()));
    PIIRRA_NAPIT(paikat);
    const bool liikaa = static_cast<int>(joukkueet.size()) > JOUKKUEITA_ENINTAAN;
    if (liikaa)
        INFORIVI("Joukkueita on yli 39: vain 39 ensimmäistä näkyy ja voidaan valita"_cp);

    const int valittu = ODOTA_VALINTAA(paikat);
    // The message is about the choice, which is now made.
    if (liikaa)
        TYHJENNA_INFO();
    // The name whole, as far as the buffer holds it; nothing of an earlier
    // pick stays behind it.
    const std::string& nimi = joukkueet[valittu].nimi;
    std::memcpy(merkkijono, nimi.data(), std::min(nimi.size(), sizeof merkkijono - 1));
}

void VALITSE_KEHOTTEELLA(int x, const char* kehote, std::string& nimi) {
    HIIRI_POIS();
    outtextxy(x, 57, kehote);
    HIIRI_NAKYVIIN();
    VALITSE_JOUKKUE();
    nimi = merkkijono;
}
