// The command line of ravelo and ravelo-script, read before anything else
// runs: asking for help or for the version opens no window and makes no
// file, and a command line the program cannot take ends it at once.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::command_line {

// The exit status for a command line the program cannot take: an unknown
// option, or too many or too few arguments. It is the conventional status
// of a command used wrongly (EX_USAGE of the BSD sysexits), far from the
// statuses the programs end a run with.
inline constexpr int usage_status = 64;

enum class Request { run, help, version, wrong };

struct Parsed {
    Request request = Request::run;
    std::vector<std::string> operands; // the arguments that are no options
    std::string problem;               // what is wrong, for Request::wrong
};

// Reads the arguments after the program's name. --help (or -h) wins over
// everything else, then --version; "--" ends the options, so that a file
// whose name starts with "-" can be named after it. Any other argument
// starting with "-" (but "-" alone) is an unknown option; a program that
// takes `operands` arguments gets exactly that many or is told so.
Parsed parse(std::span<const std::string_view> arguments, std::size_t operands);

// What one program says about itself.
struct Program {
    std::string_view name;     // "ravelo"
    std::string_view usage;    // the usage lines, each ending in a line feed
    std::string_view about;    // what the program does, before the files
    std::string_view epilogue; // after the files: exit statuses and the like
    std::size_t operands = 0;  // how many arguments it takes besides options
};

// The whole help text: the usage, what the program does, the data files it
// uses and where they are (the folder named is `folder`, the installed
// help text's folder `shared`), the options and the manual page.
std::string help(const Program& program, std::string_view folder, std::string_view shared);

// Reads the command line and answers what needs no run: the help or the
// version on `out`, a command line it cannot take on `err` with the usage.
// Returns the exit status to end with then; otherwise nothing, and the
// operands in `operands`.
std::optional<int> answer(const Program& program, int argc, const char* const* argv,
                          std::vector<std::string>& operands, std::ostream& out, std::ostream& err);

} // namespace platform::command_line
