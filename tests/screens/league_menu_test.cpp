// The league menu: choosing, creating and removing leagues.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "records/catalogue.h"
#include "records/league_files.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// Main menu LAJI, then the league menu's entries.
const std::string LAJI = "click 316 170\n";
const std::string VALITSE = "click 316 180\n";
const std::string LUO = "click 316 210\n";
const std::string POISTA = "click 316 240\n";
const std::string PAAVALIKKO = "click 316 270\n";
const std::string POISTU = "click 316 350\n";

std::string settings(int league, int balance) {
    return "LAJI:" + std::to_string(league) + ",\nTILINPIDON SALDO:" + std::to_string(balance) +
           ",";
}

std::set<std::string> files_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(e.path(), dir).string());
    return names;
}

bool same_region(const test::Picture& a, const test::Picture& b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!(a.at(x, y) == b.at(x, y)))
                return false;
    return true;
}

// Typed answers to the new league's questions, each ended with Enter.
std::string answers(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines)
        s += std::string("type ") + l + "\nkey Enter\n";
    return s;
}

TEST(LeagueMenu, ChoosingALeagueChangesThePanelAndIsSaved) {
    test::TempDir chosen, started;
    auto run = test::run_script(chosen.path, LAJI + VALITSE + "click 100 130\n" + PAAVALIKKO +
                                                 "move 620 20\nshot s.png\n" + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_file(chosen / "RVLO110.CFG"), settings(3, 0));

    // The panel reads as in a run that starts in league 3, not as in league 1.
    test::write_file(started / "RVLO110.CFG", settings(3, 0));
    ASSERT_EQ(test::run_script(started.path, "move 620 20\nshot s.png\n").status, 2);
    test::TempDir first;
    ASSERT_EQ(test::run_script(first.path, "move 620 20\nshot s.png\n").status, 2);
    auto a = test::read_png(chosen / "s.png"), b = test::read_png(started / "s.png"),
         c = test::read_png(first / "s.png");
    EXPECT_TRUE(same_region(a, b, 123, 445, 373, 459));
    EXPECT_FALSE(same_region(a, c, 123, 445, 373, 459));
}

