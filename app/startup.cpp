// Temporary while the team file routines are built.
#include "app/startup.h"

#include "league/league_edit.h"
#include "league/league_menu.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/textscreen.h"
#include "ui/mouse.h"

void LUO_UUSI_LAJI() {}
void POISTA_LAJI() {}
void LUO_TIEDOSTO(const char*) {}

bool ALKU_TOIMENPITEET() {
    VALITSE_LAJI(1, 1);
    return true;
}

void LOPPU_TOIMENPITEET() {
    HIIRI_POIS();
    closegraph();
    platform::text_screen::clear();
    platform::text_screen::print("Kiitos, että käytit Raveloa"_cp);
}
