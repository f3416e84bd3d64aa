#include "teams/team_choice.h"

#include "league/team_file.h"
#include "platform/graphics.h"
#include "teams/team_picker.h"
#include "ui/buttons.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"

std::string JOUKKUE;
std::string joukkue2;
int joukkueiden_maara = 0;

void VALITSE_KEHOTTEELLA(int x, const char* kehote, std::string& nimi) {
    HIIRI_POIS();
    outtextxy(x, 57, kehote);
    HIIRI_NAKYVIIN();
    VALITSE_JOUKKUE();
    nimi = merkkijono;
}

bool EI_JOUKKUEITA() {
    if (joukkueiden_maara > 0)
        return false;
    INFORIVI(EI_JOUKKUEITA_VIESTI);
    return true;
}