TEST(LeagueMenu, ThePanelsTextStaysInsideIt) {
    // League 2's name has parentheses, which reach below the text line.
    test::TempDir dir, first;
    test::write_file(dir / "RVLO110.CFG", settings(2, 0));
    auto run = test::run_script(dir.path, "move 620 20\nshot two.png\n" + LAJI + VALITSE +
                                              "click 100 100\nmove 620 20\nshot one.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    ASSERT_EQ(test::run_script(first.path, "move 620 20\nshot s.png\n").status, 2);
    const auto two = test::read_png(dir / "two.png"), one = test::read_png(dir / "one.png"),
               fresh = test::read_png(first / "s.png");
    // Around the panel (its bevel and the frame below the work area), league
    // 2 and the change back to league 1 leave exactly what a start in league
    // 1 shows; inside it, league 1 reads as league 1.
    for (int y = 420; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (x >= 123 && x <= 373 && y >= 445 && y <= 459)
                continue;
            ASSERT_EQ(two.at(x, y), fresh.at(x, y)) << "league 2 at " << x << "," << y;
            ASSERT_EQ(one.at(x, y), fresh.at(x, y)) << "back in league 1 at " << x << "," << y;
        }
    EXPECT_TRUE(same_region(one, fresh, 123, 445, 373, 459));
}

TEST(LeagueMenu, SelectionReturnsToTheLeagueMenu) {
    test::TempDir dir;
    // Passing over PÄÄVALIKKO does not choose it; hovering league buttons
    // chooses nothing either; only the click counts.
    auto run = test::run_script(dir.path, LAJI + "move 316 270\n" + VALITSE +
                                              "move 100 100\nmove 100 130\nclick 400 100\n"
                                              "move 620 20\nshot s.png\n" +
                                              PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    auto pic = test::read_png(dir / "s.png");
    EXPECT_EQ(pic.at(250, 180), test::olive(3)) << "the league menu's VALITSE LAJI button";
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings(2, 0));
}

TEST(LeagueMenu, ALeagueIsCreatedChosenKeptAndRemoved) {
    test::TempDir dir;
    const auto before = files_in(dir.path);
    auto run = test::run_script(
        dir.path, LAJI + LUO + answers({"Oma ../liiga/x", "3", "1", "0", "0", "4", "6"}) +
                      "key k\nkey Enter\n" + VALITSE + "click 100 160\n" + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_file(dir / "DATA/OMALIIGA.JOU"),
              "VOITTO:3,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\nPUDOTUSPELI "
              "VIIVA:4,\n"
              "KARSINTA VIIVA:6,\n");
    EXPECT_EQ(test::read_file(dir / "DATA/OMALIIGA.LST"), "");
    EXPECT_EQ(test::read_file(dir / "DATA/LAJIT.CFG"), "5\tOMALIIGA\tOMA ../LIIGA/X\n");
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings(5, 0));
    // The typed name reached no path: these are all the files there are.
    std::set<std::string> expected = {"DATA",
                                      "DATA/ELITSER.JOU",
                                      "DATA/ELITSER.LST",
                                      "DATA/1DIVARI.JOU",
                                      "DATA/1DIVARI.LST",
                                      "DATA/BUNLIIGA.JOU",
                                      "DATA/BUNLIIGA.LST",
                                      "DATA/ENGLIIGA.JOU",
                                      "DATA/ENGLIIGA.LST",
                                      "DATA/OMALIIGA.JOU",
                                      "DATA/OMALIIGA.LST",
                                      "DATA/LAJIT.CFG",
                                      "DATA/RVLO110.LCK",
                                      "RVLO110.CFG",
                                      "script.txt"};
    EXPECT_EQ(files_in(dir.path), expected);

    // A restart finds it again.
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings(5, 0));

    // PERUUTA keeps it; OK removes it and league 1 becomes active.
    ASSERT_EQ(test::run_script(dir.path, LAJI + POISTA + "click 100 100\nclick 365 245\n" +
                                             PAAVALIKKO + POISTU)
                  .status,
              0);
    EXPECT_TRUE(fs::exists(dir / "DATA/OMALIIGA.JOU"));
    ASSERT_EQ(test::run_script(dir.path, LAJI + POISTA + "click 100 100\nclick 265 245\n" +
                                             PAAVALIKKO + POISTU)
                  .status,
              0);
    EXPECT_FALSE(fs::exists(dir / "DATA/OMALIIGA.JOU"));
    EXPECT_FALSE(fs::exists(dir / "DATA/OMALIIGA.LST"));
    EXPECT_EQ(test::read_file(dir / "DATA/LAJIT.CFG"), "");
    EXPECT_EQ(test::read_file(dir / "RVLO110.CFG"), settings(1, 0));
}

TEST(LeagueMenu, BadInputCreatesNothing) {
    const std::string cases[] = {
        answers({""}) + "key Enter\n",
        answers({"   "}) + "key Enter\n",
        answers({"123456789012345678901234567890"}) + "key Enter\n",
        answers({"JÄÄKIEKON ELITSERIEN"}) + "key Enter\n",
        answers({"UUSI", "2", "1", "0", "1", "8", "11"}) + "key e\nkey Enter\n",
    };
    for (const std::string& input : cases) {
        test::TempDir dir;
        auto run = test::run_script(dir.path, LAJI + LUO + input + PAAVALIKKO + POISTU);
        EXPECT_EQ(run.status, 0) << input << run.err;
        EXPECT_FALSE(fs::exists(dir / "DATA/UUSI.JOU")) << input;
        EXPECT_FALSE(fs::exists(dir / "DATA/LAJIT.CFG")) << input;
        EXPECT_EQ(files_in(dir.path).size(), 12u) << input;
    }
}

