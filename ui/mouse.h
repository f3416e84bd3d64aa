// The mouse as the screens use it: pointer shape, show and hide, and the
// polled state in HIIRI.
#pragma once

#include <cstdint>

// Pointer x (0-639), pointer y (0-479), left button (1 down), right button
// (read but never acted on). Filled only by HIIRI_LUETILA.
extern std::int16_t HIIRI[4];

// Sets the pointer shape, an arrow with its tip at the hot spot.
void HIIRI_PAALLE();
// Undoes one HIIRI_POIS; hides and shows nest.
void HIIRI_NAKYVIIN();
void HIIRI_POIS();
// Shows the pointer whatever hides are still open: for a screen that was
// left in the middle of a drawing.
void HIIRI_NAYTA_KOKONAAN();
void HIIRI_LUETILA();
// Returns as soon as a read finds the left button up.
void ODOTA_HIIREN_VAPAUTUSTA();
