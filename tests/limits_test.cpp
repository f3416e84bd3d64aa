// The limits a user's machine sets: a file-size limit and a memory limit end
// a write or a screen with a message, never the program, and leave every
// file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;

// ravelo-script under a limit of the shell's ulimit.
fs::path limited(const test::TempDir& dir, const std::string& limit) {
    const fs::path wrapper = dir / "limited.sh";
    test::write_file(wrapper, "#!/bin/sh\nulimit " + limit + "\nexec " RAVELO_SCRIPT " \"$@\"\n");
    fs::permissions(wrapper, fs::perms::owner_all);
    return wrapper;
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
