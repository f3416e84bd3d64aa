// Fuzz target: the league catalogue DATA/LAJIT.CFG with its note
// DATA/LAJIT.KES, as start-up reads them, then rewritten, a league removed
// and a league made. The input is
//   byte  1 there is no catalogue, 2 there is a note, 4 a league is
//         removed, 8 a league is made
//   byte  which league is removed
//   text  a length byte and the name typed for the new league
//   text  the note
//   the rest  the catalogue
// The leagues read are those the catalogue's rules take; the note removes
// the files of no league and no line; a rewrite leaves every line it does
// not add or remove byte for byte; a league made reads back as it was made,
// and one that cannot be is refused with nothing written.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "records/catalogue.h"
#include "records/league_files.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/team_model.h"

namespace {

using namespace fuzz;

const std::string CATALOGUE = "DATA/LAJIT.CFG";
const std::string NOTE = "DATA/LAJIT.KES";
const char* const FIXED_FILES[] = {"ELITSER", "1DIVARI", "BUNLIIGA", "ENGLIIGA"};

bool fixed(std::string_view file) {
    return std::find(std::begin(FIXED_FILES), std::end(FIXED_FILES), file) != std::end(FIXED_FILES);
}

bool good_name(std::string_view s) {
    return !s.empty() && s.size() <= 29 && std::none_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != 0x15) || b == 0x7F;
    });
}

std::string_view without_crs(std::string_view s) {
    while (s.ends_with('\r'))
        s.remove_suffix(1);
    return s;
}

struct League {
    long number;
    std::string name, file;
    std::size_t line;
};
struct Catalogue {
    std::vector<std::string> lines; // each with its line feed, if it had one
    std::vector<League> taken;
    int skipped = 0;
    // The file names that lines of two tabs give, taken or not.
    std::set<std::string> named;
};

Catalogue catalogue_of(std::string_view s) {
    Catalogue c;
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t lf = s.find('\n', at);
        const std::size_t end = lf == none ? s.size() : lf + 1;
        c.lines.emplace_back(s.substr(at, end - at));
        at = end;
    }
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        std::string_view row = c.lines[i];
        if (row.ends_with('\n'))
            row.remove_suffix(1);
        const std::size_t t1 = row.find('\t');
        const std::size_t t2 = t1 == none ? none : row.find('\t', t1 + 1);
        bool taken = false;
        if (t2 != none) {
            const std::string_view number = row.substr(0, t1);
            const std::string file(row.substr(t1 + 1, t2 - t1 - 1));
            const std::string_view name = without_crs(row.substr(t2 + 1).substr(0, 29));
            c.named.insert(file);
            long n = 0;
            const bool digits =
                !number.empty() && std::all_of(number.begin(), number.end(), [&](char d) {
                    if (d < '0' || d > '9')
                        return false;
                    n = std::min(n * 10 + (d - '0'), 100000L);
                    return true;
                });
            taken = digits && n >= 5 && n <= 32767 && good_name(name) && good_file_name(file) &&
                    !fixed(file) && c.taken.size() < 18 &&
                    std::none_of(c.taken.begin(), c.taken.end(),
                                 [&](const League& l) { return l.number == n || l.file == file; });
            if (taken)
                c.taken.push_back({n, std::string(name), file, i});
        }
        if (!taken && !without_crs(row).empty())
            ++c.skipped;
    }
    return c;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l;
    return s;
}

// The leagues the program holds are those of the catalogue.
void check_leagues(const Catalogue& c) {
    FUZZ_CHECK_EQ(kansio().luettelo.lisatyt.size(), c.taken.size());
    for (std::size_t i = 0; i < c.taken.size(); ++i) {
        FUZZ_CHECK_EQ(kansio().luettelo.lisatyt[i].numero, c.taken[i].number);
        FUZZ_CHECK_EQ(kansio().luettelo.lisatyt[i].nimi, c.taken[i].name);
        FUZZ_CHECK_EQ(kansio().luettelo.lisatyt[i].tiedostonimi, c.taken[i].file);
    }
}

Catalogue read_catalogue() {
    const Catalogue c = catalogue_of(read(CATALOGUE));
    FUZZ_CHECK_EQ(LUE_LAJILUETTELO(kansio()), c.skipped);
    check_leagues(c);
    return c;
}

void make_files(const std::string& file) {
    if (!good_file_name(file))
        return;
    write("DATA/" + file + ".JOU", "x");
    write("DATA/" + file + ".LST", "x");
}

