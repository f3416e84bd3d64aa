// The match list of a league: date blocks in date order, each a line feed,
// "[PPKKVV]", a line feed, then its records and empty lines. A record is
// "*HOME-AWAY(hg-ag)" with "j" after it when the match went to overtime,
// then "{", the remarks and a line feed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

// The match in hand, as the record reader leaves it: the date of the header
// read last (six characters, no terminating zero; set by the scans), the two
// names whole, the goals' values, the overtime mark, and the remarks with the
// record's line feed.
extern char pvm[6];
extern std::string koti;
extern std::string vieras;
extern std::int16_t KOTItulos;
extern std::int16_t VIERAStulos;
extern std::int16_t jatkoaika;
extern std::string huomautukset;

// Reads the record the stream stands in (on the first byte after its "*")
// to its line end, however long the line is, into the match in hand; the
// stream then stands after the line feed. The record's fields are found
// within its own line: a damaged line never reaches into the next one.
void LUE_OTTELU(std::FILE* lista);
// The same for a record's line already in hand: the bytes after its "*" up
// to and including its line feed (or the end of the list).
void PURA_OTTELU(std::string_view rivi);

// The fields PURA_OTTELU takes from a record's line, as views into it, and
// the line's length with its line feed.
struct Kentat {
    std::string_view koti, vieras;
    std::int16_t kotitulos = 0, vierastulos = 0;
    std::int16_t jatkoaika = 0;
    std::string_view huomautukset;
    std::size_t pituus = 0;
};
// The text starts on the first byte after a record's "*" and may run on past
// its line (to the end of the list): only the line, up to and including its
// first line feed, is read.
Kentat TIETUEEN_KENTAT(std::string_view teksti);

// True when date a comes before date b: year, month, day, by the bytes.
bool AIEMPI(std::string_view a, std::string_view b);

// The bytes a date header takes: "[", the six characters of its date, "]".
inline constexpr std::size_t OTSIKON_PITUUS = 8;
// True when the text, which must start at the start of a line of the list,
// starts with a date header: "[", six bytes none of which is a line feed,
// "]", and the line ends there (a line feed, a carriage return and a line
// feed, or the end of the list). A "[" anywhere else (an old remark may hold
// one) or a header cut short or damaged is no header. Looks at no more than
// the first ten bytes.
bool ON_PAIVAOTSIKKO(std::string_view rivin_alku);

// One run of match entry on the active league's list, for the date given
// when it opens. Every step is written to the list by the file policy, so
// that the list on disk is whole at every moment and holds every match the
// run has confirmed; when the run ends it holds exactly what a run that
// kept the list open would have written. The list is streamed into each new
// file, never held whole.
//
// Opens the run at the date's place: a new block for a date the list does
// not have. The opening reaches the disk with the first match, or when the
// run ends. False when the list cannot be read or written.
[[nodiscard]] bool AVAA_AJO(std::string_view paivamaara);
// The size the list will have once the match is added: a confirmed record
// with its line feed, or in a new block an unconfirmed match's line feed
// alone, or nothing.
std::size_t KOKO_LISAYKSEN_JALKEEN(std::string_view tietue, bool vahvistettu);

// The list with an addition, written whole beside the list and on disk, not
// yet in its place; no list when it could not be written (vain_luku: the
// list is read-only).
struct Valmisteltu {
    std::unique_ptr<platform::files::Replacement> lista;
    bool vain_luku = false;
};
Valmisteltu VALMISTELE_LISAYS(std::string_view tietue, bool vahvistettu);
// The prepared list has been put in place: the run holds the addition.
void LISAYS_PAIKALLAAN(std::string_view tietue, bool vahvistettu);
// The three at once, for what is no match of its own (an unconfirmed
// match's line feed). Null, or the Finnish reason why the list stayed as it
// was: it could not be written, or a match left unfinished could not be
// completed first.
[[nodiscard]] const char* LISAA_AJOON(std::string_view tietue, bool vahvistettu);
// Ends the run: writes the opening if no match of the run did. Null, or the
// reason why that could not be written.
const char* SULJE_AJO();

// A record's line as it is written: "*", home, "-", away, "(", the goal
// texts, ")", "j" for overtime, "{", the remarks.
std::string TIETUE(std::string_view kotijoukkue, std::string_view vierasjoukkue,
                   std::string_view kotimaalit, std::string_view vierasmaalit, bool jatkoajalla,
                   std::string_view kommentit);
