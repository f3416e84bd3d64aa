// The printer of the real program: the CUPS destinations stand for the
// printer ports. Port 0 is the default destination, ports 1 to 4 the other
// destinations in name order. A destination that is idle or processing and
// accepts jobs reports a ready printer, one that is stopped or refuses jobs a
// printer switched off, and a port with no destination no printer. The bytes
// of one print run, device text and port bytes in the order sent, become one
// job for the destination of the run's port: those very bytes for a raw
// queue, the report as pages (page.h) for any other, as the destination's
// option ravelo-output=raw|pdf may also choose. The job is then followed for
// a few seconds on a thread of its own, which job_news asks without waiting.
#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/number.h"
#include "platform/printer.h"
#include "platform/printing/page.h"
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
// A job taken is followed this long, asked every poll_every; a job still
// waiting then is told of as queued.
constexpr auto follow_for = std::chrono::seconds(5);
constexpr auto poll_every = std::chrono::milliseconds(200);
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

struct Run {
    int port = 0;
    std::string destination;
    std::string title;              // UTF-8
    std::string name, league, date; // CP437, for the pages
    std::string bytes;
};

// What a queue gets of a run.
enum class Output { raw, pdf, text };

struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

// The destination's option ravelo-output (lpoptions -p QUEUE -o
// ravelo-output=raw) decides where it is given. Otherwise a raw queue gets
// the bytes: one that says so in its make and model, or one whose document
// formats include neither PDF nor plain text; every other queue a page,
// PDF where it takes PDF, else plain text through CUPS's text filter.
Output output_for(http_t* http, const cups_dest_t& dest, cups_dinfo_t* info) {
    const char* chosen = cupsGetOption("ravelo-output", dest.num_options, dest.options);
    if (chosen && std::string_view(chosen) == "raw")
        return Output::raw;
    if (chosen && std::string_view(chosen) == "pdf")
        return Output::pdf;
    const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
    if (!info || (model && std::string_view(model) == "Local Raw Printer"))
        return Output::raw;
    ipp_attribute_t* formats =
        cupsFindDestSupported(http, const_cast<cups_dest_t*>(&dest), info, "document-format");
    if (formats && ippContainsString(formats, CUPS_FORMAT_PDF))
        return Output::pdf;
    if (formats && ippContainsString(formats, CUPS_FORMAT_TEXT))
        return Output::text;
    return Output::raw;
}

// The sheet of the destination's media: the user's choice of it
// (lpoptions -o media=...), else the queue's default; A4 when neither is
// known.
page::Paper paper_of(http_t* http, const cups_dest_t& dest, cups_dinfo_t* info) {
    auto* d = const_cast<cups_dest_t*>(&dest);
    const char* media = cupsGetOption("media", dest.num_options, dest.options);
    ipp_attribute_t* fallback = info ? cupsFindDestDefault(http, d, info, "media") : nullptr;
    if (!media && fallback)
        media = ippGetString(fallback, 0, nullptr);
    cups_size_t size;
    if (info && media && cupsGetDestMediaByName(http, d, info, media, 0, &size) && size.width > 0 &&
        size.length > 0)
        return page::paper(size.width, size.length, size.left, size.right, size.top, size.bottom);
    return page::a4;
}

struct Document {
    const char* format = CUPS_FORMAT_RAW;
    std::string bytes;
};

Document document_for(http_t* http, const cups_dest_t& dest, const Run& run) {
    const DestInfo info(cupsCopyDestInfo(http, const_cast<cups_dest_t*>(&dest)));
    const Output output = output_for(http, dest, info.get());
    if (output == Output::raw)
        return {CUPS_FORMAT_RAW, run.bytes};
    if (output == Output::pdf) {
        const printer::Report report{run.name, run.league, run.date};
        if (auto pdf = page::pdf(run.bytes, report, paper_of(http, dest, info.get())))
            return {CUPS_FORMAT_PDF, std::move(*pdf)};
    }
    // No PDF to be had: the rows as UTF-8 text.
    std::string text;
    for (const std::string& row : page::rows(run.bytes))
        text += row + "\n";
    return {CUPS_FORMAT_TEXT, std::move(text)};
}

using printer::JobNews;

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

bool has_reason(ipp_attribute_t* reasons, std::string_view part) {
    for (int i = 0; i < ippGetCount(reasons); ++i)
        if (const char* r = ippGetString(reasons, i, nullptr);
            r && std::string_view(r).find(part) != std::string_view::npos)
            return true;
    return false;
}

