// The command line of ravelo and ravelo-script: --help and --version answer
// without a run, and a command line the programs cannot take ends them with
// the usage and a status of its own.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using platform::command_line::Request;

TEST(CommandLine, ReadsOptionsAndCountsArguments) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::size_t operands;
        Request request;
        std::vector<std::string> taken;
        std::string problem;
    };
    const Case cases[] = {
        {{}, 0, Request::run, {}, ""},
        {{"--help"}, 0, Request::help, {}, ""},
        {{"-h"}, 1, Request::help, {}, ""},
        {{"--version"}, 0, Request::version, {}, ""},
        {{"--version", "script.txt"}, 1, Request::version, {}, ""},
        // Help wins over whatever else stands on the line.
        {{"--version", "--help"}, 0, Request::help, {}, ""},
        {{"--bogus", "a", "b", "-h"}, 1, Request::help, {}, ""},
        {{"--version", "--bogus"}, 0, Request::wrong, {}, "unknown option '--bogus'"},
        {{"-x", "-y"}, 1, Request::wrong, {}, "unknown option '-x'"},
        {{"--help=yes"}, 0, Request::wrong, {}, "unknown option '--help=yes'"},
        {{"foo"}, 0, Request::wrong, {}, "unexpected argument 'foo'"},
        {{}, 1, Request::wrong, {}, "missing argument"},
        {{"script.txt"}, 1, Request::run, {"script.txt"}, ""},
        {{"a.txt", "b.txt"}, 1, Request::wrong, {}, "unexpected argument 'b.txt'"},
        // After "--" every argument is a file name, and so is "-" alone.
        {{"--", "-s.txt"}, 1, Request::run, {"-s.txt"}, ""},
        {{"--", "--help"}, 1, Request::run, {"--help"}, ""},
        {{"--", "--", "x"}, 1, Request::wrong, {}, "unexpected argument 'x'"},
        {{"-"}, 1, Request::run, {"-"}, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (std::string_view a : c.arguments)
            line += std::string(a) + " ";
        SCOPED_TRACE("arguments: " + line + "operands: " + std::to_string(c.operands));
        const auto parsed = platform::command_line::parse(c.arguments, c.operands);
        EXPECT_EQ(parsed.request, c.request);
        EXPECT_EQ(parsed.operands, c.taken);
        EXPECT_EQ(parsed.problem, c.problem);
    }
}

struct Program {
    const char* name;
    const char* path;
};
const Program programs[] = {{"ravelo", RAVELO_PROGRAM}, {"ravelo-script", RAVELO_SCRIPT}};

// Without a display, ravelo would end with 1 at once if it tried to open its
// window; with one it would make DATA/ and RVLO110.CFG. Status 0 and an empty
// folder show that it did neither.
TEST(CommandLine, HelpAndVersionAnswerAndMakeNothing) {
    for (const Program& p : programs) {
        SCOPED_TRACE(p.name);
        const std::string name = p.name;
        for (const char* option : {"--help", "-h"}) {
            SCOPED_TRACE(option);
            test::TempDir dir;
            const test::Run r = test::run_program(p.path, dir.path, {option});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out.rfind("Usage: " + name + " ", 0), 0u) << r.out;
            // Where the data files are, and where the installed help text.
            EXPECT_NE(r.out.find("\n  " + fs::canonical(dir.path).string() + "\n"),
                      std::string::npos)
                << r.out;
            EXPECT_NE(r.out.find("RVLO110.CFG"), std::string::npos);
            EXPECT_NE(r.out.find("DATA/"), std::string::npos);
            EXPECT_NE(r.out.find(fs::canonical(RAVELO_BINARY_DIR).string() +
                                 "/share/ravelo/RVLO110.DOC\n"),
                      std::string::npos)
                << r.out;
            EXPECT_NE(r.out.find("\nThe manual page: man " + name + "\n"), std::string::npos);
            EXPECT_TRUE(fs::is_empty(dir.path));
        }
        test::TempDir dir;
        const test::Run r = test::run_program(p.path, dir.path, {"--version"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, name + " " RAVELO_VERSION "\n");
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(fs::is_empty(dir.path));
    }
}

