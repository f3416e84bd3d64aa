// The leagues the program knows: the four fixed ones and those the user
// added, which are kept in a catalogue file in DATA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Laji {
    std::int16_t numero;      // LAJI_VALINTA and the settings file's value
    std::string nimi;         // button label and league panel text, CP437
    std::string tiedostonimi; // the name of the .JOU and .LST files in DATA
};

// The fixed leagues, 1 to 4.
extern const Laji KIINTEAT_LAJIT[4];
// The leagues the user added, numbered from 5 up, as the catalogue file
// holds them.
extern std::vector<Laji> LISATYT_LAJIT;

// The most added leagues the selection screen has room for.
inline constexpr std::size_t LISATTYJA_ENINTAAN = 18;

// Every league, the fixed ones first.
std::vector<const Laji*> KAIKKI_LAJIT();
// The league with this number, or null.
const Laji* ETSI_LAJI(int numero);
// The DOS paths of a league's team file and match list.
std::string JOUKKUETIEDOSTO(const Laji& laji);
std::string OTTELUTIEDOSTO(const Laji& laji);

// Reads the catalogue file into LISATYT_LAJIT; a missing file means none.
// Lines that do not make a valid league are passed over.
void LUE_LAJILUETTELO();
// Writes LISATYT_LAJIT to the catalogue file whole; false when it could not.
bool TALLENNA_LAJILUETTELO();

// A file name for a new league from its typed name: capitals and digits
// only, at most 8 characters, used by no league and no file in DATA.
std::string UUSI_TIEDOSTONIMI(const std::string& nimi);
// The smallest league number from 5 up that no league has.
std::int16_t UUSI_LAJINUMERO();
