// The help text as the viewer reads it: pieces of at most 83 bytes, each
// ending after a line feed when one comes first, shown a page of 32 rows at
// a time.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One read takes at most this many bytes, up to and including a line feed.
inline constexpr int OHJEPALA_ENINTAAN = 83;
inline constexpr int OHJERIVEJA_SIVULLA = 32;

struct Ohjesivu {
    // The page's rows, each a piece without the line end it had: its line
    // feed, and the carriage return before it or at the piece's end.
    std::vector<std::string> rivit;
    // The page reached the end of the text: the read that met it gave the
    // last row (empty when the text ended with the piece before).
    bool loppu = false;
};
// The page that starts after the first `alku` pieces of the text, read from
// f's position on: OHJERIVEJA_SIVULLA rows, fewer when the text ends first.
// A page past the end is one empty row.
Ohjesivu LUE_OHJESIVU(std::FILE* f, int alku);
