// The match in hand: the fields of the match record the searches read
// last, where the result file and the result screens take them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The date of the header read last (six characters, no terminating zero;
// set by the scans), the two names whole, the goals' values, the overtime
// mark, and the remarks with the record's line feed.
extern char pvm[6];
extern std::string koti;
extern std::string vieras;
extern std::int16_t KOTItulos;
extern std::int16_t VIERAStulos;
extern std::int16_t jatkoaika;
extern std::string huomautukset;

// Reads the record of a line (the bytes after its "*", up to and including
// its line feed or the end of the list) into the match in hand, by the one
// reading of a record (records/match_list.h).
void PURA_OTTELU(std::string_view rivi);
