// An import of matches: the new list and team file are those that entering
// the same matches would leave, one run of entry a date; what is there
// already is skipped, what contradicts it or cannot be held refuses the
// whole import.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "records/import.h"
#include "records/match_commit.h"
#include "records/match_list.h"
#include "records/team_changes.h"
#include "records/team_file.h"
#include "tests/records/folder.h"
#include "tests/records/varied_lists.h"

namespace {

using records_test::kansio;

using records_test::read;
using records_test::write;

// The league's files, by their host paths in the folder of the test.
std::string joukkueet() { return records_test::at("DATA/ELITSER.JOU"); }
std::string lista() { return records_test::at("DATA/ELITSER.LST"); }

std::string header(char overtime) {
    return std::string("VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:") + overtime +
           ",\nPUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
}
std::string record(const std::string& name, const std::string& numbers = "0 0 0 0 0 0 0 0 0 0 0 ") {
    return "*" + name + "<" + numbers + ">\n";
}

TuotavaOttelu match(std::size_t line, const char* date, const char* home, const char* away,
                    const char* hg, const char* ag, bool overtime = false,
                    const char* remarks = "") {
    return {line, date, home, away, hg, ag, overtime, remarks};
}

// The files as entering the matches leaves them: a run of entry for each
// date in the list's order, with its matches in the given order, each new
// team added before the first match that names it.
struct Entered {
    std::string list, teams;
};
Entered enter(const std::string& list, const std::string& teams,
              const std::vector<TuotavaOttelu>& matches) {
    write("DATA/ELITSER.LST", list);
    write("DATA/ELITSER.JOU", teams);
    const bool overtime = LUE_OTSIKKO(teams).jatkoaika == '1';
    std::vector<TuotavaOttelu> runs = matches;
    std::stable_sort(runs.begin(), runs.end(),
                     [](const auto& a, const auto& b) { return AIEMPI(a.pvm, b.pvm); });
    for (std::size_t i = 0; i < runs.size();) {
        std::optional<Syottoajo> ajo = AVAA_AJO(lista(), runs[i].pvm);
        EXPECT_TRUE(ajo);
        if (!ajo)
            return {};
        for (const std::string date = runs[i].pvm; i < runs.size() && runs[i].pvm == date; ++i) {
            const TuotavaOttelu& m = runs[i];
            for (const std::string& team : {m.koti, m.vieras}) {
                const std::vector<Joukkue> now = LUE_JOUKKUEET(joukkueet());
                if (std::none_of(now.begin(), now.end(),
                                 [&](const Joukkue& j) { return j.nimi == team; })) {
                    EXPECT_EQ(LISAA_JOUKKUETIEDOSTOON(kansio(), joukkueet(), team),
                              Joukkuemuutos::tehty);
                }
            }
            const Jatkoaika j =
                JATKOAIKA(overtime, std::stol(m.kotimaalit), std::stol(m.vierasmaalit));
            const Ottelu o{m.koti,
                           m.vieras,
                           m.kotimaalit,
                           m.vierasmaalit,
                           j == Jatkoaika::aina || (j == Jatkoaika::kysytaan && m.jatkoajalla),
                           KORJATUT_HUOMAUTUKSET(m.huomautukset).teksti};
            EXPECT_EQ(KIRJAA_OTTELU(kansio(), *ajo, joukkueet(), o), Kirjaus::kirjattu);
        }
        EXPECT_EQ(SULJE_AJO(kansio(), *ajo), Kirjaus::kirjattu);
    }
    return {read("DATA/ELITSER.LST"), read("DATA/ELITSER.JOU")};
}

// What an import must leave in the list, found the plain way: every match
// looked up first among the list's records, then among the file's earlier
// lines; the new ones in runs of a date in date order, each run put in at
// PAIVAN_PAIKKA of the list as the runs before it left it.
struct RunByRun {
    std::string list;
    std::vector<std::size_t> added, skipped, repeated;
    // The conflicts: each line with the line it contradicts (0: the list).
    std::vector<std::pair<std::size_t, std::size_t>> conflicts;
};
RunByRun run_by_run(const std::string& list, const std::vector<TuotavaOttelu>& matches,
                    bool overtime) {
    RunByRun r;
    std::map<std::tuple<std::string, std::string, std::string>, std::tuple<std::size_t, long, long>>
        earlier;
    for (const ListanOttelu& o : LUE_OTTELUT(list))
        earlier.try_emplace({o.pvm, o.koti, o.vieras}, 0, o.kotitulos, o.vierastulos);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const TuotavaOttelu& m = matches[i];
        const long hg = std::stol(m.kotimaalit), ag = std::stol(m.vierasmaalit);
        const auto [place, is_new] = earlier.try_emplace({m.pvm, m.koti, m.vieras}, m.rivi, hg, ag);
        const auto [line, ehg, eag] = place->second;
        if (is_new)
            r.added.push_back(i);
        else if (ehg == hg && eag == ag)
            (line == 0 ? r.skipped : r.repeated).push_back(i);
        else
            r.conflicts.emplace_back(m.rivi, line);
    }
    std::stable_sort(r.added.begin(), r.added.end(), [&](std::size_t a, std::size_t b) {
        return AIEMPI(matches[a].pvm, matches[b].pvm);
    });
    r.list = list;
    for (std::size_t a = 0; a < r.added.size();) {
        const std::string date = matches[r.added[a]].pvm;
        const Paikka place = PAIVAN_PAIKKA(r.list, date);
        std::string run = AVAUS(place, date);
        for (; a < r.added.size() && matches[r.added[a]].pvm == date; ++a) {
            const TuotavaOttelu& m = matches[r.added[a]];
            const Jatkoaika j =
                JATKOAIKA(overtime, std::stol(m.kotimaalit), std::stol(m.vierasmaalit));
            run += OTTELURIVI(m.koti, m.vieras, m.kotimaalit, m.vierasmaalit,
                              j == Jatkoaika::aina || (j == Jatkoaika::kysytaan && m.jatkoajalla),
                              KORJATUT_HUOMAUTUKSET(m.huomautukset).teksti) +
                   "\n";
        }
        r.list.insert(static_cast<std::size_t>(place.kohta), run);
    }
    return r;
}

} // namespace

