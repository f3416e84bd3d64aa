// A reading of the team file written apart from the program's, for the fuzz
// targets to hold the program's against: what the file's records and header
// are, and what a change of a record's numbers makes of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline constexpr std::size_t none = std::string::npos;

struct Record {
    std::size_t star, open, close; // close: none for a record not closed
    std::string name;
    long numbers[11];
};
// A record starts at every "*" whose next "*" or "<" is a "<"; its numbers
// run from that "<" up to the next "*" or ">" (or the end), one piece
// between each blank, and a piece that is not there reads as 0.
std::vector<Record> records_of(std::string_view file);
// The first record of the name, or null.
const Record* record_named(const std::vector<Record>& records, std::string_view name);

struct TeamHeader {
    int points[3] = {0, 0, 0};
    int overtime = -1;
    std::string playoff_line, qualification_line;
};
// The six values after the colons of the bytes before the first "*".
TeamHeader header_of(std::string_view file);

// The numbers after a change of ten (wins, draws, losses, goals for,
// goals against at home, then away) with the points they earn; false when
// one would leave -999...9999.
bool changed(const long (&before)[11], const int (&points)[3], const std::int16_t* change,
             long (&after)[11]);

// The file with the record's numbers written anew between its "<" and ">".
std::string with_numbers(std::string_view file, const Record& record, const long (&numbers)[11]);

// True when both read as the same teams: names, numbers and whether each
// is closed, in order.
bool same_teams(const std::vector<Record>& a, const std::vector<Record>& b);

// Checks the program's reading of the records and of the header against
// this one.
void check_team_file(std::string_view file);

} // namespace fuzz
