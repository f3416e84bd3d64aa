// The entry point and the program's one top-level loop.
#include <cstdint>
#include <new>

#include "app/frame.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "extras/balance.h"
#include "extras/help.h"
#include "league/league_menu.h"
#include "matches/match_menu.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "teams/team_menu.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

// The graphics request: VGA, 640x480 in 16 colours.
int gdriver = VGA;
int gmode = VGAHI;

namespace {

// Runs the chosen entry. Memory that runs out anywhere in it (a match
// entered on a machine whose memory is used up, or a search of a list with
// a line too long to be held) ends the entry, not the program: every file
// is written by the file policy, so each one is still its old content or
// its new, and the main menu comes back with a message.
void SUORITA(void (*toiminto)()) {
    try {
        toiminto();
    } catch (const std::bad_alloc&) {
        setviewport(0, 0, 639, 479, 1);
        HIIRI_NAYTA_KOKONAAN();
        INFORIVI("Muisti ei riittänyt, toimintoa ei tehty. Tiedostot ovat ehjät."_cp);
    }
}

int PAAOHJELMA() {
    initgraph(&gdriver, &gmode, ".");
    PIIRRA_MENU();
    if (!ALKU_TOIMENPITEET())
        return 1;
    HIIRI_PAALLE();
    HIIRI_NAKYVIIN();
    do {
        valinta = static_cast<std::int16_t>(MENU());
        switch (valinta) {
        case 1:
            SUORITA(JOUKKUE_VALIKKO);
            break;
        case 2:
            SUORITA(LAJI_VALIKKO);
            break;
        case 3:
            SUORITA(OTTELU_VALIKKO);
            break;
        case 4:
            SUORITA(TILINPITO);
            break;
        case 5:
            SUORITA(HELPPI);
            break;
        case 7:
            SUORITA(ABOUT);
            break;
        default:
            break;
        }
    } while (valinta != 8);
    LOPPU_TOIMENPITEET();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto status = platform::start(argc, argv))
        return *status;
    try {
        return PAAOHJELMA();
    } catch (const platform::WindowClosed&) {
        // Closing the window ends the program from any screen, through the
        // same shut-down as POISTU.
        LOPPU_TOIMENPITEET();
    } catch (const platform::PowerOff& off) {
        return off.status;
    }
    return 0;
}
