// The team file of a league: a settings header (points per win, draw and
// loss, the overtime flag, the play-off and qualification lines), then one
// record per team, "*NAME<n0 n1 ... n10 >" and a line feed, with the
// team's eleven statistics. Records are found by scanning for their
// delimiters; the first record with a name is the one every routine uses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The statistics of the team that LUE_TILASTOT read last: points, then home
// wins, draws, losses, goals scored, goals conceded, then the same five away.
extern std::int16_t TILASTOT[11];

// The smallest and the largest number a record holds: four characters, the
// minus sign included.
inline constexpr int PIENIN_TILASTO = -999;
inline constexpr int SUURIN_TILASTO = 9999;

// Writes the file tied_nimi anew with a settings header alone, from the six
// value texts. jatkoaika is the last argument but the header's fourth line.
// False when it could not be written; the old file, if any, then stays.
bool KIRJOITA_ASETUKSET(const char* tied_nimi, const char* voitto, const char* tasapeli,
                        const char* havio, const char* pudotuspeli_viiva,
                        const char* karsinta_viiva, const char* jatkoaika);

// The league's rules as the header of a team file gives them. The header
// ends where the first record starts; values it does not have are 0 or
// empty.
struct Otsikko {
    // Points per win, draw and loss: the byte after each of the first three
    // colons; anything but a digit 0 to 6 earns nothing.
    int pisteet[3] = {0, 0, 0};
    // The byte after the fourth colon ('1' when matches can go to
    // overtime), or -1.
    int jatkoaika = -1;
    // The texts from the fifth and the sixth colon up to the next ",".
    std::string pudotuspeli_viiva;
    std::string karsinta_viiva;
};
// Reads the header of the open team file; the stream is then back at the
// start of the file.
Otsikko LUE_OTSIKKO(std::FILE* f);
// The header of the active team file (path in tilasto); a file that cannot
// be read gives a header with no values (no points, no lines).
Otsikko AKTIIVINEN_OTSIKKO();

// The one reading of a team file's records, which every reader uses: the
// picker, the count, the table, the statistics, modify, add and delete.
//
// A record starts at a "*"; its name runs to the next "<" (a "*" before it
// starts a record again, and the first "*" was damage, not a record; the
// file ending before it leaves no record). Its numbers run from the "<" to
// its ">", and never past the next "*" or the end of the file: a record
// whose last number lacks its blank, or that has fewer than eleven numbers,
// ends where it ends and hides nothing after it. Each number is the text
// after the byte before it (the "<" or a blank) up to the next blank or the
// record's end; a number that is not there reads as 0.
struct Joukkuetietue {
    std::size_t tahti;  // where its "*" stands
    std::size_t auki;   // its "<"
    std::size_t kiinni; // its ">"; std::string::npos for a record not closed
    std::string_view nimi;
    long luvut[11];
};
std::vector<Joukkuetietue> LUE_JOUKKUETIETUEET(std::string_view sisalto);
// The first record of the name, or null.
const Joukkuetietue* ETSI_TIETUE(std::span<const Joukkuetietue> tietueet, std::string_view nimi);

// The bytes of a team file (a DOS path); nothing when it cannot be read.
std::optional<std::string> LUE_JOUKKUETIEDOSTO(std::string_view polku);

// New numbers for the first record of a name.
struct UudetLuvut {
    std::string_view nimi;
    long luvut[11];
};
// The file's bytes with the numbers of the first record of each name
// written anew, "<", each number and a blank, up to its ">"; every other
// byte stays. Nothing when a name has no record closed by its ">" (a record
// the file ends inside cannot be written back). A later change of the same
// name wins.
std::optional<std::string> LUVUT_VAIHDETTU(std::string_view sisalto,
                                           std::span<const UudetLuvut> muutokset);

// One record of the team file as it reads: the name between "*" and "<",
// and the eleven numbers (a number beyond 16 bits held at the nearest end).
struct Joukkue {
    std::string nimi;
    std::int16_t tilastot[11];
};
// Every record of the active team file, in file order; none when the file
// cannot be read. A record after a deleted one (an empty line) reads like
// any other.
std::vector<Joukkue> LUE_JOUKKUEET();

// Loads the statistics of the first team named joukkue (exactly, case
// sensitive) in the active team file into TILASTOT. When the team or the
// file is not there it says so in the work area, waits for a key and leaves
// TILASTOT as it was. Sets valinta to 0 either way.
void LUE_TILASTOT(const char* joukkue);

// The messages of the team file's routines.
extern const char* const EI_LOYTYNYT; // "Joukkuetta ei löytynyt"
extern const char* const EI_MAHDU;    // a change beyond -999...9999
// What the screens that need a team say in a league that has none.
extern const char* const EI_JOUKKUEITA_VIESTI;

// A change in three steps, for a caller that must check everything before it
// writes anything (a match changes two teams). Each returns null, or the
// Finnish reason it could not.
// The stored numbers of the first team named joukkue in the active team
// file, and the points per win, draw and loss its header gives.
const char* LUE_LUVUT(const char* joukkue, long (&luvut)[11], int (&pisteet)[3]);
// The numbers after the change lisays; EI_MAHDU when one would leave
// -999...9999.
const char* LISAA_LUKUIHIN(const long (&vanhat)[11], const int (&pisteet)[3],
                           const std::int16_t* lisays, long (&uudet)[11]);
// Writes the numbers into the first record named joukkue, the file anew by
// the file policy; every byte outside the record's numbers stays.
const char* KIRJOITA_LUVUT(const char* joukkue, const long (&uudet)[11]);

// Adds the ten changes lisays (home wins, draws, losses, goals scored,
// goals conceded, then the same five away) to the first team named joukkue
// in the active team file, adds the points they earn by the header's points
// per win, draw and loss, and writes the file anew; every byte outside the
// record's numbers stays. TILASTOT is not touched.
// Returns 1 when the file was changed, 0 when it was not: the team (or the
// file) is missing, or a number would leave -999...9999 (both shown in the
// work area, waiting for a key), or the new file could not be written.
int MUUTA_TILASTOT(const char* joukkue, const std::int16_t* lisays);
