// Every operation that changes the data files, with the power lost at each
// of its steps in turn: after the next start, the files are as before the
// operation or as after it (a run of entry: before it, after its first
// match or after both), each reads whole, the statistics agree with the
// match list, and no note or temporary file is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "records/catalogue.h"
#include "records/import.h"
#include "records/league_files.h"
#include "records/match_commit.h"
#include "records/match_correction.h"
#include "records/match_list.h"
#include "records/settings.h"
#include "records/team_changes.h"
#include "records/team_file.h"
#include "tests/records/crash.h"
#include "tests/records/folder.h"

namespace {

using records_test::kansio;

namespace fs = std::filesystem;
namespace fault = platform::files::fault;
using records_test::write;
using records_test::crash::Files;
using records_test::crash::Operation;

// The league's files, by their host paths in the folder of the test.
std::string joukkueet() { return records_test::at("DATA/ELITSER.JOU"); }
std::string lista() { return records_test::at("DATA/ELITSER.LST"); }

// Two points a win, one a draw, none a loss.
const std::string HEADER = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\nPUDOTUSPELI "
                           "VIIVA:8,\nKARSINTA VIIVA:11,\n";
const int POINTS[3] = {2, 1, 0};
// The statistics as the list gives them, KARHUT's apart: a team file may
// hold numbers typed in by hand.
const std::string TEAMS = "*KOTKAT<1 0 0 0 0 0 0 1 0 1 1 >\n"
                          "*SUDET<3 0 1 0 1 1 1 0 0 2 0 >\n"
                          "*KARHUT<7 1 0 2 5 6 2 0 1 9 4 >\n";
const std::string LIST = "\n[010995]\n*SUDET-KOTKAT(1-1)j{\n\n[050995]\n*KARHUT-SUDET(0-2){\n";

// ELITSER's team file and match list.
void elitser() {
    write("DATA/ELITSER.JOU", HEADER + TEAMS);
    write("DATA/ELITSER.LST", LIST);
}

// The catalogue and the files of the leagues it lists; read in, as the
// start reads it.
void catalogue(const std::string& lines, const std::vector<std::string>& file_names) {
    elitser();
    write("DATA/LAJIT.CFG", lines);
    for (const std::string& f : file_names) {
        write("DATA/" + f + ".JOU", HEADER + "*OMAT<0 0 0 0 0 0 0 0 0 0 0 >\n");
        write("DATA/" + f + ".LST", "\n[010995]\n");
    }
    LUE_LAJILUETTELO(kansio());
}

using Numbers = std::map<std::string, std::array<long, 11>>;

Numbers numbers_of(const std::string& team_file) {
    Numbers n;
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(team_file))
        std::copy(std::begin(t.luvut), std::end(t.luvut), n[std::string(t.nimi)].begin());
    return n;
}

// Adds (or, with sign -1, takes away) what each match of the list gives its
// teams, reckoned here from its goals alone: points, home wins, draws,
// losses, goals scored and conceded, then the same five away.
void add_matches(Numbers& n, std::string_view list, int sign) {
    for (std::size_t at = list.find("\n*"); at != std::string_view::npos;
         at = list.find("\n*", at + 1)) {
        const OttelunKentat k = LUE_OTTELU(list.substr(at + 2));
        const int home = k.kotitulos > k.vierastulos ? 0 : k.kotitulos == k.vierastulos ? 1 : 2;
        const int away = 2 - home;
        std::array<long, 11>& h = n[std::string(k.koti)];
        h[0] += sign * POINTS[home];
        h[1 + home] += sign;
        h[4] += sign * k.kotitulos;
        h[5] += sign * k.vierastulos;
        std::array<long, 11>& a = n[std::string(k.vieras)];
        a[0] += sign * POINTS[away];
        a[6 + away] += sign;
        a[9] += sign * k.vierastulos;
        a[10] += sign * k.kotitulos;
    }
}