TEST(LeagueMenu, AValueOutOfRangeIsAskedAgain) {
    // The value refused is asked again in its place, the reason on the info
    // line; the screen is then as it was before the refused answer, and
    // the league is made with the value given next.
    struct Case {
        int position; // of the value, 0 to 5
        const char* refused;
    };
    const Case cases[] = {
        {0, "7"},
        {1, ""},
        {2, "-1"},
        {3, "2"},
        {4, "100"},
        {5, "-1"},
        {5, "1O"},
        {3, "0123456789012345678901234567890123456789012345"}, // wraps onto the next row
    };
    const char* good[] = {"3", "1", "0", "0", "4", "6"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " '" + c.refused + "'");
        test::TempDir dir;
        std::string script = LAJI + LUO + answers({"UUSI"});
        for (int i = 0; i < c.position; ++i)
            script += answers({good[i]});
        script += "shot asked.png\n" + answers({c.refused}) + "shot again.png\n";
        for (int i = c.position; i < 6; ++i)
            script += answers({good[i]});
        script += "shot taken.png\nkey k\nkey Enter\n" + PAAVALIKKO + POISTU;
        auto run = test::run_script(dir.path, script);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto asked = test::read_png(dir / "asked.png"),
                   again = test::read_png(dir / "again.png"),
                   taken = test::read_png(dir / "taken.png");
        EXPECT_TRUE(same_region(asked, again, 0, 0, 639, 414));
        EXPECT_FALSE(test::info_line_has_text(asked));
        EXPECT_TRUE(test::info_line_has_text(again));
        EXPECT_FALSE(test::info_line_has_text(taken)) << "the reason goes once a value is taken";
        EXPECT_EQ(test::read_file(dir / "DATA/UUSI.JOU"),
                  "VOITTO:3,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\nPUDOTUSPELI "
                  "VIIVA:4,\nKARSINTA VIIVA:6,\n");
        EXPECT_EQ(test::read_file(dir / "DATA/LAJIT.CFG"), "5\tUUSI\tUUSI\n");
    }
}

TEST(LeagueMenu, AnAddedLeaguesEmptyTeamFileIsToldOfWhenChosen) {
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    test::write_file(dir / "DATA/LAJIT.CFG", "5\tOMA\tOMA\n");
    test::write_file(dir / "DATA/OMA.JOU", "");
    test::write_file(dir / "DATA/OMA.LST", "");
    // OMA, then back to league 1, whose file is whole.
    auto run = test::run_script(
        dir.path, LAJI + VALITSE + "click 100 160\nmove 620 20\nshot oma.png\n" + VALITSE +
                      "click 100 100\nmove 620 20\nshot one.png\n" + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto oma = test::read_png(dir / "oma.png"), one = test::read_png(dir / "one.png");
    EXPECT_TRUE(test::info_line_has_text(oma));
    // Told within the info line: nothing of it reaches the line's right end.
    EXPECT_EQ(test::ink(oma, 590, 424, 608, 438), 0);
    EXPECT_FALSE(test::info_line_has_text(one));
    EXPECT_EQ(test::read_file(dir / "DATA/OMA.JOU"), "");
}

TEST(LeagueMenu, AnAddedLeaguesMissingFilesAreToldOfWhenChosen) {
    // The longest names and the widest letters: what is missing is said
    // within the info line, and goes with the next choice of a whole league.
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    test::write_file(dir / "DATA/LAJIT.CFG", "5\tWWWWWWWW\tKADONNUT\n6\tMMMMMMMM\tPUOLIKAS\n");
    test::write_file(dir / "DATA/MMMMMMMM.LST", "");
    auto run = test::run_script(dir.path, LAJI + VALITSE +
                                              "click 100 160\nmove 620 20\nshot "
                                              "both.png\n" +
                                              VALITSE +
                                              "click 370 160\nmove 620 20\nshot "
                                              "team.png\n" +
                                              VALITSE +
                                              "click 100 100\nmove 620 20\nshot "
                                              "one.png\n" +
                                              PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* shot : {"both.png", "team.png"}) {
        SCOPED_TRACE(shot);
        const auto p = test::read_png(dir / shot);
        EXPECT_GT(test::ink(p, 40, 424, 300, 438), 100);
        EXPECT_EQ(test::ink(p, 590, 424, 608, 438), 0);
    }
    EXPECT_FALSE(test::info_line_has_text(test::read_png(dir / "one.png")));
    // Nothing is made for them.
    EXPECT_FALSE(fs::exists(dir / "DATA/WWWWWWWW.JOU"));
    EXPECT_FALSE(fs::exists(dir / "DATA/WWWWWWWW.LST"));
    EXPECT_FALSE(fs::exists(dir / "DATA/MMMMMMMM.JOU"));
}

TEST(LeagueMenu, RemovingWithNoAddedLeaguesSaysSo) {
    test::TempDir dir;
    auto run = test::run_script(dir.path,
                                LAJI + POISTA + "move 620 20\nshot s.png\n" + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(test::info_line_has_text(test::read_png(dir / "s.png")));
}

TEST(LeagueCatalogue, FileNamesComeFromTheNameAndAreUnique) {
    test::TempDir dir;
    const Kansio kansio(dir.path);
    fs::create_directory(dir / "DATA");
    test::write_file(dir / "DATA/TAKEN.JOU", "");
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"J\x8E\x8EKIEKKO", "JAAKIEKK"},
        {"../../etc/passwd", "ETCPASSW"},
        {"!!!", "LAJI"},
        {"ELITSER", "ELITSER1"},
        {"TAKEN", "TAKEN1"},
        {"A/B\\C.D", "ABCD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UUSI_TIEDOSTONIMI(kansio, c.name), c.file) << c.name;
}

} // namespace

namespace {

// The catalogue read and written in-process, in a folder of its own.
class Catalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directory(dir / "DATA");
        // No catalogue yet: every test starts with no added league.
        LUE_LAJILUETTELO(kansio);
    }
    std::vector<std::string> taken() const {
        std::vector<std::string> out;
        for (const Laji& l : kansio.luettelo.lisatyt)
            out.push_back(std::to_string(l.numero) + " " + l.tiedostonimi + " " + l.nimi);
        return out;
    }
    test::TempDir dir;
    Kansio kansio{dir.path};
};

