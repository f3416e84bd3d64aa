// The printer test and the print procedure, in-process over the files
// printer: the ports report the script's statuses, the text sent to the
// printer device lands in printer-device.bin and the bytes sent to port N in
// printer-port-N.bin, in the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "extras/print.h"
#include "league/active_league.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/screen/screen.h"
#include "platform/screen/text_watch.h"
#include "tests/screens/in_folder.h"
#include "tests/support/harness.h"
#include "ui/buttons.h"
#include "ui/state.h"

namespace {

namespace fs = std::filesystem;
using platform::screen::the_screen;

struct Message {
    int x, y, colour;
    std::string text;
    friend bool operator==(const Message&, const Message&) = default;
};
std::ostream& operator<<(std::ostream& os, const Message& m) {
    return os << "(" << m.x << ", " << m.y << ", colour " << m.colour << ") \""
              << platform::cp437::to_utf8(m.text) << "\"";
}
std::vector<Message> drawn;

const char* const SWITCHED_OFF = "Laita printterisi päälle ja kokeile uudestaan"_cp;
const char* const NOT_CONNECTED = "Printterisi ei ole kytkettynä"_cp;
const char* const PRINTING = "Tulostan..."_cp;
const char* const REFUSED = "Tulostus ei onnistunut, kokeile uudestaan"_cp;

class Printing : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, ".");
    }

    void SetUp() override {
        platform::screen::watch_text([](int x, int y, int colour, std::string_view text) {
            drawn.push_back({x, y, colour, std::string(text)});
        });
        drawn.clear();
    }

    void TearDown() override {
        platform::screen::watch_text(nullptr);
        platform::script::load("");
        odotettaessa = nullptr;
    }

    // The ports report these statuses, e.g. "printer 0 144\n".
    static void printers(const std::string& script) {
        ASSERT_EQ(platform::script::load(script), "");
    }

    // What the run left: the device text, and each port's bytes ("" when no
    // byte went there, "-" when not even the file was made).
    static std::string device() {
        return fs::exists(test::in_folder("printer-device.bin"))
                   ? test::read_file(test::in_folder("printer-device.bin"))
                   : "-";
    }
    static std::string port(int n) {
        const std::string file = test::in_folder("printer-port-" + std::to_string(n) + ".bin");
        return fs::exists(file) ? test::read_file(file) : "-";
    }
    static bool nothing_sent() {
        for (int n = 0; n < 5; ++n)
            if (port(n) != "-")
                return false;
        return device() == "-";
    }

    // The info line holds nothing but its colour.
    static bool info_line_clear() {
        for (int y = 424; y <= 438; ++y)
            for (int x = 33; x <= 608; ++x)
                if (the_screen().at(x, y) != 4)
                    return false;
        return true;
    }

    test::InFolder folder_{false};
};

const std::string table_file = "KOTKAT         35   10  5   3   40-30\n" + std::string(40, '\xC4') +
                               "\n" + "ILVES          20   6   2   8   30-35\n";

TEST_F(Printing, TheFirstPortWithAKnownStatusDecides) {
    struct Case {
        const char* script;
        int result;
    };
    const Case cases[] = {
        {"", -2},                               // no printer anywhere
        {"printer 0 144\n", 1},                 //
        {"printer 0 200\nprinter 1 144\n", -1}, // port 0 decides
        {"printer 1 144\nprinter 2 200\n", 2},  //
        {"printer 4 144\n", 5},                 //
        {"printer 4 200\n", -1},                //
        // Other status bytes are no printer, however close.
        {"printer 0 128\nprinter 1 16\nprinter 2 208\nprinter 3 152\n", -2},
        {"printer 0 7\nprinter 3 144\nprinter 4 200\n", 4},
    };
    for (const Case& c : cases) {
        printers(c.script);
        EXPECT_EQ(TESTAA_PRINTTERI(), c.result) << c.script;
    }
    EXPECT_TRUE(nothing_sent()) << "the test only asks";
}

TEST_F(Printing, APrinterSwitchedOffOrMissingIsToldOfAndGetsNothing) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"printer 0 200\nprinter 1 144\n", SWITCHED_OFF},
        {"printer 2 3\n", NOT_CONNECTED},
    };
    test::write_file(test::in_folder("~RVLO110.PRN"), table_file);
    for (const Case& c : cases) {
        printers(c.script);
        drawn.clear();
        TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
        EXPECT_EQ(drawn, (std::vector<Message>{{40, 422, 2, c.message}}));
        EXPECT_TRUE(nothing_sent());
    }
}