// Each team's numbers are those it started with and what the matches the
// list gained since give it.
void statistics_agree_with_the_list(const Files& start, const Files& now) {
    Numbers expected = numbers_of(start.at("DATA/ELITSER.JOU"));
    add_matches(expected, now.at("DATA/ELITSER.LST"), 1);
    add_matches(expected, start.at("DATA/ELITSER.LST"), -1);
    EXPECT_EQ(numbers_of(now.at("DATA/ELITSER.JOU")), expected);
}

const std::vector<std::string> BEFORE_OR_AFTER = {"before", "after it"};

// A change of a whole league beyond one match, such as a correction, given
// the new list and team file whole. This one keeps the list's size, so that
// the note tells the lists apart by checksum alone.
const std::string SAME_SIZE_TEAMS = "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 >\n"
                                    "*SUDET<0 0 0 0 0 0 0 0 0 0 0 >\n";
const std::string SAME_SIZE_LIST = "\n[010995]\n*SUDET-KOTKAT(1-1)j{\n";
const std::string SAME_SIZE_NEW_TEAMS = "*KOTKAT<2 0 0 0 0 0 0 0 1 1 2 >\n"
                                        "*SUDET<2 1 0 0 2 1 0 0 0 0 0 >\n";
const std::string SAME_SIZE_NEW_LIST = "\n[010995]\n*SUDET-KOTKAT(2-1)j{\n";

// A record of LIST as it is listed, found by the start of its line, put
// right to a new score or (without one) removed.
bool corrected(const std::string& record, const std::optional<UusiTulos>& score) {
    const std::size_t at = LIST.find(record);
    const Korjattava listed{at, LIST.substr(at + 1, LIST.find('\n', at) - at - 1)};
    const Korjauksen k = KORJAA_OTTELU(kansio(), lista(), joukkueet(), listed, score);
    return k.syy == Korjaus::tehty && k.kirjaus == Kirjaus::kirjattu;
}

