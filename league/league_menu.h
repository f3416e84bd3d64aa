// The league catalogue and the league menu.
#pragma once

#include <cstdint>

// The active league's number: 1 to 4 for the fixed leagues, 5 and up for
// leagues the user added.
extern std::int16_t LAJI_VALINTA;
// The active league's team file and match list, as DOS paths.
extern char tilasto[50];
extern char tiedosto[50];

void LAJI_VALIKKO();
