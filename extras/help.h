// The help viewer: the help text a page of 32 rows at a time, with page-up
// and page-down buttons and OK back to the main menu.
#pragma once

// Runs until OK is clicked; leaves paa_valikkoon at 1 and the work area as
// it was.
void HELPPI();

// Draws the page that starts after the first rivi reads of the help text
// (a read is one line, or an 83-byte piece of a longer one) and sets
// ottelut_loppu to 1 when the page reached the end of the text, else 0. The
// text is ".\RVLO110.DOC" in the current folder, or the one installed with
// the program when that is missing; when neither can be read the page says
// so. Leaves drawing colour 2 and the small font size 5.
void NAYTA_HELPPI(int rivi);