std::vector<Operation> operations() {
    return {
        {"add a team", elitser,
         [](const auto& whole) {
             const bool done =
                 LISAA_JOUKKUETIEDOSTOON(kansio(), joukkueet(), "ILVEKSET") == Joukkuemuutos::tehty;
             whole();
             return done;
         },
         BEFORE_OR_AFTER, nullptr},
        {"delete a team", elitser,
         [](const auto& whole) {
             const bool done =
                 POISTA_JOUKKUETIEDOSTOSTA(kansio(), joukkueet(), "SUDET") == Joukkuemuutos::tehty;
             whole();
             return done;
         },
         BEFORE_OR_AFTER, nullptr},
        {"modify statistics", elitser,
         [](const auto& whole) {
             const std::int16_t change[10] = {1, 0, 0, 3, 1, 0, 0, 1, 2, 4};
             const bool done =
                 MUUTA_JOUKKUETTA(kansio(), joukkueet(), "SUDET", change) == Joukkuemuutos::tehty;
             whole();
             return done;
         },
         BEFORE_OR_AFTER, nullptr},
        // The run opens a new block between two others: its opening goes to
        // the list with its first match.
        {"a run of match entry of two matches",
         elitser,
         [](const auto& whole) {
             std::optional<Syottoajo> ajo = AVAA_AJO(lista(), "020995");
             if (!ajo)
                 return false;
             bool done =
                 KIRJAA_OTTELU(kansio(), *ajo, joukkueet(),
                               {"KOTKAT", "SUDET", "3", "2", true, "eka"}) == Kirjaus::kirjattu;
             whole();
             done = KIRJAA_OTTELU(kansio(), *ajo, joukkueet(),
                                  {"KARHUT", "KOTKAT", "0", "4", false, ""}) == Kirjaus::kirjattu &&
                    done;
             done = SULJE_AJO(kansio(), *ajo) == Kirjaus::kirjattu && done;
             whole();
             return done;
         },
         {"before", "after its first match", "after both"},
         statistics_agree_with_the_list},
        {"correct a match", elitser,
         [](const auto& whole) {
             const bool done = corrected("*KARHUT-SUDET", UusiTulos{"3", "2", false});
             whole();
             return done;
         },
         BEFORE_OR_AFTER, statistics_agree_with_the_list},
        {"remove a match", elitser,
         [](const auto& whole) {
             const bool done = corrected("*SUDET-KOTKAT", std::nullopt);
             whole();
             return done;
         },
         BEFORE_OR_AFTER, statistics_agree_with_the_list},
        // Matches on a date of the list and on a new one, a new team among
        // them: the whole list and team file change under one note.
        {"an import of matches", elitser,
         [](const auto& whole) {
             const TuotavaOttelu matches[] = {
                 {2, "050995", "ILVEKSET", "KOTKAT", "2", "1", true, "tuotu"},
                 {3, "020995", "SUDET", "ILVEKSET", "0", "0", false, ""},
                 {4, "050995", "KOTKAT", "KARHUT", "3", "1", false, ""}};
             const Tuonti t = TUO_OTTELUT(records_test::read("DATA/ELITSER.LST"),
                                          records_test::read("DATA/ELITSER.JOU"), matches);
             const bool done =
                 t.ongelmat.empty() &&
                 KIRJAA_LIIGAMUUTOS(kansio(), {lista(), t.uusi_lista, joukkueet(),
                                               t.uudet_joukkueet}) == Kirjaus::kirjattu;
             whole();
             return done;
         },
         BEFORE_OR_AFTER, statistics_agree_with_the_list},
        {"a whole league's change keeping the list's size",
         [] {
             write("DATA/ELITSER.JOU", HEADER + SAME_SIZE_TEAMS);
             write("DATA/ELITSER.LST", SAME_SIZE_LIST);
         },
         [](const auto& whole) {
             const bool done =
                 KIRJAA_LIIGAMUUTOS(kansio(), {lista(), SAME_SIZE_NEW_LIST, joukkueet(),
                                               HEADER + SAME_SIZE_NEW_TEAMS}) == Kirjaus::kirjattu;
             // Done, the files are the ones given, byte for byte.
             if (done) {
                 EXPECT_EQ(records_test::read("DATA/ELITSER.LST"), SAME_SIZE_NEW_LIST);
                 EXPECT_EQ(records_test::read("DATA/ELITSER.JOU"), HEADER + SAME_SIZE_NEW_TEAMS);
             }
             whole();
             return done;
         },
         BEFORE_OR_AFTER, nullptr},
        {"create a league", [] { catalogue("5\tKOTI\tKOTISARJA\n", {"KOTI"}); },
         [](const auto& whole) {
             const Laji uusi{UUSI_LAJINUMERO(kansio().luettelo), "SALIBANDY",
                             UUSI_TIEDOSTONIMI(kansio(), "SALIBANDY")};
             const bool done =
                 LUO_LAJI(kansio(), uusi, KIINTEAT_LAJIT[0].arvot) == Lajimuutos::tehty;
             whole();
             return done;
         },
         BEFORE_OR_AFTER, nullptr},
        {"delete a league",
         [] {
             catalogue("5\tKOTI\tKOTISARJA\n6\tOMA\tOMA SARJA\n", {"KOTI", "OMA"});
         },
         [](const auto& whole) {
             bool shared = true;
             const bool done =
                 POISTA_LISATTY_LAJI(kansio(), 1, shared) == Lajimuutos::tehty && !shared;
             whole();
             return done;
         },
         BEFORE_OR_AFTER, nullptr},
        {"save the settings", [] { write("RVLO110.CFG", "LAJI:1,\nTILINPIDON SALDO:250,"); },
         [](const auto& whole) {
             const bool done = TALLENNA_ASETUKSET(kansio(), 3, -125) == Tallennus::tehty;
             whole();
             return done;
         },
         BEFORE_OR_AFTER, nullptr},
    };
}

} // namespace

