// The field scanner that every reader of the data files measures its fields
// with: the team files, the match lists and the settings file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// Reads testaa from its position up to and including the first byte equal
// to tarkista and returns how many bytes came before it; the stream then
// stands just after the delimiter. Returns -1, with the stream at its end,
// when the delimiter does not come before the end of the file.
int TARKISTA_PITUUS(char tarkista, std::FILE* testaa);

// Measure and read: the field from the stream's position up to the
// delimiter, which the stream then stands on. Nothing when the delimiter does
// not come before the end of the file; the stream is then at its end. The
// field is as long as the file makes it, so an odd file overruns no buffer.
std::optional<std::string> LUE_KENTTA(char erotin, std::FILE* f);
