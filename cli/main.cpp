// ravelo-data: Ravelo's command-line companion on the same files.
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/session.h"
#include "platform/files.h"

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

constexpr const char* PROGRAM = "ravelo-data";

// The command of `command` that has the name, or null.
const CLI::App* command_named(const CLI::App& command, const std::string& name) {
    const std::vector<const CLI::App*> found =
        command.get_subcommands([&](const CLI::App* c) { return c->get_name() == name; });
    return found.empty() ? nullptr : found.front();
}

// The command as it is typed: "ravelo-data bet".
std::string typed(const CLI::App& command) {
    return command.get_parent() == nullptr
               ? command.get_name()
               : typed(*command.get_parent()) + " " + command.get_name();
}

// What ravelo-data says of a command that needs a command after it (the
// program itself, bet) and got none, or got a word that names none: the
// word, and the commands it has.
std::string no_command(const CLI::App& command, const std::string& word) {
    const bool top = command.get_parent() == nullptr;
    const std::string kind = top ? "command" : command.get_name() + " command";
    std::string names;
    const std::vector<const CLI::App*> commands =
        command.get_subcommands([](const CLI::App*) { return true; });
    for (std::size_t i = 0; i < commands.size(); ++i)
        names += (i == 0 ? "" : i + 1 == commands.size() ? " or " : ", ") + commands[i]->get_name();
    const std::string help =
        std::string(PROGRAM) + " help " + (top ? "" : command.get_name() + " ") + "COMMAND";
    const std::string message = (word.empty() ? "give a " + kind + ": "
                                              : "no " + kind + " \"" + word + "\"; give one of ") +
                                names + " (" + help + " tells what one does)";
    // Wrapped as it stands after the program's name.
    const std::string prefix = std::string(PROGRAM) + ": ";
    return ravelo_data::wrapped(prefix + message).substr(prefix.size());
}

// The deepest command given on the command line.
const CLI::App& given(const CLI::App& app) {
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    return parsed.empty() ? app : given(*parsed.front());
}

// ravelo-data help [COMMAND [COMMAND]]: the help of the program or of the
// command named, as --help gives it.
void add_help(CLI::App& app) {
    auto* command = app.add_subcommand(
        "help", "what ravelo-data or one of its commands does and takes, as --help tells it "
                "(help bet add)");
    auto words = std::make_shared<std::vector<std::string>>();
    command->add_option("COMMAND", *words, "the command, and a bet command after bet");
    command->callback([&app, words] {
        const CLI::App* named = &app;
        for (const std::string& word : *words) {
            const CLI::App* next = command_named(*named, word);
            if (next == nullptr)
                throw ravelo_data::Failure(ravelo_data::USAGE, no_command(*named, word));
            named = next;
        }
        std::fputs(named->get_formatter()
                       ->make_help(named, typed(*named), CLI::AppFormatMode::Normal)
                       .c_str(),
                   stdout);
    });
}

} // namespace

int main(int argc, char** argv) {
    using namespace ravelo_data;
    platform::files::fail_writes_past_size_limit();
    CLI::App app(DESCRIPTION, PROGRAM);
    // Set first, so that every command gets it.
    app.formatter(help_formatter());
    app.set_version_flag("--version", "ravelo-data " RAVELO_VERSION);
    Global global;
    app.add_option("--dir", global.folder,
                   "the folder that holds DATA (the current one if not given)")
        ->type_name("DIR");
    app.require_subcommand(1);
    app.fallthrough();
    add_leagues(app, global);
    add_import(app, global);
    add_export(app, global);
    add_matches(app, global);
    add_correct(app, global);
    add_remove(app, global);
    add_table(app, global);
    add_team(app, global);
    add_h2h(app, global);
    add_predict(app, global);
    add_ratings(app, global);
    add_backtest(app, global);
    add_bet(app, global);
    add_report(app, global);
    add_help(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::RequiredError& e) {
        // A command that needs a command after it: the word that is none,
        // or none at all. Any other argument left over is told as such.
        const CLI::App& command = given(app);
        if (command.get_require_subcommand_min() == 0) {
            app.exit(e);
            return USAGE;
        }
        const std::vector<std::string> left = app.remaining(true);
        std::string word;
        for (const std::string& w : left)
            if (!w.starts_with("-")) {
                word = w;
                break;
            }
        if (word.empty() && !left.empty()) {
            app.exit(CLI::ExtrasError(left));
            return USAGE;
        }
        std::fprintf(stderr, "%s: %s\n", PROGRAM, no_command(command, word).c_str());
        return USAGE;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return USAGE;
    } catch (const Failure& f) {
        std::fprintf(stderr, "ravelo-data: %s\n", f.what());
        return f.status;
    } catch (const std::bad_alloc&) {
        std::fputs("ravelo-data: out of memory; every file is as it was\n", stderr);
        return FILES_REFUSE;
    }
    return 0;
}