TEST(Import, GivesTheFilesThatEnteringTheMatchesRunByRunGives) {
    const std::string a = "*KOTKAT-SUDET(3-2)j{EKA\n";
    const std::string b = "*SUDET-KARHUT(1-1)j{\n";
    const std::string old_list = "\n[010995]\n" + a + "\n[030995]\n" + b;
    const std::string old_teams = record("KOTKAT", "2 1 0 0 3 2 0 0 0 0 0 ") +
                                  record("SUDET", "1 0 1 0 1 1 0 0 1 2 3 ") +
                                  record("KARHUT", "1 0 0 0 0 0 0 1 0 1 1 ");
    struct Case {
        const char* what;
        char overtime;
        std::string list, teams;
        std::vector<TuotavaOttelu> matches;
    };
    const std::string long_remarks(450, 'R');
    const Case cases[] = {
        {"an empty league: dates out of order, one date on lines apart, a year before",
         '1',
         "",
         "",
         {match(2, "030995", "ILVEKSET", "HAUKAT", "2", "2"),
          match(3, "010995", "HAUKAT", "KETUT", "3", "2", true, "JATKOAIKA*[1]"),
          match(4, "030995", "KETUT", "ILVEKSET", "1", "2"),
          match(5, "311294", "PEURAT", "HAUKAT", "4", "1", false, long_remarks.c_str()),
          match(6, "020995", "HAUKAT", "HAUKAT", "03", "0")}},
        {"a league with matches: before, between, on and after its dates",
         '1',
         old_list,
         old_teams,
         {match(2, "030995", "KOTKAT", "ILVEKSET", "0", "1"),
          match(3, "020995", "KARHUT", "KOTKAT", "5", "0"),
          match(4, "310895", "ILVEKSET", "SUDET", "1", "0", true),
          match(5, "010995", "SUDET", "KARHUT", "2", "3"),
          match(6, "040995", "KARHUT", "ILVEKSET", "2", "2")}},
        {"a league without overtime: no mark, whatever the file says",
         '0',
         old_list,
         old_teams,
         {match(2, "030995", "KOTKAT", "SUDET", "2", "2", true),
          match(3, "030995", "SUDET", "KOTKAT", "3", "2", true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records_test::Folder folder;
        const std::string teams = header(c.overtime) + c.teams;
        const Tuonti t = TUO_OTTELUT(c.list, teams, c.matches);
        ASSERT_TRUE(t.ongelmat.empty());
        const Entered e = enter(c.list, teams, c.matches);
        EXPECT_EQ(t.uusi_lista, e.list);
        EXPECT_EQ(t.uudet_joukkueet, e.teams);
        EXPECT_EQ(t.lisatyt.size(), c.matches.size());
        EXPECT_TRUE(t.ohitetut.empty());
    }
}

TEST(Import, AddsNewTeamsInTheOrderTheRunsMeetThem) {
    const std::vector<TuotavaOttelu> matches = {
        match(2, "020995", "C", "D", "1", "0"), match(3, "010995", "B", "C", "1", "0"),
        match(4, "010995", "A", "B", "1", "0"), match(5, "020995", "D", "E", "1", "0")};
    const Tuonti t = TUO_OTTELUT("", header('0') + record("A"), matches);
    ASSERT_TRUE(t.ongelmat.empty());
    EXPECT_EQ(t.uudet, (std::vector<std::string>{"B", "C", "D", "E"}));
    EXPECT_EQ(t.joukkueita, 5u);
    // The matches in the list's order: the first date's run, then the
    // second's, each in the file's order.
    EXPECT_EQ(t.lisatyt, (std::vector<std::size_t>{1, 2, 0, 3}));
}

TEST(Import, LeavesOutWhatIsThereAndRefusesWhatContradictsIt) {
    const std::string list = "\n[010995]\n*KOTKAT-SUDET(3-2)j{EKA\n";
    const std::string teams = header('1') + record("KOTKAT", "2 1 0 0 3 2 0 0 0 0 0 ") +
                              record("SUDET", "0 0 0 0 0 0 0 0 1 2 3 ");
    {
        SCOPED_TRACE("the same again, goals written otherwise, and a line twice");
        const Tuonti t = TUO_OTTELUT(list, teams,
                                     std::vector{match(2, "010995", "KOTKAT", "SUDET", "03", "2"),
                                                 match(3, "020995", "SUDET", "KOTKAT", "1", "0"),
                                                 match(4, "020995", "SUDET", "KOTKAT", "1", "0")});
        ASSERT_TRUE(t.ongelmat.empty());
        EXPECT_EQ(t.ohitetut, (std::vector<std::size_t>{0}));
        EXPECT_EQ(t.toistetut, (std::vector<std::size_t>{2}));
        EXPECT_EQ(t.lisatyt, (std::vector<std::size_t>{1}));
        // Imported again, the new files add nothing.
        const Tuonti again =
            TUO_OTTELUT(t.uusi_lista, t.uudet_joukkueet,
                        std::vector{match(3, "020995", "SUDET", "KOTKAT", "1", "0")});
        EXPECT_TRUE(again.lisatyt.empty());
        EXPECT_EQ(again.uusi_lista, t.uusi_lista);
        EXPECT_EQ(again.uudet_joukkueet, t.uudet_joukkueet);
    }
    {
        SCOPED_TRACE("other goals: against the list and against an earlier line");
        const Tuonti t = TUO_OTTELUT(list, teams,
                                     std::vector{match(2, "010995", "KOTKAT", "SUDET", "2", "3"),
                                                 match(3, "020995", "SUDET", "KOTKAT", "1", "0"),
                                                 match(4, "020995", "SUDET", "KOTKAT", "1", "1"),
                                                 match(5, "010995", "SUDET", "KOTKAT", "2", "3")});
        ASSERT_EQ(t.ongelmat.size(), 2u);
        EXPECT_EQ(t.ongelmat[0].virhe, Tuontivirhe::ristiriita);
        EXPECT_EQ(t.ongelmat[0].rivi, 2u);
        EXPECT_EQ(t.ongelmat[0].toinen_rivi, 0u);
        EXPECT_EQ(t.ongelmat[0].kotimaalit + "-" + t.ongelmat[0].vierasmaalit, "3-2");
        EXPECT_EQ(t.ongelmat[1].rivi, 4u);
        EXPECT_EQ(t.ongelmat[1].toinen_rivi, 3u);
        EXPECT_TRUE(t.uusi_lista.empty());
        EXPECT_TRUE(t.uudet_joukkueet.empty());
    }
}

TEST(Import, RefusesWholeWhatTheFilesOrEntryCannotTake) {
    std::string full = header('1');
    for (int i = 0; i < 38; ++i)
        full += record("T" + std::to_string(i));
    const std::vector<TuotavaOttelu> two_new = {match(7, "010995", "T0", "UUSI", "1", "0"),
                                                match(8, "010995", "T1", "TOINEN", "1", "0")};
    struct Case {
        const char* what;
        std::string teams;
        std::vector<TuotavaOttelu> matches;
        Tuontivirhe virhe;
        std::size_t line;
        const char* team;
    };
    const Case cases[] = {
        {"a day 32",
         header('1'),
         {match(7, "320995", "A", "B", "1", "0")},
         Tuontivirhe::paivamaara,
         7,
         ""},
        {"a month 13",
         header('1'),
         {match(7, "011395", "A", "B", "1", "0")},
         Tuontivirhe::paivamaara,
         7,
         ""},
        {"no goals",
         header('1'),
         {match(7, "010995", "A", "B", "", "0")},
         Tuontivirhe::maalit,
         7,
         ""},
        {"four digits",
         header('1'),
         {match(7, "010995", "A", "B", "1000", "0")},
         Tuontivirhe::maalit,
         7,
         ""},
        {"a sign",
         header('1'),
         {match(7, "010995", "A", "B", "-1", "0")},
         Tuontivirhe::maalit,
         7,
         ""},
        {"overtime in a 4-2",
         header('1'),
         {match(7, "010995", "A", "B", "4", "2", true)},
         Tuontivirhe::ei_jatkoaikaa,
         7,
         ""},
        {"a name with a dash",
         header('1'),
         {match(7, "010995", "A-B", "B", "1", "0")},
         Tuontivirhe::nimi_ei_kelpaa,
         7,
         "A-B"},
        {"a name too long",
         header('1'),
         {match(7, "010995", "ABCDEFGHIJKLMN", "B", "1", "0")},
         Tuontivirhe::nimi_ei_kelpaa,
         7,
         "ABCDEFGHIJKLMN"},
        {"a 40th team", full, two_new, Tuontivirhe::liikaa_joukkueita, 0, ""},
        {"points past 9999",
         header('1') + record("A", "9998 0 0 0 0 0 0 0 0 0 0 ") + record("B"),
         {match(7, "010995", "B", "A", "1", "1"), match(8, "020995", "B", "A", "0", "1")},
         Tuontivirhe::ei_mahdu,
         8,
         "A"},
        {"a record not closed",
         header('1') + record("B") + "*A<0 0 0 0 0 0 0 0 0 0 0 ",
         {match(7, "010995", "B", "A", "1", "0")},
         Tuontivirhe::tietue_rikki,
         7,
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tuonti t = TUO_OTTELUT("", c.teams, c.matches);
        ASSERT_EQ(t.ongelmat.size(), 1u);
        EXPECT_EQ(t.ongelmat[0].virhe, c.virhe);
        EXPECT_EQ(t.ongelmat[0].rivi, c.line);
        EXPECT_EQ(t.ongelmat[0].joukkue, c.team);
        EXPECT_TRUE(t.uusi_lista.empty());
        EXPECT_TRUE(t.uudet_joukkueet.empty());
        EXPECT_TRUE(t.uudet.empty());
    }
    // Too many: the teams that would be added, for the user to map.
    const Tuonti over = TUO_OTTELUT("", full, two_new);
    ASSERT_EQ(over.ongelmat.size(), 1u);
    EXPECT_EQ(over.ongelmat[0].uudet, (std::vector<std::string>{"UUSI", "TOINEN"}));
    // 39 teams are as many as the picker shows.
    const Tuonti t = TUO_OTTELUT("", full, std::vector{match(7, "010995", "T0", "UUSI", "1", "0")});
    EXPECT_TRUE(t.ongelmat.empty());
    EXPECT_EQ(t.joukkueita, 39u);
}

TEST(Import, PutsEveryRunWhereEntryWouldInListsOfEveryShape) {
    records_test::Folder folder;
    records_test::Arpa arpa(1995);
    const char* const new_dates[] = {"050995", "010101", "311299"};
    const char* const goals[] = {"0", "1", "2", "3", "02", "10"};
    const char* const remarks[] = {"", "tuotu", "a*b[c"};
    int entered = 0;
    for (int c = 0; c < 400; ++c) {
        const std::string list = records_test::vaihteleva_lista(arpa);
        const bool overtime = arpa(2) == 0;
        std::string teams = header(overtime ? '1' : '0');
        for (const char* team : records_test::JOUKKUEET)
            teams += record(team);
        // Some of the list's own matches, with their goals or others, and
        // matches of its dates and of new ones.
        std::vector<ListanOttelu> dated;
        for (const ListanOttelu& o : LUE_OTTELUT(list))
            if (KELPO_PAIVAMAARA(o.pvm) && !o.koti.empty() && !o.vieras.empty())
                dated.push_back(o);
        std::vector<TuotavaOttelu> matches;
        for (std::uint32_t k = 1 + arpa(8); k-- > 0;) {
            TuotavaOttelu m;
            m.rivi = matches.size() + 2;
            const std::uint32_t kind = arpa(10);
            if (kind < 2 && !dated.empty()) {
                const ListanOttelu& o = dated[arpa(static_cast<std::uint32_t>(dated.size()))];
                m.pvm = o.pvm;
                m.koti = o.koti;
                m.vieras = o.vieras;
                m.kotimaalit = kind == 0 ? std::to_string(o.kotitulos) : arpa.mika(goals);
                m.vierasmaalit = kind == 0 ? std::to_string(o.vierastulos) : arpa.mika(goals);
            } else if (kind < 3 && !matches.empty()) {
                m = matches[arpa(static_cast<std::uint32_t>(matches.size()))];
                m.rivi = matches.size() + 2;
                if (arpa(3) == 0)
                    m.kotimaalit = arpa.mika(goals);
            } else {
                m.pvm = kind < 5 ? arpa.mika(new_dates) : arpa.mika(records_test::PAIVAT);
                m.koti = arpa(6) == 0 ? "UUSI" : arpa.mika(records_test::JOUKKUEET);
                m.vieras = arpa.mika(records_test::JOUKKUEET);
                m.kotimaalit = arpa.mika(goals);
                m.vierasmaalit = arpa.mika(goals);
                m.huomautukset = arpa.mika(remarks);
            }
            const Jatkoaika j =
                JATKOAIKA(overtime, std::stol(m.kotimaalit), std::stol(m.vierasmaalit));
            m.jatkoajalla = j == Jatkoaika::kysytaan && arpa(2) == 0;
            matches.push_back(m);
        }
        SCOPED_TRACE(::testing::PrintToString(list));
        const Tuonti t = TUO_OTTELUT(list, teams, matches);
        const RunByRun r = run_by_run(list, matches, overtime);
        if (!r.conflicts.empty()) {
            ASSERT_EQ(t.ongelmat.size(), r.conflicts.size());
            for (std::size_t p = 0; p < r.conflicts.size(); ++p) {
                EXPECT_EQ(t.ongelmat[p].virhe, Tuontivirhe::ristiriita);
                EXPECT_EQ(t.ongelmat[p].rivi, r.conflicts[p].first);
                EXPECT_EQ(t.ongelmat[p].toinen_rivi, r.conflicts[p].second);
            }
            EXPECT_TRUE(t.uusi_lista.empty());
            continue;
        }
        ASSERT_TRUE(t.ongelmat.empty());
        EXPECT_EQ(t.uusi_lista, r.list);
        EXPECT_EQ(t.lisatyt, r.added);
        EXPECT_EQ(t.ohitetut, r.skipped);
        EXPECT_EQ(t.toistetut, r.repeated);
        // And the team file too, as entering the matches leaves it, where
        // none of them is left out.
        if (r.skipped.empty() && r.repeated.empty() && entered < 30) {
            ++entered;
            const Entered e = enter(list, teams, matches);
            EXPECT_EQ(t.uusi_lista, e.list);
            EXPECT_EQ(t.uudet_joukkueet, e.teams);
        }
    }
    EXPECT_EQ(entered, 30);
}
