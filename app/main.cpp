// The entry point and the program's one top-level loop.
#include <cstdint>

#include "app/frame.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "extras/balance.h"
#include "extras/help.h"
#include "league/league_menu.h"
#include "matches/match_menu.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "teams/team_menu.h"
#include "ui/mouse.h"
#include "ui/state.h"

// The graphics request: VGA, 640x480 in 16 colours.
int gdriver = VGA;
int gmode = VGAHI;

namespace {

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
            JOUKKUE_VALIKKO();
            break;
        case 2:
            LAJI_VALIKKO();
            break;
        case 3:
            OTTELU_VALIKKO();
            break;
        case 4:
            TILINPITO();
            break;
        case 5:
            HELPPI();
            break;
        case 7:
            ABOUT();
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
