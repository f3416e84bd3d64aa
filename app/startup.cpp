#include "app/startup.h"

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/textscreen.h"
#include "ui/mouse.h"

void ALKU_TOIMENPITEET() {}

void LOPPU_TOIMENPITEET() {
    HIIRI_POIS();
    closegraph();
    platform::text_screen::clear();
    platform::text_screen::print("Kiitos, että käytit Raveloa"_cp);
}
