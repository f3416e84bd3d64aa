// The report as pages: how a run's bytes become rows, how the rows fall on
// the sheets, and the PDF cairo makes of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printing/page.h"

namespace {

namespace page = platform::printing::page;
using Rows = std::vector<std::string>;

TEST(Page, TheBytesOfEveryVariantGiveOneRowALine) {
    struct Case {
        const char* what;
        std::string bytes;
        Rows rows;
    };
    const Case cases[] = {
        // The table: each line's LF from the file, then CR to the port, and
        // one CR more at the end.
        {"table", "KOTKAT  35\n\rILVES   20\n\r\r", {"KOTKAT  35", "ILVES   20"}},
        // The heading: the heading, LF CR LF CR, the lines, LF CR.
        {"heading",
         "JOUKKUEEN K\x8eRP\x8eT KAIKKI OTTELUT:\n\r\n\r050396 HIFK - K\x8eRP\x8eT 3-2\n\n\r",
         {"JOUKKUEEN KÄRPÄT KAIKKI OTTELUT:", "", "050396 HIFK - KÄRPÄT 3-2"}},
        // A file of CR LF lines, and a long line cut by a CR in its middle.
        {"CR LF", "MALM\x99 FF\r\n\r\x8fTVIDA\rBERG\n\r", {"MALMÖ FF", "ÅTVIDABERG"}},
        {"plain, no end", "HIFK\nILVES", {"HIFK", "ILVES"}},
        {"box line", std::string(3, '\xC4') + "\n", {"───"}},
        {"tab and controls", "A\tB\x01\x7f\x14\n", {"A       B¶"}},
        {"empty rows at the end", "A\n\n  \n\r\n", {"A"}},
        {"nothing", "\r\r", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page::rows(c.bytes), c.rows) << c.what;
}

TEST(Page, RowsFillPagesAndAPageNeverStartsEmpty) {
    Rows rows{"JOUKKUEEN KÄRPÄT KAIKKI OTTELUT:", ""};
    for (int i = 0; i < 90; ++i)
        rows.push_back("0" + std::to_string(i % 9 + 1) + "0396 KÄRPÄT - HIFK " + std::to_string(i));
    const page::Layout a4 = page::lay_out(rows, page::a4);
    EXPECT_EQ(a4.font_size, 10);
    ASSERT_EQ(a4.pages.size(), 2u);
    std::size_t per_page = a4.pages[0].size();
    EXPECT_GT(per_page, 50u);
    EXPECT_EQ(a4.pages[0].front(), rows.front()) << "the heading stands at the top";
    // Every row in order, none lost across the break.
    Rows again;
    for (const Rows& p : a4.pages)
        again.insert(again.end(), p.begin(), p.end());
    EXPECT_EQ(again, rows);
    // A blank row that falls at the top of a page is left out.
    Rows blank_at_break(per_page, "X");
    blank_at_break.push_back("");
    blank_at_break.push_back("Y");
    const page::Layout broken = page::lay_out(blank_at_break, page::a4);
    ASSERT_EQ(broken.pages.size(), 2u);
    EXPECT_EQ(broken.pages[1], Rows{"Y"});
    // Letter is shorter than A4: fewer rows a page.
    const page::Layout letter = page::lay_out(rows, page::paper(21590, 27940));
    EXPECT_LT(letter.pages[0].size(), per_page);
}

TEST(Page, ALongRowMakesTheFontSmallerAndAnOverlongOneIsCut) {
    const page::Layout wide = page::lay_out(Rows{std::string(100, 'x')}, page::a4);
    EXPECT_LT(wide.font_size, 10);
    EXPECT_GE(wide.columns, 100u);
    ASSERT_EQ(wide.pages.size(), 1u);
    EXPECT_EQ(wide.pages[0].size(), 1u);
    // At the smallest size a row is cut at a character, never inside one.
    const std::string long_row = std::string(150, 'x') + "ÄÖ" + std::string(150, 'y');
    const page::Layout cut = page::lay_out(Rows{long_row}, page::a4);
    EXPECT_EQ(cut.font_size, 7);
    std::string joined;
    for (const std::string& row : cut.pages.at(0)) {
        EXPECT_LE(row.size(), cut.columns + 2) << row;
        joined += row;
    }
    EXPECT_EQ(joined, long_row);
    EXPECT_GT(cut.pages[0].size(), 2u);
}

TEST(Page, TheSheetKeepsItsMarginsAndTheTitleItsParts) {
    const page::Paper letter = page::paper(21590, 27940, 635, 635, 2540, 635);
    EXPECT_NEAR(letter.width, 612, 0.01);
    EXPECT_NEAR(letter.height, 792, 0.01);
    EXPECT_NEAR(letter.left, page::least_margin, 0.01) << "6.35 mm is less than the least";
    EXPECT_NEAR(letter.top, 72, 0.01) << "a printer's wider margin stands";
    EXPECT_EQ(page::running_title({"sarjataulukko", "SM-LIIGA", "24.05.96"}),
              "Ravelo – sarjataulukko – SM-LIIGA – 24.05.96");
    EXPECT_EQ(page::running_title({"K\x8eRP\x8eT", "", ""}), "Ravelo – KÄRPÄT");
}

TEST(Page, ThePdfHasAPageForEachPageOfTheLayout) {
    std::string search = "JOUKKUEEN K\x8eRP\x8eT KAIKKI OTTELUT:\n\r\n\r";
    for (int i = 0; i < 90; ++i)
        search += "050396 HIFK - K\x8eRP\x8eT 3-2\n";
    const auto pdf = page::pdf(search, {"ottelut", "SM-LIIGA", "24.05.96"}, page::a4);
    ASSERT_TRUE(pdf.has_value()) << "the font is in fonts-dejavu-core";
    EXPECT_EQ(pdf->substr(0, 5), "%PDF-");
    // The page tree counts the pages (the CUPS tests read the text back).
    EXPECT_NE(pdf->find("/Type /Pages"), std::string::npos);
    EXPECT_NE(pdf->find("/Count 2\n"), std::string::npos);
}

} // namespace
