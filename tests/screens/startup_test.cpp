// Start-up and shut-down: the data folder, the league files, the settings
// file and the lock against a second copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "extras/balance.h"
#include "league/league_menu.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/screen/text_watch.h"
#include "records/catalogue.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

const std::string ELITSER_HEADER = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                                   "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
const std::map<std::string, std::string> DEFAULT_FILES = {
    {"ELITSER.JOU", ELITSER_HEADER},
    {"1DIVARI.JOU", "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                    "PUDOTUSPELI VIIVA:12,\nKARSINTA VIIVA:14,\n"},
    {"BUNLIIGA.JOU", "VOITTO:3,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\n"
                     "PUDOTUSPELI VIIVA:15,\nKARSINTA VIIVA:0,\n"},
    {"ENGLIIGA.JOU", "VOITTO:3,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\n"
                     "PUDOTUSPELI VIIVA:17,\nKARSINTA VIIVA:0,\n"},
    {"ELITSER.LST", ""},
    {"1DIVARI.LST", ""},
    {"BUNLIIGA.LST", ""},
    {"ENGLIIGA.LST", ""},
};

std::string settings(const std::string& league, const std::string& balance) {
    return "LAJI:" + league + ",\nTILINPIDON SALDO:" + balance + ",";
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename() != "script.txt")
            files[fs::relative(e.path(), dir).string()] = test::read_file(e.path());
    return files;
}

// Start-up in-process, on the folder, with the texts it draws recorded.
struct Drawn {
    int x, y, colour;
    std::string text;
};
std::vector<Drawn> drawn;

std::vector<Drawn> start_in(const fs::path& dir) {
    EXPECT_EQ(platform::script::load("date 1996-03-07\n"), "");
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, ".");
    SALDO = 0;
    PIIRRA_MENU();
    drawn.clear();
    platform::screen::watch_text([](int x, int y, int colour, std::string_view text) {
        drawn.push_back({x, y, colour, platform::cp437::to_utf8(text)});
    });
    EXPECT_TRUE(ALKU_TOIMENPITEET(dir));
    platform::screen::watch_text(nullptr);
    return drawn;
}

TEST(Startup, FirstStartCreatesDataFolderAndLeagueFilesInOrder) {
    test::TempDir dir;
    auto texts = start_in(dir.path);
    std::vector<std::string> messages;
    for (const Drawn& d : texts)
        if (d.x == 40 && d.y == 422)
            messages.push_back(d.text);
    const std::vector<std::string> expected = {
        "Luodaan DATA",         "Luodaan 1DIVARI.JOU",  "Luodaan 1DIVARI.LST",
        "Luodaan ELITSER.JOU",  "Luodaan ELITSET.LST",  "Luodaan BUNLIIGA.JOU",
        "Luodaan BUNLIIGA.LST", "Luodaan ENGLIIGA.JOU", "Luodaan ENGLIIGA.LST",
    };
    EXPECT_EQ(messages, expected);
    // Drawn in colour 7 as the frame leaves it, then 2 once the line was cleared.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].colour, 7);
    EXPECT_EQ(texts[1].colour, 2);

    auto files = snapshot(dir.path);
    for (const auto& [name, bytes] : DEFAULT_FILES)
        EXPECT_EQ(files["DATA/" + name], bytes) << name;
    EXPECT_EQ(ELITSER_HEADER.size(), 84u);
    EXPECT_EQ(LAJI_VALINTA, 1);
    EXPECT_STREQ(tilasto, ".\\DATA\\ELITSER.JOU");
    EXPECT_STREQ(tiedosto, ".\\DATA\\ELITSER.LST");
    EXPECT_EQ(SALDO, 0);
    // The league's name in the league panel.
    EXPECT_EQ(texts.back().text, "JÄÄKIEKON ELITSERIEN");
    EXPECT_EQ(texts.back().x, 125);
    EXPECT_EQ(texts.back().y, 445);
}

