// The field scanner that every reader of the data files measures its fields
// with (the team files, the match lists and the settings file), and the
// reading of their numbers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The longest field a data file can hold; a run of bytes without the
// delimiter beyond it is damage, never a field, so no count can wrap.
inline constexpr int KENTTA_ENINTAAN = 64 * 1024 * 1024;

// Reads testaa from its position up to and including the first byte equal
// to tarkista and returns how many bytes came before it; the stream then
// stands just after the delimiter. Returns -1, with the stream at its end,
// when the delimiter does not come before the end of the file, or not within
// KENTTA_ENINTAAN bytes, or the file cannot be read.
int TARKISTA_PITUUS(char tarkista, std::FILE* testaa);

// A text's decimal value, as the program reads every number of its files and
// of typed entries: leading blanks skipped, an optional sign, the digits up
// to the first other character; no digits give 0. A value beyond one million
// either way stays there, so that a long run of digits can be refused as too
// large but never wraps into a small number.
long LUKUARVO(std::string_view teksti);
// Whether LUKUARVO finds a digit in the text: after the same blanks and
// sign, one comes. A text that does not start with a number reads as 0.
bool ALKAA_LUVULLA(std::string_view teksti);

// A number the files hold as a signed 16-bit one: held at the nearest end
// of its range, never wrapped.
std::int16_t RAJAA16(long arvo);
// The 16-bit value of a text, as LUKUARVO reads it.
inline std::int16_t LUKUARVO16(std::string_view teksti) { return RAJAA16(LUKUARVO(teksti)); }

// Measure and read: the field from the stream's position up to the
// delimiter, which the stream then stands on. Nothing when the delimiter does
// not come before the end of the file (the stream is then at its end), and
// nothing, with the stream just past the delimiter, for a field longer than
// enintaan. The field is as long as the file makes it, so an odd file
// overruns no buffer.
std::optional<std::string> LUE_KENTTA(char erotin, std::FILE* f, int enintaan = KENTTA_ENINTAAN);
