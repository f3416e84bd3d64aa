#include "platform/system.h"

#include <csignal>

#include "platform/backend/backend.h"

namespace platform {

std::optional<int> start(int argc, char** argv) {
    // A write past a file-size limit (ulimit -f) then fails with EFBIG, and
    // the program says that its file could not be written, instead of
    // being ended by the signal in the middle of a rewrite.
    std::signal(SIGXFSZ, SIG_IGN);
    return backend().start(argc, argv);
}

} // namespace platform
