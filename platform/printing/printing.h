// The printing service behind platform/printer.h. Each executable links one
// implementation, chosen apart from its window backend: files.cpp (the
// scripted run and the tests: files in the current directory) or cups/ (the
// real program: the CUPS destinations).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/printer.h"

namespace platform::printing {

using printer::no_printer;
using printer::ready;
using printer::switched_off;

class Printer {
  public:
    virtual ~Printer() = default;

    // Port 0 to 4.
    virtual std::uint8_t status(int port) = 0;

    // A run is one job for the printer on `port`: what write_device and
    // send(port, ...) give until finish_run, in the order given.
    virtual void start_run(int port, const printer::Report& report) = 0;
    // Port 0 to 4.
    virtual void send(int port, std::uint8_t byte) = 0;
    virtual void write_device(std::span<const char> bytes) = 0;
    // Refused when the job could not be handed over whole.
    virtual printer::Handed finish_run() = 0;
    // What became of the job finish_run left followed, once known.
    virtual std::optional<printer::JobNews> job_news() = 0;
};

// The implementation linked into this program.
Printer& printer();

} // namespace platform::printing
