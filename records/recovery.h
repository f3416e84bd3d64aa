// What a run that was killed or failed in the middle of a change left
// behind, finished or undone before anything else touches the files: the
// temporary files of rewrites, a league being made or removed, a match
// being recorded. Start-up does it once it holds the lock, and so does every
// other program that writes the files.
#pragma once

#include "records/data_folder.h"
#include "records/match_commit.h"

struct Korjaukset {
    // Catalogue lines not taken as leagues (they stay as they stood).
    int ohitetut_rivit = 0;
    // What became of a match left unfinished.
    Loppuunvienti ottelu = Loppuunvienti::ei_kesken;
};
// Removes the temporary files in the folder and its DATA, reads the
// folder's catalogue, and finishes or undoes a league's creation or removal
// and a match.
Korjaukset KORJAA_KESKENERAISET(Kansio& kansio);
