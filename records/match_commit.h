// Recording a match: a match changes the match list and the team file,
// which cannot be replaced in one step. Both new files are written whole
// beside the old ones first; a note, DATA/OTTELU.KES, then names what is
// about to change, the two files are put in place, and the note goes last.
// Whatever stops the program or fails in between (a kill, a rename that
// fails) leaves the note, and the match is completed from it: before any
// further change to the league's files, and at the next start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/data_folder.h"
#include "records/match_list.h"

// One match as entry has checked it: names from the picker, goal texts of
// at most three digits, remarks without "*" or "[".
struct Ottelu {
    std::string koti, vieras;
    std::string kotimaalit, vierasmaalit;
    bool jatkoajalla = false;
    std::string huomautukset;
};

// The changes a match makes to its home and away team, in the order of the
// team file's change array: home wins, draws, losses, goals scored, goals
// conceded, then the same five away. The goals count as their texts'
// values, 0 to 999.
struct Muutokset {
    std::int16_t koti[10] = {};
    std::int16_t vieras[10] = {};
};
Muutokset MUUTOKSET(std::string_view kotimaalit, std::string_view vierasmaalit);

// What became of a match, or of another write of a run of entry.
enum class Kirjaus {
    kirjattu,
    ottelu_kesken,        // an earlier match could not be completed first
    joukkueet_ei_luettu,  // the team file could not be read
    joukkue_puuttuu,      // a team is not in the team file
    ei_mahdu,             // a number would leave -999...9999
    lista_vain_luettava,  // the list is read-only
    lista_ei_kirjoitettu, // the list could not be written
    joukkueet_vain_luettava,
    joukkueet_ei_kirjoitettu,
    muistiinpano_ei_kirjoitettu,
    // The match is in the list; its statistics wait for the note.
    tilastot_kesken,
    // Memory ran out after the note: the note finishes or undoes it.
    muisti_loppui,
};

// Writes the match into the run and adds it to both teams' statistics in
// the team file joukkuetiedosto (a host path in the folder's DATA), whole or not at all whatever
// fails: both teams must be there and both changes fit their records, and the new list and the new
// team file are written whole and flushed beside the old ones before the note and the renames. A
// match that an earlier failure left unfinished is completed first.
Kirjaus KIRJAA_OTTELU(const Kansio& kansio, Syottoajo& ajo, std::string_view joukkuetiedosto,
                      const Ottelu& ottelu);
// Adds what is no match of its own (an unconfirmed match's line feed),
// after completing a match left unfinished: a list of another size would
// look to its note as if that match had never reached it.
Kirjaus LISAA_AJOON(const Kansio& kansio, Syottoajo& ajo, std::string_view tietue,
                    bool vahvistettu);
// Ends the run: writes the opening if no match of the run did.
Kirjaus SULJE_AJO(const Kansio& kansio, Syottoajo& ajo);

// The note: the list's DOS path (".\DATA\ELITSER.LST", as the program
// always named it) and its size once the match is in it, the team file's
// DOS path, and the two teams with their numbers before and after the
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
[[nodiscard]] bool KIRJOITA_OTTELUN_MUISTIINPANO(const Kansio& kansio,
                                                 const OttelunMuistiinpano& m);
// Takes the note away once its match is whole. False when it could not
// (it then stays, and the next completion finds the match whole).
bool POISTA_OTTELUN_MUISTIINPANO(const Kansio& kansio);
// Whether a note stands, for a reader that may not complete it.
bool OTTELUN_MUISTIINPANO_ON(const Kansio& kansio);

enum class Loppuunvienti {
    ei_kesken,       // no note, or one that cannot be read (it is removed)
    jai_kirjaamatta, // the match never reached the list; the note is removed
    vietiin_loppuun, // the teams now have the match; the note is removed
    tarkista,        // a team's numbers are neither before nor after, or the team
                     // file is gone; removed
    ei_onnistunut,   // the team file could not be read or written; the note stays
};
// Completes the match of a note, if there is one: when the list holds the
// match, each team still at its numbers before gets its numbers after, in
// one new team file. The note stays only when that file is there but could
// not be read or written.
Loppuunvienti VIE_OTTELU_LOPPUUN(const Kansio& kansio);

// A change of a league's match list and team file together beyond one
// match (an import, a corrected or removed match): their host paths in the
// folder's DATA and their new bytes, made whole or not at all like a match. The note then holds the
// list's size and checksum after the change and the team file's bytes after
// it, and the completion makes the team file the new one once the list is
// the new one, unless the team file has been changed since. The texts are
// the caller's, so that a long list's new bytes are never copied.
struct Liigamuutos {
    std::string_view lista, uusi_lista;
    std::string_view joukkueet, uudet_joukkueet;
};
// The caller completes an unfinished change (KORJAA_KESKENERAISET or
// VIE_OTTELU_LOPPUUN) before it reads the files it makes the new bytes
// from; while a note stands the change is refused (ottelu_kesken).
Kirjaus KIRJAA_LIIGAMUUTOS(const Kansio& kansio, const Liigamuutos& muutos);

// Before a change to the files of a league: completes the folder's
// unfinished match or change, writing the team file it concerns, and tells
// whether the change may go on. It may not (estetty) when the note's match
// could not be completed and the change would write a file the note
// concerns: the team file kirjoitettava (a host path) or, when kirjoitettava
// is empty, any file (a new match would need the note's place itself).
enum class Jatko { saa_jatkaa, estetty };
Jatko VIE_KESKEN_JAANYT_LOPPUUN(const Kansio& kansio, std::string_view kirjoitettava);
