// The match list of a league: date blocks in date order, each a line feed,
// "[PPKKVV]", a line feed, then its records and empty lines. A record is
// "*HOME-AWAY(hg-ag)" with "j" after it when the match went to overtime,
// then "{", the remarks and a line feed. Every routine takes the list it
// works on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

// The one reading of a match record: the fields of a record's line, as
// views into it, and the line's length with its line feed. The text starts
// on the first byte after the record's "*" and may run on past its line (to
// the end of the list): only the line, up to and including its first line
// feed, is read, so that a damaged record never reaches into the next one.
// A separator the line lacks leaves the fields after it and the remarks
// empty; the goals are their texts' values, held to 16 bits.
struct OttelunKentat {
    std::string_view koti, vieras;
    std::string_view kotimaalit, vierasmaalit; // the goal texts as stored
    std::int16_t kotitulos = 0, vierastulos = 0;
    std::int16_t jatkoaika = 0;
    std::string_view huomautukset;
    std::size_t pituus = 0;
};
OttelunKentat LUE_OTTELU(std::string_view teksti);

// A record of a list where it stands: the offset of its "*", the date of
// the header line before it (empty before the first), the bytes after its
// "*" up to its line feed, and its fields (the remarks without the line
// feed). Records are found as the whole-list search finds them: a "*"
// outside a record's line starts one, a date comes from a header line only.
struct ListanOttelu {
    std::uintmax_t kohta = 0;
    std::string pvm;
    std::string rivi;
    std::string koti, vieras, kotimaalit, vierasmaalit, huomautukset;
    std::int16_t kotitulos = 0, vierastulos = 0;
    bool jatkoaika = false;
};
std::vector<ListanOttelu> LUE_OTTELUT(std::string_view lista);
// Every record of the list file; nothing when it cannot be read.
std::optional<std::vector<ListanOttelu>> LUE_OTTELULISTA(std::string_view polku);
// The same records met one at a time, for a reader of a long list that
// needs no copy of them: the fields are views into the list (the line and
// the remarks without the line feed), valid while the call lasts.
struct TavattuOttelu {
    std::uintmax_t kohta = 0;
    std::string_view pvm;
    std::string_view rivi;
    OttelunKentat kentat;
};
void KAY_OTTELUT(std::string_view lista,
                 const std::function<void(const TavattuOttelu&)>& kasittele);
// A record met so, copied as LUE_OTTELUT gives it.
ListanOttelu LISTAN_OTTELU(const TavattuOttelu& tavattu);
// The bytes of a list file; nothing when it cannot be read.
std::optional<std::string> LUE_LISTA(std::string_view polku);
// Whether the "*" at kohta starts a record as LUE_OTTELUT finds them, and
// is no byte of another record's line or of a date header. Looks at kohta's
// line alone: every line starts the reading afresh.
bool TIETUE_KOHDASSA(std::string_view lista, std::size_t kohta);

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

// What a record can hold, as match entry takes it:
// a date of six digits with a day 01-31 and a month 01-12;
bool KELPO_PAIVAMAARA(std::string_view paivamaara);
// a goal text of at most three digits (empty counts as 0);
bool KELPO_MAALIMAARA(std::string_view maalit);
// remarks without "*" (a record starts there) and "[" (a date header starts
// there), which become "+" and "(", cut to the 398 characters a reader of
// 399 bytes with the line feed takes whole.
inline constexpr std::size_t HUOMAUTUKSET_ENINTAAN = 398;
struct Huomautukset {
    std::string teksti;
    bool merkit_vaihdettu = false;
    bool lyhennetty = false;
};
Huomautukset KORJATUT_HUOMAUTUKSET(std::string_view kirjoitettu);
// Whether a match of these goals goes to overtime, in a league whose header
// says matches can (jatkoaika_mahdollinen): a draw always does, a one-goal
// difference is asked, anything else never.
enum class Jatkoaika { ei, kysytaan, aina };
Jatkoaika JATKOAIKA(bool jatkoaika_mahdollinen, long kotimaalit, long vierasmaalit);

