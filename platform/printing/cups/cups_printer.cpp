// The printer of the real program: the CUPS destinations stand for the
// printer ports. Port 0 is the default destination, ports 1 to 4 the other
// destinations in name order. A destination that is idle or processing and
// accepts jobs reports a ready printer, one that is stopped or refuses jobs a
// printer switched off, and a port with no destination no printer. The bytes
// of one print run, device text and port bytes in the order sent, become one
// raw job for the destination of the run's port.
#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/number.h"
#include "platform/printer.h"
#include "platform/printing/printing.h"

namespace platform::printing {
namespace {

using Clock = std::chrono::steady_clock;

// A server that cannot be reached must not hold up the status test, which the
// user waits for: connecting gives up after half a second, and the status
// queries wait a second at most for an answer.
constexpr int connect_ms = 500;
constexpr double status_wait_s = 1.0;
// A job's data may take longer to go over.
constexpr double job_wait_s = 10.0;
// The status test asks port 0 first, so asking port 0 looks at the
// destinations afresh and the other ports answer from that look. A port
// asked later than this after the look gets a fresh one.
constexpr auto look_lasts = std::chrono::seconds(2);

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// Called when an answer is overdue: stop waiting.
int give_up(http_t*, void*) { return 0; }

Connection connect(double wait_s) {
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 connect_ms, nullptr));
    if (http)
        httpSetTimeout(http.get(), wait_s, give_up, nullptr);
    return http;
}

class Dests {
  public:
    Dests() = default;
    Dests(int count, cups_dest_t* dests) : count_(count), dests_(dests) {}
    Dests(const Dests&) = delete;
    Dests& operator=(const Dests&) = delete;
    ~Dests() { cupsFreeDests(count_, dests_); }

    std::span<const cups_dest_t> all() const {
        return {dests_, dests_ ? static_cast<std::size_t>(count_) : 0};
    }
    const cups_dest_t* default_dest() const {
        return cupsGetDest(nullptr, nullptr, count_, dests_);
    }

  private:
    int count_ = 0;
    cups_dest_t* dests_ = nullptr;
};

std::uint8_t status_of(const cups_dest_t& dest) {
    const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    const bool stopped = state && parse_integer(state, 0, 1000) == IPP_PSTATE_STOPPED;
    const bool refusing = accepting && std::string_view(accepting) == "false";
    return stopped || refusing ? switched_off : ready;
}

bool before_in_name_order(const cups_dest_t* a, const cups_dest_t* b) {
    // CUPS takes queue names regardless of case.
    std::string_view x = a->name, y = b->name;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [&](char p, char q) { return lower(p) < lower(q); });
}

struct Port {
    std::string destination; // empty: none
    std::uint8_t status = no_printer;
};
using Ports = std::array<Port, printer::ports>;

// The destinations on the ports, as the server has them now; no printer on
// any port when the server cannot be reached.
Ports look_at_destinations() {
    Ports ports;
    Connection http = connect(status_wait_s);
    if (!http)
        return ports;
    cups_dest_t* list = nullptr;
    const int count = cupsGetDests2(http.get(), &list);
    const Dests dests(count, list);

    const cups_dest_t* default_dest = dests.default_dest();
    const std::string_view default_name = default_dest ? default_dest->name : "";
    if (default_dest)
        ports[0] = {default_dest->name, status_of(*default_dest)};
    // Instances are the same queues with other options: one port each queue.
    std::vector<const cups_dest_t*> others;
    for (const cups_dest_t& dest : dests.all())
        if (!dest.instance && dest.name != default_name)
            others.push_back(&dest);
    std::sort(others.begin(), others.end(), before_in_name_order);
    for (std::size_t i = 0; i < others.size() && i + 1 < ports.size(); ++i)
        ports[i + 1] = {others[i]->name, status_of(*others[i])};
    return ports;
}

class CupsPrinter final : public Printer {
  public:
    std::uint8_t status(int port) override {
        if (port == 0 || !looked_at_ || Clock::now() - *looked_at_ > look_lasts)
            look();
        return ports_[port].status;
    }

    void start_run(int port, std::string_view title) override {
        if (!looked_at_)
            look();
        run_ = Run{};
        run_->port = port;
        if (port >= 0 && port < printer::ports)
            run_->destination = ports_[port].destination;
        run_->title = cp437::to_utf8(title);
    }

    // The port bytes of a run go with its device text to the run's
    // destination; bytes sent outside a run, or to another port, print
    // nowhere.
    void send(int port, std::uint8_t byte) override {
        if (run_ && port == run_->port)
            run_->bytes.push_back(static_cast<char>(byte));
    }

    void write_device(std::span<const char> bytes) override {
        if (run_)
            run_->bytes.append(bytes.data(), bytes.size());
    }

    bool finish_run() override {
        if (!run_)
            return false;
        const Run run = std::move(*run_);
        run_.reset();
        if (run.destination.empty())
            return false;
        // A run that sent nothing has nothing to print.
        if (run.bytes.empty())
            return true;
        return submit(run);
    }

  private:
    struct Run {
        int port = 0;
        std::string destination;
        std::string title; // UTF-8
        std::string bytes;
    };

    void look() {
        ports_ = look_at_destinations();
        looked_at_ = Clock::now();
    }

    static bool submit(const Run& run) {
        Connection http = connect(job_wait_s);
        if (!http)
            return false;
        const char* name = run.destination.c_str();
        // A stopped queue would take the job and hold it: the printer the
        // user was told is ready has gone off since the test.
        cups_dest_t* now = cupsGetNamedDest(http.get(), name, nullptr);
        const Dests dest(now ? 1 : 0, now);
        if (!now || status_of(*now) != ready)
            return false;

        const int job = cupsCreateJob(http.get(), name, run.title.c_str(), 0, nullptr);
        if (job == 0)
            return false;
        if (cupsStartDocument(http.get(), name, job, run.title.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            cupsCancelJob2(http.get(), name, job, 0);
            return false;
        }
        const bool written = cupsWriteRequestData(http.get(), run.bytes.data(), run.bytes.size()) ==
                             HTTP_STATUS_CONTINUE;
        // Finishing reads the server's answer, also when the data went wrong.
        const bool taken = cupsFinishDocument(http.get(), name) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        if (written && taken)
            return true;
        // No half job stays in the queue.
        cupsCancelJob2(http.get(), name, job, 0);
        return false;
    }

    Ports ports_;
    std::optional<Clock::time_point> looked_at_;
    std::optional<Run> run_;
};

} // namespace

Printer& printer() {
    static CupsPrinter p;
    return p;
}

} // namespace platform::printing
