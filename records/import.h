// An import of matches into a league: matches as match entry would have
// taken them, the matches of each date one run of entry, put into the
// league's match list and team file exactly as entry would have put them
// there. Nothing here touches a file: the files' bytes go in and their new
// bytes come out, for KIRJAA_LIIGAMUUTOS to write both whole or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One match to import, as the file it comes from gives it.
struct TuotavaOttelu {
    std::size_t rivi = 0; // its line in that file (from 1), for what is told of it
    std::string pvm;      // PPKKVV
    // The teams' names in the league; a name the league lacks adds a team.
    std::string koti, vieras;
    std::string kotimaalit, vierasmaalit; // the goal texts as given
    // The file says the match was decided after regulation time: the answer
    // to entry's question, where entry asks it.
    bool jatkoajalla = false;
    // The remarks as line entry would have stored them typed; "*" and "["
    // are mended here as entry mends them.
    std::string huomautukset;
};

// Why an import cannot be made.
enum class Tuontivirhe {
    paivamaara,        // a date entry does not take
    maalit,            // a goal text entry does not take (an empty one neither)
    ei_jatkoaikaa,     // overtime for goals that cannot have gone to overtime
    ristiriita,        // the date and teams already there with other goals
    nimi_ei_kelpaa,    // a new team's name the files cannot hold
    liikaa_joukkueita, // the league would have more than JOUKKUEITA_ENINTAAN
    ei_mahdu,          // a team's number would leave -999...9999
    tietue_rikki,      // a team's record is not closed by its ">"
};
struct Tuontiongelma {
    Tuontivirhe virhe;
    std::size_t rivi = 0; // the match's line (0 for the team count)
    std::string joukkue;  // the team concerned, where one is
    // For a conflict: the line of the earlier match of the file, or 0 when
    // the list holds it, and that match's goal texts.
    std::size_t toinen_rivi = 0;
    std::string kotimaalit, vierasmaalit;
    // For too many teams: the teams the import would add, in the order
    // they would be appended.
    std::vector<std::string> uudet;
};

struct Tuonti {
    // Everything that stands in the way; when there is anything, the new
    // files are empty and nothing may be written.
    std::vector<Tuontiongelma> ongelmat;
    std::string uusi_lista, uudet_joukkueet;
    // The teams added, in the order they were appended.
    std::vector<std::string> uudet;
    // The matches added, in the order they went into the list, those left
    // out because the list has them, and those left out because an earlier
    // line of the file has them.
    std::vector<std::size_t> lisatyt, ohitetut, toistetut;
    // For each match, whether its record has the overtime mark.
    std::vector<bool> jatkoajalla;
    // The league's number of teams after the import.
    std::size_t joukkueita = 0;
};

// Imports the matches into the list and team file of these bytes. The
// matches of one date are one run of entry, in the given order; the runs go
// in date order, the list's own. A match already there (the same date and
// teams, the same goals) is left out, so importing the same matches again
// adds nothing; the same date and teams with other goals is a conflict. The
// teams a match names that the league lacks are appended as new teams in
// the order the runs meet them, and each match adds to both teams'
// statistics as entry adds. edistys, when given, is told the runs placed so
// far and how many there are. The list is read once: the runs go into it in
// one pass, each at the place it would have in the list as the earlier runs
// left it.
class Tuotavat;
Tuonti TUO_OTTELUT(std::string_view lista, std::string_view joukkuetiedosto,
                   const Tuotavat& ottelut,
                   const std::function<void(std::size_t, std::size_t)>& edistys = {});
Tuonti TUO_OTTELUT(std::string_view lista, std::string_view joukkuetiedosto,
                   std::span<const TuotavaOttelu> ottelut,
                   const std::function<void(std::size_t, std::size_t)>& edistys = {});

// The matches of an import in the file's order, held as the import needs
// them: a match of a date of six digits and goals of one to three digits
// each (every match an import can take) in 24 bytes beside its remarks,
// its teams by number in a table of names; any other as it came. A long
// file's matches are so held in a fraction of what as many TuotavaOttelu
// take. Lines past 2^32, remarks past 4 GiB in all or more than 2^32 names
// are more than it holds: lisaa throws std::bad_alloc.
class Tuotavat {
  public:
    // Room for so many matches, so that a long file's are not moved about
    // as they come.
    void varaa(std::size_t maara);
    void lisaa(const TuotavaOttelu& ottelu);
    std::size_t size() const { return rivit_.size(); }
    // The match as it was given.
    TuotavaOttelu operator[](std::size_t i) const;

    // A match's texts as views, valid until the next call with the same
    // buffer or the next lisaa: what the import reads of each match.
    struct Puskuri {
        char pvm[6];
        char kotimaalit[3], vierasmaalit[3];
    };
    struct Kentat {
        std::size_t rivi = 0;
        std::string_view pvm, koti, vieras, kotimaalit, vierasmaalit, huomautukset;
        bool jatkoajalla = false;
    };
    Kentat kentat(std::size_t i, Puskuri& puskuri) const;

  private:
    // The steps of TUO_OTTELUT (records/import.cpp).
    friend struct TuonninVaiheet;
    // For a match held whole: its date's place in the list's order (year,
    // month, day; 0 to 999999), its teams' numbers and its goals' values.
    // Only for a match whose date is six digits and whose goals are one to
    // three digits each (tiivis).
    bool tiivis(std::size_t i) const;
    std::uint32_t jarjestysavain(std::size_t i) const;
    std::uint32_t koti(std::size_t i) const { return rivit_[i].koti; }
    std::uint32_t vieras(std::size_t i) const { return rivit_[i].vieras; }
    long kotitulos(std::size_t i) const { return rivit_[i].kotimaalit >> 2; }
    long vierastulos(std::size_t i) const { return rivit_[i].vierasmaalit >> 2; }
    // The teams' names by number, and the number of a name; none for a name
    // no match held whole has.
    const std::string& nimi(std::uint32_t numero) const { return *nimet_[numero]; }
    std::size_t nimia() const { return nimet_.size(); }
    std::optional<std::uint32_t> numero(std::string_view nimi) const;

    struct Rivi {
        std::uint32_t rivi;
        // Where its remarks start in huomautukset_; they end where the next
        // match's start.
        std::uint32_t huomautukset;
        std::uint32_t koti, vieras;
        // The six digits' value and the overtime mark (TIIVIS_JATKOAIKA),
        // or ERILLINEN and the match's place in erilliset_.
        std::uint32_t pvm;
        // A goal text's value times 4 and its digits.
        std::uint16_t kotimaalit, vierasmaalit;
    };
    struct Nimihajautus {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::uint32_t nimen_numero(const std::string& nimi);

    std::vector<Rivi> rivit_;
    std::string huomautukset_;
    std::vector<TuotavaOttelu> erilliset_;
    std::unordered_map<std::string, std::uint32_t, Nimihajautus, std::equal_to<>> numerot_;
    std::vector<const std::string*> nimet_;
};