// A record's line as it is written: "*", home, "-", away, "(", the goal
// texts, ")", "j" for overtime, "{", the remarks.
std::string OTTELURIVI(std::string_view kotijoukkue, std::string_view vierasjoukkue,
                       std::string_view kotimaalit, std::string_view vierasmaalit, bool jatkoajalla,
                       std::string_view kommentit);
// The same record's line appended to kohde.
void LISAA_OTTELURIVI(std::string& kohde, std::string_view kotijoukkue,
                      std::string_view vierasjoukkue, std::string_view kotimaalit,
                      std::string_view vierasmaalit, bool jatkoajalla, std::string_view kommentit);

// Where the matches of a run of a date go: the byte offset they are put in
// at, and whether the run opens a block of its own there. After the header
// of the same date, before the block of the first later date, or at the end
// with a new block; only header lines count.
struct Paikka {
    std::uintmax_t kohta;
    bool uusi_lohko;
};
Paikka PAIVAN_PAIKKA(std::string_view lista, std::string_view paivamaara);
// The places of runs of several dates in one reading of the list: for
// dates of six bytes in ascending order (AIEMPI), each date's place as
// PAIVAN_PAIKKA finds it, in that order. A run of an earlier date put in at
// its place leaves a later date's place where it was, moved on by what the
// run put in before it: the header the run may write is of an earlier
// date, which decides no later one. The one exception is a header at the
// list's very start, which has no line feed before it: a later run's place
// before it is then before the last line feed of the runs put in there.
std::vector<Paikka> PAIVIEN_PAIKAT(std::string_view lista,
                                   std::span<const std::string_view> paivamaarat);
// What a run writes first at its place: a line feed, and a new block's
// header.
std::string AVAUS(const Paikka& paikka, std::string_view paivamaara);

// One run of match entry on a list, for the date given when it opens: the
// place of its matches and what it has added there. Every step is written
// to the list by the file policy, so that the list on disk is whole at
// every moment and holds every match the run has confirmed; when the run
// ends it holds exactly what a run that kept the list open would have
// written. The list is streamed into each new file, never held whole.
struct Syottoajo {
    std::string polku;
    // Where the run's additions go, and the list's size when the run opened.
    std::uintmax_t paikka = 0;
    std::uintmax_t alkukoko = 0;
    // What the run has added at the place (the opening first: a line feed,
    // and a new block's header), and how much of it the list on disk holds
    // (all of it, or nothing before its first write).
    std::string lisatty;
    std::size_t levylla = 0;
    bool uusi_lohko = false;
};
// Opens the run at the date's place: after the header of the same date,
// before the block of the first later date, or at the end with a new block.
// Only header lines count. Nothing when the list cannot be read or
// replaced.
std::optional<Syottoajo> AVAA_AJO(std::string_view lista, std::string_view paivamaara);
// The bytes an addition puts in at the place: a confirmed record with its
// line feed; in a new block an unconfirmed match's line feed alone; in an
// existing block nothing for an unconfirmed match.
std::string LISAYS(const Syottoajo& ajo, std::string_view tietue, bool vahvistettu);
// The size the list will have once the addition is in it.
std::uintmax_t KOKO_LISAYKSEN_JALKEEN(const Syottoajo& ajo, std::string_view lisays);

// The list with an addition, written whole beside the list and on disk, not
// yet in its place; no list when it could not be written (vain_luku: the
// list is read-only).
struct Valmisteltu {
    std::unique_ptr<platform::files::Replacement> lista;
    bool vain_luku = false;
};
Valmisteltu VALMISTELE_LISAYS(const Syottoajo& ajo, std::string_view lisays);
// The prepared list has been put in place: the run holds the addition.
void LISAYS_PAIKALLAAN(Syottoajo& ajo, std::string_view lisays);
