// The changes of a team file that the team screens make: a team's
// statistics changed, a team added, a team deleted. Each writes the file
// whole or not at all, and each first completes a match left unfinished:
// its note compares the teams with their numbers before and after it, so
// no change may come between. The file is a host path in the folder's DATA.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/data_folder.h"
#include "records/team_file.h"

// Adds the ten changes lisays (home wins, draws, losses, goals scored,
// goals conceded, then the same five away) to the first team named nimi,
// and the points they earn by the header's points per win, draw and loss;
// every byte outside the record's numbers stays. ei_loytynyt also for a
// record not closed by its ">", which cannot be written back.
Joukkuemuutos MUUTA_JOUKKUETTA(const Kansio& kansio, std::string_view polku, std::string_view nimi,
                               const std::int16_t* lisays);
// Appends a new team with zero statistics at the end of the file.
Joukkuemuutos LISAA_JOUKKUETIEDOSTOON(const Kansio& kansio, std::string_view polku,
                                      std::string_view nimi);
// Removes the first team named nimi, from its "*" through its ">"; the line
// feed after it stays.
Joukkuemuutos POISTA_JOUKKUETIEDOSTOSTA(const Kansio& kansio, std::string_view polku,
                                        std::string_view nimi);
