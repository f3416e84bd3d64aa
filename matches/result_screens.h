// The screens that show what a match search found: the searches by team,
// the search by date and the full list.
#pragma once

// The number of result lines before the page shown; 0 at the start of each
// search.
extern long long rivi_merkki;

// Each runs with the first page of results drawn. The screens of the
// searches by team (kinds 1 to 4) and of the full list page through the
// results, print them and end with OK for the main menu (paa_valikkoon 1);
// the date's screen prints or ends, back to the match menu.
void JOUKKUEHAUN_TULOKSET(int laji);
void PAIVAHAUN_TULOKSET();
void KOKO_LISTAN_TULOKSET();
