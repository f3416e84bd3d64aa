// The commands of ravelo-data. Each adds its subcommand to the program,
// with its options and the callback that runs it; a callback reports a
// failure by throwing Failure (cli/session.h).
#pragma once

#include <memory>
#include <optional>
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

// The columns of a terminal that the help texts and the messages about the
// command line fill.
inline constexpr std::size_t HELP_WIDTH = 80;
// The line broken at blanks into lines of at most HELP_WIDTH columns (a word
// longer than that stands alone), each after the first starting `indent`
// blanks in; the first `indent` columns of the line stay as they are.
std::string wrapped(const std::string& line, std::size_t indent = 0);
// The formatter of every command's --help, its lines so wrapped.
std::shared_ptr<CLI::Formatter> help_formatter();
// Checks of an option's value that say what it takes: a whole number of
// `least` or more (up to what an int holds), or a finite number of `least`
// or more.
CLI::Validator whole_number_from(int least);
CLI::Validator number_from(double least);

void add_leagues(CLI::App& app, const Global& global);
// import LEAGUE FILE [--dry-run] [--map FILE], export LEAGUE matches|teams.
void add_import(CLI::App& app, const Global& global);
void add_export(CLI::App& app, const Global& global);

// The matches with their ids, correcting and removing one, the table
// counted from the list, a team's figures and two teams' meetings.
void add_matches(CLI::App& app, const Global& global);
void add_correct(CLI::App& app, const Global& global);
void add_remove(CLI::App& app, const Global& global);
void add_table(CLI::App& app, const Global& global);
void add_team(CLI::App& app, const Global& global);
void add_h2h(CLI::App& app, const Global& global);

// The goals model: cli/model_commands.cpp.
void add_predict(CLI::App& app, const Global& global);
void add_ratings(CLI::App& app, const Global& global);
void add_backtest(CLI::App& app, const Global& global);

// bet add, list, remove, settle and report: the ledger of bets.
void add_bet(CLI::App& app, const Global& global);

// A page of charts of a league, its model and its bets: cli/report.cpp.
void add_report(CLI::App& app, const Global& global);

} // namespace ravelo_data
