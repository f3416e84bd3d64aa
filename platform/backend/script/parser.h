// The script language of the scripted run, read into a value: the user's
// actions with their line numbers, the date, the printer statuses and the
// fate of the print jobs. Pure:
// it touches no state, so the scripted backend and the tests share it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "platform/printer.h"

namespace platform::script {

enum class Kind { move, press, release, rpress, rrelease, key, type, shot, close };

struct Command {
    Kind kind = Kind::close;
    int line = 0;      // where it stands in the script, from 1
    int x = 0, y = 0;  // move
    std::string bytes; // key or type: CP437 bytes; a key the keyboard passes over has none
    std::string file;  // shot

    bool operator==(const Command&) const = default;
};

struct Script {
    std::vector<Command> commands; // click comes as move, press, release
    std::optional<Date> date;
    std::array<std::uint8_t, printer::ports> printer_statuses{};
    // What each job taken becomes (printer-job); none: printed at once.
    std::optional<printer::JobNews> printer_job;
};

struct Error {
    int line = 0;
    std::string reason;
};

// The whole script text (UTF-8, lines ending in LF or CR LF).
std::variant<Script, Error> parse(std::string_view text);

} // namespace platform::script