// The .deb made from this build folder and its changelog have the version
// the programs tell, so that the package says what is in it.
TEST(CommandLine, PackageHasTheVersionTheProgramsTell) {
    const std::string cpack = test::read_file(fs::path(RAVELO_BINARY_DIR) / "CPackConfig.cmake");
    EXPECT_NE(cpack.find("\nset(CPACK_PACKAGE_VERSION \"" RAVELO_VERSION "\")\n"),
              std::string::npos);
    EXPECT_EQ(cpack.find("CPACK_DEBIAN_PACKAGE_VERSION"), std::string::npos)
        << "the .deb's version is CPack's own";
    const std::string changelog = test::read_file(fs::path(RAVELO_BINARY_DIR) / "changelog");
    EXPECT_EQ(changelog.rfind("ravelo (" RAVELO_VERSION ") ", 0), 0u) << changelog;
}

TEST(CommandLine, WhatCannotBeTakenGivesTheUsageAndItsStatus) {
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
        std::string problem;
    };
    const Case cases[] = {
        {"ravelo", {"--bogus"}, "unknown option '--bogus'"},
        {"ravelo", {"league.txt"}, "unexpected argument 'league.txt'"},
        {"ravelo-script", {"-x", "script.txt"}, "unknown option '-x'"},
        {"ravelo-script", {}, "missing argument"},
        {"ravelo-script", {"a.txt", "b.txt"}, "unexpected argument 'b.txt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + ": " + c.problem);
        const bool window = std::string_view(c.program) == "ravelo";
        test::TempDir dir;
        const test::Run r =
            test::run_program(window ? RAVELO_PROGRAM : RAVELO_SCRIPT, dir.path, c.arguments);
        EXPECT_EQ(r.status, 64) << "the status the manual page names";
        EXPECT_EQ(r.out, "");
        const std::string name = c.program;
        const std::string usage = window ? "Usage: ravelo [--help | --version]\n"
                                         : "Usage: ravelo-script SCRIPT\n"
                                           "       ravelo-script [--help | --version]\n";
        EXPECT_EQ(r.err,
                  name + ": " + c.problem + "\n" + usage + "Try '" + name + " --help' for more.\n");
        EXPECT_TRUE(fs::is_empty(dir.path));
    }
}

// The launcher of the desktop menu, with a ravelo beside it, run with the
// home folder given: an option is answered without ~/Ravelo being made,
// and only a start makes it.
TEST(CommandLine, TheLauncherMakesItsFolderOnlyToStartRavelo) {
    test::TempDir bin, home, dir;
    fs::copy_file(RAVELO_SOURCE_DIR "/share/ravelo-launcher", bin / "ravelo-launcher");
    fs::create_symlink(RAVELO_PROGRAM, bin / "ravelo");
    auto launch = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"HOME=" + home.path.string(), (bin / "ravelo-launcher").string()});
        return test::run_program("/usr/bin/env", dir.path, arguments);
    };
    const fs::path folder = home / "Ravelo";
    test::Run r = launch({"--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Usage: ravelo ", 0), 0u) << r.out;
    EXPECT_EQ(launch({"--version"}).out, "ravelo " RAVELO_VERSION "\n");
    EXPECT_EQ(launch({"-x"}).status, 64);
    EXPECT_TRUE(fs::is_empty(home.path));
    EXPECT_TRUE(fs::is_empty(dir.path));
    // A start makes the folder and runs ravelo there, which without a
    // display ends at once.
    r = launch({});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(fs::is_directory(folder));
    // Once it is there, --help names it as the folder of the data.
    r = launch({"-h"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n  " + fs::canonical(folder).string() + "\n"), std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// A script whose name starts with "-" runs when "--" comes before it.
TEST(CommandLine, ScriptNamedAfterTheEndOfOptionsRuns) {
    test::TempDir dir;
    test::write_file(dir / "-menu.txt", "move 300 140\nshot menu.png\nclose\n");
    const test::Run r = test::run_program(RAVELO_SCRIPT, dir.path, {"--", "-menu.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "menu.png"));
    EXPECT_TRUE(fs::exists(dir / "RVLO110.CFG"));
}

} // namespace