TEST(Startup, OnlyMissingFilesAreCreated) {
    test::TempDir dir;
    fs::create_directory(dir / "DATA");
    const std::string own =
        "VOITTO:5,\nTASAPELI:4,\nH\x8EVI\x99:3,\nJATKOAIKA:0,\n"
        "PUDOTUSPELI VIIVA:1,\nKARSINTA VIIVA:2,\n*KOTKAT<4 2 0 0 5 2 0 0 0 0 0 "
        ">\n";
    test::write_file(dir / "DATA/ELITSER.JOU", own);
    test::write_file(dir / "DATA/BUNLIIGA.LST", "not empty");
    auto texts = start_in(dir.path);
    std::vector<std::string> messages;
    for (const Drawn& d : texts)
        if (d.x == 40 && d.y == 422)
            messages.push_back(d.text);
    EXPECT_EQ(messages, (std::vector<std::string>{"Luodaan 1DIVARI.JOU", "Luodaan 1DIVARI.LST",
                                                  "Luodaan ELITSET.LST", "Luodaan BUNLIIGA.JOU",
                                                  "Luodaan ENGLIIGA.JOU", "Luodaan ENGLIIGA.LST"}));
    auto files = snapshot(dir.path);
    EXPECT_EQ(files["DATA/ELITSER.JOU"], own);
    EXPECT_EQ(files["DATA/BUNLIIGA.LST"], "not empty");
    EXPECT_EQ(files["DATA/1DIVARI.JOU"], DEFAULT_FILES.at("1DIVARI.JOU"));
}

TEST(Startup, AnEmptyTeamFileGetsItsHeaderOrIsToldOf) {
    // A fixed league's empty team file gets the header it is made with; an
    // added league's, whose values nobody knows, stays as it is and is told
    // of once that league is the active one.
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    const auto made = snapshot(dir.path);
    test::write_file(dir / "DATA/ELITSER.JOU", "");
    test::write_file(dir / "DATA/BUNLIIGA.JOU", "");
    test::write_file(dir / "DATA/LAJIT.CFG", "5\tOMA\tOMA\n");
    test::write_file(dir / "DATA/OMA.JOU", "");
    test::write_file(dir / "DATA/OMA.LST", "");
    test::write_file(dir / "RVLO110.CFG", settings("5", "0"));
    auto texts = start_in(dir.path);
    LISATYT_LAJIT.clear();
    std::vector<std::string> messages;
    for (const Drawn& d : texts)
        if (d.x == 40 && d.y == 422)
            messages.push_back(d.text);
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Luodaan ELITSER.JOU", "Luodaan BUNLIIGA.JOU",
                  "Joukkuetiedosto DATA/OMA.JOU on tyhjä: lajin pisteasetukset puuttuvat"}));
    auto files = snapshot(dir.path);
    EXPECT_EQ(files.erase("DATA/OMA.JOU"), 1u);
    EXPECT_EQ(test::read_file(dir / "DATA/OMA.JOU"), "");
    EXPECT_EQ(files.erase("DATA/OMA.LST"), 1u);
    EXPECT_EQ(files.erase("DATA/LAJIT.CFG"), 1u);
    EXPECT_EQ(files.erase("RVLO110.CFG"), 1u);
    auto before = made;
    before.erase("RVLO110.CFG");
    EXPECT_EQ(files, before);
    EXPECT_EQ(LAJI_VALINTA, 5);
}