TEST_F(Printing, TableLinesGoToTheDeviceWithACarriageReturnEachAndOneMore) {
    // A ready printer on port 4 alone: the carriage returns go to port 4.
    printers("printer 4 144\n");
    test::write_file(test::in_folder("~RVLO110.PRN"), table_file);
    the_screen().set(300, 430, 9);
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
    EXPECT_EQ(device(), table_file);
    EXPECT_EQ(port(4), "\r\r\r\r");
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(port(n), "-") << n;
    // "Tulostan..." while sending, and the info line cleared once the job
    // was taken.
    EXPECT_EQ(drawn, (std::vector<Message>{{40, 422, 2, PRINTING}}));
    EXPECT_TRUE(info_line_clear());

    // Printing twice sends the same bytes twice; the file stays.
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
    EXPECT_EQ(device(), table_file + table_file);
    EXPECT_EQ(port(4), "\r\r\r\r\r\r\r\r");
    EXPECT_EQ(test::read_file(test::in_folder("~RVLO110.PRN")), table_file);
}

TEST_F(Printing, AnEmptyTableSendsOneCarriageReturn) {
    printers("printer 0 144\n");
    test::write_file(test::in_folder("~RVLO110.PRN"), "");
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
    EXPECT_EQ(port(0), "\r");
    EXPECT_TRUE(device() == "-" || device().empty()) << device();
}

TEST_F(Printing, PiecesOfAtMost199BytesAndAZeroByteEndsAPiecesText) {
    struct Case {
        const char* what;
        std::string file;
        std::string device;
        std::string port;
    };
    const std::string long_line = std::string(450, 'A') + "\n"; // 199 + 199 + 53
    const Case cases[] = {
        {"a long line, back to back", long_line, long_line, "\r\r\r\r"},
        {"exactly 199 bytes before the line feed", std::string(199, 'B') + "\n",
         std::string(199, 'B') + "\n", "\r\r\r"},
        {"a zero byte", std::string("AB\0CD\nEF\n", 9), "ABEF\n", "\r\r\r"},
        {"no line feed at the end", "KOTKAT\nILVES", "KOTKAT\nILVES", "\r\r"},
    };
    printers("printer 1 144\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(test::in_folder("printer-device.bin"));
        fs::remove(test::in_folder("printer-port-1.bin"));
        test::write_file(test::in_folder("~RVLO110.TMP"), c.file);
        TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.TMP").c_str(), TAPA_TAULUKKO);
        EXPECT_EQ(device(), c.device);
        EXPECT_EQ(port(1), c.port);
        // The plain variant: the same text and nothing to the port.
        fs::remove(test::in_folder("printer-device.bin"));
        fs::remove(test::in_folder("printer-port-1.bin"));
        TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.TMP").c_str(), TAPA_PELKKA);
        EXPECT_EQ(device(), c.device);
        EXPECT_EQ(port(1), "-");
    }
}

TEST_F(Printing, HeadingVariantFramesTheTextWithLineEndsOnThePort) {
    printers("printer 2 144\n");
    const std::string results = "050396 KOTKAT - HIFK 3-2\n120396 ILVES - KOTKAT 1-1 JA\n";
    test::write_file(test::in_folder("~RVLO110.TMP"), results);
    const char* heading = "JOUKKUEEN KOTKAT KAIKKI OTTELUT:";
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.TMP").c_str(), TAPA_OTSIKKO, heading);
    EXPECT_EQ(device(), heading + results);
    EXPECT_EQ(port(2), "\n\r\n\r\n\r");
    EXPECT_TRUE(info_line_clear());

    // A heading with the letters of code page 437 goes as its own bytes.
    fs::remove(test::in_folder("printer-device.bin"));
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.TMP").c_str(), TAPA_OTSIKKO,
                     "KAIKKI KÄRPÄT - HIFK OTTELUT:"_cp);
    EXPECT_EQ(device(), "KAIKKI K\x8ERP\x8ET - HIFK OTTELUT:" + results);
}

