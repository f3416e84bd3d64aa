// The settings file RVLO110.CFG in the start folder: the active league and
// the betting balance, "LAJI:", the league, ",", a line feed, "TILINPIDON
// SALDO:", the balance, and "," with no line end.
#pragma once

#include <cstdint>
#include <optional>

// The file's two values, found by their delimiters alone (the key texts are
// not compared): each the text between a ":" and the "," after it, at most
// 9 characters, read as a decimal number. A value the file cannot give is
// missing; so is a balance outside 16 bits.
struct Asetukset {
    std::optional<long> laji;
    std::optional<std::int16_t> saldo;
};
class Kansio;
// The settings file of the folder; missing values only when the file
// cannot be read.
Asetukset LUE_ASETUKSET(const Kansio& kansio);

enum class Tallennus { tehty, vain_luku, virhe };
// Writes the file anew, whole or not at all.
Tallennus TALLENNA_ASETUKSET(const Kansio& kansio, int laji, int saldo);
