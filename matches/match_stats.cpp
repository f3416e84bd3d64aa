/*
 * Draws the statistics screens from the names, counts and sums that the search left in globals;
 * nothing here scores a match. OTTELUTILASTOT sets the text style both screens share and picks one
 * by the kind. Each screen draws its figures, then its OK button, and returns when ODOTA_VALINTAA
 * does.
 */
#include "matches/match_stats.h"

#include <string>

#include "matches/match_list.h"
#include "matches/match_search.h"
#include "matches/results.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "standings/statistics_view.h"
#include "ui/button_loop.h"
#include "ui/mouse.h"

namespace {

void PIIRRA_LUKU(int arvo) { outtext(std::to_string(arvo).c_str()); }

// One team: its block, and the streak under the column of the kind.
void YHDEN_JOUKKUEEN(int laji) {
    static constexpr Nappi OK[] = {KESKITETTY_NAPPI(270, 300, 100, 20, "OK", 303, 1)};
    // The streak starts at x 60 for home matches, 244 for away matches and 446 for all matches.
    const int x = laji == HAE_KOTI ? 60 : laji == HAE_VIERAS ? 244 : 446;
    ESITA_TILASTOT(koti.c_str(), 135);
    HIIRI_POIS();
    setcolor(2);
    moveto(x, 275);
    outtext("Voittoputki: ");
    outtext(voittoputki);
    HIIRI_NAKYVIIN();
    PIIRRA_NAPIT(OK);
    ODOTA_VALINTAA(OK);
}

// Two teams: both blocks, and above them the head-to-head figures seen from
// the team chosen second, koti.
void KAHDEN_JOUKKUEEN() {
    static constexpr Nappi OK[] = {KESKITETTY_NAPPI(270, 385, 100, 20, "OK", 388, 1)};
    HIIRI_POIS();
    ESITA_TILASTOT(koti.c_str(), 85);
    setcolor(2);
    ESITA_TILASTOT(vieras.c_str(), 235);

    const float kaikki = voitot + tasapelit + haviot;
    moveto(50, 55);
    setcolor(2);
    outtext("Voittoprosentit: ");
    outtext(koti.c_str());
    outtext(" ");
    PIIRRA_LUKU(OSUUS_PROSENTTEINA(voitot, kaikki));
    outtext("%, ");
    outtext(vieras.c_str());
    outtext(" ");
    // The losses of koti are the wins of vieras, so no second count is needed. The three shares
    // are rounded separately and need not sum to 100: one win, draw and loss give 33 each.
    PIIRRA_LUKU(OSUUS_PROSENTTEINA(haviot, kaikki));
    outtext("%, ");
    outtext("Tasapelejä "_cp);
    PIIRRA_LUKU(OSUUS_PROSENTTEINA(tasapelit, kaikki));
    outtext("%");

    moveto(50, 70);
    outtext("Keskimäärainen lopputulos: "_cp);
    outtext(koti.c_str());
    outtext("-");
    outtext(vieras.c_str());
    outtext(" ");
    PIIRRA_LUKU(KESKIARVO(kotisumma, pelitsumma));
    outtext("-");
    PIIRRA_LUKU(KESKIARVO(vierassumma, pelitsumma));

    PIIRRA_NAPIT(OK);
    HIIRI_NAKYVIIN();
    ODOTA_VALINTAA(OK);
}

} // namespace

int OSUUS_PROSENTTEINA(float c, float kaikki) {
    // The order of the all-games column of the statistics block.
    return PROSENTTI(static_cast<long>(c), static_cast<long>(kaikki), true);
}

int KESKIARVO(float s, float n) {
    // Seven goals in two matches give 3.5 + 0.5 = 4, and four in three give 1.83, cut to 1.
    const long double ls = s, ln = n;
    return static_cast<int>(ls / ln + 0.5L);
}

void OTTELUTILASTOT(int laji) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    if (laji == HAE_KESKINAISET)
        KAHDEN_JOUKKUEEN();
    else
        YHDEN_JOUKKUEEN(laji);
}
