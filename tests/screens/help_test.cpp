// The help viewer: its pages on fixture files, run in-process in a folder of
// the test's own with the rows it draws recorded, and the help text found
// beside the executable, through ravelo-script.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "extras/help.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/screen/font.h"
#include "platform/screen/text_watch.h"
#include "tests/screens/in_folder.h"
#include "tests/support/harness.h"
#include "tests/support/picture_area.h"
#include "ui/state.h"

namespace {

namespace fs = std::filesystem;
namespace font = platform::screen::font;

const char* const PAGE_DOWN = "click 556 399\n";
const char* const PAGE_UP = "click 556 387\n";
const char* const OK = "click 462 393\n";

// The rows of one drawn page, in the order drawn; a row at (40, 60) starts
// a page.
using Page = std::vector<std::string>;
std::vector<Page> pages;
std::vector<std::string> misplaced;

void record_row(int x, int y, int, std::string_view text) {
    if (x != 40 || y < 60 || y > 370)
        return;
    if (y == 60)
        pages.emplace_back();
    if (pages.empty() || y != 60 + 10 * static_cast<int>(pages.back().size()))
        misplaced.push_back(std::to_string(y) + ": " + std::string(text));
    else
        pages.back().emplace_back(text);
}

// "L1" to "Ln", each with a CR LF.
std::string numbered_lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i)
        s += "L" + std::to_string(i) + "\r\n";
    return s;
}
Page rows(int from, int to) {
    Page p;
    for (int i = from; i <= to; ++i)
        p.push_back("L" + std::to_string(i));
    return p;
}
Page operator+(Page a, const Page& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HelpViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, ".");
        pages.clear();
        misplaced.clear();
        platform::screen::watch_text(record_row);
    }
    void TearDown() override {
        platform::screen::watch_text(nullptr);
        EXPECT_TRUE(misplaced.empty()) << "a row off its place: " << misplaced.front();
    }

    void help_file(const std::string& bytes) { test::write_file(dir / "RVLO110.DOC", bytes); }

    // HELPPI on the script, which must end with the click on OK: a viewer
    // that did not return would read on and run the script out.
    void view(const std::string& script) {
        ASSERT_EQ(platform::script::load(script), "");
        HELPPI();
        EXPECT_EQ(paa_valikkoon, 1);
    }

    test::InFolder folder{false};
    const test::TempDir& dir = folder.dir;
};

TEST_F(HelpViewer, FortyLinesPageToTheirEndAndBack) {
    help_file(numbered_lines(40));
    view(std::string(PAGE_DOWN) + PAGE_DOWN + PAGE_UP + PAGE_UP + OK);
    // The read that meets the end adds an empty row; page down from there
    // and page up from the first page draw nothing.
    EXPECT_EQ(pages, (std::vector<Page>{rows(1, 32), rows(33, 40) + Page{""}, rows(1, 32)}));
}

TEST_F(HelpViewer, ExactlyThirtyTwoLinesGiveAnEmptySecondPage) {
    help_file(numbered_lines(32));
    view(std::string(PAGE_DOWN) + PAGE_DOWN + PAGE_DOWN + OK);
    EXPECT_EQ(pages, (std::vector<Page>{rows(1, 32), Page{""}}));
}

TEST_F(HelpViewer, PageEndFlag) {
    struct Case {
        int lines, first;
        int end; // ottelut_loppu after the page
        Page shown;
    };
    const Case cases[] = {
        {40, 0, 0, rows(1, 32)},
        {40, 32, 1, rows(33, 40) + Page{""}},
        {31, 0, 1, rows(1, 31) + Page{""}},
        {32, 32, 1, Page{""}},
        {0, 0, 1, Page{""}},
        {10, 64, 1, Page{""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines from " + std::to_string(c.first));
        help_file(numbered_lines(c.lines));
        pages.clear();
        NAYTA_HELPPI(c.first);
        EXPECT_EQ(ottelut_loppu, c.end);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0], c.shown);
    }
}