TEST_F(Catalogue, LinesThatCannotBeLeaguesAreKeptAsTheyStood) {
    const std::string kept = "5\tOMA\tOMA LIIGA\r\n"        // CR LF: the CR is no part of the name
                             "6\tELITSER\tHAAMU\n"          // a fixed league's files
                             "7\tOMA\tTOINEN\n"             // an earlier line's files
                             "5\tMUU\tSAMA NUMERO\n"        // an earlier line's number
                             "8\tpieni\tPIENET KIRJAIMET\n" // not a file name of ours
                             "x9\tX\tEI NUMEROA\n"          // not a number
                             "\n"                           // empty lines
                             "\r\n"
                             "11\tCR\t\r\r\r\n"  // a name of carriage returns
                             "12\tOHJAUS\tA\x01" // a control character
                             "B\n"
                             "13\tSARKAIN\tA\tB\n" // a tab
                             "14\tKESKI\tA\rB\r\n" // a carriage return inside
                             "9\tPITKA\t" +
                             std::string(40, 'P') + "\r\n" + // cut, not lost
                             "15\tCRCR\t" + std::string(28, 'C') +
                             "\r\r\n"                // cut, then no CR at its end
                             "16\tPYKALA\t\x15 1\n"; // the section sign is text
    const std::string removed = "20\tL0\tLAJI 0\n";
    std::string rest;
    for (int i = 1; i < 17; ++i) // 18 fit on the screen
        rest += std::to_string(20 + i) + "\tL" + std::to_string(i) + "\tLAJI " + std::to_string(i) +
                "\n";
    rest.pop_back(); // the last line has no line feed
    test::write_file(dir / "DATA/LAJIT.CFG", kept + removed + rest);
    // Nine lines that are no league, and three beyond the screen's room.
    EXPECT_EQ(LUE_LAJILUETTELO(kansio), 12);
    auto t = taken();
    ASSERT_EQ(t.size(), 18u);
    EXPECT_EQ(t[0], "5 OMA OMA LIIGA");
    EXPECT_EQ(t[1], "9 PITKA " + std::string(29, 'P'));
    EXPECT_EQ(t[2], "15 CRCR " + std::string(28, 'C'));
    EXPECT_EQ(t[3], "16 PYKALA \x15 1");
    EXPECT_EQ(t[4], "20 L0 LAJI 0");
    EXPECT_EQ(t[17], "33 L13 LAJI 13");

    // Removing one league and adding one rewrites the file: every other
    // line stays byte for byte as it stood, taken or not, CR LF included;
    // the new one goes at the end, after a line feed for the last line.
    kansio.luettelo.lisatyt.erase(kansio.luettelo.lisatyt.begin() + 4);
    kansio.luettelo.lisatyt.push_back({40, "UUSI", "UUSI"});
    ASSERT_TRUE(TALLENNA_LAJILUETTELO(kansio));
    const std::string expected = kept + rest + "\n40\tUUSI\tUUSI\n";
    EXPECT_EQ(test::read_file(dir / "DATA/LAJIT.CFG"), expected);
    // Rewritten again, as it is or once read back, nothing changes.
    ASSERT_TRUE(TALLENNA_LAJILUETTELO(kansio));
    EXPECT_EQ(test::read_file(dir / "DATA/LAJIT.CFG"), expected);
    LUE_LAJILUETTELO(kansio);
    ASSERT_TRUE(TALLENNA_LAJILUETTELO(kansio));
    EXPECT_EQ(test::read_file(dir / "DATA/LAJIT.CFG"), expected);
    // A name no line uses is taken by none: not OMA, ELITSER or pieni's.
    EXPECT_EQ(UUSI_TIEDOSTONIMI(kansio, "OMA"), "OMA1");
    EXPECT_EQ(UUSI_TIEDOSTONIMI(kansio, "MUU"), "MUU1");
}

