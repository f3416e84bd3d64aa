// The CUPS printer alone, for the CUPS tests; the server is the one that
// CUPS_SERVER names.
//   cups_probe status
//       asks ports 0 to 4, as the program's printer test does, and prints
//       the five status bytes on one line; how long the five queries took
//       goes to standard error
//   cups_probe print PORT NAME RUNS [HOOK]
//       RUNS times: asks the five statuses, runs the shell command HOOK, then
//       one print run on PORT of the report NAME (UTF-8, sent as CP437; the
//       job is titled "Ravelo: NAME") with the bytes of a heading print
//       followed by three table lines; prints "taken" or "refused" for each
//       run
//   cups_probe report PORT FILE VARIANT NAME LEAGUE
//       one print run on PORT of FILE (CP437) sent as the print procedure
//       sends it: VARIANT "table" (a carriage return after each line),
//       "heading:TEXT" (TEXT, UTF-8, and LF CR LF CR first, LF CR last) or
//       "plain"; the report NAME of the league LEAGUE on 24.05.96. Prints
//       "taken" or "refused", then for a job taken what became of it, as
//       soon as it is known (15 s at most): "printed", "document refused",
//       "aborted: REASON", "canceled: REASON", "stopped: REASON" or
//       "queued: QUEUE" with what the printer said in parentheses
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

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
void print_run(int port, const std::string& name) {
    const std::string report_name = platform::cp437::from_utf8(name);
    printer::start_run(port, {report_name, "", ""});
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
    std::printf("%s\n", printer::finish_run() != printer::Handed::refused ? "taken" : "refused");
}

std::string fate_of(const printer::JobNews& news) {
    using Fate = printer::JobNews::Fate;
    const std::string reason = platform::cp437::to_utf8(news.reason);
    switch (news.fate) {
    case Fate::printed:
        return "printed";
    case Fate::document_refused:
        return "document refused";
    case Fate::aborted:
        return "aborted: " + reason;
    case Fate::canceled:
        return "canceled: " + reason;
    case Fate::stopped:
        return "stopped: " + reason;
    case Fate::queued:
        return "queued: " + platform::cp437::to_utf8(news.queue) +
               (reason.empty() ? "" : " (" + reason + ")");
    }
    return "?";
}

int report_run(int port, const char* file, std::string_view variant, const char* name,
               const char* league) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cups_probe: cannot read %s\n", file);
        return 1;
    }
    const std::string report_name = platform::cp437::from_utf8(name);
    const std::string league_name = platform::cp437::from_utf8(league);
    printer::start_run(port, {report_name, league_name, "24.05.96"});
    const bool table = variant == "table";
    const bool heading = variant.substr(0, 8) == "heading:";
    if (heading) {
        device(platform::cp437::from_utf8(variant.substr(8)));
        for (std::uint8_t b : {10, 13, 10, 13})
            printer::send(port, b);
    }
    std::string line;
    while (std::getline(in, line)) {
        device(line + "\n");
        if (table)
            printer::send(port, 13);
    }
    if (table)
        printer::send(port, 13);
    if (heading)
        for (std::uint8_t b : {10, 13})
            printer::send(port, b);
    const printer::Handed handed = printer::finish_run();
    std::printf("%s\n", handed == printer::Handed::refused ? "refused" : "taken");
    if (handed == printer::Handed::printed)
        std::printf("printed\n");
    if (handed != printer::Handed::followed)
        return 0;
    for (int i = 0; i < 300; ++i) {
        if (auto news = printer::job_news()) {
            std::printf("%s\n", fate_of(*news).c_str());
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("no news\n");
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: cups_probe status | print PORT NAME RUNS [HOOK] |\n"
                         "       report PORT FILE VARIANT NAME LEAGUE\n");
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
    if (command == "report" && argc == 7) {
        const auto port = platform::parse_integer(argv[2], -1, printer::ports);
        if (!port)
            return usage();
        status_test();
        return report_run(static_cast<int>(*port), argv[3], argv[4], argv[5], argv[6]);
    }
    return usage();
}
