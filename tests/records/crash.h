// Power losses at every step of an operation that changes files. The
// operation runs once with every step recorded, and once for each step N in
// a fresh folder with step N and all after it failing (nothing after it
// reaches the disk); then the next start's repairs run, and the files must
// be as the operation found them or as it left them, every one reading
// whole, with no note or temporary file left.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace records_test::crash {

// Every ordinary file under the current folder, by its path relative to it
// ("DATA/ELITSER.JOU"), with its bytes.
using Files = std::map<std::string, std::string>;
Files snapshot();

struct Operation {
    std::string name; // as the printed line names it
    // Writes the files the operation starts from in the current folder
    // (which has DATA) and reads what the program would hold in memory.
    std::function<void()> setup;
    // Carries the operation out and tells whether it said it was done. It
    // calls whole() after each part that must stand wholly or not at all
    // (once, at its end, for an operation of one part).
    std::function<bool(const std::function<void()>& whole)> action;
    // The states the files may be in, as the printed line names them: the
    // first before the operation, then one after each part.
    std::vector<std::string> states;
    // Checks of a state beyond its bytes and its reading, given the files
    // the operation started from; may be empty.
    std::function<void(const Files& start, const Files& now)> consistent;
};

// GoogleTest names an operation by its name.
void PrintTo(const Operation& operation, std::ostream* os);

struct Outcome {
    std::size_t steps = 0;
    // For each state, how many of the power losses left the files in it.
    std::vector<int> landed;
    // How many left a note or a temporary file that the start then cleared.
    int repaired = 0;
};
Outcome run(const Operation& operation);

// What is wrong with the files of the current folder as the readers take
// them (the team files, the match lists, the catalogue, the settings file;
// any other file is wrong), or empty when every one reads whole. The
// catalogue is read in, as the start reads it, and the leagues' files are
// checked against it: every league has its two files and every .JOU or
// .LST file a league.
std::string unreadable();

} // namespace records_test::crash
