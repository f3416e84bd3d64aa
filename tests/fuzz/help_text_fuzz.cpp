// Fuzz target: the help text as the viewer reads it. The input is
//   byte  the pieces before the page, as the page turns leave them: 0, 32,
//         64 ... 224 for the eight lowest values of its high bits, any
//         count otherwise
//   the rest  the text
// A piece is up to 83 bytes, ending after a line feed when one comes
// first; the read that meets the end of the text ends the page. A row is
// its piece without the line feed and then the carriage return at its end.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "records/help_text.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace fuzz;

struct Page {
    std::vector<std::string> rows;
    bool end = false;
};

Page page_of(std::string_view text, int skipped) {
    std::size_t at = 0;
    bool end = false;
    // The next piece; the one the text ends in, short of 83 bytes and of a
    // line feed, meets the end, and so does every one after it.
    auto piece = [&] {
        if (end)
            return std::string();
        const std::size_t lf = text.find('\n', at);
        const std::size_t length = std::min<std::size_t>(
            lf == std::string_view::npos ? text.size() - at : lf - at + 1, 83);
        end = length < 83 && lf == std::string_view::npos;
        std::string p(text.substr(at, length));
        at += length;
        return p;
    };
    for (int i = 0; i < skipped; ++i)
        piece();
    Page page;
    while (page.rows.size() < 32 && !page.end) {
        std::string row = piece();
        if (!row.empty() && row.back() == '\n')
            row.pop_back();
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        page.rows.push_back(row);
        page.end = end;
    }
    return page;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t b = in.byte();
    const int skipped = b < 8 ? 32 * b : b;
    const std::string_view text = in.rest();

    const Folder folder;
    write("RVLO110.DOC", text);
    platform::files::Stream f = platform::files::open(kansio().polku(".\\RVLO110.DOC"), "rb");
    FUZZ_CHECK(f != nullptr);
    const Ohjesivu sivu = LUE_OHJESIVU(f.get(), skipped);
    const Page page = page_of(text, skipped);
    FUZZ_CHECK_EQ(sivu.rivit.size(), page.rows.size());
    for (std::size_t i = 0; i < page.rows.size(); ++i)
        FUZZ_CHECK_EQ(sivu.rivit[i], page.rows[i]);
    FUZZ_CHECK_EQ(sivu.loppu, page.end);
    return 0;
}
