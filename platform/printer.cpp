/*
 * Hands every call to the single Printer that printing::printer() returns. Ports are checked here
 * for status and send, since the implementations index their status arrays unchecked; start_run
 * passes its port on as it came.
 */
#include "platform/printer.h"

#include "platform/printing/printing.h"

namespace platform::printer {
namespace {

bool is_port(int port) { return port >= 0 && port < ports; }

} // namespace

std::uint8_t status(int port) {
    return is_port(port) ? printing::printer().status(port) : printing::no_printer;
}

void start_run(int port, const Report& report) { printing::printer().start_run(port, report); }

void send(int port, std::uint8_t byte) {
    if (is_port(port))
        printing::printer().send(port, byte);
}

void write_device(std::span<const char> bytes) { printing::printer().write_device(bytes); }

Handed finish_run() { return printing::printer().finish_run(); }

std::optional<JobNews> job_news() { return printing::printer().job_news(); }

} // namespace platform::printer
