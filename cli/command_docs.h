// The man page's parts and the bash completion of ravelo-data, made at
// build time (tools/data-docs) from the program's command line as
// describe_program builds it, so that they name exactly the commands and
// options --help tells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

namespace ravelo_data {

// A command as it is typed after the program's name ("import", "bet add"),
// for every command that takes no command after it, in --help's order.
std::vector<std::string> command_paths(const CLI::App& app);
// The command of the path.
const CLI::App& command_at(const CLI::App& app, std::string_view path);

// The man page from its hand-written template: each line "@COMMAND path@"
// becomes the heading of that command's paragraph (its name, arguments and
// options), and the line "@OPTIONS@" the OPTIONS section, every option of
// every command with its help text. Throws std::runtime_error when a
// command has no heading in the template, or a heading names no command.
std::string man_page(const CLI::App& app, std::string_view template_text);

// A bash completion script for ravelo-data: the commands at each level,
// each command's options after a "-", an option's values where it takes
// one of a set, and the file names bash finds otherwise.
std::string bash_completion(const CLI::App& app);

} // namespace ravelo_data
