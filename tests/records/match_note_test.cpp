// The note of a match whose team file is gone: its league was removed, or
// the file deleted by hand, while the match's statistics were still to be
// completed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/match_commit.h"
#include "records/recovery.h"
#include "tests/records/folder.h"

namespace {

const std::string LIST = "\n[010995]\n*KOTKAT-SUDET(3-2){\n";

// The list holds the match; its team file is not there.
void pending_match() {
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
    ASSERT_TRUE(KIRJOITA_OTTELUN_MUISTIINPANO(m));
}

TEST(MatchNote, ANoteWhoseTeamFileIsGoneGoesAndHoldsBackNoFurtherMatch) {
    records_test::Folder folder;
    // At the start: there is nothing left to complete, and the user is told
    // to look at the teams.
    pending_match();
    EXPECT_TRUE(KORJAA_KESKENERAISET().ottelu == Loppuunvienti::tarkista);
    EXPECT_FALSE(std::filesystem::exists("DATA/OTTELU.KES"));

    // During a run: a match of any league may go in.
    pending_match();
    EXPECT_FALSE(OTTELU_KESKEN({}));
    EXPECT_FALSE(std::filesystem::exists("DATA/OTTELU.KES"));
    EXPECT_FALSE(std::filesystem::exists("DATA/OMA.JOU"));
    EXPECT_EQ(records_test::read("DATA/OMA.LST"), LIST);
}

} // namespace