TEST_F(HelpViewer, OnlyTheLineEndThatIsThereGoes) {
    const std::string eighty_two(82, 'X');
    struct Case {
        const char* what;
        std::string file;
        Page shown;
    };
    const Case cases[] = {
        {"a last line without a line end", "AB\r\nLAST", {"AB", "LAST"}},
        {"bare line feeds", "ONE\nTWO\n", {"ONE", "TWO", ""}},
        {"an empty line", "ONE\r\n\r\nTHREE\r\n", {"ONE", "", "THREE", ""}},
        {"a carriage return alone at the end", "ONE\r", {"ONE"}},
        // One read takes 83 bytes: the 82 characters and the carriage
        // return; the line feed read on its own is an empty row.
        {"82 characters", eighty_two + "\r\nNEXT\r\n", {eighty_two, "", "NEXT", ""}},
        {"81 characters",
         std::string(81, 'Y') + "\r\nNEXT\r\n",
         {std::string(81, 'Y'), "NEXT", ""}},
        // A longer line is read in pieces of 83 bytes, each piece a row.
        {"100 characters",
         std::string(100, 'Z') + "\r\n",
         {std::string(83, 'Z'), std::string(17, 'Z'), ""}},
        {"code page 437", "P\x8E\x8E VALIKKO\r\n", {"P\x8E\x8E VALIKKO", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        help_file(c.file);
        pages.clear();
        NAYTA_HELPPI(0);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0], c.shown);
    }
}

TEST_F(HelpViewer, AnEightyTwoCharacterLineShiftsTheLaterPages) {
    help_file(std::string(82, 'X') + "\r\n" + numbered_lines(40));
    view(std::string(PAGE_DOWN) + OK);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (Page{std::string(82, 'X'), ""} + rows(1, 30)));
    EXPECT_EQ(pages[1], rows(31, 40) + Page{""});
}

TEST_F(HelpViewer, ScrollButtonsThatDoNothingAreNotDrawnPressed) {
    help_file(numbered_lines(40));
    // Held down: page up on the first page, page down on the page that
    // reached the end, and for comparison page up on the last page.
    // In-process, a shot goes where its path says: into the test's folder.
    auto shot = [this](const char* name) { return "shot " + (dir / name).string() + "\n"; };
    const std::string hold_up = "move 556 387\npress\n" + shot("up.png") + "release\n";
    const std::string hold_down = "move 556 399\npress\n" + shot("down.png") + "release\n";
    view("move 620 470\n" + shot("before.png") + hold_up + PAGE_DOWN + "move 620 470\n" +
         shot("end.png") + hold_down + "move 556 387\npress\n" + shot("live.png") + "release\n" +
         OK);
    EXPECT_EQ(pages.size(), 3u);
    auto before = test::read_png(dir / "before.png"), up = test::read_png(dir / "up.png");
    auto end = test::read_png(dir / "end.png"), down = test::read_png(dir / "down.png");
    auto live = test::read_png(dir / "live.png");
    // The top bevel of a button up and pressed.
    auto top_edge_same = [](const test::Picture& a, const test::Picture& b, int y) {
        for (int x = 520; x <= 590; ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
        return true;
    };
    EXPECT_TRUE(top_edge_same(before, up, 383));
    EXPECT_TRUE(top_edge_same(end, down, 395));
    EXPECT_FALSE(top_edge_same(end, live, 383)) << "a page up that turns is drawn pressed";
}

TEST_F(HelpViewer, WithoutAFileHereTheInstalledTextIsShown) {
    // This test program's folder is tests/ of the build tree, beside its
    // share/ravelo/ as bin/ is.
    const std::string installed =
        test::read_file(fs::path(RAVELO_BINARY_DIR) / "share/ravelo/RVLO110.DOC");
    ASSERT_FALSE(installed.empty());
    Page first;
    for (std::size_t at = 0; first.size() < 32;) {
        const std::size_t end = installed.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        first.push_back(installed.substr(at, end - at));
        at = end + 2;
    }
    view(OK);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], first);
}

TEST_F(HelpViewer, AFileHereComesBeforeTheInstalledOne) {
    help_file("OMA OHJE\r\n");
    view(OK);
    EXPECT_EQ(pages, (std::vector<Page>{{"OMA OHJE", ""}}));
}

