// Adding and removing leagues of the user's own.
#pragma once

// Asks a new league's name and six header values, and makes its files and
// catalogue entry; bad input makes nothing.
void LUO_UUSI_LAJI();
// Removes an added league after confirmation: its files and its catalogue
// entry. True when the removed league was the active one, which the caller
// then replaces with league 1.
bool POISTA_LAJI();
