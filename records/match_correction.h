// Correcting or removing a recorded match: the record's line rewritten
// with a new score, or taken out, and both teams' statistics changed back
// by what the match added when it was entered and forward by what the new
// score adds. The list and the team file change together, whole or not at
// all, as a change of the whole league (KIRJAA_LIIGAMUUTOS).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/match_commit.h"

// The record a change concerns, as it was listed: the offset of its "*" and
// its line, the bytes after the "*" up to its line feed.
struct Korjattava {
    std::uintmax_t kohta = 0;
    std::string rivi;
};

// The new score of a corrected match: the goal texts as typed, and whether
// it went to overtime. Without one the match is removed.
struct UusiTulos {
    std::string kotimaalit, vierasmaalit;
    bool jatkoajalla = false;
};

enum class Korjaus {
    tehty,
    ottelu_kesken,       // an earlier change could not be completed first
    lista_ei_luettu,     // the match list could not be read
    joukkueet_ei_luettu, // the team file could not be read
    ei_listalla,         // no such record at that place any more
    joukkue_puuttuu,     // a team of the match is not in the team file
    ei_mahdu,            // a statistic would leave -999...9999
};

// The list and the team file with the change made, from their bytes; the
// reason it cannot be made otherwise, with the team it concerns. The
// record's line keeps its teams and remarks; a removed record goes with its
// line feed, so that no empty line is left where it stood, and its date
// header stays, also when no record is left under it (as a run of entry
// that confirmed no match leaves it). Points go by the team file's header
// as it is now. A team that played itself is changed back and forward by
// both its sides.
struct Korjattu {
    Korjaus syy = Korjaus::tehty;
    std::string joukkue;
    std::string lista, joukkueet;
    // The corrected record's line after its "*", without its line feed (as
    // ListanOttelu's rivi); empty for a removal.
    std::string rivi;
};
Korjattu OTTELU_KORJATTU(std::string_view lista, std::string_view joukkueet,
                         const Korjattava& ottelu, const std::optional<UusiTulos>& uusi);

// Makes the change in the files of a league: completes an unfinished change
// first, reads both files, and writes them by KIRJAA_LIIGAMUUTOS. When the
// change could be made (syy tehty), kirjaus tells how writing it went.
struct Korjauksen {
    Korjaus syy = Korjaus::tehty;
    Kirjaus kirjaus = Kirjaus::kirjattu;
    std::string joukkue;
    std::string rivi; // as Korjattu's
};
Korjauksen KORJAA_OTTELU(const Kansio& kansio, std::string_view lista, std::string_view joukkueet,
                         const Korjattava& ottelu, const std::optional<UusiTulos>& uusi);
