/*
 * Turns actions away from an empty league by the stored count, which the menu must refresh first.
 */
#include "teams/team_choice.h"

#include "league/team_file.h"
#include "ui/buttons.h"

std::string JOUKKUE;
std::string joukkue2;
int joukkueiden_maara = 0;

bool EI_JOUKKUEITA() {
    if (joukkueiden_maara > 0)
        return false;
    INFORIVI(EI_JOUKKUEITA_VIESTI);
    return true;
}
