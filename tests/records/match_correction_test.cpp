// Correcting and removing a recorded match: the list's bytes, both teams
// changed back and forward, and what refuses a change.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files.h"
#include "records/match_correction.h"
#include "tests/records/folder.h"

namespace {

using records_test::kansio;

namespace fs = std::filesystem;

std::string header(char win) {
    return std::string("VOITTO:") + win +
           ",\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\nPUDOTUSPELI VIIVA:8,\nKARSINTA "
           "VIIVA:11,\n";
}
const std::string HEADER = header('2');

const std::string A = "*KOTKAT-SUDET(3-2)j{eka\n";
const std::string B = "*KARHUT-KOTKAT(1-1)j{\n";
const std::string C = "*SUDET-KARHUT(4-0){\n";
const std::string LIST = "\n[010995]\n" + A + B + "\n[030995]\n" + C;
// The numbers the list gives each team, an empty line where a team was
// deleted.
const std::string KOTKAT = "*KOTKAT<3 1 0 0 3 2 0 1 0 1 1 >\n";
const std::string SUDET = "*SUDET<2 1 0 0 4 0 0 0 1 2 3 >\n";
const std::string KARHUT = "*KARHUT<1 0 1 0 1 1 0 0 1 0 4 >\n";
const std::string TEAMS = HEADER + KOTKAT + "\n" + SUDET + KARHUT;

// The record of the list whose line starts with the text, as it is listed.
Korjattava listed(const std::string& list, const std::string& record) {
    const std::size_t at = list.find(record);
    EXPECT_NE(at, std::string::npos) << record;
    const std::size_t lf = list.find('\n', at);
    return {at, list.substr(at + 1, (lf == std::string::npos ? list.size() : lf) - at - 1)};
}

} // namespace

