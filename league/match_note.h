// The note of a match being recorded, DATA/OTTELU.KES: a match changes the
// match list and the team file, which cannot be replaced in one step. Both
// new files are written beside the old ones first; the note then names what
// is about to change, the two files are put in place, and the note goes
// last. Whatever stops the program or fails in between (a kill, a rename
// that fails) leaves the note, and the match is completed from it: before
// any further change to the league's files, and at the next start.
#pragma once

#include <string>
#include <string_view>

// The note: the list's path and its size once the match is in it, the team
// file's path, and the two teams with their numbers before and after the
// match (home first; the same team twice when it played itself, the away
// entry then starting from the home entry's numbers).
struct OttelunMuistiinpano {
    std::string lista;
    std::size_t koko = 0;
    std::string joukkueet;
    std::string nimi[2];
    long ennen[2][11] = {};
    long jalkeen[2][11] = {};
};

// Writes the note, on disk before it returns. False when it could not.
[[nodiscard]] bool KIRJOITA_OTTELUN_MUISTIINPANO(const OttelunMuistiinpano& m);
// Takes the note away once its match is whole. False when it could not
// (it then stays, and the next completion finds the match whole).
bool POISTA_OTTELUN_MUISTIINPANO();

enum class Loppuunvienti {
    ei_kesken,       // no note, or one that cannot be read (it is removed)
    jai_kirjaamatta, // the match never reached the list; the note is removed
    vietiin_loppuun, // the teams now have the match; the note is removed
    tarkista,        // a team's numbers are neither before nor after; removed
    ei_onnistunut,   // the team file could not be written; the note stays
};
// Completes the match of a note, if there is one: when the list holds the
// match, each team still at its numbers before gets its numbers after, in
// one new team file. The note stays only when that file could not be
// written.
Loppuunvienti VIE_OTTELU_LOPPUUN();

// What start-up says of a completion on the info line, or null.
const char* LOPPUUNVIENNIN_VIESTI(Loppuunvienti tulos);

// Before a change to the files of a league: an unfinished match is
// completed first. Returns null when the change may go on, or the Finnish
// reason why it may not: the note's match could not be completed and the
// change would write a file the note concerns, the team file tiedosto or,
// when tiedosto is empty, any file (a new match would need the note's place
// itself). muutos, when not empty, ends the message: what was not done.
const char* KESKEN_JAANYT_OTTELU(std::string_view tiedosto, const char* muutos);
