/*
 * Stands in for a printer by writing its bytes to files. Port bytes and device blocks go through
 * the same append step, which notes a failed write in a flag that finishing the run reports and
 * clears. The program and the script's setter reach one shared object, so the statuses set there
 * are the ones the ports report.
 */
#include "platform/printing/files.h"

#include <fstream>
#include <string>

#include "platform/printing/printing.h"

namespace platform::printing {
namespace {

class FilesPrinter final : public Printer {
  public:
    void set_statuses(const std::array<std::uint8_t, printer::ports>& statuses) {
        statuses_ = statuses;
    }

    std::uint8_t status(int port) override { return statuses_[port]; }

    // A failure from before the run does not count against it.
    void start_run(int, std::string_view) override { failed_ = false; }

    void send(int port, std::uint8_t byte) override {
        const char c = static_cast<char>(byte);
        append("printer-port-" + std::to_string(port) + ".bin", {&c, 1});
    }

    void write_device(std::span<const char> bytes) override { append("printer-device.bin", bytes); }

    bool finish_run() override {
        const bool taken = !failed_;
        failed_ = false;
        return taken;
    }

  private:
    // Opened and closed for every piece, so that whatever was sent is on
    // disk however the run ends.
    void append(const std::string& file, std::span<const char> bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only here; the test below also
        // catches a failed open.
        out.close();
        if (out.fail())
            failed_ = true;
    }

    std::array<std::uint8_t, printer::ports> statuses_{};
    bool failed_ = false;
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

} // namespace platform::printing
