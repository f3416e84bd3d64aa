// ravelo-data's command line: a word that is no command, help and --help,
// and the options whose values have a range.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "records/team_file.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// The columns a UTF-8 line takes.
std::size_t columns(const std::string& line) {
    // Counts the bytes that do not continue a character, those whose top two bits are not 10. "ä"
    // is C3 A4: C3 counts, A4 does not, so it takes one column.
    std::size_t n = 0;
    for (const char c : line)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The text with every run of blanks and line ends made one blank.
std::string words(const std::string& text) {
    // Extraction with >> skips blanks and line ends alike, so a message compares equal wherever it
    // was wrapped, and blanks at either end vanish.
    std::istringstream in(text);
    std::string out;
    for (std::string w; in >> w;)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace

// Each wrong or missing command must end with status 2, say so on the error stream alone, list the
// commands that exist and leave the directory empty.
TEST(DataCommandLine, AWordThatIsNoCommandIsNamedWithTheCommandsThereAre) {
    struct Case {
        std::vector<std::string> arguments;
        std::string said;  // the start of the message
        std::string among; // a command of those listed
    };
    // said is compared after words() and may run across a line break in the message; among is
    // sought in the raw text, so it has to be one unbroken word. A wrong word after bet must get
    // the bet commands, also when asked through help.
    const Case cases[] = {
        {{"tabel", "4"}, "ravelo-data: no command \"tabel\"; give one of leagues, import,", "h2h"},
        {{"frobnicate"}, "ravelo-data: no command \"frobnicate\"; give one of leagues,", "bet"},
        {{"--dir", ".", "tabel"}, "ravelo-data: no command \"tabel\";", "help"},
        {{}, "ravelo-data: give a command: leagues, import,", "backtest"},
        {{"rapport"}, "ravelo-data: no command \"rapport\"; give one of leagues,", "report"},
        {{"help", "frob"}, "ravelo-data: no command \"frob\"; give one of leagues,", "table"},
        {{"bet", "frob"}, "ravelo-data: no bet command \"frob\"; give one of add, list,", "settle"},
        {{"bet"}, "ravelo-data: give a bet command: add, list, remove, settle or report", "report"},
        {{"help", "bet", "frob"}, "ravelo-data: no bet command \"frob\";", "report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(words(testing::PrintToString(c.arguments)));
        // A new directory for each case, so that the check for emptiness at the end speaks of this
        // run alone.
        test::TempDir dir;
        const test::Run r = test::run_data(dir.path, c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(words(r.err).starts_with(c.said)) << r.err;
        EXPECT_NE(r.err.find(c.among), std::string::npos) << r.err;
        // Widths are measured on the raw message, since words() would have joined its lines into
        // one.
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(columns(line), 80u) << line;
        EXPECT_TRUE(fs::is_empty(dir.path));
    }
    // An option that is none is told as such, not as a missing command.
    test::TempDir dir;
    EXPECT_NE(test::run_data(dir.path, {"--frob"}).err.find("not expected: --frob"),
              std::string::npos);
}

// Asks for each help text in two ways, help before the command and --help after it, and expects
// the same output from both with no line over 80 columns.
TEST(DataCommandLine, HelpTellsWhatHelpTellsAndEveryLineFitsATerminal) {
    test::TempDir dir;
    // The empty entry stands for the program's own help: it becomes plain help and plain --help.
    const std::vector<std::vector<std::string>> commands = {{},
                                                            {"leagues"},
                                                            {"import"},
                                                            {"export"},
                                                            {"matches"},
                                                            {"correct"},
                                                            {"remove"},
                                                            {"table"},
                                                            {"team"},
                                                            {"h2h"},
                                                            {"predict"},
                                                            {"ratings"},
                                                            {"backtest"},
                                                            {"bet"},
                                                            {"bet", "add"},
                                                            {"bet", "list"},
                                                            {"bet", "remove"},
                                                            {"bet", "settle"},
                                                            {"bet", "report"},
                                                            {"report"},
                                                            {"help"}};
    for (const auto& command : commands) {
        // For {"bet", "add"} asked becomes help bet add and flag becomes bet add --help.
        std::vector<std::string> asked = {"help"}, flag = command;
        asked.insert(asked.end(), command.begin(), command.end());
        flag.push_back("--help");
        const test::Run help = test::run_data(dir.path, asked);
        SCOPED_TRACE(words(help.out).substr(0, 60));
        EXPECT_EQ(help.status, 0) << help.err;
        EXPECT_EQ(help.out, test::run_data(dir.path, flag).out);
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(columns(line), 80u) << line;
    }
    // Wrapping keeps every word in its order, and a description goes on in
    // its own column.
    const std::string table = test::run_data(dir.path, {"table", "--help"}).out;
    // Sought in the joined words, so the sentence must be complete and in order but may be wrapped
    // anywhere.
    EXPECT_NE(words(table).find("the league's table counted from its match list (not from the "
                                "statistics the team file stores), with its points"),
              std::string::npos)
        << table;
    const std::string predict = test::run_data(dir.path, {"help", "predict"}).out;
    const std::size_t odds = predict.find("  --odds ODDS x 3 ");
    // Stops the test here when the option is missing, because the position is the starting point
    // of the next search.
    ASSERT_NE(odds, std::string::npos) << predict;
    const std::size_t next = predict.find('\n', odds) + 1;
    // The line after the option's first must begin with exactly 30 blanks and then the
    // description's next word, which starts with "a". This reads the raw text, as words() would
    // remove the indent.
    EXPECT_EQ(predict.substr(next, 31), std::string(30, ' ') + "a") << predict;
    EXPECT_NE(words(predict).find("the bookmaker's decimal odds of a home win, a draw and an away "
                                  "win"),
              std::string::npos);
    EXPECT_TRUE(test::run_data(dir.path, {"help"}).out.starts_with("ravelo-data works on"));
    // One directory served all the help runs, so this shows that none of them left a file behind.
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// Gives the team command one set of options at a time and checks the status and, for a refused
// value, the exact first line of the error.
TEST(DataCommandLine, AValueOutOfRangeSaysWhatTheOptionTakes) {
    test::TempDir dir;
    // Has to come first: the next statement reads DATA/ELITSER.JOU from this directory and writes
    // it back with a KOTKAT record at its end, the team that every case asks for.
    ASSERT_EQ(test::run_script(dir.path, "close\n").status, 0);
    test::write_file(dir / "DATA/ELITSER.JOU",
                     test::read_file(dir / "DATA/ELITSER.JOU") + UUSI_JOUKKUETIETUE("KOTKAT"));
    struct Case {
        std::vector<std::string> options;
        std::string said; // empty: taken
    };
    // The message names the one bad item, as -1 out of "2.5,-1". 3000000000 is a whole number of 1
    // or more, so it gets a message of its own, while 1e400, beyond the range of a double, is
    // refused in the same words as inf. The last case takes the lowest values allowed, 1 and 0.
    const Case cases[] = {
        {{"--last", "0"}, "--last: 0 is not a whole number of 1 or more"},
        {{"--last", "-3"}, "--last: -3 is not a whole number of 1 or more"},
        {{"--last", "1.5"}, "--last: 1.5 is not a whole number of 1 or more"},
        {{"--last", "3000000000"}, "--last: 3000000000 is too large"},
        {{"--lines", "2.5,-1"}, "--lines: -1 is not a number of 0 or more"},
        {{"--lines", "1e400"}, "--lines: 1e400 is not a number of 0 or more"},
        {{"--lines", "inf"}, "--lines: inf is not a number of 0 or more"},
        {{"--last", "1", "--lines", "0,2.5"}, ""},
    };
    for (const Case& c : cases) {
        // The command itself is the same valid one each time, so only the options added to it can
        // make the run fail.
        std::vector<std::string> arguments = {"team", "1", "KOTKAT"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(words(testing::PrintToString(c.options)));
        const test::Run r = test::run_data(dir.path, arguments);
        if (c.said.empty()) {
            EXPECT_EQ(r.status, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 2);
        // Compares the whole first line, not just its start; text after the line end is left
        // unchecked. Without a line end, find gives npos and substr takes the entire message.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.said);
    }
}
