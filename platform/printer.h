// Printer: the status of the printer ports, single bytes to a port, and the
// standard printer device for raw text.
#pragma once

#include <cstdint>
#include <span>

namespace platform::printer {

inline constexpr int ports = 5;

// The status byte of printer port 0 to 4 (bit 7 not busy, 6 acknowledge,
// 5 out of paper, 4 selected, 3 I/O error, 0 time-out).
std::uint8_t status(int port);
// One byte to port 0 to 4.
void send(int port, std::uint8_t byte);
// Raw bytes to the standard printer device.
void write_device(std::span<const char> bytes);

} // namespace platform::printer
