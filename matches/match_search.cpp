#include "matches/match_search.h"

#include "ui/buttons.h"
#include "ui/state.h"

// Not built yet: an empty screen that returns to the match menu.
void ETSI_OTTELU() {
    TYHJENNA();
    valinta = 0;
}
