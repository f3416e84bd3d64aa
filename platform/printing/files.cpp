/*
 * Stores print bytes in files and answers questions about status and jobs from values set
 * beforehand. The files:: setters and the Printer calls reach the same static object, so a setting
 * holds for all later runs. A failed write is remembered until finish_run, which then refuses the
 * job.
 */
#include "platform/printing/files.h"

#include <fstream>
#include <string>
#include <utility>

#include "platform/printing/printing.h"

namespace platform::printing {
namespace {

class FilesPrinter final : public Printer {
  public:
    void set_statuses(const std::array<std::uint8_t, printer::ports>& statuses) {
        statuses_ = statuses;
    }

    // The port must be 0 to 4; platform::printer::status sees to that before calling.
    std::uint8_t status(int port) override { return statuses_[port]; }

    void set_job_fate(const std::optional<printer::JobNews>& fate) { fate_ = fate; }

    void set_folder(const std::filesystem::path& folder) { folder_ = folder; }

    void start_run(int, const printer::Report&) override {
        // Drops a failure left by bytes sent outside a run, and news of an earlier job that nobody
        // asked for.
        failed_ = false;
        news_.reset();
    }

    void send(int port, std::uint8_t byte) override {
        const char c = static_cast<char>(byte);
        append("printer-port-" + std::to_string(port) + ".bin", {&c, 1});
    }

    void write_device(std::span<const char> bytes) override { append("printer-device.bin", bytes); }

    printer::Handed finish_run() override {
        const bool taken = !failed_;
        failed_ = false;
        if (!taken)
            return printer::Handed::refused;
        if (!fate_)
            return printer::Handed::printed;
        // A copy, so that fate_ stays set and the next run meets the same fate.
        news_ = fate_;
        return printer::Handed::followed;
    }

    // The fate is known at the first question.
    std::optional<printer::JobNews> job_news() override { return std::exchange(news_, {}); }

  private:
    // Opened and closed for every piece, so that whatever was sent is on
    // disk however the run ends.
    void append(const std::string& file, std::span<const char> bytes) {
        std::ofstream out(folder_ / file, std::ios::binary | std::ios::app);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, and a full disk may show only then, so the test comes after
        // it. A folder that does not exist fails at opening and is caught by the same test.
        out.close();
        if (out.fail())
            failed_ = true;
    }

    std::array<std::uint8_t, printer::ports> statuses_{};
    bool failed_ = false;
    std::optional<printer::JobNews> fate_;
    std::optional<printer::JobNews> news_;
    std::filesystem::path folder_;
};

FilesPrinter& files_printer() {
    static FilesPrinter p;
    return p;
}

} // namespace

Printer& printer() { return files_printer(); }

void files::set_statuses(const std::array<std::uint8_t, printer::ports>& statuses) {
    files_printer().set_statuses(statuses);
}

void files::set_job_fate(const std::optional<printer::JobNews>& fate) {
    files_printer().set_job_fate(fate);
}

void files::set_folder(const std::filesystem::path& folder) { files_printer().set_folder(folder); }

} // namespace platform::printing
