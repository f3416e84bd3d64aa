// The team screens through the harness: adding, picking, modifying and
// deleting teams, checked on the team file's bytes and on the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

const std::string HEADER = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\n"
                           "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
const std::string ZEROS = "<0 0 0 0 0 0 0 0 0 0 0 >\n";

// Main menu JOUKKUEET, then the team menu's entries.
const std::string JOUKKUEET = "click 316 140\n";
const std::string TUTKI = "click 316 150\n";
const std::string MUUTA = "click 316 240\n";
const std::string LISAA = "click 316 270\n";
const std::string POISTA = "click 316 300\n";
const std::string PAAVALIKKO = "click 316 330\n";
const std::string POISTU = "click 316 350\n";

// The place of the n-th team (from 0) in the picker.
std::string place(int n) {
    static const int x[3] = {316, 135, 499};
    return "click " + std::to_string(x[n / 13]) + " " + std::to_string(90 + 25 * (n % 13)) + "\n";
}

std::string record(const std::string& name, const std::string& numbers = "0 0 0 0 0 0 0 0 0 0 0 ") {
    return "*" + name + "<" + numbers + ">\n";
}

std::string teams(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += record("JOUKKUE" + std::to_string(i + 1));
    return s;
}

// A folder whose ELITSER team file holds the given bytes.
struct League {
    test::TempDir dir;
    explicit League(const std::string& team_file) {
        EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0);
        write(team_file);
    }
    void write(const std::string& bytes) { test::write_file(dir / "DATA/ELITSER.JOU", bytes); }
    std::string file() const { return test::read_file(dir / "DATA/ELITSER.JOU"); }
    test::Run run(const std::string& script) { return test::run_script(dir.path, script); }
};

bool face_at(const test::Picture& p, int x, int y) { return p.at(x, y) == test::olive(3); }

std::string add(const std::string& typed, const char* answer = "key Enter\n") {
    return LISAA + "type " + typed + "\nkey Enter\n" + answer + "key Enter\n";
}

TEST(AddTeam, AppendsARecordWithZeroStatistics) {
    League l(HEADER);
    // K, k and Enter say yes; a 20-character name is cut to 13.
    auto run = l.run(JOUKKUEET + add("kotkat", "key K\n") + add("sudet", "key k\n") +
                     add("ABCDEFGHIJKLMNOPQRST") + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), HEADER + "*KOTKAT" + ZEROS + "*SUDET" + ZEROS + "*ABCDEFGHIJKLM" + ZEROS);
}

TEST(AddTeam, AnyOtherAnswerAddsNothing) {
    for (const char* answer : {"key E\n", "key n\n", "key Escape\n"}) {
        League l(HEADER);
        auto run = l.run(JOUKKUEET + LISAA + "type KOTKAT\nkey Enter\n" + answer +
                         "shot s.png\nkey Enter\n" + PAAVALIKKO + POISTU);
        ASSERT_EQ(run.status, 0) << answer << run.err;
        EXPECT_EQ(l.file(), HEADER) << answer;
    }
}

TEST(AddTeam, BlanksAroundTheNameAreDropped) {
    struct Case {
        const char* typed;
        const char* added;
    };
    const Case cases[] = {
        {"  sudet  ", "SUDET"},
        {"ILVES PORI", "ILVES PORI"},
        // Cut to 13, and the blank the cut leaves at the end goes too.
        {"ABCDEFGHIJKL MNO", "ABCDEFGHIJKL"},
        {"     ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        League l(HEADER);
        auto run = l.run(JOUKKUEET + add(c.typed) + PAAVALIKKO + POISTU);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(l.file(), HEADER + "*" + c.added + ZEROS);
    }
}

TEST(AddTeam, EnterAloneReturnsToTheMenuAtOnce) {
    // Also after a refusal, whose message then goes with the screen.
    League l(HEADER + record("KOTKAT"));
    auto run = l.run(JOUKKUEET + LISAA + "shot prompt.png\nkey Enter\nshot menu.png\n" + LISAA +
                     "type A*B\nkey Enter\nshot refused.png\nkey Enter\n" + "shot again.png\n" +
                     PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), HEADER + record("KOTKAT"));
    const auto prompt = test::read_png(l.dir / "prompt.png");
    EXPECT_GT(test::ink(prompt, 40, 395, 600, 414), 100) << "the way out is told";
    EXPECT_TRUE(test::info_line_has_text(test::read_png(l.dir / "refused.png")));
    for (const char* shot : {"menu.png", "again.png"}) {
        const auto p = test::read_png(l.dir / shot);
        EXPECT_TRUE(face_at(p, 300, 143)) << "the team menu: " << shot;
        EXPECT_FALSE(test::info_line_has_text(p)) << shot;
    }
}

