// The commands of ravelo-data. Each adds its subcommand to the program,
// with its options and the callback that runs it; a callback reports a
// failure by throwing Failure (cli/session.h).
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "cli/output.h"

namespace ravelo_data {

// The options every command has: the folder that holds DATA.
struct Global {
    std::string folder = ".";
};

// --csv and --json on a command; text for a terminal without either.
struct FormatOption {
    bool csv = false;
    bool json = false;
    Format format() const { return json ? Format::json : csv ? Format::csv : Format::text; }
};
void add_format_options(CLI::App& command, FormatOption& option);

void add_leagues(CLI::App& app, const Global& global);
// bet add, list, remove, settle and report: the ledger of bets.
void add_bet(CLI::App& app, const Global& global);

} // namespace ravelo_data
