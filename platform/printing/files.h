// The printer of the scripted run: bytes sent to the printer device are
// appended to printer-device.bin, bytes sent to port N to printer-port-N.bin,
// both in the current directory; the ports report the statuses the script
// sets.
#pragma once

#include <array>
#include <cstdint>

#include "platform/printer.h"

namespace platform::printing::files {

// The status byte each port reports from now on; all ports report 0 (no
// printer) until this is called.
void set_statuses(const std::array<std::uint8_t, printer::ports>& statuses);

} // namespace platform::printing::files