TEST(AddTeam, NamesTheFilesCannotHoldAreAskedAgain) {
    // Each refused name leaves the file as it was and the question comes
    // again; the name that follows is added.
    for (const char* bad :
         {"   ", "KOT*KAT", "A<B", "A>B", "A-B", "A[B", "A]B", "A(B", "KOTKAT", " KOTKAT  "}) {
        SCOPED_TRACE(bad);
        League l(HEADER + record("KOTKAT"));
        auto run = l.run(JOUKKUEET + LISAA + "type " + bad + "\nkey Enter\nshot s.png\n" +
                         "type SUDET\nkey Enter\nkey Enter\nkey Enter\n" + PAAVALIKKO + POISTU);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(l.file(), HEADER + record("KOTKAT") + "*SUDET" + ZEROS);
        EXPECT_TRUE(test::info_line_has_text(test::read_png(l.dir / "s.png")));
    }
}

TEST(AddTeam, ATeamAfterARecordThatEndsEarlyIsThereForEveryScreen) {
    // The record before it lacks the blank before its ">": SUDET is still a
    // team (adding it again is refused), and a team added after it is
    // offered by the picker and deleted whole.
    const std::string file = HEADER + "*KOTKAT<4 2 0 0 5 2 0 0 0 0 0>\n" + record("SUDET");
    League l(file);
    auto run = l.run(JOUKKUEET + LISAA + "type SUDET\nkey Enter\n" +
                     "type KARHUT\nkey Enter\nkey Enter\nkey Enter\n");
    ASSERT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(l.file(), file + record("KARHUT"));
    run = l.run(JOUKKUEET + POISTA + place(2) + "click 265 245\n" + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), file + "\n");
}

TEST(AddTeam, AThirtyNinthTeamIsTheLast) {
    League l(HEADER + teams(38));
    auto run = l.run(JOUKKUEET + add("VIIMEINEN") + LISAA + "move 620 20\nshot full.png\n" +
                     PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), HEADER + teams(38) + "*VIIMEINEN" + ZEROS);
    EXPECT_TRUE(test::info_line_has_text(test::read_png(l.dir / "full.png")));
}

TEST(AddTeam, AFileThatCannotBeWrittenSaysSoAndStaysAsItWas) {
    League l(HEADER + record("KOTKAT"));
    fs::permissions(l.dir / "DATA/ELITSER.JOU", fs::perms::owner_read);
    auto run = l.run(JOUKKUEET + LISAA + "type SUDET\nkey Enter\nkey Enter\nshot s.png\n" +
                     "key Enter\n" + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), HEADER + record("KOTKAT"));
    // Where the success message would stand, another one does.
    const auto p = test::read_png(l.dir / "s.png");
    EXPECT_GT(test::ink(p, 40, 130, 399, 159), 50);
}

