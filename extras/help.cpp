#include "extras/help.h"

#include <cstdio>
#include <string>

#include "league/active_league.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/installation.h"
#include "records/help_text.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

constexpr const char* HELPPITIEDOSTO = ".\\RVLO110.DOC";
constexpr const char* ASENNETTU_HELPPI = "RVLO110.DOC";

// The help text in the start folder, else the one installed with the
// program, which is what a user started from the desktop menu has.
platform::files::Stream AVAA_HELPPI() {
    const std::string omassa = KANSIO.polku(HELPPITIEDOSTO);
    if (platform::files::is_file(omassa))
        if (platform::files::Stream f = platform::files::open(omassa, "rb"))
            return f;
    return platform::installation::open_shared(ASENNETTU_HELPPI);
}

// A row of the page at (40, y), kept inside the work area: a line longer
// than its 70 characters would otherwise run over the frame, which nothing
// clears again.
void PIIRRA_RIVI(int y, const char* teksti) {
    HIIRI_POIS();
    setviewport(34, 52, 606, 414, 1);
    outtextxy(40 - 34, y - 52, teksti);
    setviewport(0, 0, 639, 479, 1);
    HIIRI_NAKYVIIN();
}

void EI_HELPPIA() {
    PIIRRA_RIVI(60, "Ohjetiedostoa RVLO110.DOC ei voitu lukea tästä kansiosta"_cp);
    PIIRRA_RIVI(70, "eikä Ravelon asennuskansiosta"_cp);
    const std::string kansio = platform::installation::shared_folder();
    if (!kansio.empty())
        PIIRRA_RIVI(80, platform::cp437::from_utf8(kansio).c_str());
}

} // namespace

void NAYTA_HELPPI(int rivi) {
    TYHJENNA();
    ottelut_loppu = 0;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    platform::files::Stream f = AVAA_HELPPI();
    if (!f) {
        EI_HELPPIA();
        ottelut_loppu = 1;
    } else {
        const Ohjesivu sivu = LUE_OHJESIVU(f.get(), rivi);
        for (std::size_t i = 0; i < sivu.rivit.size(); ++i)
            PIIRRA_RIVI(60 + 10 * static_cast<int>(i), sivu.rivit[i].c_str());
        ottelut_loppu = sivu.loppu ? 1 : 0;
    }
    setcolor(2);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
}

namespace {

enum { OK = 1, YLOS = 2, ALAS = 3 };

// The lines before the page shown.
int sivun_alku = 0;

// Page up answers below the first page, page down before the end; otherwise
// the click does nothing and draws nothing.
bool SELAUS_VASTAA(int koodi) {
    if (koodi == YLOS)
        return sivun_alku > 0;
    if (koodi == ALAS)
        return ottelut_loppu != 1;
    return true;
}

} // namespace

void HELPPI() {
    static constexpr Nappi NAPIT[] = {
        KESKITETTY_NAPPI(420, 383, 84, 20, "OK", 386, OK),
        SELAUSNAPPI(514, 383, YLOS, 1),
        SELAUSNAPPI(514, 395, ALAS, 0),
    };
    sivun_alku = 0;
    NAYTA_HELPPI(sivun_alku);
    paa_valikkoon = 0;
    while (paa_valikkoon != 1) {
        PIIRRA_NAPIT(NAPIT);
        const int koodi = ODOTA_VALINTAA(NAPIT, {.vastaa = SELAUS_VASTAA});
        if (koodi == OK) {
            paa_valikkoon = 1;
        } else if (SELAUS_VASTAA(koodi)) {
            sivun_alku += koodi == YLOS ? -OHJERIVEJA_SIVULLA : OHJERIVEJA_SIVULLA;
            NAYTA_HELPPI(sivun_alku);
        }
    }
}
