// Match entry: one run records the matches of one date.
#pragma once

#include <string>

// Asks the date, then any number of matches of it; each confirmed match goes
// into the match list and both teams' statistics, whole or not at all.
void LISAA_OTTELU();

// One confirmed match as entry has checked it: names from the picker, goal
// texts of at most three digits, remarks without "*" or "[".
struct Ottelu {
    std::string koti, vieras;
    std::string kotimaalit, vierasmaalit;
    bool jatkoajalla = false;
    std::string huomautukset;
};

// Writes the match into the open run of the match list (matches/match_list.h)
// and adds it to both teams' statistics, whole or not at all, whatever
// fails: both teams must be there and both changes fit their records, and
// the new list and the new team file are written whole and flushed beside
// the old ones before the note DATA/OTTELU.KES (league/match_note.h) and
// the renames. A match that an earlier failure left unfinished is completed
// first. Returns null, or the Finnish reason: nothing was written ("...,
// ottelua ei kirjattu"), or the match is in the list and its statistics
// wait for the note to be completed.
const char* KIRJAA_OTTELU(const Ottelu& ottelu);

// At start-up: a match whose note is still there reached the list, and then
// its teams' statistics are completed, or it did not, and it is dropped.
// Returns the Finnish message that tells the user which, or null when there
// was nothing to finish.
const char* SAATA_OTTELU_LOPPUUN();
