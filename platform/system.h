// Starting the platform, and the two ways a run can end from inside an
// input read.
#pragma once

#include <optional>

namespace platform {

// Prepares the backend from the command line the program was started with.
// Returns nothing when the program is to run, or the exit status with which
// to end at once: after --help or --version, or for a command line it cannot
// take.
std::optional<int> start(int argc, char** argv);

// The user closed the window: the program runs its shut-down actions and
// ends normally.
struct WindowClosed {};

// The run stops where it stands, with this exit status, as if the power
// went off: no shut-down actions.
struct PowerOff {
    int status = 1;
};

} // namespace platform