TEST(Picker, PlacesFillTheMiddleColumnThenTheLeftThenTheRight) {
    struct Case {
        int count;
        std::vector<std::pair<int, int>> faces, bare;
    };
    const Case cases[] = {
        {1, {{300, 83}}, {{300, 108}, {70, 83}, {430, 83}}},
        {13, {{300, 383}}, {{70, 83}}},
        {14, {{70, 83}}, {{70, 108}, {430, 83}}},
        {27, {{70, 383}, {430, 83}}, {{430, 108}}},
        {39, {{430, 383}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        League l(HEADER + teams(c.count));
        ASSERT_EQ(l.run(JOUKKUEET + TUTKI + "move 620 20\nshot s.png\n").status, 2);
        const auto p = test::read_png(l.dir / "s.png");
        for (auto [x, y] : c.faces)
            EXPECT_TRUE(face_at(p, x, y)) << x << "," << y;
        for (auto [x, y] : c.bare)
            EXPECT_EQ(p.at(x, y), test::olive(4)) << x << "," << y;
    }
}

TEST(Picker, AClickBetweenPlacesChoosesNothing) {
    // Between two rows, between two columns, and on an empty place; then the
    // second team. Deleting shows which was chosen.
    League l(HEADER + teams(14));
    auto run = l.run(JOUKKUEET + POISTA + "click 316 102\nclick 220 90\nclick 135 140\n" +
                     place(1) + "click 265 245\n" + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string expected = HEADER + record("JOUKKUE1") + "\n";
    for (int i = 2; i < 14; ++i)
        expected += record("JOUKKUE" + std::to_string(i + 1));
    EXPECT_EQ(l.file(), expected);
}

TEST(Picker, MoreThanThirtyNineTeamsShowTheFirstAndSaySo) {
    League l(HEADER + teams(41));
    ASSERT_EQ(l.run(JOUKKUEET + TUTKI + "move 620 20\nshot s.png\n").status, 2);
    const auto p = test::read_png(l.dir / "s.png");
    EXPECT_TRUE(face_at(p, 430, 383));
    EXPECT_TRUE(test::info_line_has_text(p));
}

// Pixels outside the work area that differ between the pictures.
int changed_outside_work_area(const test::Picture& a, const test::Picture& b) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if ((x < 34 || x > 606 || y < 52 || y > 414) && !(a.at(x, y) == b.at(x, y)))
                ++n;
    return n;
}

TEST(WorkArea, LongNamesAndWideFiguresLeaveEverythingAroundIt) {
    // A name of an older, hand-edited file and figures of five characters,
    // on every team screen that shows them.
    const std::string name(300, 'N');
    League l(HEADER + record("KOTKAT", "0 9999 9999 9999 -999 9999 9999 9999 9999 -999 9999 ") +
             record(name));
    const std::string away = "move 620 20\n";
    auto run = l.run(JOUKKUEET + away + "shot menu.png\n" + TUTKI + away + "shot picker.png\n" +
                     place(0) + away + "shot one.png\nclick 320 310\n" + "click 316 180\n" +
                     place(0) + place(1) + away + "shot two.png\nclick 320 380\n" +
                     "click 316 210\n" + away + "shot table.png\nclick 370 390\n" + POISTA +
                     place(1) + away + "shot delete.png\nclick 365 245\n" + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto menu = test::read_png(l.dir / "menu.png");
    for (const char* shot : {"picker.png", "one.png", "two.png", "table.png", "delete.png"})
        EXPECT_EQ(changed_outside_work_area(menu, test::read_png(l.dir / shot)), 0) << shot;
    // The long name's label stays on its own place.
    const auto picker = test::read_png(l.dir / "picker.png");
    EXPECT_GT(test::ink(picker, 237, 106, 396, 125, 7), 100);
    EXPECT_EQ(test::ink(picker, 34, 105, 235, 127, 7), 0);
    EXPECT_EQ(test::ink(picker, 399, 105, 606, 127, 7), 0);
}

TEST(DeleteTeam, RemovesTheRecordAndKeepsEveryOtherByte) {
    // Bytes between the records (a zero byte among them, and far more than
    // the old 1000-byte buffers held) stay whole; one line feed is left
    // where the record stood.
    const std::string between = std::string(1500, 'x') + std::string("\n\0 omaa tekstiä\n", 18);
    const std::string a = record("ENSIMMAINEN"), b = record("KESKI"), c = record("VIIMEINEN");
    const std::string file = HEADER + a + between + b + between + c;
    const std::string cases[] = {
        HEADER + "\n" + between + b + between + c,
        HEADER + a + between + "\n" + between + c,
        HEADER + a + between + b + between + "\n",
    };
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        League l(file);
        auto run = l.run(JOUKKUEET + POISTA + place(n) + "click 265 245\n" + PAAVALIKKO + POISTU);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(l.file(), cases[n]);
    }
}

TEST(DeleteTeam, AFileThatCannotBeWrittenSaysSoInTheColourOfTheTexts) {
    League l(HEADER + record("KOTKAT"));
    fs::permissions(l.dir / "DATA/ELITSER.JOU", fs::perms::owner_read);
    auto run = l.run(JOUKKUEET + POISTA + place(0) + "click 265 245\nshot s.png\n" + "key Enter\n" +
                     PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), HEADER + record("KOTKAT"));
    const auto p = test::read_png(l.dir / "s.png");
    EXPECT_GT(test::ink(p, 40, 270, 500, 299, 2), 50);
    EXPECT_EQ(test::ink(p, 40, 270, 500, 299, 7), 0);
}

TEST(DeleteTeam, PeruutaAndAVanishedRecordLeaveTheFileAlone) {
    // The last record was cut off before its ">": the picker offers it, but
    // there is no whole record to delete.
    const std::string file = HEADER + record("KOTKAT") + record("SUDET") + "*KESKEN<0 0 0";
    League l(file);
    const auto before = fs::last_write_time(l.dir / "DATA/ELITSER.JOU");
    auto run = l.run(JOUKKUEET + POISTA + place(1) + "move 300 300\nshot warning.png\n" +
                     "click 365 245\n" + POISTA + place(2) + "shot missing.png\nkey Enter\n" +
                     PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), file);
    EXPECT_EQ(fs::last_write_time(l.dir / "DATA/ELITSER.JOU"), before);
    const auto missing = test::read_png(l.dir / "missing.png");
    EXPECT_GT(test::ink(missing, 40, 90, 249, 104), 30) << "Joukkuetta ei löytynyt";
}

