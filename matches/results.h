// The result file of a match search, one line per match found, and the
// scoring of the matches found from the side of the team searched for.
//
// A line is the date, ": ", home, "-", away, " ", the goals' values as
// "h-a", "ja." after an overtime win, blanks up to byte 44, then the
// remarks with the record's line feed.
#pragma once

#include <string>

// The result file, in the start folder.
inline constexpr const char* HAKUTULOSTIEDOSTO = ".\\~RVLO110.TMP";

// Wins, draws and losses scored, counted as 32-bit floats; the letters of
// the latest eight results, newest first ("V", "T", "H"), zero-terminated.
extern float voitot;
extern float tasapelit;
extern float haviot;
extern char voittoputki[9];

// Of a search between two teams: the matches between them, the goals of the
// team chosen second and the goals of the team chosen first.
extern float pelitsumma;
extern float kotisumma;
extern float vierassumma;

// Empties the scoring state and the sums, for a new search.
void NOLLAA_PISTEYTYS();

// The result file is made anew for each search: ALOITA_TULOKSET starts the
// new file, TALLENNA_TULOS appends to it, and TULOKSET_VALMIIT puts it in
// place of the old one by the file policy, true when it could. Until then
// the old file stays on disk; without a commit the new one is dropped.
void ALOITA_TULOKSET();
void TALLENNA_TULOS();
// The same for a match read into its fields alone (matches/match_list.h),
// of the date in pvm.
struct OttelunKentat;
void TALLENNA_TIETUE(const OttelunKentat& ottelu);
[[nodiscard]] bool TULOKSET_VALMIIT();
// The lines appended since ALOITA_TULOKSET.
long long TULOSRIVEJA();

// Scores the match in hand: moodi 0 for the home team, 1 for the away team.
void TARKISTA_TULOS(int moodi);

// Clears the results panel (34, 52)-(606, 380) and draws the page of the
// result file that starts after its first rivi lines, a line a row from y
// 50 on, 10 apart, 32 rows in all: the match part (bytes 0-42) at x 38, the
// rest of the line from x 340, wrapping to x 348 of the next row once the
// pen has passed x 600. A line whose remarks would wrap past the 32nd row
// starts the next page instead, unless it is the page's first line, whose
// rows past the 32nd are not drawn. Sets ottelut_loppu to 1 when the page
// reached the end of the file, else 0, and seuraava_rivi_merkki to the first
// line the page did not show. Leaves the drawing colour 2 and the pointer
// shown.
void NAYTA_TEMP(long long rivi);
extern long long seuraava_rivi_merkki;
