/*
 * Builds the ravelo-data command line from one constant table of registration functions, and words
 * the help and error texts that depend on that table. describe_program sets the program-wide name,
 * formatter and options first and then runs the table's functions in order, each adding its
 * subcommand to the app. The help command and no_command read the finished CLI::App tree back, so
 * a command added to the table shows up in them without further edits. Callbacks hold references
 * to the app or to global, so both must outlive parsing.
 */
#include "cli/command_table.h"

#include <memory>
#include <string>
#include <vector>

#include "cli/session.h"

namespace ravelo_data {

namespace {

constexpr const char* DESCRIPTION =
    "ravelo-data works on Ravelo's files in the folder that holds DATA: it lists the leagues, "
    "imports and exports matches, corrects or removes a recorded match, and computes tables "
    "and a team's figures from the match list, and prices matches with a goals model fitted "
    "to it. A command that writes takes the same lock as ravelo and changes nothing while a "
    "ravelo, or another ravelo-data, holds it. It also keeps a ledger of bets, DATA/VEDOT.DB, "
    "which only its bet commands write, and draws a league, its model and its bets as one page of "
    "charts. ravelo-data help COMMAND tells what a command does and takes; see also man "
    "ravelo-data.";

// The command of `command` that has the name, or null.
const CLI::App* command_named(const CLI::App& command, const std::string& name) {
    const std::vector<const CLI::App*> found =
        command.get_subcommands([&](const CLI::App* c) { return c->get_name() == name; });
    return found.empty() ? nullptr : found.front();
}

// The command as it is typed: "ravelo-data bet".
std::string typed(const CLI::App& command) {
    // Recurses up to the root, which has no parent, and puts the names together on the way back:
    // for add under bet it gives "ravelo-data bet add".
    return command.get_parent() == nullptr
               ? command.get_name()
               : typed(*command.get_parent()) + " " + command.get_name();
}

// ravelo-data help [COMMAND [COMMAND]]: the help of the program or of the
// command named, as --help gives it.
void add_help(CLI::App& app) {
    auto* command = app.add_subcommand(
        "help", "what ravelo-data or one of its commands does and takes, as --help tells it "
                "(help bet add)");
    // Shared with the callback, which runs during parsing, after add_help has returned; a local
    // vector would be gone by then.
    auto words = std::make_shared<std::vector<std::string>>();
    command->add_option("COMMAND", *words, "the command, and a bet command after bet");
    command->callback([&app, words] {
        const CLI::App* named = &app;
        // Walks down one level a word: "help bet add" goes from the program to bet and then to
        // add. Without words the loop is skipped and the program's own help is printed.
        for (const std::string& word : *words) {
            const CLI::App* next = command_named(*named, word);
            if (next == nullptr)
                throw Failure(USAGE, no_command(*named, word));
            named = next;
        }
        std::fputs(named->get_formatter()
                       ->make_help(named, typed(*named), CLI::AppFormatMode::Normal)
                       .c_str(),
                   stdout);
    });
}

void add_help_command(CLI::App& app, const Global&) { add_help(app); }

constexpr AddCommand COMMANDS[] = {
    add_leagues, add_import,   add_export, add_matches, add_correct,
    add_remove,  add_table,    add_team,   add_h2h,     add_predict,
    add_ratings, add_backtest, add_bet,    add_report,  add_help_command,
};

} // namespace

std::span<const AddCommand> command_table() { return COMMANDS; }

void describe_program(CLI::App& app, Global& global) {
    app.description(DESCRIPTION);
    app.name(PROGRAM);
    // Set first, so that every command gets it.
    app.formatter(help_formatter());
    app.set_version_flag("--version", "ravelo-data " RAVELO_VERSION);
    app.add_option("--dir", global.folder,
                   "the folder that holds DATA (the current one if not given)")
        ->type_name("DIR");
    app.require_subcommand(1);
    // Lets a subcommand pass on options it does not know to its parent, so --dir works after the
    // command too. Subcommands inherit this when they are created, so it has to come before the
    // loop.
    app.fallthrough();
    for (const AddCommand add : command_table())
        add(app, global);
}

std::string no_command(const CLI::App& command, const std::string& word) {
    const bool top = command.get_parent() == nullptr;
    const std::string kind = top ? "command" : command.get_name() + " command";
    std::string names;
    const std::vector<const CLI::App*> commands =
        command.get_subcommands([](const CLI::App*) { return true; });
    // Joins with commas and a last "or": three commands a, b and c read "a, b or c", and one alone
    // stands bare.
    for (std::size_t i = 0; i < commands.size(); ++i)
        names += (i == 0 ? "" : i + 1 == commands.size() ? " or " : ", ") + commands[i]->get_name();
    const std::string help =
        std::string(PROGRAM) + " help " + (top ? "" : command.get_name() + " ") + "COMMAND";
    const std::string message = (word.empty() ? "give a " + kind + ": "
                                              : "no " + kind + " \"" + word + "\"; give one of ") +
                                names + " (" + help + " tells what one does)";
    // Wrapped as it stands after the program's name.
    const std::string prefix = std::string(PROGRAM) + ": ";
    return wrapped(prefix + message).substr(prefix.size());
}

} // namespace ravelo_data
