/*
 * Turns a report's CP437 bytes into a PDF held in memory. Rows are first split and converted to
 * UTF-8, then given a font size and divided among pages, and at last drawn with cairo under a
 * running title. Lengths are in points, 72 to the inch, with y growing downwards from the top of
 * the sheet. The fonts are loaded once and shared by all calls; without them pdf gives nothing,
 * and the CUPS printer sends plain text instead.
 */
#include "platform/printing/page.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/cp437.h"

namespace platform::printing::page {
namespace {

// The fonts of fonts-dejavu-core: the rows in the book face, the running
// title in bold.
constexpr const char* body_font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* title_font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
// DejaVu Sans Mono's advance: 1233 of its 2048 units to the em.
constexpr double advance_em = 1233.0 / 2048.0;

// The body's size: 10 points, smaller down to 7 for a report whose longest
// row would not fit; rows 1.2 times as high.
constexpr double body_size = 10, smallest_size = 7, row_spacing = 1.2;
// The running title: 9 points, a rule under it, and the body below that.
constexpr double title_size = 9, rule_below_title = 4, title_height = 22;

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a character:
// an en dash is three bytes and counts once.
std::size_t characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first `count` characters of a UTF-8 text, and the rest.
std::pair<std::string, std::string> split_at(const std::string& utf8, std::size_t count) {
    // Steps by whole characters, so a cut never falls inside one. A count beyond the end gives the
    // whole text and an empty rest.
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < utf8.size(); ++n)
        cp437::decode_utf8(utf8, pos);
    return {utf8.substr(0, pos), utf8.substr(pos)};
}

// An inch is 2540 hundredths of a millimetre and 72 points: 21000, the width of A4, gives about
// 595.3.
double from_hundredths_mm(int value) { return value * 72.0 / 2540.0; }

struct FtFace {
    FT_Face face = nullptr;
    cairo_font_face_t* cairo = nullptr;
};

// The two faces, read once and kept while the program runs; none when a
// font cannot be read.
struct Fonts {
    FtFace body, title;
    bool ok() const { return body.cairo && title.cairo; }
};

FtFace load(FT_Library library, const char* file) {
    FtFace f;
    if (!library || FT_New_Face(library, file, 0, &f.face) != 0)
        return {};
    // The cairo face uses the FreeType face without owning it, so the FreeType face has to live as
    // long. On failure the cairo face is therefore let go first.
    f.cairo = cairo_ft_font_face_create_for_ft_face(f.face, 0);
    if (cairo_font_face_status(f.cairo) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(f.cairo);
        FT_Done_Face(f.face);
        return {};
    }
    return f;
}

const Fonts& fonts() {
    // Runs once, at the first call, and a failure is kept too: a font installed later is not
    // noticed until the program starts again.
    static const Fonts loaded = [] {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
        return Fonts{load(library, body_font), load(library, title_font)};
    }();
    return loaded;
}

// The stream callback of the PDF surface; closure is the string that collects the document.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// The advance, not the inked width, so blanks at the ends count too.
double text_width(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    return extents.x_advance;
}

// The text cut, with an ellipsis, to what fits the width.
std::string fitted(cairo_t* cr, std::string utf8, double width) {
    if (text_width(cr, utf8) <= width)
        return utf8;
    // Each try keeps one character fewer before the ellipsis: a text of five is tried with four,
    // then three, down to the ellipsis alone. When even that is too wide, nothing is drawn.
    for (std::size_t n = characters(utf8); n > 0; --n) {
        std::string cut = split_at(utf8, n - 1).first + "\u2026";
        if (text_width(cr, cut) <= width)
            return cut;
    }
    return {};
}

} // namespace

std::vector<std::string> rows(std::string_view cp437) {
    std::vector<std::string> out;
    std::string row;
    std::size_t column = 0;
    for (const char c : cp437) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == '\n') {
            out.push_back(std::move(row));
            // A moved-from string has no promised content, so it is cleared before the next row.
            row.clear();
            column = 0;
        } else if (byte == '\t') {
            // Fills up to the next multiple of eight, with one blank at least: from column 3 five
            // blanks, from column 8 eight. The column is counted apart from row.size(), as a
            // character may take several bytes in UTF-8.
            do
                row += ' ';
            while (++column % 8 != 0);
        } else if (byte >= 0x20 || byte == cp437::pilcrow || byte == cp437::section_sign) {
            if (byte == 0x7F)
                continue;
            row += cp437::to_utf8(std::string_view(&c, 1));
            ++column;
        }
    }
    if (!row.empty())
        out.push_back(std::move(row));
    // Blank rows at the end would only add paper; an empty row also counts as blank here.
    while (!out.empty() && out.back().find_first_not_of(' ') == std::string::npos)
        out.pop_back();
    return out;
}

Paper paper(int width, int length, int left, int right, int top, int bottom) {
    auto margin = [](int m) { return std::max(least_margin, from_hundredths_mm(m)); };
    return {from_hundredths_mm(width),
            from_hundredths_mm(length),
            margin(left),
            margin(right),
            margin(top),
            margin(bottom)};
}

