// The team file of a league: a settings header (points per win, draw and
// loss, the overtime flag, the play-off and qualification lines), then one
// record per team, "*NAME<n0 n1 ... n10 >" and a line feed, with the
// team's eleven statistics: points, then home wins, draws, losses, goals
// scored, goals conceded, then the same five away. Records are found by
// scanning for their delimiters; the first record with a name is the one
// every routine uses. Every routine takes the file it works on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    bool jatkoaika_mahdollinen() const { return jatkoaika == '1'; }
    // The texts from the fifth and the sixth colon up to the next ",".
    std::string pudotuspeli_viiva;
    std::string karsinta_viiva;
};
// The header of a team file's bytes.
Otsikko LUE_OTSIKKO(std::string_view sisalto);
// The points of wins, draws and losses by a header's points for each.
inline long PISTEITA(const int (&pisteet)[3], long voitot, long tasapelit, long haviot) {
    return voitot * pisteet[0] + tasapelit * pisteet[1] + haviot * pisteet[2];
}

// The one reading of a team file's records, which every reader uses: the
// picker, the count, the table, the statistics, modify, add, delete and
// match entry.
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

// One record as it reads: its name and its eleven numbers, each held at the
// nearest end of 16 bits.
struct Joukkue {
    std::string nimi;
    std::int16_t tilastot[11];
};
// Every record of the team file, in file order; none when the file cannot
// be read. A record after a deleted one (an empty line) reads like any
// other.
std::vector<Joukkue> LUE_JOUKKUEET(std::string_view polku);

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

// What became of a change to a team file.
enum class Joukkuemuutos {
    tehty,
    ei_loytynyt,    // no team of that name (or the file is not there)
    ei_mahdu,       // a number would leave -999...9999
    ei_luettu,      // the file could not be read
    vain_luettava,  // the user made the file read-only
    ei_kirjoitettu, // the new file could not be written
    ottelu_kesken,  // a match left unfinished could not be completed first
};

// The numbers after the change lisays (home wins, draws, losses, goals
// scored, goals conceded, then the same five away), with the points they
// earn by the points per win, draw and loss; ei_mahdu when one would leave
// -999...9999.
Joukkuemuutos LISAA_LUKUIHIN(const long (&vanhat)[11], const int (&pisteet)[3],
                             const std::int16_t* lisays, long (&uudet)[11]);

// Writes the file anew from its bytes by the file policy: ei_kirjoitettu or
// vain_luettava when it could not, the old file then staying.
Joukkuemuutos KIRJOITA_JOUKKUETIEDOSTO(std::string_view polku, std::string_view sisalto);

// The longest name a team gets; longer typed names are cut.
inline constexpr std::size_t NIMI_ENINTAAN = 13;
// The most teams a league has: the picker has three columns of 13 places.
inline constexpr int JOUKKUEITA_ENINTAAN = 39;
// The characters that carry the structure of the team file ("*" starts a
// record, "<" ends the name, ">" ends the numbers) and of the match list
// ("-" and "(" end the names of a record, "[" starts a date header and "]"
// would match every header): no name may hold one.
inline constexpr std::string_view KIELLETYT_MERKIT = "*<>-[](";
// A typed name as it is added: without the blanks before and after it, cut
// to its first NIMI_ENINTAAN characters, and without blanks the cut left at
// its end, so that "KOTKAT " cannot stand beside "KOTKAT".
std::string SIISTITTY_NIMI(std::string_view kirjoitettu);
enum class Nimi { kelpaa, tyhja, kielletty_merkki, jo_listalla };
// Whether a name (as SIISTITTY_NIMI leaves it) can be added beside these
// teams.
Nimi NIMEN_KELPOISUUS(std::string_view nimi, std::span<const Joukkue> joukkueet);
// The record of a new team: the name and eleven zeros, with its line feed.
std::string UUSI_JOUKKUETIETUE(std::string_view nimi);
// The file's bytes without the first record of the name, from its "*"
// through its ">" (the line feed after it stays); nothing when there is no
// such record closed by its ">".
std::optional<std::string> TIETUE_POISTETTU(std::string_view sisalto, std::string_view nimi);
