// Printer: the status of the printer ports, single bytes to a port, and the
// standard printer device for raw text, in print runs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

// What a run prints, in CP437 texts: the job's title in the queue is
// "Ravelo: " and the name; a printed page's running title carries all
// three.
struct Report {
    std::string_view name;   // "sarjataulukko", a heading, "ottelut"
    std::string_view league; // the active league's name
    std::string_view date;   // the day's date as the screens show it
};

// A print run begins: everything sent until finish_run is one job for the
// printer on `port`, the port the status test found.
void start_run(int port, const Report& report);
// One byte to port 0 to 4.
void send(int port, std::uint8_t byte);
// Raw bytes to the standard printer device.
void write_device(std::span<const char> bytes);

// How a run ended: the printing system did not take the job; took it and
// has printed it (all that the scripted run knows); or took it, and
// job_news will tell what became of it.
enum class Handed { refused, printed, followed };
// The run ends.
[[nodiscard]] Handed finish_run();

// What became of a followed job.
struct JobNews {
    enum class Fate {
        printed,          // done, with no error
        document_refused, // the printer would not take the document
        aborted,          // the printing system gave the job up
        canceled,
        stopped, // the job, or its queue, was stopped
        queued,  // still waiting when the following ended; the reason is what
                 // the printer last said
    };
    Fate fate = Fate::printed;
    std::string reason; // CP437: what the printing system said of it, if anything
    std::string queue;  // CP437: the queue's name
    bool operator==(const JobNews&) const = default;
};
// Asked at each turn of a screen's polling loop while a job is followed:
// nothing until the job's fate is known, then that once. Never waits.
std::optional<JobNews> job_news();

} // namespace platform::printer