Layout lay_out(std::span<const std::string> rows, const Paper& paper) {
    Layout layout;
    const double width = paper.width - paper.left - paper.right;
    const double height = paper.height - paper.top - paper.bottom - title_height;
    // Starts at 1 so that a report without rows does not divide by zero below.
    std::size_t longest = 1;
    for (const std::string& row : rows)
        longest = std::max(longest, characters(row));
    // For a width of 487 points, 80 characters would allow 10.1 and get 10, 100 get about 8.1, and
    // 132 would need 6.1 but get 7. At 7 points 115 columns fit, so the row of 132 is broken into
    // 115 and 17.
    layout.font_size =
        std::clamp(width / (static_cast<double>(longest) * advance_em), smallest_size, body_size);
    layout.row_height = layout.font_size * row_spacing;
    layout.columns = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::floor(width / (layout.font_size * advance_em))));
    const std::size_t per_page =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(height / layout.row_height)));

    std::vector<std::string> page;
    auto put = [&](std::string row) {
        // A full page is put away only when another row comes, so a report that exactly fills its
        // last page gets no empty one after it. This comes before the blank test: a blank row just
        // after a full page then finds the new page empty and is dropped.
        if (page.size() == per_page) {
            layout.pages.push_back(std::move(page));
            page.clear();
        }
        if (page.empty() && row.find_first_not_of(' ') == std::string::npos)
            return;
        page.push_back(std::move(row));
    };
    for (std::string row : rows) {
        // Columns is at least 1, so each turn shortens the row and the loop ends.
        while (characters(row) > layout.columns) {
            auto [head, tail] = split_at(row, layout.columns);
            put(std::move(head));
            row = std::move(tail);
        }
        put(std::move(row));
    }
    // An empty report still gets one page, bearing only the running title.
    if (!page.empty() || layout.pages.empty())
        layout.pages.push_back(std::move(page));
    return layout;
}

std::string running_title(const printer::Report& report) {
    std::string title = "Ravelo";
    // Empty parts are left out with their dash: a name and a date without a league give two
    // dashes, not three.
    for (std::string_view part : {report.name, report.league, report.date})
        if (!part.empty())
            title += " \u2013 " + cp437::to_utf8(part);
    return title;
}

std::optional<std::string> pdf(std::string_view cp437, const printer::Report& report,
                               const Paper& paper) {
    const Fonts& f = fonts();
    if (!f.ok())
        return std::nullopt;
    const std::vector<std::string> all = rows(cp437);
    const Layout layout = lay_out(all, paper);
    const std::string title = running_title(report);

    // Declared outside the block because cairo writes into it through append, possibly as late as
    // when the surface is destroyed. The context, declared after the surface, is released before
    // it.
    std::string out;
    {
        std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
            cairo_pdf_surface_create_for_stream(append, &out, paper.width, paper.height));
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Ravelo");
        std::unique_ptr<cairo_t, ContextFree> context(cairo_create(surface.get()));
        cairo_t* cr = context.get();
        const double right_edge = paper.width - paper.right;
        const std::size_t count = layout.pages.size();
        for (std::size_t n = 0; n < count; ++n) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            // The running title on the left, the page's number on the right.
            cairo_set_font_face(cr, f.title.cairo);
            cairo_set_font_size(cr, title_size);
            const std::string number =
                "Sivu " + std::to_string(n + 1) + "/" + std::to_string(count);
            // Measured with the title face and size already set, since text_width uses the
            // context's current font.
            const double number_width = text_width(cr, number);
            // Cairo places text by its baseline, so the font size is added to keep the letters
            // below the top margin.
            const double baseline = paper.top + title_size;
            cairo_move_to(cr, paper.left, baseline);
            // The title gets what the page number leaves, less a gap of 9 points, so a long league
            // name is cut rather than run into the number.
            cairo_show_text(
                cr, fitted(cr, title, right_edge - paper.left - number_width - title_size).c_str());
            cairo_move_to(cr, right_edge - number_width, baseline);
            cairo_show_text(cr, number.c_str());
            cairo_set_line_width(cr, 0.5);
            cairo_move_to(cr, paper.left, baseline + rule_below_title);
            cairo_line_to(cr, right_edge, baseline + rule_below_title);
            cairo_stroke(cr);
            // The rows, each on its baseline.
            cairo_set_font_face(cr, f.body.cairo);
            cairo_set_font_size(cr, layout.font_size);
            // The first baseline lies one font size below the title's strip, whose height lay_out
            // has already taken off the room for rows.
            double y = paper.top + title_height + layout.font_size;
            for (const std::string& row : layout.pages[n]) {
                cairo_move_to(cr, paper.left, y);
                cairo_show_text(cr, row.c_str());
                y += layout.row_height;
            }
            cairo_show_page(cr);
        }
        // A cairo context keeps its first error and ignores later drawing, so one test after the
        // loop covers all pages.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
            return std::nullopt;
        // Finishing writes out the rest of the document, so out is complete only after it, and the
        // surface's status is asked once more.
        cairo_surface_finish(surface.get());
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
            return std::nullopt;
    }
    return out;
}

} // namespace platform::printing::page
