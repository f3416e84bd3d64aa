/*
 * Sorts a program's arguments into a run, a request for help or the version, or a mistake, and
 * answers all but the run itself. answer() passes what follows argv[0] to parse(), then either
 * moves the operands out to the caller or writes to one of its two streams and returns an exit
 * status. help() only builds text from what it is given, so looking up the folders is left to
 * answer().
 */
#include "platform/command_line.h"

#include <filesystem>
#include <system_error>

#include "platform/installation.h"

namespace platform::command_line {

Parsed parse(std::span<const std::string_view> arguments, std::size_t operands) {
    Parsed parsed;
    bool options = true;
    std::string unknown;
    for (std::string_view argument : arguments) {
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            // Whatever else the line holds, the user asked what to type.
            return {Request::help, {}, {}};
        } else if (options && argument == "--version") {
            parsed.request = Request::version;
        } else if (options && argument.size() > 1 && argument.front() == '-') {
            // The first unknown option is the one reported. The loop goes on, because a later
            // --help still wins.
            if (unknown.empty())
                unknown = argument;
        } else {
            // A lone "-" lands here, and so does whatever follows "--": in "-- --help" the second
            // word is an operand.
            parsed.operands.emplace_back(argument);
        }
    }
    if (!unknown.empty())
        return {Request::wrong, {}, "unknown option '" + unknown + "'"};
    // Answered before the operands are counted, so --version works without the arguments a run
    // needs.
    if (parsed.request == Request::version)
        return {Request::version, {}, {}};
    // The limit is also the index of the first surplus operand: with 1 allowed and "a b" given,
    // operands[1] names "b".
    if (parsed.operands.size() > operands)
        return {Request::wrong, {}, "unexpected argument '" + parsed.operands[operands] + "'"};
    if (parsed.operands.size() < operands)
        return {Request::wrong, {}, "missing argument"};
    return parsed;
}

std::string help(const Program& program, std::string_view folder, std::string_view shared) {
    std::string text(program.usage);
    text += "\n";
    text += program.about;
    text += "\nThe data files are in the folder the program is started in, now\n  ";
    text += folder;
    text += "\nwhere the first start makes RVLO110.CFG and DATA/:\n"
            "  RVLO110.CFG    the active league and the betting balance\n"
            "  DATA/          each league's team file (*.JOU) and match list (*.LST),\n"
            "                 the leagues added (LAJIT.CFG) and the lock (RVLO110.LCK)\n"
            "  ~RVLO110.TMP   the last search's results\n"
            "  ~RVLO110.PRN   the last league table shown, for printing\n"
            "  RVLO110.DOC    a help text of one's own; without it the help viewer\n"
            "                 shows the one installed with the program:\n"
            "                 ";
    // The file name is joined on directly, so the folder must end in a slash.
    text += shared;
    text += "RVLO110.DOC\n\n";
    if (!program.epilogue.empty()) {
        text += program.epilogue;
        text += "\n";
    }
    text += "Options:\n"
            "  -h, --help     show this help and end\n"
            "      --version  show the version and end\n"
            "\nThe manual page: man ";
    text += program.name;
    text += "\n";
    return text;
}

std::optional<int> answer(const Program& program, int argc, const char* const* argv,
                          std::vector<std::string>& operands, std::ostream& out,
                          std::ostream& err) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    Parsed parsed = parse(arguments, program.operands);
    switch (parsed.request) {
    case Request::run:
        operands = std::move(parsed.operands);
        return std::nullopt;
    case Request::help: {
        // With an error_code, current_path() does not throw when the folder cannot be read, and
        // the help is still shown.
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        std::string shared = installation::shared_folder();
        if (shared.empty())
            shared = "../share/ravelo/";
        out << help(program, error ? "(the current folder cannot be read)" : here.string(), shared);
        // Flushed before the stream is tested, so that a failed write of buffered text gives
        // status 1.
        out.flush();
        return out ? 0 : 1;
    }
    case Request::version:
        out << program.name << " " << RAVELO_VERSION << "\n";
        out.flush();
        return out ? 0 : 1;
    case Request::wrong:
        break;
    }
    err << program.name << ": " << parsed.problem << "\n"
        << program.usage << "Try '" << program.name << " --help' for more.\n";
    return usage_status;
}

} // namespace platform::command_line
