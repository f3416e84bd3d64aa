// The match search: six ways to find matches, and their result screens.
#pragma once

// Runs one search from its choice screen to the end of its result screen.
// Leaves paa_valikkoon 1 when the user left a result screen with OK for the
// main menu, and valinta 0.
void ETSI_OTTELU();
