// The CUPS printer alone, for the CUPS tests; the server is the one that
// CUPS_SERVER names.
//   cups_probe status
//       asks ports 0 to 4, as the program's printer test does, and prints
//       the five status bytes on one line; how long the five queries took
//       goes to standard error
//   cups_probe print PORT TITLE RUNS [HOOK]
//       RUNS times: asks the five statuses, runs the shell command HOOK, then
//       one print run on PORT titled TITLE (UTF-8, sent as CP437) with the
//       bytes of a heading print followed by three table lines; prints
//       "taken" or "refused" for each run
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/number.h"
#include "platform/printer.h"

namespace {

namespace printer = platform::printer;

void status_test() {
    const auto start = std::chrono::steady_clock::now();
    std::string line;
    for (int port = 0; port < printer::ports; ++port)
        line += (port ? " " : "") + std::to_string(printer::status(port));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "five status queries took %.1f ms\n", took.count());
}

void device(std::string_view text) { printer::write_device(text); }

// The byte order the print procedure uses: text to the device, control
// bytes to the port, interleaved.
void print_run(int port, const std::string& title) {
    printer::start_run(port, platform::cp437::from_utf8(title));
    device(platform::cp437::from_utf8("JOUKKUEEN KÄRPÄT KAIKKI OTTELUT:"));
    for (std::uint8_t b : {10, 13, 10, 13})
        printer::send(port, b);
    device("KOTKAT         35   10  5   3   40-30\n");
    printer::send(port, 13);
    device(std::string(40, '\xC4') + "\n");
    printer::send(port, 13);
    device(platform::cp437::from_utf8("050396 HIFK - KÄRPÄT 3-2\n"));
    printer::send(port, 13);
    printer::send(port, 10);
    printer::send(port, 13);
    std::printf("%s\n", printer::finish_run() ? "taken" : "refused");
}

int usage() {
    std::fprintf(stderr, "usage: cups_probe status | print PORT TITLE RUNS [HOOK]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "status" && argc == 2) {
        status_test();
        return 0;
    }
    if (command == "print" && (argc == 5 || argc == 6)) {
        const auto port = platform::parse_integer(argv[2], -1, printer::ports);
        const auto runs = platform::parse_integer(argv[4], 1, 10);
        if (!port || !runs)
            return usage();
        for (long long i = 0; i < *runs; ++i) {
            status_test();
            if (argc == 6 && std::system(argv[5]) != 0) {
                std::fprintf(stderr, "cups_probe: the hook failed: %s\n", argv[5]);
                return 1;
            }
            print_run(static_cast<int>(*port), argv[3]);
        }
        return 0;
    }
    return usage();
}
