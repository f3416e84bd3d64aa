// ravelo-data's commands, in the one table that every description of them
// is made from: --help and ravelo-data help (CLI11, from each command's own
// add_NAME), and at build time the man page's command headings and
// options and the bash completion (cli/command_docs.h).
#pragma once

#include <span>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/commands.h"

namespace ravelo_data {

inline constexpr const char* PROGRAM = "ravelo-data";

// A command of the program: the routine that adds it, with its options,
// their help and its callback, to the program's command line.
using AddCommand = void (*)(CLI::App& app, const Global& global);
// Every command, in the order --help lists them; help comes last.
std::span<const AddCommand> command_table();

// The program's whole command line: its description, --dir, --version,
// the formatter of every help text, and each command of the table, whose
// callbacks take their folder from global.
void describe_program(CLI::App& app, Global& global);

// What ravelo-data says of a command that needs a command after it (the
// program itself, bet) and got none, or got a word that names none: the
// word, and the commands it has.
std::string no_command(const CLI::App& command, const std::string& word);

} // namespace ravelo_data
