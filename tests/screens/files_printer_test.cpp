// The printer of the scripted run, in-process: the script's statuses, and
// print runs going to files in its folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/backend/script/script.h"
#include "platform/printer.h"
#include "platform/printing/files.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
namespace printer = platform::printer;

// The printer prints into the test's folder while it lives, and into the
// current directory again after.
struct InFolder {
    InFolder() { platform::printing::files::set_folder(dir.path); }
    ~InFolder() { platform::printing::files::set_folder({}); }
    test::TempDir dir;
};

TEST(FilesPrinter, PortsReportTheScriptsStatuses) {
    ASSERT_EQ(platform::script::load("printer 1 144\nprinter 3 200\nprinter 4 7\n"), "");
    const int want[] = {0, 144, 0, 200, 7};
    for (int port = 0; port < printer::ports; ++port)
        EXPECT_EQ(printer::status(port), want[port]) << "port " << port;
    EXPECT_EQ(printer::status(-1), 0);
    EXPECT_EQ(printer::status(5), 0);
    // A bad script keeps the statuses; a new script brings its own.
    EXPECT_NE(platform::script::load("printer 1 0\njump\n"), "");
    EXPECT_EQ(printer::status(1), 144);
    ASSERT_EQ(platform::script::load("move 1 1\n"), "");
    for (int port = 0; port < printer::ports; ++port)
        EXPECT_EQ(printer::status(port), 0) << "port " << port;
}

TEST(FilesPrinter, RunsAppendDeviceTextAndPortBytesToTheirFiles) {
    InFolder folder;
    for (int run = 0; run < 2; ++run) {
        printer::start_run(2, {"sarjataulukko", "SM-LIIGA", "070396"});
        printer::write_device(std::string_view("KOTKAT\n\x8e\0X", 10));
        printer::send(2, 13);
        printer::send(0, 10);
        printer::send(5, 10); // no such port: nothing
        printer::write_device(std::string_view("HIFK\n"));
        printer::send(2, 10);
        EXPECT_EQ(printer::finish_run(), printer::Handed::printed);
    }
    const std::string device("KOTKAT\n\x8e\0XHIFK\n", 15);
    EXPECT_EQ(test::read_file(folder.dir / "printer-device.bin"), device + device);
    EXPECT_EQ(test::read_file(folder.dir / "printer-port-2.bin"), "\r\n\r\n");
    EXPECT_EQ(test::read_file(folder.dir / "printer-port-0.bin"), "\n\n");
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.dir.path))
        ++files;
    EXPECT_EQ(files, 3);
}

TEST(FilesPrinter, ARunThatCannotWriteIsRefused) {
    InFolder folder;
    // A folder where the device file should be: the text cannot be written.
    fs::create_directory(folder.dir / "printer-device.bin");
    printer::start_run(0, {});
    printer::write_device(std::string_view("KOTKAT\n"));
    printer::send(0, 13);
    EXPECT_EQ(printer::finish_run(), printer::Handed::refused);
    EXPECT_EQ(test::read_file(folder.dir / "printer-port-0.bin"), "\r");
    // The next run starts afresh.
    printer::start_run(0, {});
    printer::send(0, 13);
    EXPECT_EQ(printer::finish_run(), printer::Handed::printed);
    fs::create_directory(folder.dir / "printer-port-1.bin");
    printer::start_run(1, {});
    printer::send(1, 13);
    EXPECT_EQ(printer::finish_run(), printer::Handed::refused);
}

TEST(FilesPrinter, AJobTakenMeetsTheFateGivenOnce) {
    InFolder folder;
    using Fate = printer::JobNews::Fate;
    const printer::JobNews fate{Fate::stopped, "paperi loppui", ""};
    platform::printing::files::set_job_fate(fate);
    printer::start_run(0, {});
    printer::send(0, 13);
    EXPECT_EQ(printer::finish_run(), printer::Handed::followed);
    EXPECT_EQ(printer::job_news(), fate);
    EXPECT_EQ(printer::job_news(), std::nullopt) << "the news comes once";
    // A job refused has no fate to follow.
    fs::create_directory(folder.dir / "printer-device.bin");
    printer::start_run(0, {});
    printer::write_device(std::string_view("KOTKAT\n"));
    EXPECT_EQ(printer::finish_run(), printer::Handed::refused);
    EXPECT_EQ(printer::job_news(), std::nullopt);
    platform::printing::files::set_job_fate(std::nullopt);
    printer::start_run(0, {});
    printer::send(0, 13);
    EXPECT_EQ(printer::finish_run(), printer::Handed::printed);
    EXPECT_EQ(printer::job_news(), std::nullopt);
}

} // namespace
