// Printer: the status of the printer ports, single bytes to a port, and the
// standard printer device for raw text, in print runs.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform::printer {

inline constexpr int ports = 5;

// The status bytes a port reports.
inline constexpr std::uint8_t ready = 144;        // not busy, selected
inline constexpr std::uint8_t switched_off = 200; // not busy, acknowledge, I/O error
inline constexpr std::uint8_t no_printer = 0;

// The status byte of printer port 0 to 4 (bit 7 not busy, 6 acknowledge,
// 5 out of paper, 4 selected, 3 I/O error, 0 time-out): 144 a ready
// printer, 200 one that is switched off, 0 none. Any other port gives 0.
std::uint8_t status(int port);

// A print run begins: everything sent until finish_run is one job for the
// printer on `port`, the port the status test found, titled `title` (CP437
// text).
void start_run(int port, std::string_view title);
// One byte to port 0 to 4.
void send(int port, std::uint8_t byte);
// Raw bytes to the standard printer device.
void write_device(std::span<const char> bytes);
// The run ends. False when the printing system did not take the job.
[[nodiscard]] bool finish_run();

} // namespace platform::printer