std::vector<std::string> without(std::vector<std::string> names,
                                 const std::vector<std::string>& gone) {
    for (const std::string& g : gone)
        names.erase(std::remove(names.begin(), names.end(), g), names.end());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const std::uint8_t removed = in.byte();
    const std::string typed(in.text());
    const std::string note(in.text());
    const std::string catalogue(in.rest());

    const Folder folder;
    if (!(flags & 1))
        write(CATALOGUE, catalogue);
    const Catalogue before = catalogue_of(flags & 1 ? "" : catalogue);
    for (const char* f : FIXED_FILES)
        make_files(f);
    for (const std::string& f : before.named)
        make_files(f);

    // Start-up: the catalogue, then the note.
    read_catalogue();
    if (flags & 2) {
        write(NOTE, note);
        const std::size_t tab = note.find('\t');
        const std::size_t lf = note.find('\n');
        std::vector<std::string> gone = {"LAJIT.KES"};
        if (tab != none && lf != none && tab < lf) {
            const std::string action = note.substr(0, tab);
            const std::string file = note.substr(tab + 1, lf - tab - 1);
            make_files(file);
            if ((action == "LUO" || action == "POISTA") && good_file_name(file) && !fixed(file) &&
                !before.named.contains(file))
                gone = {"LAJIT.KES", file + ".JOU", file + ".LST"};
        }
        const std::vector<std::string> names = names_in("DATA");
        SAATA_LAJIMUUTOS_LOPPUUN(kansio());
        FUZZ_CHECK(names_in("DATA") == without(names, gone));
    }

    // A rewrite with nothing changed leaves the file as it was.
    FUZZ_CHECK(TALLENNA_LAJILUETTELO(kansio()));
    FUZZ_CHECK_EQ(read(CATALOGUE), joined(before.lines));

    Catalogue now = before;
    if ((flags & 4) && !now.taken.empty()) {
        const League league = now.taken[removed % now.taken.size()];
        // Another line naming its files keeps them.
        bool shared_expected = false;
        for (const std::string& line : now.lines) {
            const Catalogue one = catalogue_of(line);
            if (one.named.contains(league.file) && &line != &now.lines[league.line])
                shared_expected = true;
        }
        const std::vector<std::string> names = names_in("DATA");
        bool shared = false;
        FUZZ_CHECK_EQ(POISTA_LISATTY_LAJI(kansio(), removed % now.taken.size(), shared),
                      Lajimuutos::tehty);
        FUZZ_CHECK_EQ(shared, shared_expected);
        std::vector<std::string> lines = now.lines;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(league.line));
        FUZZ_CHECK_EQ(read(CATALOGUE), joined(lines));
        FUZZ_CHECK(names_in("DATA") ==
                   (shared ? names : without(names, {league.file + ".JOU", league.file + ".LST"})));
        now = read_catalogue();
    }

    if ((flags & 8) && now.taken.size() < LISATTYJA_ENINTAAN) {
        long number = 5;
        while (std::any_of(now.taken.begin(), now.taken.end(),
                           [&](const League& l) { return l.number == number; }))
            ++number;
        FUZZ_CHECK_EQ(UUSI_LAJINUMERO(kansio().luettelo), number);
        const std::string file = UUSI_TIEDOSTONIMI(kansio(), typed);
        // A name no league, no line and no file has.
        FUZZ_CHECK(good_file_name(file) && !fixed(file) && !now.named.contains(file) &&
                   !exists("DATA/" + file + ".JOU") && !exists("DATA/" + file + ".LST"));
        const std::string old = read(CATALOGUE);
        const std::vector<std::string> names = names_in("DATA");
        const Laji laji{static_cast<std::int16_t>(number), typed, file};
        const Lajimuutos m = LUO_LAJI(kansio(), laji, {"2", "1", "0", "1", "8", "11"});
        if (!good_name(typed)) {
            FUZZ_CHECK_EQ(m, Lajimuutos::nimi_ei_kelpaa);
            FUZZ_CHECK_EQ(read(CATALOGUE), old);
            FUZZ_CHECK(names_in("DATA") == names);
            return 0;
        }
        FUZZ_CHECK_EQ(m, Lajimuutos::tehty);
        const std::string line = std::to_string(number) + "\t" + file + "\t" + typed + "\n";
        FUZZ_CHECK_EQ(read(CATALOGUE),
                      old + (old.empty() || old.ends_with('\n') ? "" : "\n") + line);
        FUZZ_CHECK_EQ(read("DATA/" + file + ".JOU"),
                      platform::cp437::from_utf8("VOITTO:2,\nTASAPELI:1,\nHÄVIÖ:0,\nJATKOAIKA:1,\n"
                                                 "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n"));
        FUZZ_CHECK_EQ(read("DATA/" + file + ".LST"), "");
        std::vector<std::string> made = names;
        made.push_back(file + ".JOU");
        made.push_back(file + ".LST");
        std::sort(made.begin(), made.end());
        FUZZ_CHECK(names_in("DATA") == made);
        // It reads back as it was made, after the leagues there were.
        std::vector<League> expected = now.taken;
        expected.push_back({number, typed, file, 0});
        const Catalogue after = read_catalogue();
        FUZZ_CHECK_EQ(after.taken.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            FUZZ_CHECK(after.taken[i].number == expected[i].number &&
                       after.taken[i].name == expected[i].name &&
                       after.taken[i].file == expected[i].file);
    }
    return 0;
}
