#include "matches/match_entry.h"

#include "ui/buttons.h"
#include "ui/state.h"

// Being built: an empty screen that returns to the match menu.
void LISAA_OTTELU() {
    TYHJENNA();
    valinta = 0;
}

void SAATA_OTTELU_LOPPUUN() {}
