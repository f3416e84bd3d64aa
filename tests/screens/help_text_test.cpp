// The help text installed with the program: written at build time from its
// UTF-8 source into the code page 437 file with CR LF that the viewer shows,
// and the tool that writes it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// The text's lines without their line ends; `end` is the line end that
// every line must have.
std::vector<std::string> lines_of(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t e; (e = text.find(end, at)) != std::string::npos; at = e + end.size())
        lines.push_back(text.substr(at, e - at));
    EXPECT_EQ(at, text.size()) << "the text does not end with its line end";
    return lines;
}

TEST(HelpText, IsCodePage437WithCrLfInRowsThatFit) {
    const std::string doc =
        test::read_file(fs::path(RAVELO_BINARY_DIR) / "share/ravelo/RVLO110.DOC");
    const std::vector<std::string> lines = lines_of(doc, "\r\n");
    ASSERT_GT(lines.size(), 5u * 32) << "a few pages";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_LE(lines[i].size(), 70u);
        EXPECT_EQ(lines[i].find_first_of("\r\n\t"), std::string::npos);
        // Back to UTF-8 and again to CP437 gives the same bytes: nothing in
        // it is outside the code page.
        EXPECT_EQ(platform::cp437::from_utf8(platform::cp437::to_utf8(lines[i])), lines[i]);
    }

    // The source's lines, each page filled to the viewer's 32 rows where a
    // form feed ends it.
    const std::vector<std::string> source =
        lines_of(test::read_file(fs::path(RAVELO_SOURCE_DIR) / "share/RVLO110.txt"), "\n");
    std::vector<std::string> expected;
    for (const std::string& line : source) {
        if (line == "\f")
            expected.resize((expected.size() + 31) / 32 * 32);
        else
            expected.push_back(line);
    }
    std::vector<std::string> shown;
    for (const std::string& line : lines)
        shown.push_back(platform::cp437::to_utf8(line));
    EXPECT_EQ(shown, expected);

    // Every screen of the program is told of, and where the data lives.
    for (const char* name :
         {"JOUKKUEET", "LAJI", "OTTELU", "TILINPITO", "HELPPI", "ABOUT", "POISTU", "VALITSE LAJI",
          "LUO UUSI LAJI", "POISTA LAJI", "TUTKI JOUKKUEEN TILASTOJA", "SARJATAULUKKO",
          "LISÄÄ OTTELU", "ETSI OTTELU", "TULOSTA", "RVLO110.CFG", "DATA/", "~/Ravelo"})
        EXPECT_NE(doc.find(platform::cp437::from_utf8(name)), std::string::npos) << name;
    // Paths are written as the system the program runs on writes them.
    EXPECT_EQ(doc.find('\\'), std::string::npos);
}

// Runs the tool on the source; its exit status.
int helpgen(const fs::path& source, const fs::path& out) {
    const std::string command = std::string(RAVELO_HELPGEN) + " '" + source.string() + "' '" +
                                out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HelpText, ToolWritesPagesAndRefusesWhatTheViewerCannotShow) {
    test::TempDir dir;
    test::write_file(dir / "good.txt", "PÄÄ\n\f\n" + std::string(70, 'x') + "\n");
    ASSERT_EQ(helpgen(dir / "good.txt", dir / "good.doc"), 0);
    std::string padding;
    for (int i = 0; i < 31; ++i)
        padding += "\r\n";
    EXPECT_EQ(test::read_file(dir / "good.doc"),
              "P\x8E\x8E\r\n" + padding + std::string(70, 'x') + "\r\n");

    std::string full_page;
    for (int i = 0; i < 33; ++i)
        full_page += "rivi\n";
    const std::string refused[] = {
        std::string(71, 'x') + "\n",   // longer than a row
        std::string(69, 'x') + "ää\n", // 71 characters in 73 bytes of UTF-8
        "hinta 5 \xE2\x82\xAC\n",      // the euro sign has no CP437 byte
        "windows\r\n",                 // a carriage return in the source
        "sarake\tsarake\n",            // a tab
        "\xC3\n",                      // not UTF-8
        full_page,                     // a page longer than 32 rows
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        test::write_file(dir / "bad.txt", text);
        EXPECT_EQ(helpgen(dir / "bad.txt", dir / "bad.doc"), 1);
        EXPECT_FALSE(fs::exists(dir / "bad.doc"));
    }
}

} // namespace
