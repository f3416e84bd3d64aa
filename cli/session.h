// What every command of ravelo-data shares: the folder it works in, the
// lock a writing command takes, the completion of what a killed run left,
// the league and team arguments, and how a command fails.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "records/data_folder.h"
#include "records/league.h"
#include "records/match_commit.h"
#include "records/match_list.h"
#include "records/team_file.h"

namespace ravelo_data {

// Exit statuses: the files refuse (a lock, a read-only file, a bad row),
// or the command line is wrong.
inline constexpr int FILES_REFUSE = 1;
inline constexpr int USAGE = 2;

// A command that cannot go on: its message goes to stderr, and the program
// ends with the status.
struct Failure : std::runtime_error {
    Failure(int status, const std::string& message) : std::runtime_error(message), status(status) {}
    int status;
};

// What a change says when the change a killed run left cannot be
// completed first.
inline constexpr const char* UNFINISHED_CHANGE =
    "an unfinished change of the match list and team file cannot be completed (is the disk "
    "full?): nothing was changed";

enum class Access { read, write };

// The folder of DATA, opened as a Kansio: every path of a command is found
// through it, and the working directory stays the user's, where the files
// named on the command line are. A writing command holds
// the lock of ravelo for as long as the session lives, and is refused while
// a ravelo runs there; a reading command takes it too when it can, to
// complete what a killed run left, and otherwise works on the files as they
// stand (each is replaced whole) and says when a change is unfinished.
class Session {
  public:
    Session(const std::string& folder, Access access);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The league a LEAGUE argument names: its number, its file name
    // (ELITSER) or its name (UTF-8); a usage failure when none has it.
    LajinTiedot league(std::string_view argument) const;
    // The team of the league that a NAME argument names: the UTF-8 text
    // turned into capitals of code page 437 as line entry stores typed
    // text, or else as import makes a team's name of it (cut to 13
    // characters, the letters line entry cannot type made plain: "Crystal
    // Palace" is CRYSTAL PALAC), which must be a team's name exactly; a
    // usage failure otherwise.
    std::string team(const LajinTiedot& league, std::string_view argument) const;
    // Every league, fixed ones first.
    std::vector<LajinTiedot> all_leagues() const;
    const Kansio& folder() const { return folder_; }

  private:
    Kansio folder_;
};

// A Failure (status 1) naming a file of the league that cannot be read, as
// its folder names it, then what became of the command (": nothing was
// imported").
Failure unreadable(const LajinTiedot& league, const std::string& file, std::string_view then = {});
// The one English wording of why KIRJAA_LIIGAMUUTOS did not put a change
// of the league's files in place, and what became of it: a refusal that
// left the files as they were ends in nothing_done ("nothing was
// imported"). Empty for a change that was made.
std::string refusal(Kirjaus k, const LajinTiedot& league, std::string_view nothing_done);
// A league's files as the commands read them: the match list's bytes, whose
// records a command meets with KAY_OTTELUT, and the team file's bytes;
// unreadable() when they cannot be read.
std::string read_list(const LajinTiedot& league, std::string_view then = {});
std::string read_team_file(const LajinTiedot& league, std::string_view then = {});

// A text of the files (code page 437) for the terminal, and back.
std::string utf8(std::string_view cp437);
// Text given in UTF-8 as code page 437; a usage failure for a character
// code page 437 lacks, naming what was given.
std::string cp437(std::string_view utf8, std::string_view what);

} // namespace ravelo_data