TEST(Startup, AnAddedLeaguesMissingFileIsNamedAndNotMade) {
    // A catalogue line whose files a hand or a crash took away: the league
    // can still be the active one, and start-up says which file is missing,
    // the gravest first; it makes none of them, as only the user knows the
    // league's values.
    const std::string header = DEFAULT_FILES.at("BUNLIIGA.JOU");
    struct Case {
        const char* team_file; // null: missing
        const char* list;      // null: missing
        std::string said;
    };
    const Case cases[] = {
        {header.c_str(), nullptr,
         "Otteluluetteloa DATA/OMA.LST ei löydy: lajiin ei voi kirjata otteluita"},
        {nullptr, "", "Joukkuetiedostoa DATA/OMA.JOU ei löydy: lajiin ei voi lisätä joukkueita"},
        {nullptr, nullptr, "Lajin tiedostoja DATA/OMA.JOU ja .LST ei löydy: lajia ei voi käyttää"},
        {"", nullptr, "Otteluluetteloa DATA/OMA.LST ei löydy: lajiin ei voi kirjata otteluita"},
        {header.c_str(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        test::TempDir dir;
        ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
        test::write_file(dir / "DATA/LAJIT.CFG", "5\tOMA\tOMA\n");
        if (c.team_file)
            test::write_file(dir / "DATA/OMA.JOU", c.team_file);
        if (c.list)
            test::write_file(dir / "DATA/OMA.LST", c.list);
        test::write_file(dir / "RVLO110.CFG", settings("5", "0"));
        const auto texts = start_in(dir.path);
        LISATYT_LAJIT.clear();
        std::vector<std::string> messages;
        for (const Drawn& d : texts)
            if (d.x == 40 && d.y == 422)
                messages.push_back(d.text);
        EXPECT_EQ(messages,
                  c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        EXPECT_EQ(LAJI_VALINTA, 5);
        EXPECT_EQ(fs::exists(dir / "DATA/OMA.JOU"), c.team_file != nullptr);
        EXPECT_EQ(fs::exists(dir / "DATA/OMA.LST"), c.list != nullptr);
    }
}

TEST(Settings, ShutDownWritesWhatStartUpRead) {
    struct Case {
        std::string file;    // RVLO110.CFG before the run; empty: none
        std::string written; // after the run
    };
    const Case cases[] = {
        {"", settings("1", "0")},
        {settings("2", "-150"), settings("2", "-150")},
        {settings("4", "-32768"), settings("4", "-32768")},
        {settings("3", "32767"), settings("3", "32767")},
        {settings("02", "5"), settings("2", "5")},
        {settings(" 3x", "+12"), settings("3", "12")},
        // What the file cannot give takes the defaults of a missing file.
        {"LAJI:2\nTILINPIDON SALDO:7", settings("1", "0")},
        {"LAJI 2,\nTILINPIDON SALDO:7,", settings("1", "0")},
        {settings("2", "7").substr(0, 26), settings("2", "0")},
        {settings("0000000002", "7"), settings("1", "7")},
        {settings("2", "0000000007"), settings("2", "0")},
        {settings("9", "-5"), settings("1", "-5")},
        {settings("0", "40000"), settings("1", "0")},
        {settings("", ""), settings("1", "0")},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        if (!c.file.empty())
            test::write_file(dir / "RVLO110.CFG", c.file);
        auto run = test::run_script(dir.path, "close\n");
        EXPECT_EQ(run.status, 0) << run.err;
        std::string written = test::read_file(dir / "RVLO110.CFG");
        EXPECT_EQ(written, c.written) << "from " << c.file;
    }
    EXPECT_EQ(settings("2", "-150").size(), 30u);
}

TEST(Settings, POISTUWritesTheSettingsToo) {
    test::TempDir dir;
    test::write_file(dir / "RVLO110.CFG", settings("3", "-7"));
    auto run = test::run_script(dir.path, "click 316 350\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings("3", "-7"));
}

TEST(Startup, ASecondCopyEndsWithoutTouchingAnyFile) {
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    test::write_file(dir / "RVLO110.CFG", settings("2", "99"));
    auto before = snapshot(dir.path);
    std::error_code ec;
    auto mtimes = [&] {
        std::map<std::string, fs::file_time_type> m;
        for (const auto& e : fs::recursive_directory_iterator(dir.path))
            if (e.path().filename() != "script.txt")
                m[e.path().string()] = fs::last_write_time(e.path(), ec);
        return m;
    };
    auto times = mtimes();

    {
        const test::RaveloRunning first(dir.path);
        ASSERT_TRUE(first.held());
        // OK, or closing the window on that screen: either way it ends as a
        // copy that could not start, without the goodbye line.
        for (const char* script : {"click 318 240\n", "close\n"}) {
            auto run = test::run_script(dir.path, script);
            EXPECT_EQ(run.status, 1) << script << run.err;
            EXPECT_EQ(run.out, "Ravelo on jo käynnissä tässä hakemistossa\n") << script;
            EXPECT_EQ(snapshot(dir.path), before);
            EXPECT_EQ(mtimes(), times);
        }
    }
    // Once the first copy is gone, the folder is free again.
    EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0);
}

} // namespace

namespace {

// The main menu's LAJI, the league menu's VALITSE LAJI, league 3, then back
// to the main menu and POISTU.
const std::string TO_LEAGUE_3 = "click 316 170\nclick 316 180\nclick 100 130\n";
const std::string BACK_AND_POISTU = "click 316 270\nclick 316 350\n";

TEST(Settings, AChangedLeagueIsSavedAtOnce) {
    // The script runs out in the league menu, as if the power went off or
    // the window was killed: the league chosen is kept all the same.
    test::TempDir dir;
    test::write_file(dir / "RVLO110.CFG", settings("2", "-7"));
    auto run = test::run_script(dir.path, TO_LEAGUE_3);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings("3", "-7"));
    // A run that changes nothing writes only at its end.
    test::write_file(dir / "RVLO110.CFG", settings("2", "-7"));
    fs::last_write_time(dir / "RVLO110.CFG",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::last_write_time(dir / "RVLO110.CFG");
    EXPECT_EQ(test::run_script(dir.path, "click 316 170\nclick 316 270\n").status, 2);
    EXPECT_EQ(fs::last_write_time(dir / "RVLO110.CFG"), before);
}

TEST(Settings, AReadOnlySettingsFileIsLeftAsItIsAndSaysSo) {
    test::TempDir dir;
    test::write_file(dir / "RVLO110.CFG", settings("2", "-7"));
    fs::permissions(dir / "RVLO110.CFG", fs::perms::owner_read | fs::perms::group_read);
    auto run =
        test::run_script(dir.path, TO_LEAGUE_3 + "move 620 20\nshot s.png\n" + BACK_AND_POISTU);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings("2", "-7"));
    EXPECT_EQ(fs::status(dir / "RVLO110.CFG").permissions(),
              fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(run.out, "RVLO110.CFG on vain luettava: asetuksia ei tallennettu\n"
                       "Kiitos, että käytit Raveloa\n");
    // The change said so on the info line when it was made.
    const auto shot = test::read_png(dir / "s.png");
    EXPECT_GT(test::ink(shot, 40, 424, 599, 438), 100);
}

TEST(Settings, ALinkedSettingsFileUpdatesItsTarget) {
    test::TempDir dir;
    fs::create_directory(dir / "kept");
    test::write_file(dir / "kept/ravelo.cfg", settings("2", "-7"));
    fs::permissions(dir / "kept/ravelo.cfg", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("kept/ravelo.cfg", dir / "RVLO110.CFG");
    auto run = test::run_script(dir.path, TO_LEAGUE_3 + BACK_AND_POISTU);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir / "RVLO110.CFG"));
    EXPECT_EQ(test::read_file(dir / "kept/ravelo.cfg"), settings("3", "-7"));
    EXPECT_EQ(fs::status(dir / "kept/ravelo.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Startup, LeftoversOfAKilledRewriteAreRemoved) {
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    const auto before = snapshot(dir.path);
    test::write_file(dir / "DATA/ELITSER.JOU.ravelo-Ab12Cd", "half a file");
    test::write_file(dir / "RVLO110.CFG.ravelo-zzzzzz", "LAJI:");
    test::write_file(dir / "DATA/ELITSER.JOU.backup", "the user's own");
    test::write_file(dir / "OMA.ravelo-12345", "not the pattern");
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    auto after = snapshot(dir.path);
    EXPECT_EQ(after.erase("DATA/ELITSER.JOU.backup"), 1u);
    EXPECT_EQ(after.erase("OMA.ravelo-12345"), 1u);
    EXPECT_EQ(after, before);
}

TEST(Startup, NoLockThroughALinkAndNoRunWithoutALock) {
    test::TempDir dir;
    fs::create_directories(dir / "DATA");
    fs::create_directories(dir / "outside");
    fs::create_symlink("../outside/RVLO110.LCK", dir / "DATA/RVLO110.LCK");
    for (const char* script : {"click 318 240\n", "close\n"}) {
        auto run = test::run_script(dir.path, script);
        EXPECT_EQ(run.status, 1) << script << run.err;
        EXPECT_EQ(run.out, "Ravelo ei voi lukita tiedostoa DATA/RVLO110.LCK\n");
        EXPECT_TRUE(fs::is_empty(dir / "outside"));
        // It ended without touching any file.
        EXPECT_EQ(snapshot(dir.path).size(), 0u);
        EXPECT_FALSE(fs::exists(dir / "RVLO110.CFG"));
    }
}

TEST(Settings, AHugeFieldIsDamageNotAValue) {
    // Far more bytes before the first colon than any field can hold, in a
    // sparse file: the defaults, as for a missing value, and no wrap.
    test::TempDir dir;
    const auto cfg = dir / "RVLO110.CFG";
    {
        std::FILE* f = std::fopen(cfg.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    fs::resize_file(cfg, 64ull * 1024 * 1024 + 100);
    {
        std::FILE* f = std::fopen(cfg.c_str(), "ab");
        std::fputs(":3,\nTILINPIDON SALDO:77,", f);
        std::fclose(f);
    }
    auto run = test::run_script(dir.path, "close\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_file(cfg), settings("1", "0"));
}

} // namespace