TEST(DeleteTeam, ALongNameOfAnOlderFileIsFoundWhole) {
    // Picked after the long one, a short name keeps no tail of it.
    const std::string longer = "HYVIN PITKA NIMI VANHASTA";
    const std::string file = HEADER + record(longer) + record("KOTKAT");
    League l(file);
    auto run =
        l.run(JOUKKUEET + POISTA + place(0) + "click 365 245\n" + POISTA + place(1) +
              "click 265 245\n" + POISTA + place(0) + "click 265 245\n" + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), HEADER + "\n\n");
}

TEST(TeamMenu, ActionsThatPickATeamNeedTeams) {
    // With no teams, entries 1, 2, 4 and 6 say so on the info line at once,
    // without a picker; the league table and adding still work.
    for (const char* entry :
         {"click 316 150\n", "click 316 180\n", "click 316 240\n", "click 316 300\n"}) {
        League l(HEADER);
        auto run = l.run(JOUKKUEET + entry + "move 620 20\nshot s.png\n" + PAAVALIKKO + POISTU);
        ASSERT_EQ(run.status, 0) << entry << run.err;
        const auto p = test::read_png(l.dir / "s.png");
        EXPECT_TRUE(test::info_line_has_text(p)) << entry;
        EXPECT_TRUE(face_at(p, 300, 143)) << "the team menu is drawn again: " << entry;
    }
    League l(HEADER);
    auto run = l.run(JOUKKUEET + add("KOTKAT") + PAAVALIKKO + POISTU);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.file(), HEADER + "*KOTKAT" + ZEROS);
}

TEST(TeamMenu, AMessageStaysWhileItsQuestionIsOpenAndGoesWithItsScreen) {
    struct Case {
        const char* what;
        std::string teams;
        std::string before; // up to the shot with the message
        std::string after;  // from there to the shot without it
    };
    const std::string away = "move 620 20\n";
    const Case cases[] = {
        // The printer's message stays with the table, for another try.
        {"printer", record("KOTKAT"),
         "printer 0 200\n" + JOUKKUEET + "click 316 210\nclick 260 390\n",
         "click 370 390\n" + away},
        // The guard stands on the menu drawn after it, until the next choice.
        {"guard", "", JOUKKUEET + TUTKI + away, "click 316 210\n"},
        {"40th team", teams(39), JOUKKUEET + LISAA + away, TUTKI + away},
        // The picker's message is about the pick.
        {"picker", teams(41), JOUKKUEET + TUTKI + away, place(0) + away},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League l(HEADER + c.teams);
        auto run = l.run(c.before + "shot during.png\n" + c.after + "shot after.png\n");
        ASSERT_EQ(run.status, 2) << run.err;
        EXPECT_TRUE(test::info_line_has_text(test::read_png(l.dir / "during.png")));
        EXPECT_FALSE(test::info_line_has_text(test::read_png(l.dir / "after.png")));
    }
}