// A copy of ravelo-script in a folder of its own, as an installation
// elsewhere would have it: bin/ravelo-script, with share/ravelo/ beside
// bin/ holding the given help text, or no share/ at all.
struct Installation {
    explicit Installation(const std::string* help_text) {
        fs::create_directory(root / "bin");
        fs::copy_file(RAVELO_SCRIPT, program());
        if (help_text != nullptr) {
            fs::create_directories(root / "share/ravelo");
            test::write_file(root / "share/ravelo/RVLO110.DOC", *help_text);
        }
        fs::create_directory(root / "work");
    }
    fs::path program() const { return root / "bin/ravelo-script"; }
    test::TempDir root;
};

const char* const OPEN_HELP = "click 316 260\nmove 620 470\n";

// The page's rows in the 8x8 font, cut at the work area's edge.
std::string page_differs(const test::Picture& pic, const std::vector<std::string>& utf8_rows) {
    const platform::screen::Rect area{34, 52, 606, 380};
    auto expected = test::blank_area(area);
    for (std::size_t i = 0; i < utf8_rows.size(); ++i)
        font::draw(expected, font::bitmap_8x8, 1, 40, 60 + 10 * static_cast<int>(i),
                   platform::cp437::from_utf8(utf8_rows[i]), 2);
    return test::area_differs(pic, expected, area);
}

TEST(InstalledHelp, IsFoundBesideTheExecutable) {
    const std::string text = "ASENNETTU OHJE\r\nTOINEN RIVI\r\n";
    Installation installed(&text);
    auto run = test::run_script_with(installed.program(), installed.root / "work",
                                     std::string(OPEN_HELP) + "shot help.png\n" + OK);
    ASSERT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(page_differs(test::read_png(installed.root / "work/help.png"),
                           {"ASENNETTU OHJE", "TOINEN RIVI", ""}),
              "");
}

TEST(InstalledHelp, NeitherReadableSaysSoAndOkReturns) {
    Installation bare(nullptr);
    auto run = test::run_script_with(bare.program(), bare.root / "work",
                                     std::string(OPEN_HELP) + "shot help.png\n" + PAGE_DOWN +
                                         "move 620 470\nshot still.png\n" + OK + "shot menu.png\n");
    ASSERT_EQ(run.status, 2) << run.err;
    const std::vector<std::string> message = {
        "Ohjetiedostoa RVLO110.DOC ei voitu lukea tästä kansiosta",
        "eikä Ravelon asennuskansiosta",
        fs::weakly_canonical(bare.root.path / "share/ravelo").string() + "/",
    };
    EXPECT_EQ(page_differs(test::read_png(bare.root / "work/help.png"), message), "");
    EXPECT_EQ(page_differs(test::read_png(bare.root / "work/still.png"), message), "");
    EXPECT_EQ(test::read_png(bare.root / "work/menu.png").at(250, 225), test::olive(3))
        << "OK returns to the main menu";
}

TEST(InstalledHelp, TheBuildTreeHasItsHelpTextWhereTheProgramLooks) {
    // build/ravelo-script is a link to build/bin/ravelo-script, whose
    // share/ravelo/ is the build tree's.
    test::TempDir empty, with_file;
    fs::copy_file(fs::path(RAVELO_BINARY_DIR) / "share/ravelo/RVLO110.DOC",
                  with_file / "RVLO110.DOC");
    const std::string script = std::string(OPEN_HELP) + "shot help.png\n";
    for (const fs::path& program :
         {fs::path(RAVELO_SCRIPT), fs::path(RAVELO_BINARY_DIR) / "ravelo-script"}) {
        SCOPED_TRACE(program.string());
        auto installed = test::run_script_with(program, empty.path, script);
        auto here = test::run_script_with(program, with_file.path, script);
        ASSERT_EQ(installed.status, 2) << installed.err;
        ASSERT_EQ(here.status, 2) << here.err;
        EXPECT_EQ(test::read_file(empty / "help.png"), test::read_file(with_file / "help.png"));
    }
}

} // namespace
