// The one interface behind which a backend gives the platform services their
// outside world: the real window (sdl/) or the scripted run (script/). The
// program never sees it; platform/*.cpp call it. Printing is not part of it:
// it is a service of its own (platform/printing/).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/mouse.h"

namespace platform {

class Backend {
  public:
    virtual ~Backend() = default;

    // From the command line; nothing to run, or the exit status to end with
    // at once.
    virtual std::optional<int> start(int argc, char** argv) = 0;

    // The graphics screen opens and closes.
    virtual void open_screen() = 0;
    virtual void close_screen() = 0;

    // The pointer state after the user's next mouse input, or the present
    // one. Presents the screen first. May throw WindowClosed or PowerOff.
    virtual mouse::State read_mouse() = 0;
    // The next key's CP437 byte. Presents the screen first. May throw
    // WindowClosed or PowerOff.
    virtual std::uint8_t read_key() = 0;

    virtual Date today() = 0;
};

// The local date of the system clock, for backends that have no other.
Date system_date();

// The backend linked into this program.
Backend& backend();

} // namespace platform