// What the server says of the job now: its fate once it has one, queued
// (with what the printer last said) while it still waits or prints;
// nothing when the server does not answer.
std::optional<JobNews> ask_about(const std::string& destination, int job) {
    Connection http = connect(status_wait_s);
    if (!http)
        return std::nullopt;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", destination.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-reasons",
                                         "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    const std::unique_ptr<ipp_t, IppFree> response(cupsDoRequest(http.get(), request, "/"));
    ipp_attribute_t* state =
        response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    if (!state)
        return std::nullopt;
    ipp_attribute_t* reasons =
        ippFindAttribute(response.get(), "job-state-reasons", IPP_TAG_KEYWORD);
    ipp_attribute_t* said =
        ippFindAttribute(response.get(), "job-printer-state-message", IPP_TAG_TEXT);
    const char* message = said ? ippGetString(said, 0, nullptr) : nullptr;

    JobNews news;
    news.reason = cp437::from_utf8(message ? message : "");
    news.queue = cp437::from_utf8(destination);
    const bool document =
        has_reason(reasons, "document-format") || has_reason(reasons, "document-unprintable");
    switch (ippGetInteger(state, 0)) {
    case IPP_JSTATE_COMPLETED:
        news.fate = document ? JobNews::Fate::document_refused
                    : has_reason(reasons, "job-completed-with-errors") ? JobNews::Fate::aborted
                                                                       : JobNews::Fate::printed;
        return news;
    case IPP_JSTATE_ABORTED:
        news.fate = document ? JobNews::Fate::document_refused : JobNews::Fate::aborted;
        return news;
    case IPP_JSTATE_CANCELED:
        news.fate = document ? JobNews::Fate::document_refused : JobNews::Fate::canceled;
        return news;
    case IPP_JSTATE_STOPPED:
        news.fate = JobNews::Fate::stopped;
        return news;
    default:
        // A queue that stopped on the job (a backend that failed, under
        // CUPS's default error policy) holds it for ever.
        news.fate =
            has_reason(reasons, "printer-stopped") ? JobNews::Fate::stopped : JobNews::Fate::queued;
        return news;
    }
}

// Follows one job at a time on a thread of its own; a new job, or the end
// of the program, stops following the one before at once.
class Follower {
  public:
    Follower() = default;
    Follower(const Follower&) = delete;
    Follower& operator=(const Follower&) = delete;
    ~Follower() { stop(); }

    void follow(const std::string& destination, int job) {
        stop();
        stopping_ = false;
        news_.reset();
        thread_ = std::thread([this, destination, job] { run(destination, job); });
    }

    std::optional<JobNews> news() {
        const std::lock_guard lock(mutex_);
        return std::exchange(news_, std::nullopt);
    }

  private:
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void run(const std::string& destination, int job) {
        const auto until = Clock::now() + follow_for;
        JobNews waiting{
            .fate = JobNews::Fate::queued, .reason = {}, .queue = cp437::from_utf8(destination)};
        for (;;) {
            std::optional<JobNews> news = ask_about(destination, job);
            if (news && news->fate == JobNews::Fate::queued) {
                waiting = std::move(*news);
                news.reset();
            }
            std::unique_lock lock(mutex_);
            if (stopping_)
                return;
            if (news || Clock::now() >= until) {
                news_ = news ? std::move(news) : std::move(waiting);
                return;
            }
            if (wake_.wait_for(lock, poll_every, [this] { return stopping_; }))
                return;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::optional<JobNews> news_;
    std::thread thread_;
};

class CupsPrinter final : public Printer {
  public:
    std::uint8_t status(int port) override {
        if (port == 0 || !looked_at_ || Clock::now() - *looked_at_ > look_lasts)
            look();
        return ports_[port].status;
    }

    void start_run(int port, const printer::Report& report) override {
        if (!looked_at_)
            look();
        run_ = Run{};
        run_->port = port;
        if (port >= 0 && port < printer::ports)
            run_->destination = ports_[port].destination;
        run_->title = "Ravelo: " + cp437::to_utf8(report.name);
        run_->name = report.name;
        run_->league = report.league;
        run_->date = report.date;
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

    printer::Handed finish_run() override {
        if (!run_)
            return printer::Handed::refused;
        const Run run = std::move(*run_);
        run_.reset();
        if (run.destination.empty())
            return printer::Handed::refused;
        // A run that sent nothing has nothing to print.
        if (run.bytes.empty())
            return printer::Handed::printed;
        const int job = submit(run);
        if (job == 0)
            return printer::Handed::refused;
        follower_.follow(run.destination, job);
        return printer::Handed::followed;
    }

    std::optional<printer::JobNews> job_news() override { return follower_.news(); }

  private:
    void look() {
        ports_ = look_at_destinations();
        looked_at_ = Clock::now();
    }

    // The job's number, or 0 when the job was not taken whole.
    static int submit(const Run& run) {
        Connection http = connect(job_wait_s);
        if (!http)
            return 0;
        const char* name = run.destination.c_str();
        // A stopped queue would take the job and hold it: the printer the
        // user was told is ready has gone off since the test.
        cups_dest_t* now = cupsGetNamedDest(http.get(), name, nullptr);
        const Dests dest(now ? 1 : 0, now);
        if (!now || status_of(*now) != ready)
            return 0;

        const Document document = document_for(http.get(), *now, run);
        const int job = cupsCreateJob(http.get(), name, run.title.c_str(), 0, nullptr);
        if (job == 0)
            return 0;
        if (cupsStartDocument(http.get(), name, job, run.title.c_str(), document.format, 1) !=
            HTTP_STATUS_CONTINUE) {
            cupsCancelJob2(http.get(), name, job, 0);
            return 0;
        }
        const bool written = cupsWriteRequestData(http.get(), document.bytes.data(),
                                                  document.bytes.size()) == HTTP_STATUS_CONTINUE;
        // Finishing reads the server's answer, also when the data went wrong.
        const bool taken = cupsFinishDocument(http.get(), name) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        if (written && taken)
            return job;
        // No half job stays in the queue.
        cupsCancelJob2(http.get(), name, job, 0);
        return 0;
    }

    Ports ports_;
    std::optional<Clock::time_point> looked_at_;
    std::optional<Run> run_;
    Follower follower_;
};

} // namespace

Printer& printer() {
    static CupsPrinter p;
    return p;
}

} // namespace platform::printing
