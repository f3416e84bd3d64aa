// The statistics screens of a search by team: one team's statistics block
// with the streak of the results found, or two teams' blocks with their
// head-to-head percentages and average score.
#pragma once

// Runs the screen of the search kind (1 to 3: one team, 4: two teams) on the
// cleared work area and returns once its OK has been clicked and released.
void OTTELUTILASTOT(int laji);

// A share of the matches found as a whole percent: c of kaikki, divided,
// multiplied by 100, plus 0.5, truncated, in extended precision.
int OSUUS_PROSENTTEINA(float c, float kaikki);
// A goal sum per match to the nearest whole: s / n + 0.5, truncated, in
// extended precision.
int KESKIARVO(float s, float n);
