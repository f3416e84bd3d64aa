// A print run as pages: the report the run's bytes make, laid out on the
// paper of a destination, and written as PDF with cairo in DejaVu Sans Mono
// (fonts-dejavu-core), for every printer that is not a raw queue.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace platform::printing::page {

// The rows a run's bytes make on paper, as UTF-8 texts. A line feed ends a
// row and a carriage return moves nothing, so that the table's lines each
// take one row whether their ends come as LF, LF CR or CR LF, and the
// carriage returns a long line gets in its middle join its pieces again; a
// tab goes to the next column of eight; other control bytes print nothing.
// The empty rows at the end go.
std::vector<std::string> rows(std::string_view cp437);

// A sheet and its margins, in points.
struct Paper {
    double width = 0, height = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
};
// The margin a sheet gets at least on every side: 15 mm.
inline constexpr double least_margin = 15 * 72 / 25.4;
// A sheet of width x length hundredths of a millimetre, as CUPS gives the
// media, with its printable margins (also hundredths of a millimetre), each
// at least least_margin.
Paper paper(int width, int length, int left = 0, int right = 0, int top = 0, int bottom = 0);
inline const Paper a4 = paper(21000, 29700);

// How the rows fall on the sheets: the body's font size, and each page's
// rows. A row wider than the body at the smallest size is cut into rows
// that fit. A page never starts with an empty row.
struct Layout {
    double font_size = 0;
    double row_height = 0;
    std::size_t columns = 0; // characters a row holds
    std::vector<std::vector<std::string>> pages;
};
Layout lay_out(std::span<const std::string> rows, const Paper& paper);

// The running title on top of every page, UTF-8: "Ravelo", the report's
// name, the league and the date, those that are not empty.
std::string running_title(const printer::Report& report);

// The report as a PDF document: the running title and the page's number
// ("Sivu 2/3") on each page above the rows. Nothing when the font cannot be
// read or cairo fails.
std::optional<std::string> pdf(std::string_view cp437, const printer::Report& report,
                               const Paper& paper);

} // namespace platform::printing::page
