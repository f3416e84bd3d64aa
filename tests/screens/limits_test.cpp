// The limits a user's machine sets: a file-size limit and a memory limit end
// a write or a screen with a message, never the program, and leave every
// file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// The program (ravelo-script unless told) under a limit of the shell's
// ulimit, through a wrapper made in `dir`.
fs::path limited(const test::TempDir& dir, const std::string& limit,
                 const std::string& program = RAVELO_SCRIPT) {
    const fs::path wrapper = dir / "limited.sh";
    test::write_file(wrapper, "#!/bin/sh\nulimit " + limit + "\nexec " + program + " \"$@\"\n");
    fs::permissions(wrapper, fs::perms::owner_all);
    return wrapper;
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[fs::relative(e.path(), dir).string()] = test::read_file(e.path());
    return files;
}

const std::string TEAMS = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:0,\n"
                          "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n"
                          "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 0 0 0 >\n";

} // namespace

TEST(Limits, AFileSizeLimitFailsTheWriteAndTheProgramGoesOn) {
    // A list of some 2 kB, a limit of 1 kB: the rewrite fails as a full disk
    // would make it fail, and nothing is recorded.
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    std::string list = "\n[010995]\n";
    for (int i = 0; i < 100; ++i)
        list += "*KOTKAT-SUDET(1-0){\n";
    test::write_file(dir / "DATA/ELITSER.JOU", TEAMS);
    test::write_file(dir / "DATA/ELITSER.LST", list);
    const auto run = test::run_script_with(limited(dir, "-f 2"), dir.path,
                                           "click 316 200\nclick 316 210\ntype 010995\nkey Enter\n"
                                           "click 316 90\nclick 316 115\ntype 2\nkey Enter\n"
                                           "type 1\nkey Enter\nkey Enter\nkey Enter\nkey e\n"
                                           "click 316 240\nclick 316 350\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::read_file(dir / "DATA/ELITSER.LST"), list);
    EXPECT_EQ(test::read_file(dir / "DATA/ELITSER.JOU"), TEAMS);
}

TEST(Limits, AFileSizeLimitStopsEveryChangeOfRavelodataWholeWithItsMessage) {
    // A list of some 2 kB and a ledger of a few pages, a limit of 1 kB:
    // each command that writes ends with its message and status 1 instead
    // of being killed by SIGXFSZ, and leaves every file as it was, with no
    // temporary file or journal beside them.
    struct Case {
        std::vector<std::string> arguments; // "ID" stands for a match's id
        bool ledger;                        // a ledger with a bet is there first
        std::string message;
    };
    const Case cases[] = {
        {{"import", "1", "../more.csv"}, false, "(is the disk full?): nothing was imported"},
        {{"correct", "1", "ID", "2-0"}, false, "(is the disk full?): nothing was changed"},
        {{"remove", "1", "ID"}, false, "(is the disk full?): nothing was changed"},
        {{"bet", "add", "1", "010995", "KOTKAT", "SUDET", "1", "1.85", "10"},
         true,
         "cannot write DATA/VEDOT.DB (is the disk full?): nothing was changed"},
        // The first bet makes the ledger's file; refused, it leaves none.
        {{"bet", "add", "1", "010995", "KOTKAT", "SUDET", "1", "1.85", "10"},
         false,
         "cannot write DATA/VEDOT.DB (is the disk full?): nothing was changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + (c.ledger ? " with a ledger" : ""));
        test::TempDir dir, tools;
        ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
        std::string list = "\n[010995]\n";
        for (int i = 0; i < 100; ++i)
            list += "*KOTKAT-SUDET(1-0){\n";
        test::write_file(dir / "DATA/ELITSER.JOU", TEAMS);
        test::write_file(dir / "DATA/ELITSER.LST", list);
        test::write_file(tools / "more.csv", "Date,HomeTeam,AwayTeam,FTHG,FTAG\n"
                                             "02/09/1995,SUDET,KOTKAT,2,2\n");
        if (c.ledger) {
            ASSERT_EQ(test::run_data(dir.path, {"bet", "add", "1", "010995", "SUDET", "KOTKAT", "X",
                                                "3.5", "5"})
                          .status,
                      0);
        }
        std::vector<std::string> arguments = c.arguments;
        for (std::string& a : arguments) {
            if (a == "ID") {
                const test::Run ids = test::run_data(dir.path, {"matches", "1", "--csv"});
                const std::size_t row = ids.out.find("\r\n") + 2;
                a = ids.out.substr(row, ids.out.find(',', row) - row);
            } else if (a == "../more.csv") {
                a = (tools / "more.csv").string();
            }
        }
        const auto before = snapshot(dir.path);
        const test::Run r =
            test::run_program(limited(tools, "-f 2", RAVELO_DATA), dir.path, arguments);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(snapshot(dir.path), before);
    }
}

TEST(Limits, MemoryThatRunsOutEndsTheScreenWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#else
    // A list of 1 GiB (sparse, so that it takes no disk) cannot be read whole
    // under a limit of 256 MiB: the search of the whole list ends, the main
    // menu comes back with a message, and the list stays as it was.
    test::TempDir dir;
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    test::write_file(dir / "DATA/ELITSER.JOU", TEAMS);
    const fs::path list = dir / "DATA/ELITSER.LST";
    test::write_file(list, "");
    fs::resize_file(list, std::uintmax_t{1} << 30);
    const auto run = test::run_script_with(limited(dir, "-v 262144"), dir.path,
                                           "click 316 200\nclick 316 180\nclick 316 300\n"
                                           "shot s.png\nclick 316 350\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fs::file_size(list), std::uintmax_t{1} << 30);
    const test::Picture p = test::read_png(dir / "s.png");
    EXPECT_TRUE(test::info_line_has_text(p));
    // The main menu is back: its POISTU button's label is drawn.
    EXPECT_GT(test::ink(p, 290, 343, 345, 355, 7), 20);
#endif
}
