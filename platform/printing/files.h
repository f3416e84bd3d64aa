// The printer of the scripted run: bytes sent to the printer device are
// appended to printer-device.bin, bytes sent to port N to printer-port-N.bin,
// both in the current directory; the ports report the statuses the script
// sets, and each job taken meets the fate the script gives, if any.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/printer.h"

namespace platform::printing::files {

// The status byte each port reports from now on; all ports report 0 (no
// printer) until this is called.
void set_statuses(const std::array<std::uint8_t, printer::ports>& statuses);

// From now on each job taken is followed, and its news is this fate. None
// (as until this is called): a job taken is printed at once.
void set_job_fate(const std::optional<printer::JobNews>& fate);

} // namespace platform::printing::files