TEST(TeamMenu, TheTablePrintsOnlyWhatThisShowingWrote) {
    const std::string table = "KOTKAT         4    2   0   0   5-2\n";
    const std::string script = "printer 0 144\n" + JOUKKUEET + "click 316 210\n" +
                               "click 260 390\nshot printed.png\nclick 370 390\n" + PAAVALIKKO +
                               POISTU;
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "read-only");
        League l(HEADER + record("KOTKAT", "4 2 0 0 5 2 0 0 0 0 0 "));
        test::write_file(l.dir / "~RVLO110.PRN", "VANHA TAULUKKO\n");
        if (!writable)
            fs::permissions(l.dir / "~RVLO110.PRN", fs::perms::owner_read);
        auto run = l.run(script);
        ASSERT_EQ(run.status, 0) << run.err;
        const fs::path device = l.dir / "printer-device.bin";
        if (writable) {
            EXPECT_EQ(test::read_file(device), table);
            EXPECT_FALSE(test::info_line_has_text(test::read_png(l.dir / "printed.png")));
        } else {
            EXPECT_FALSE(fs::exists(device) && !test::read_file(device).empty());
            EXPECT_EQ(test::read_file(l.dir / "~RVLO110.PRN"), "VANHA TAULUKKO\n");
            EXPECT_TRUE(test::info_line_has_text(test::read_png(l.dir / "printed.png")));
        }
    }
}

TEST(ModifyTeam, TypedChangesAddToTheRecord) {
    struct Case {
        std::vector<std::string> typed; // lines 1 to 10; missing ones empty
        std::string numbers;            // the record afterwards
    };
    const std::string stored = "10 4 2 1 20 15 1 2 3 9 12 ";
    const Case cases[] = {
        {{}, stored},
        // 2 points a win: one home win adds 2 points; one away loss less
        // changes no points.
        {{"1", "", "", "", "", "", "", "-1"}, "12 5 2 1 20 15 1 2 2 9 12 "},
        // Text that does not start with a number is 0; blanks and a sign
        // before it are read: two away wins add 4 points.
        {{"", "", "", "3", "x7", " +2"}, "14 4 2 1 23 15 3 2 3 9 12 "},
        {{"-5"}, "0 -1 2 1 20 15 1 2 3 9 12 "},
    };
    for (const Case& c : cases) {
        League l(HEADER + record("KOTKAT", stored));
        std::string script = JOUKKUEET + MUUTA + place(0);
        for (int i = 0; i < 10; ++i)
            script += (i < static_cast<int>(c.typed.size()) && !c.typed[i].empty()
                           ? "type " + c.typed[i] + "\n"
                           : "") +
                      "key Enter\n";
        auto run = l.run(script + PAAVALIKKO + POISTU);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(l.file(), HEADER + record("KOTKAT", c.numbers));
    }
}

TEST(ModifyTeam, AChangeARecordCannotHoldIsRefusedWhole) {
    // Judged on the typed number itself: 70000 is not 70000 - 65536.
    for (const std::string& big : {std::string("70000"), std::string("-70000"), std::string("9990"),
                                   std::string(999, '9')}) {
        League l(HEADER + record("KOTKAT", "10 4 2 1 20 15 1 2 3 9 12 "));
        std::string script = JOUKKUEET + MUUTA + place(0) + "type " + big + "\nkey Enter\n";
        for (int i = 1; i < 10; ++i)
            script += "key Enter\n";
        auto run = l.run(script + "shot refused.png\nkey Enter\n" + PAAVALIKKO + POISTU);
        ASSERT_EQ(run.status, 0) << big.substr(0, 10) << run.err;
        EXPECT_EQ(l.file(), HEADER + record("KOTKAT", "10 4 2 1 20 15 1 2 3 9 12 "));
    }
}

} // namespace
