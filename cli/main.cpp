// ravelo-data: Ravelo's command-line companion on the same files.
#include <cstdio>
#include <memory>
#include <new>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/session.h"

namespace {

constexpr const char* DESCRIPTION =
    "ravelo-data works on Ravelo's files in the folder that holds DATA: it lists the leagues,\n"
    "imports and exports matches, corrects or removes a recorded match, and computes tables\n"
    "and a team's figures from the match list. A command that writes takes the same lock as\n"
    "ravelo and changes nothing while a ravelo runs in the folder. It also keeps a ledger of\n"
    "bets, DATA/VEDOT.DB, which only its bet commands write. See man ravelo-data.";

} // namespace

int main(int argc, char** argv) {
    using namespace ravelo_data;
    CLI::App app(DESCRIPTION, "ravelo-data");
    app.set_version_flag("--version", "ravelo-data " RAVELO_VERSION);
    Global global;
    app.add_option("--dir", global.folder,
                   "the folder that holds DATA (the current one if not given)")
        ->type_name("DIR");
    app.require_subcommand(1);
    app.fallthrough();
    add_leagues(app, global);
    add_bet(app, global);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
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