TEST_F(Printing, ARefusedJobOrAMissingFileIsToldOnTheInfoLine) {
    printers("printer 0 144\n");
    test::write_file(test::in_folder("~RVLO110.PRN"), table_file);
    // The device's file cannot be written: the printing system does not
    // take the job.
    fs::create_directory(test::in_folder("printer-device.bin"));
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
    EXPECT_EQ(drawn, (std::vector<Message>{{40, 422, 2, PRINTING}, {40, 422, 2, REFUSED}}));
    EXPECT_FALSE(info_line_clear());

    // The next print starts afresh and, taken, clears the line.
    fs::remove(test::in_folder("printer-device.bin"));
    drawn.clear();
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
    EXPECT_EQ(device(), table_file);
    EXPECT_TRUE(info_line_clear());

    // No file to print: told of, and no run.
    fs::remove(test::in_folder("printer-device.bin"));
    fs::remove(test::in_folder("printer-port-0.bin"));
    drawn.clear();
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.TMP").c_str(), TAPA_PELKKA);
    EXPECT_EQ(drawn,
              (std::vector<Message>{{40, 422, 2, "Tulostettavaa tiedostoa ei löytynyt"_cp}}));
    EXPECT_TRUE(nothing_sent());
}

TEST_F(Printing, AFollowedJobsFateComesToTheInfoLineFromThePollingLoop) {
    struct Case {
        const char* fate;    // the script's printer-job line
        const char* message; // null: the line cleared
    };
    const Case cases[] = {
        {"printer-job printed\n", nullptr},
        {"printer-job refused\n", "Tulostus ei onnistunut: kirjoitin ei hyväksynyt tiedostoa"_cp},
        // The printing system's own reason, where it gives one.
        {"printer-job stopped capture refused the job\n",
         "Tulostus ei onnistunut: capture refused the job"_cp},
        {"printer-job stopped\n", "Tulostus ei onnistunut: tulostusjono on pysäytetty"_cp},
        {"printer-job aborted\n", "Tulostus ei onnistunut: tulostustyö keskeytyi"_cp},
        {"printer-job canceled\n", "Tulostus ei onnistunut: tulostustyö peruttiin"_cp},
        {"printer-job queued raportit\n", "Tulostus lähetetty jonoon raportit"_cp},
        // What the printer said of the job waiting follows the queue's name.
        {"printer-job queued pitaa paperi loppui\n",
         "Tulostus lähetetty jonoon pitaa: paperi loppui"_cp},
    };
    test::write_file(test::in_folder("~RVLO110.PRN"), table_file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fate);
        printers(std::string("printer 0 144\n") + c.fate);
        drawn.clear();
        TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
        // The job taken: "Tulostan..." stays until the loop hears of it.
        EXPECT_EQ(drawn, (std::vector<Message>{{40, 422, 2, PRINTING}}));
        ASSERT_NE(odotettaessa, nullptr);
        odotettaessa();
        EXPECT_EQ(odotettaessa, nullptr) << "the job is heard of once";
        if (c.message) {
            EXPECT_EQ(drawn,
                      (std::vector<Message>{{40, 422, 2, PRINTING}, {40, 422, 2, c.message}}));
        } else {
            EXPECT_EQ(drawn, (std::vector<Message>{{40, 422, 2, PRINTING}}));
            EXPECT_TRUE(info_line_clear());
        }
    }
}

TEST_F(Printing, APrintedJobLeavesWhatTheNextScreenSaidAndAFailureIsToldThere) {
    test::write_file(test::in_folder("~RVLO110.PRN"), table_file);
    const char* const next = "Joukkuetta ei löytynyt"_cp;
    for (const char* fate : {"printer-job printed\n", "printer-job aborted\n"}) {
        SCOPED_TRACE(fate);
        printers(std::string("printer 0 144\n") + fate);
        TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
        // The user went on before the news came, and the next screen has
        // its message up.
        INFORIVI(next);
        drawn.clear();
        odotettaessa();
        if (std::string(fate) == "printer-job printed\n") {
            EXPECT_TRUE(drawn.empty());
            EXPECT_FALSE(info_line_clear());
        } else {
            EXPECT_EQ(drawn,
                      (std::vector<Message>{
                          {40, 422, 2, "Tulostus ei onnistunut: tulostustyö keskeytyi"_cp}}));
        }
    }
}

TEST_F(Printing, AReasonTooLongForTheInfoLineIsCutToIt) {
    test::write_file(test::in_folder("~RVLO110.PRN"), table_file);
    printers("printer 0 144\nprinter-job stopped " + std::string(120, 'W') + "\n");
    TULOSTA_TIEDOSTO(KANSIO.polku(".\\~RVLO110.PRN").c_str(), TAPA_TAULUKKO);
    drawn.clear();
    odotettaessa();
    ASSERT_EQ(drawn.size(), 1u);
    const std::string& shown = drawn[0].text;
    EXPECT_EQ(shown.substr(0, 24), "Tulostus ei onnistunut: ");
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LE(textwidth(shown.c_str()), 608 - 40);
    EXPECT_GT(shown.size(), 40u);
}

} // namespace
