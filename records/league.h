// A league as a value: what a routine that works on one league's files
// needs of it, the fixed four and those the catalogue holds alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "records/team_file.h"

struct LajinTiedot {
    std::int16_t numero;
    std::string nimi;            // CP437, as the league panel shows it
    std::string tiedostonimi;    // the name of its two files in DATA
    std::string joukkuetiedosto; // the DOS path of its team file
    std::string otteluluettelo;  // the DOS path of its match list
    Otsikko otsikko;             // its team file's header as it is now
};
// The league of this number, or nothing when no league has it. The
// catalogue must have been read (LUE_LAJILUETTELO) for the added leagues.
std::optional<LajinTiedot> LAJIN_TIEDOT(int numero);