// The power loss the crash tests rely on: what reached the disk before it
// stays there, the temporary file of a rewrite cut short too, for the start
// to clear; a full disk (one step failing) leaves no temporary file.
TEST(PowerLoss, LeavesWhatReachedTheDiskBeforeItAndNothingAfter) {
    for (const fault::Mode mode : {fault::Mode::from, fault::Mode::once}) {
        SCOPED_TRACE(mode == fault::Mode::from ? "power loss" : "full disk");
        records_test::Folder folder;
        write("DATA/ELITSER.JOU", "vanha");
        // The temporary file made, the bytes written, the flush failing.
        fault::inject(3, mode);
        {
            platform::files::Replacement r(joukkueet());
            EXPECT_TRUE(r.write("uusi"));
            EXPECT_FALSE(r.commit());
        }
        fault::clear();
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(records_test::at("DATA")))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(records_test::read("DATA/ELITSER.JOU"), "vanha");
        ASSERT_EQ(names.size(), mode == fault::Mode::from ? 2u : 1u);
        if (mode == fault::Mode::from) {
            const std::string left = names[0] == "ELITSER.JOU" ? names[1] : names[0];
            EXPECT_TRUE(platform::files::is_temporary_name(left)) << left;
            EXPECT_TRUE(left.starts_with("ELITSER.JOU.")) << left;
        }
    }
}

// The reading the crash tests check each state with finds what a file cut
// short or a change half made would leave.
TEST(CrashChecks, TheReadingFindsWhatAChangeHalfMadeWouldLeave) {
    struct Case {
        std::string path, bytes;
        const char* found; // in what the reading tells
    };
    const std::string whole = HEADER + TEAMS;
    const Case cases[] = {
        {"DATA/ELITSER.JOU", whole.substr(0, whole.size() - 9) + "\n", "record torn"},
        {"DATA/ELITSER.JOU", whole.substr(0, whole.size() - 1), "line feed"},
        {"DATA/ELITSER.JOU", HEADER.substr(0, 22) + TEAMS, "header of 2 lines"},
        {"DATA/ELITSER.JOU", HEADER + "*KOTKAT<1 0 1 0 1 1 0 0 0 0 0 >*SUDET<0 >\n", "line feed"},
        {"DATA/ELITSER.LST", LIST.substr(0, LIST.size() - 8) + "\n", "record torn"},
        {"DATA/ELITSER.LST", LIST + "\n[0609\n", "no record"},
        {"DATA/ELITSER.LST", LIST.substr(0, LIST.size() - 1), "line feed"},
        {"DATA/ELITSER.LST", LIST + "\n[020995]\n", "out of order"},
        {"RVLO110.CFG", "LAJI:1,\nTILINPIDON SALDO:2", "missing"},
        {"DATA/OTTELU.KES", "x", "no file"},
        {"DATA/ELITSER.JOU.ravelo-a1B2c3", "x", "no file"},
        {"DATA/MUU.LST", "", "no league"},
        {"DATA/LAJIT.CFG", "5\tMUU\tMUU SARJA\n", "MUU lacks a file"},
        {"DATA/LAJIT.CFG", "5\tMUU\n", "not taken"},
    };
    {
        records_test::Folder folder;
        elitser();
        EXPECT_EQ(records_test::crash::unreadable(), "");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + ": " + c.bytes);
        records_test::Folder folder;
        elitser();
        if (c.path == "DATA/LAJIT.CFG")
            write("DATA/MUU.JOU", HEADER);
        write(c.path, c.bytes);
        const std::string found = records_test::crash::unreadable();
        EXPECT_NE(found.find(c.found), std::string::npos) << found;
    }
}

class Crash : public testing::TestWithParam<Operation> {};

TEST_P(Crash, APowerLossAtAnyStepLeavesTheOperationWhollyThereOrWhollyAbsent) {
    const records_test::crash::Outcome o = records_test::crash::run(GetParam());
    // Every operation writes at least one file whole: its temporary file,
    // the bytes, the flush and the rename.
    EXPECT_GE(o.steps, 4u);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, Crash, testing::ValuesIn(operations()),
                         [](const testing::TestParamInfo<Operation>& info) {
                             std::string name;
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
