// A league as a value: what a routine that works on one league's files
// needs of it, the fixed four and those the catalogue holds alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "records/team_file.h"

struct LajinTiedot {
    std::int16_t numero;
    std::string nimi;             // CP437, as the league panel shows it
    std::string tiedostonimi;     // the name of its two files in DATA
    std::string joukkuetiedosto;  // the host path of its team file
    std::string otteluluettelo;   // the host path of its match list
    Otsikko otsikko;              // its team file's header as it is now
    std::filesystem::path kansio; // the root of its data folder
    // A file of the league as messages name it: "DATA/ELITSER.LST".
    std::string kerrottu(std::string_view polku) const;
};
class Kansio;
// The league of this number in the folder, or nothing when no league has
// it; the added leagues are those of the catalogue the folder last read.
std::optional<LajinTiedot> LAJIN_TIEDOT(const Kansio& kansio, int numero);
