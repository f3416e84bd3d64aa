// The note of a change whose team file is gone: its league was removed, or
// the file deleted by hand, while the change was still to be completed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "records/match_commit.h"
#include "records/recovery.h"
#include "tests/records/folder.h"

namespace {

using records_test::kansio;

namespace fault = platform::files::fault;

const std::string LIST = "\n[010995]\n*KOTKAT-SUDET(3-2){\n";
const std::string TEAMS = "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 0 0 0 >\n";

// A match in the list whose statistics wait for the note.
void match_pending() {
    records_test::write("DATA/OMA.LST", LIST);
    OttelunMuistiinpano m;
    m.lista = ".\\DATA\\OMA.LST";
    m.koko = LIST.size();
    m.joukkueet = ".\\DATA\\OMA.JOU";
    m.nimi[0] = "KOTKAT";
    m.nimi[1] = "SUDET";
    m.jalkeen[0][0] = 2;
    m.jalkeen[0][1] = 1;
    m.jalkeen[1][8] = 1;
    ASSERT_TRUE(KIRJOITA_OTTELUN_MUISTIINPANO(kansio(), m));
}

// A whole league's change whose new list is in place, its team file not:
// the power went before the team file's rename.
void league_change_pending() {
    records_test::write("DATA/OMA.LST", "");
    records_test::write("DATA/OMA.JOU", TEAMS);
    const std::string list = records_test::at("DATA/OMA.LST");
    const std::string teams = records_test::at("DATA/OMA.JOU");
    const Liigamuutos muutos{list, LIST, teams,
                             "*KOTKAT<2 1 0 0 3 2 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 1 0 2 3 >\n"};
    fault::inject(0, fault::Mode::off);
    ASSERT_TRUE(KIRJAA_LIIGAMUUTOS(kansio(), muutos) == Kirjaus::kirjattu);
    std::size_t rename = 0;
    for (std::size_t n = 0; n < fault::steps().size(); ++n)
        if (fault::steps()[n].step == fault::Step::rename &&
            fault::steps()[n].path.ends_with("OMA.JOU"))
            rename = n + 1;
    ASSERT_NE(rename, 0u);
    records_test::write("DATA/OMA.LST", "");
    records_test::write("DATA/OMA.JOU", TEAMS);
    fault::inject(static_cast<long long>(rename), fault::Mode::from);
    (void)KIRJAA_LIIGAMUUTOS(kansio(), muutos);
    fault::clear();
    ASSERT_TRUE(std::filesystem::exists(records_test::at("DATA/OTTELU.KES")));
    ASSERT_EQ(records_test::read("DATA/OMA.LST"), LIST);
}

TEST(MatchNote, ANoteWhoseTeamFileIsGoneGoesAndHoldsBackNoFurtherChange) {
    records_test::Folder folder;
    for (auto pending : {match_pending, league_change_pending}) {
        SCOPED_TRACE(pending == match_pending ? "a match" : "a whole league's change");
        // At the start: there is nothing left to complete, and the user is
        // told to look at the teams.
        pending();
        std::filesystem::remove(records_test::at("DATA/OMA.JOU"));
        EXPECT_TRUE(KORJAA_KESKENERAISET(kansio()).ottelu == Loppuunvienti::tarkista);
        EXPECT_FALSE(std::filesystem::exists(records_test::at("DATA/OTTELU.KES")));

        // During a run: a change of any league may go on.
        pending();
        std::filesystem::remove(records_test::at("DATA/OMA.JOU"));
        EXPECT_FALSE((VIE_KESKEN_JAANYT_LOPPUUN(kansio(), {}) == Jatko::estetty));
        EXPECT_FALSE(std::filesystem::exists(records_test::at("DATA/OTTELU.KES")));
        EXPECT_FALSE(std::filesystem::exists(records_test::at("DATA/OMA.JOU")));
        EXPECT_EQ(records_test::read("DATA/OMA.LST"), LIST);
    }
}

} // namespace