TEST(MatchCorrection, TheRecordIsRewrittenOrTakenOutAndItsTeamsChangedBackAndForward) {
    struct Case {
        const char* what;
        std::string list, teams, record;
        std::optional<UusiTulos> score;
        std::string new_list, new_teams;
    };
    const std::string self = "\n[010995]\n*KOTKAT-KOTKAT(1-0){\n";
    const Case cases[] = {
        {"a home win in overtime corrected to an away win", LIST, TEAMS, A,
         UusiTulos{"2", "3", false},
         "\n[010995]\n*KOTKAT-SUDET(2-3){eka\n" + B + "\n[030995]\n" + C,
         HEADER + "*KOTKAT<1 0 0 1 2 3 0 1 0 1 1 >\n\n*SUDET<4 1 0 0 4 0 1 0 0 3 2 >\n" + KARHUT},
        {"the goal texts as typed", LIST, TEAMS, C, UusiTulos{"04", "000", false},
         "\n[010995]\n" + A + B + "\n[030995]\n*SUDET-KARHUT(04-000){\n", TEAMS},
        {"a match removed with its line feed", LIST, TEAMS, B, std::nullopt,
         "\n[010995]\n" + A + "\n[030995]\n" + C,
         HEADER + "*KOTKAT<2 1 0 0 3 2 0 0 0 0 0 >\n\n" + SUDET +
             "*KARHUT<0 0 0 0 0 0 0 0 1 0 4 >\n"},
        {"the last match of a date: its header stays", LIST, TEAMS, C, std::nullopt,
         "\n[010995]\n" + A + B + "\n[030995]\n",
         HEADER + KOTKAT + "\n*SUDET<0 0 0 0 0 0 0 0 1 2 3 >\n*KARHUT<1 0 1 0 1 1 0 0 0 0 0 >\n"},
        {"the list's last line without its line feed", LIST.substr(0, LIST.size() - 1), TEAMS,
         "*SUDET-KARHUT", std::nullopt, "\n[010995]\n" + A + B + "\n[030995]\n",
         HEADER + KOTKAT + "\n*SUDET<0 0 0 0 0 0 0 0 1 2 3 >\n*KARHUT<1 0 1 0 1 1 0 0 0 0 0 >\n"},
        {"points by the header as it is now", LIST, header('3') + KOTKAT + SUDET + KARHUT, A,
         std::nullopt, "\n[010995]\n" + B + "\n[030995]\n" + C,
         header('3') + "*KOTKAT<0 0 0 0 0 0 0 1 0 1 1 >\n*SUDET<2 1 0 0 4 0 0 0 0 0 0 >\n" +
             KARHUT},
        {"one net change, judged by where it ends", LIST,
         HEADER + "*KOTKAT<3 -999 0 0 3 2 0 1 0 1 1 >\n" + SUDET + KARHUT, A,
         UusiTulos{"4", "2", false},
         "\n[010995]\n*KOTKAT-SUDET(4-2){eka\n" + B + "\n[030995]\n" + C,
         HEADER + "*KOTKAT<3 -999 0 0 4 2 0 1 0 1 1 >\n*SUDET<2 1 0 0 4 0 0 0 1 2 4 >\n" + KARHUT},
        {"a team that played itself takes both sides back and forward", self,
         HEADER + "*KOTKAT<2 1 0 0 1 0 0 0 1 0 1 >\n", "*KOTKAT-KOTKAT", UusiTulos{"2", "2", true},
         "\n[010995]\n*KOTKAT-KOTKAT(2-2)j{\n", HEADER + "*KOTKAT<2 0 1 0 2 2 0 1 0 2 2 >\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Korjattu k = OTTELU_KORJATTU(c.list, c.teams, listed(c.list, c.record), c.score);
        ASSERT_TRUE(k.syy == Korjaus::tehty) << k.joukkue;
        EXPECT_EQ(k.lista, c.new_list);
        EXPECT_EQ(k.joukkueet, c.new_teams);
    }
}

TEST(MatchCorrection, ARecordNotWhereOrAsItWasListedIsRefused) {
    const Korjattava a = listed(LIST, A);
    const std::string inner = "\n[010995]\n*KOTKAT-SUDET(3-2){x*SUDET-KARHUT(1-0){\n";
    struct Case {
        const char* what;
        std::string list;
        Korjattava record;
    };
    const Case cases[] = {
        {"another place", LIST, {a.kohta + 1, a.rivi}},
        {"past the list's end", LIST, {LIST.size() + 5, a.rivi}},
        {"the line changed", LIST, {a.kohta, "KOTKAT-SUDET(3-1)j{eka"}},
        {"the line longer now", LIST, {a.kohta, a.rivi.substr(0, a.rivi.size() - 1)}},
        {"a \"*\" inside another record's remarks",
         inner,
         {inner.find("*SUDET"), "SUDET-KARHUT(1-0){"}},
        {"a date header", "\n[01*995]\n", {4, "995]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(OTTELU_KORJATTU(c.list, TEAMS, c.record, std::nullopt).syy ==
                    Korjaus::ei_listalla);
        EXPECT_TRUE(OTTELU_KORJATTU(c.list, TEAMS, c.record, UusiTulos{"1", "0", false}).syy ==
                    Korjaus::ei_listalla);
    }
}

TEST(MatchCorrection, AMissingTeamOrAStatisticLeavingItsRangeRefusesTheChange) {
    struct Case {
        const char* what;
        std::string teams, record;
        std::optional<UusiTulos> score;
        Korjaus reason;
        const char* team;
    };
    const Case cases[] = {
        {"a team deleted since", HEADER + KOTKAT + KARHUT, A, std::nullopt,
         Korjaus::joukkue_puuttuu, "SUDET"},
        {"a team's record not closed", HEADER + KOTKAT + SUDET + "*KARHUT<1 0 1 0 1 1 0 0 1 0 ", B,
         UusiTulos{"1", "0", false}, Korjaus::joukkue_puuttuu, "KARHUT"},
        {"goals past 9999", HEADER + "*KOTKAT<3 1 0 0 9999 2 0 1 0 1 1 >\n" + SUDET + KARHUT, A,
         UusiTulos{"5", "2", true}, Korjaus::ei_mahdu, "KOTKAT"},
        {"a win taken below -999", HEADER + KOTKAT + "*SUDET<2 -999 0 0 4 0 0 0 1 2 3 >\n" + KARHUT,
         C, std::nullopt, Korjaus::ei_mahdu, "SUDET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Korjattu k = OTTELU_KORJATTU(LIST, c.teams, listed(LIST, c.record), c.score);
        EXPECT_TRUE(k.syy == c.reason);
        EXPECT_EQ(k.joukkue, c.team);
    }
}

TEST(MatchCorrection, TheFilesChangeTogetherOrNotAtAll) {
    records_test::Folder folder;
    const std::string list = records_test::at("DATA/ELITSER.LST");
    const std::string teams = records_test::at("DATA/ELITSER.JOU");
    records_test::write("DATA/ELITSER.LST", LIST);
    records_test::write("DATA/ELITSER.JOU", TEAMS);

    // A read-only list: nothing changes.
    fs::permissions(list, fs::perms::owner_read);
    Korjauksen k = KORJAA_OTTELU(kansio(), list, teams, listed(LIST, B), std::nullopt);
    EXPECT_TRUE(k.syy == Korjaus::tehty);
    EXPECT_TRUE(k.kirjaus == Kirjaus::lista_vain_luettava);
    fs::permissions(list, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(records_test::read("DATA/ELITSER.LST"), LIST);
    EXPECT_EQ(records_test::read("DATA/ELITSER.JOU"), TEAMS);

    k = KORJAA_OTTELU(kansio(), list, teams, listed(LIST, B), std::nullopt);
    EXPECT_TRUE(k.syy == Korjaus::tehty && k.kirjaus == Kirjaus::kirjattu);
    EXPECT_EQ(records_test::read("DATA/ELITSER.LST"), "\n[010995]\n" + A + "\n[030995]\n" + C);
    EXPECT_EQ(records_test::read("DATA/ELITSER.JOU"),
              HEADER + "*KOTKAT<2 1 0 0 3 2 0 0 0 0 0 >\n\n" + SUDET +
                  "*KARHUT<0 0 0 0 0 0 0 0 1 0 4 >\n");
    EXPECT_FALSE(platform::files::is_file(records_test::at("DATA/OTTELU.KES")));

    // The same record again: it is no longer there.
    k = KORJAA_OTTELU(kansio(), list, teams, listed(LIST, B), std::nullopt);
    EXPECT_TRUE(k.syy == Korjaus::ei_listalla);
    fs::remove(records_test::at("DATA/ELITSER.LST"));
    EXPECT_TRUE(KORJAA_OTTELU(kansio(), list, teams, listed(LIST, A), std::nullopt).syy ==
                Korjaus::lista_ei_luettu);
}

// A change of a whole league carries bytes made from the files as they were
// read; a note left standing since may mean that they are no longer so, and
// the change is refused with both files and the note as they were.
TEST(MatchCorrection, AWholeLeagueChangeIsRefusedWhileANoteStands) {
    records_test::Folder folder;
    records_test::write("DATA/ELITSER.LST", LIST);
    records_test::write("DATA/ELITSER.JOU", TEAMS);
    records_test::write("DATA/OTTELU.KES", "kesken\n");
    const std::string list = records_test::at("DATA/ELITSER.LST");
    const std::string teams = records_test::at("DATA/ELITSER.JOU");
    const Kirjaus k =
        KIRJAA_LIIGAMUUTOS(kansio(), {list, "\n[010995]\n" + A, teams, HEADER + KOTKAT});
    EXPECT_TRUE(k == Kirjaus::ottelu_kesken);
    EXPECT_EQ(records_test::read("DATA/ELITSER.LST"), LIST);
    EXPECT_EQ(records_test::read("DATA/ELITSER.JOU"), TEAMS);
    EXPECT_EQ(records_test::read("DATA/OTTELU.KES"), "kesken\n");
}
