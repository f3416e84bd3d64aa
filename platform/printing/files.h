// The printer of the scripted run: bytes sent to the printer device are
// appended to printer-device.bin, bytes sent to port N to printer-port-N.bin,
// both in its folder (the current directory, where ravelo-script runs,
// unless set_folder says otherwise); the ports report the statuses the
// script sets, and each job taken meets the fate the script gives, if any.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/printer.h"

namespace platform::printing::files {

// The status byte each port reports from now on; all ports report 0 (no
// printer) until this is called.
void set_statuses(const std::array<std::uint8_t, printer::ports>& statuses);

// From now on each job taken is followed, and its news is this fate. None
// (as until this is called): a job taken is printed at once.
void set_job_fate(const std::optional<printer::JobNews>& fate);

// The folder the printer's files go to from now on; an empty path is the
// current directory again. For in-process tests, which print into a folder
// of their own without changing the process's working directory.
void set_folder(const std::filesystem::path& folder);

} // namespace platform::printing::files