TEST_F(Catalogue, CreationMakesOnlyWhatTheCatalogueReadsBack) {
    const Otsikkoarvot arvot{"3", "1", "0", "0", "4", "6"};
    const std::string refused[] = {
        "",
        std::string(30, 'A'),
        "A\x01"
        "B",
        "A\tB",
        "A\nB",
        "AB\r",
        std::string("A\0B", 3),
        "A\x7F",
    };
    for (const std::string& nimi : refused) {
        SCOPED_TRACE(::testing::PrintToString(nimi));
        EXPECT_TRUE(LUO_LAJI(kansio, {5, nimi, "UUSI"}, arvot) == Lajimuutos::nimi_ei_kelpaa);
        EXPECT_TRUE(kansio.luettelo.lisatyt.empty());
        EXPECT_EQ(files_in(dir / "DATA"), std::set<std::string>{});
    }
    // The section sign is a character the keyboard types.
    EXPECT_TRUE(LUO_LAJI(kansio, {5, "\x15 1", "UUSI"}, arvot) == Lajimuutos::tehty);
    LUE_LAJILUETTELO(kansio);
    EXPECT_EQ(taken(), std::vector<std::string>{"5 UUSI \x15 1"});
}

} // namespace

TEST(LeagueMenu, RemovingALeagueNeverRemovesAnothersFiles) {
    // The hand-edited catalogue names ELITSER's files for HAAMU, and OMA's
    // for TOINEN on a line that cannot be read: HAAMU is not offered, and
    // removing OMA keeps the files TOINEN names.
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    const std::string elitser = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                                "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n*KOTKAT<4 2 0 0 "
                                "5 2 0 0 0 0 0 >\n";
    test::write_file(dir / "DATA/ELITSER.JOU", elitser);
    test::write_file(dir / "DATA/ELITSER.LST", "\n[010995]\n*KOTKAT-SUDET(3-2){\n");
    test::write_file(dir / "DATA/OMA.JOU", "oma");
    test::write_file(dir / "DATA/OMA.LST", "");
    test::write_file(dir / "DATA/LAJIT.CFG", "5\tELITSER\tHAAMU\n6\tOMA\tOMA\n6\tOMA\tTOINEN\n");
    // POISTA LAJI: the first added league's button is OMA's; OK.
    auto run = test::run_script(dir.path, LAJI + POISTA + "click 100 100\nclick 265 245\n" +
                                              PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_file(dir / "DATA/ELITSER.JOU"), elitser);
    EXPECT_EQ(test::read_file(dir / "DATA/ELITSER.LST"), "\n[010995]\n*KOTKAT-SUDET(3-2){\n");
    EXPECT_EQ(test::read_file(dir / "DATA/OMA.JOU"), "oma");
    EXPECT_TRUE(fs::exists(dir / "DATA/OMA.LST"));
    EXPECT_EQ(test::read_file(dir / "DATA/LAJIT.CFG"), "5\tELITSER\tHAAMU\n6\tOMA\tTOINEN\n");
}

TEST(LeagueMenu, LinesNotReadAreToldOfOnceAtTheStart) {
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    test::write_file(dir / "DATA/LAJIT.CFG", "5\tOMA\tOMA\n");
    ASSERT_EQ(test::run_script(dir.path, "move 620 20\nshot good.png\n").status, 2);
    EXPECT_FALSE(test::info_line_has_text(test::read_png(dir / "good.png")));
    test::write_file(dir / "DATA/LAJIT.CFG", "5\tOMA\tOMA\n6\tpieni\tPIENI\n");
    // Moving onto an entry draws its help line over the message, as any
    // help line does; until then the message stands.
    ASSERT_EQ(test::run_script(dir.path, "move 620 20\nshot told.png\n").status, 2);
    EXPECT_TRUE(test::info_line_has_text(test::read_png(dir / "told.png")));
    EXPECT_EQ(test::read_file(dir / "DATA/LAJIT.CFG"), "5\tOMA\tOMA\n6\tpieni\tPIENI\n");
}
