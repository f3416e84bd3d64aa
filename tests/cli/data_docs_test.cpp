// ravelo-data's man page and bash completion, made at build time from its
// command table: each names every command and option the program has, and
// the completion completes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_docs.h"
#include "cli/command_table.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path MAN_PAGE = fs::path(RAVELO_BINARY_DIR) / "generated" / "ravelo-data.1";
const fs::path COMPLETION =
    fs::path(RAVELO_BINARY_DIR) / "share" / "bash-completion" / "completions" / "ravelo-data";

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A name as the man page writes it in bold.
std::string bold(const std::string& name) {
    std::string out = "\\fB";
    for (const char c : name)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out + "\\fR";
}

struct Program {
    CLI::App app;
    ravelo_data::Global global;
    Program() { ravelo_data::describe_program(app, global); }
};

// Every long and short name of the command's options, "--help" among them.
std::vector<std::string> option_names(const CLI::App& command, bool with_help) {
    std::vector<std::string> names;
    for (const CLI::Option* o : command.get_options()) {
        if (!with_help && o == command.get_help_ptr())
            continue;
        for (const std::string& n : o->get_snames())
            names.push_back("-" + n);
        for (const std::string& n : o->get_lnames())
            names.push_back("--" + n);
    }
    return names;
}

// The part of the man page from the heading line to the next line that
// starts with one of the ends.
std::string part(const std::string& page, const std::string& heading, const std::string& end) {
    const std::size_t start = page.find("\n" + heading + "\n");
    if (start == std::string::npos)
        return {};
    const std::size_t stop = page.find("\n" + end, start + heading.size() + 2);
    return page.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

TEST(DataDocs, ManPageHeadsEveryCommandAndListsItsOptions) {
    const Program p;
    const std::string page = read(MAN_PAGE);
    ASSERT_FALSE(page.empty()) << MAN_PAGE;
    const std::vector<std::string> paths = ravelo_data::command_paths(p.app);
    ASSERT_GT(paths.size(), ravelo_data::command_table().size()) << "bet's commands are there";
    const std::string commands = part(page, ".SH COMMANDS", ".SH ");
    const std::string options = part(page, ".SH OPTIONS", ".SH ");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const CLI::App& command = ravelo_data::command_at(p.app, path);
        // The heading names the command and each of its options.
        const std::size_t heading = commands.find(".TP\n" + bold(path));
        ASSERT_NE(heading, std::string::npos);
        const std::string line =
            commands.substr(heading + 4, commands.find('\n', heading + 4) - heading - 4);
        std::string title = bold(path);
        title = title.substr(3, title.size() - 6);
        const std::string listed = part(options, ".SS \"" + title + "\"", ".SS ");
        for (const std::string& name : option_names(command, false)) {
            EXPECT_NE(line.find(bold(name)), std::string::npos) << name << " in " << line;
            EXPECT_NE(listed.find(bold(name)), std::string::npos) << name;
        }
    }
    for (const std::string& name : option_names(p.app, false))
        EXPECT_NE(part(options, ".SS \"ravelo\\-data\"", ".SS ").find(bold(name)),
                  std::string::npos)
            << name;
}

// The words the completion script lists for the command path in one of its
// lists ("options"), between blanks.
std::string listed_words(const std::string& script, const std::string& list,
                         const std::string& path) {
    const std::size_t section = script.find("    " + list + ")\n");
    const std::string key = "\"" + path + "\") words=\"";
    const std::size_t at = script.find(key, section);
    if (section == std::string::npos || at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    return " " + script.substr(start, script.find('"', start) - start) + " ";
}

TEST(DataDocs, CompletionHasEveryCommandAndOption) {
    const Program p;
    const std::string script = read(COMPLETION);
    ASSERT_FALSE(script.empty()) << COMPLETION;
    // The program and every command below it, groups (bet) included.
    std::vector<std::pair<std::string, const CLI::App*>> all = {{"", &p.app}};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string below = listed_words(script, "commands", all[i].first);
        for (const CLI::App* c :
             all[i].second->get_subcommands([](const CLI::App*) { return true; })) {
            EXPECT_NE(below.find(" " + c->get_name() + " "), std::string::npos)
                << c->get_name() << " after \"" << all[i].first << "\"";
            all.emplace_back(
                all[i].first.empty() ? c->get_name() : all[i].first + " " + c->get_name(), c);
        }
    }
    for (const auto& [path, command] : all) {
        SCOPED_TRACE(path);
        const std::string words = listed_words(script, "options", path);
        ASSERT_FALSE(words.empty());
        for (const std::string& name : option_names(*command, true))
            EXPECT_NE(words.find(" " + name + " "), std::string::npos) << name;
    }
}

// What bash completes with the script loaded, for the words typed so far
// (the last one the word being completed).
std::string completed(const std::vector<std::string>& typed) {
    std::string words;
    for (const std::string& w : typed)
        words += " '" + w + "'";
    const test::TempDir dir;
    const test::Run r = test::run_program(
        "/bin/bash", dir.path,
        {"-c",
         "source \"$0\"; COMP_WORDS=(" + words +
             "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _ravelo_data; echo \"${COMPREPLY[*]}\"",
         COMPLETION.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

TEST(DataDocs, CompletionCompletesCommandsOptionsAndValues) {
    struct Case {
        std::vector<std::string> typed;
        std::string expected;
    };
    const Case cases[] = {
        {{"ravelo-data", "im"}, "import\n"},
        {{"ravelo-data", "b"}, "backtest bet\n"},
        {{"ravelo-data", "--dir", "x", "bet", "s"}, "settle\n"},
        {{"ravelo-data", "bet", "add", "--no"}, "--note\n"},
        {{"ravelo-data", "import", "1", "f.csv", "--m"}, "--map\n"},
        {{"ravelo-data", "import", "--encoding", "w"}, "windows-1252\n"},
        {{"ravelo-data", "help", "ex"}, "export\n"},
        // A folder, a file or a league's name: bash's own file names.
        {{"ravelo-data", "--dir", "im"}, "\n"},
        {{"ravelo-data", "import", "1", "f"}, "\n"},
        {{"ravelo-data", "import", "--map", "--d"}, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.back());
        EXPECT_EQ(completed(c.typed), c.expected);
    }
}

TEST(DataDocs, ManPageTemplateMustHeadEachCommandOnce) {
    const Program p;
    std::string heads;
    for (const std::string& path : ravelo_data::command_paths(p.app))
        heads += "@COMMAND " + path + "@\n";
    EXPECT_NE(
        ravelo_data::man_page(p.app, ".SH COMMANDS\n" + heads + "@OPTIONS@\n").find(".SH OPTIONS"),
        std::string::npos);
    const std::string missing = heads.substr(heads.find('\n') + 1);
    EXPECT_THROW(ravelo_data::man_page(p.app, missing), std::runtime_error);
    EXPECT_THROW(ravelo_data::man_page(p.app, heads + "@COMMAND frob@\n"), std::runtime_error);
}

} // namespace
