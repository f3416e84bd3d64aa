// The leagues the program knows: the four fixed ones and those the user
// added, which are kept in a catalogue file in DATA. Each data folder has
// its own catalogue (Kansio::luettelo, records/data_folder.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

struct Laji {
    std::int16_t numero;      // LAJI_VALINTA and the settings file's value
    std::string nimi;         // button label and league panel text, CP437
    std::string tiedostonimi; // the name of the .JOU and .LST files in DATA
};

// The six values of a new team file's header, as texts, in the header's
// order.
struct Otsikkoarvot {
    const char *voitto, *tasapeli, *havio, *jatkoaika, *pudotuspeli_viiva, *karsinta_viiva;
};

// A fixed league with the header its team file gets when it is made.
struct KiinteaLaji {
    std::int16_t numero;
    const char* nimi;
    const char* tiedostonimi;
    Otsikkoarvot arvot;
};

// The fixed leagues, 1 to 4, in number order.
inline constexpr KiinteaLaji KIINTEAT_LAJIT[4] = {
    {1, "JÄÄKIEKON ELITSERIEN"_cp, "ELITSER", {"2", "1", "0", "1", "8", "11"}},
    {2, "JÄÄKIEKON FAZER-LIIGA (1.DIV)"_cp, "1DIVARI", {"2", "1", "0", "1", "12", "14"}},
    {3, "JALKAPALLON BUNDESLIIGA"_cp, "BUNLIIGA", {"3", "1", "0", "0", "15", "0"}},
    {4, "ENGLANNIN VALIOLIIGA"_cp, "ENGLIIGA", {"3", "1", "0", "0", "17", "0"}},
};

// A line of the catalogue file with the bytes it stood as, its line feed
// included when it had one: a league taken from it (by number), or a line
// not taken (numero 0). A rewrite writes every line back as it stood, so a
// CR LF, a name longer than the screen shows or a line without its line
// feed at the end of the file stays exactly as the user left it.
struct LuettelonRivi {
    std::int16_t numero = 0;
    std::string teksti;
};

// The leagues of a data folder: the fixed ones, and those the user added,
// numbered from 5 up, as the catalogue file holds them, with its lines in
// file order.
struct Luettelo {
    Luettelo();
    std::vector<Laji> kiinteat;
    std::vector<Laji> lisatyt;
    std::vector<LuettelonRivi> rivit;
};

class Kansio;

// The most added leagues the selection screen has room for.
inline constexpr std::size_t LISATTYJA_ENINTAAN = 18;
// The longest name that fits a league button and the league panel.
inline constexpr std::size_t LAJIN_NIMI_ENINTAAN = 29;

// Every league, the fixed ones first.
std::vector<const Laji*> KAIKKI_LAJIT(const Luettelo& luettelo);
// The league with this number, or null.
const Laji* ETSI_LAJI(const Luettelo& luettelo, int numero);
// The DOS paths of a league's team file and match list, as the notes and
// the screens' globals hold them; Kansio::polku finds them.
std::string JOUKKUETIEDOSTO(const Laji& laji);
std::string OTTELUTIEDOSTO(const Laji& laji);
// True when the league's team file is there but holds not one byte: no
// header, so none of its teams would ever earn points.
bool JOUKKUETIEDOSTO_TYHJA(const Kansio& kansio, const Laji& laji);
// What keeps the screens from working on a league, the gravest first: its
// two files missing (not there as ordinary files: a catalogue line may name
// files that a hand or a crash took away), its team file missing (no team
// can be added), its match list missing (no match can be recorded), or an
// empty team file.
enum class Tiedostovika {
    ei_vikaa,
    molemmat_puuttuvat,
    joukkuetiedosto_puuttuu,
    otteluluettelo_puuttuu,
    joukkuetiedosto_tyhja,
};
Tiedostovika LAJIN_TIEDOSTOVIKA(const Kansio& kansio, const Laji& laji);

// Reads the folder's catalogue file into kansio.luettelo; a missing file
// means none.
// A line is taken as a league only if it has a number from 5 up that no
// league has, a file name of capitals and digits (at most 8) that no fixed
// league and no league taken before it has, and a name that, cut to the
// longest that fits and without the carriage returns then at its end, is
// not empty and holds no control character; and only while the selection
// screen has room. Returns how many lines, empty ones aside, were not taken.
int LUE_LAJILUETTELO(Kansio& kansio);
// Writes the catalogue file whole: every line as it stood, byte for byte,
// but for the lines of leagues no longer in kansio.luettelo.lisatyt, and a
// line for each new league at the end. False when it could not be written.
bool TALLENNA_LAJILUETTELO(Kansio& kansio);

// True when a league other than the one numbered oma (0 for none; the fixed
// leagues are always among the others), or with myos_ohitetut a catalogue
// line that was not taken, names these files: they are not the league's
// alone.
bool TIEDOSTOT_JAETTU(const Luettelo& luettelo, std::string_view tiedostonimi, int oma,
                      bool myos_ohitetut = true);

// A name a league may have: 1 to 29 characters, none a control character
// (code page 437's section sign, 0x15, is text: the keyboard types it).
bool KELPAA_LAJIN_NIMEKSI(std::string_view nimi);
// A name that a league's files may have: capitals and digits, 1 to 8.
bool KELPAA_TIEDOSTONIMEKSI(std::string_view tiedostonimi);
// A file name for a new league from its typed name: capitals and digits
// only, at most 8 characters, named by no league, no catalogue line and no
// file in DATA.
std::string UUSI_TIEDOSTONIMI(const Kansio& kansio, const std::string& nimi);
// The smallest league number from 5 up that no league has.
std::int16_t UUSI_LAJINUMERO(const Luettelo& luettelo);
