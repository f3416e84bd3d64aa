// Two data folders side by side in one process, each its own Kansio: what
// is done in one, an import and its note, a catalogue and its leagues, the
// settings, never reaches the other, and nothing depends on the working
// directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "records/catalogue.h"
#include "records/data_folder.h"
#include "records/import.h"
#include "records/league.h"
#include "records/match_commit.h"
#include "records/recovery.h"
#include "records/settings.h"
#include "tests/records/folder.h"

namespace {

namespace fs = std::filesystem;

const std::string HEADER = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                           "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
const std::string TEAMS = "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 0 0 0 >\n";
const std::string LIST = "\n[010995]\n*KOTKAT-SUDET(2-1){\n";

// A fresh folder with DATA and the ELITSER league in it, by its own path:
// the working directory is never changed.
struct DataFolder {
    DataFolder() : root(folder.path) {
        records_test::write(root / "DATA/ELITSER.JOU", HEADER + TEAMS);
        records_test::write(root / "DATA/ELITSER.LST", LIST);
    }

    // Every file in it by its path relative to it, with its bytes.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file())
                all[e.path().lexically_relative(root).generic_string()] =
                    records_test::read(e.path());
        return all;
    }
    records_test::Folder folder;
    fs::path root;
};

TEST(TwoFolders, AnImportIntoOneLeavesTheOtherByteForByte) {
    DataFolder first, second;
    records_test::write(first.root / "DATA/LAJIT.CFG", "5\tOMA\tOMA SARJA\n");
    records_test::write(first.root / "DATA/OMA.JOU", HEADER);
    records_test::write(first.root / "DATA/OMA.LST", "");
    Kansio a(first.root), b(second.root);
    ASSERT_TRUE(a.lukitse());
    // Each folder has a lock of its own: the other's does not hold it.
    ASSERT_TRUE(b.lukitse());
    ASSERT_EQ(KORJAA_KESKENERAISET(a).ohitetut_rivit, 0);
    ASSERT_EQ(KORJAA_KESKENERAISET(b).ohitetut_rivit, 0);
    // Each has the catalogue of its own folder.
    EXPECT_NE(ETSI_LAJI(a.luettelo, 5), nullptr);
    EXPECT_EQ(ETSI_LAJI(b.luettelo, 5), nullptr);
    ASSERT_EQ(TALLENNA_ASETUKSET(b, 3, 40), Tallennus::tehty);
    const std::map<std::string, std::string> untouched = second.files();

    const std::optional<LajinTiedot> league = LAJIN_TIEDOT(a, 1);
    ASSERT_TRUE(league);
    EXPECT_EQ(league->otteluluettelo, (first.root / "DATA/ELITSER.LST").string());
    EXPECT_EQ(league->kerrottu(league->otteluluettelo), "DATA/ELITSER.LST");
    const TuotavaOttelu matches[] = {{2, "020995", "SUDET", "ILVEKSET", "0", "3", false, "tuotu"}};
    const Tuonti t = TUO_OTTELUT(records_test::read(league->otteluluettelo),
                                 records_test::read(league->joukkuetiedosto), matches);
    ASSERT_TRUE(t.ongelmat.empty());
    ASSERT_EQ(KIRJAA_LIIGAMUUTOS(a, {league->otteluluettelo, t.uusi_lista, league->joukkuetiedosto,
                                     t.uudet_joukkueet}),
              Kirjaus::kirjattu);

    EXPECT_EQ(records_test::read(first.root / "DATA/ELITSER.LST"), t.uusi_lista);
    EXPECT_EQ(records_test::read(first.root / "DATA/ELITSER.JOU"), t.uudet_joukkueet);
    EXPECT_FALSE(fs::exists(first.root / "DATA/OTTELU.KES"));
    EXPECT_EQ(second.files(), untouched);
    // Nor does the first folder's start-up, its settings or its repairs.
    ASSERT_EQ(TALLENNA_ASETUKSET(a, 1, 0), Tallennus::tehty);
    EXPECT_EQ(KORJAA_KESKENERAISET(a).ottelu, Loppuunvienti::ei_kesken);
    EXPECT_EQ(LUE_ASETUKSET(b).laji, 3);
    EXPECT_EQ(second.files(), untouched);
}

// A note names its files by their DOS paths, as it always has, and is
// completed in the folder it stands in: the same note in another folder
// completes that folder's files.
TEST(TwoFolders, ANoteIsCompletedInItsOwnFolder) {
    DataFolder first, second;
    Kansio a(first.root), b(second.root);
    const std::string new_teams =
        HEADER + "*KOTKAT<2 1 0 0 2 1 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 0 0 0 >\n";
    // A change whose note was written, its list put in place, and then the
    // power lost at the team file's rename (step 12: both files' three
    // steps, the note's four, the list's rename).
    {
        records_test::FaultOff off;
        platform::files::fault::inject(12, platform::files::fault::Mode::from);
        EXPECT_EQ(KIRJAA_LIIGAMUUTOS(a, {a.datapolku("ELITSER.LST"), LIST + "*SUDET-KOTKAT(0-1){\n",
                                         a.datapolku("ELITSER.JOU"), new_teams}),
                  Kirjaus::tilastot_kesken);
        ASSERT_GE(platform::files::fault::steps().size(), 12u);
        EXPECT_EQ(platform::files::fault::steps()[11].path, a.datapolku("ELITSER.JOU"));
    }
    const std::string note = records_test::read(first.root / "DATA/OTTELU.KES");
    ASSERT_FALSE(note.empty());
    EXPECT_NE(note.find("\n.\\DATA\\ELITSER.LST\n"), std::string::npos) << note;
    EXPECT_EQ(note.find(first.root.string()), std::string::npos) << note;
    EXPECT_FALSE(OTTELUN_MUISTIINPANO_ON(b));

    const std::map<std::string, std::string> untouched = second.files();
    EXPECT_EQ(VIE_OTTELU_LOPPUUN(b), Loppuunvienti::ei_kesken);
    EXPECT_EQ(VIE_OTTELU_LOPPUUN(a), Loppuunvienti::vietiin_loppuun);
    EXPECT_EQ(records_test::read(first.root / "DATA/ELITSER.JOU"), new_teams);
    EXPECT_EQ(second.files(), untouched);
}

} // namespace
