// ravelo-data: Ravelo's command-line companion on the same files.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/command_table.h"
#include "cli/session.h"
#include "platform/files.h"

namespace {

// The deepest command given on the command line.
const CLI::App& given(const CLI::App& app) {
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    return parsed.empty() ? app : given(*parsed.front());
}

} // namespace

int main(int argc, char** argv) {
    using namespace ravelo_data;
    platform::files::fail_writes_past_size_limit();
    CLI::App app;
    Global global;
    describe_program(app, global);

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
