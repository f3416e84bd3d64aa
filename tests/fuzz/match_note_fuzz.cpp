// Fuzz target: the note DATA/OTTELU.KES of a match being recorded, as
// start-up and every change read it to complete the match. The input is
//   byte  1 the team file is read-only, 2 there is no team file, 4 there is
//         no match list
//   text  a length byte and the match list DATA/FUZZ.LST (only its size
//         counts)
//   text  the team file DATA/FUZZ.JOU
//   the rest  the note
// A note that cannot be read, or whose match the list does not hold, goes
// with nothing changed; otherwise each team still at its numbers before
// gets its numbers after, every other byte staying, and the note goes,
// also when the team file is gone; when the team file is there but cannot
// be written, nothing changes, the note stays, and it holds back changes to
// that team file.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "records/match_commit.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/team_model.h"

namespace {

using namespace fuzz;

const std::string NOTE = "DATA/OTTELU.KES";

// The next number of a line as a stream reads one: blanks skipped, a sign,
// decimal digits, which must fit a long.
bool next_number(std::string_view line, std::size_t& at, long& value) {
    while (at < line.size() && std::string_view(" \t\n\v\f\r").find(line[at]) != none)
        ++at;
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-'))
        negative = line[at++] == '-';
    const std::size_t digits = at;
    unsigned long long magnitude = 0;
    const unsigned long long limit =
        negative ? 1ULL + std::numeric_limits<long>::max() : std::numeric_limits<long>::max();
    bool overflow = false;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        const unsigned d = static_cast<unsigned>(line[at] - '0');
        if (magnitude > (limit - d) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + d;
    }
    if (at == digits || overflow)
        return false;
    value = negative ? static_cast<long>(0 - magnitude) : static_cast<long>(magnitude);
    return true;
}

bool numbers_of(std::string_view line, long (&numbers)[11]) {
    std::size_t at = 0;
    return std::all_of(numbers, numbers + 11, [&](long& n) { return next_number(line, at, n); });
}

bool good_file_name(std::string_view s) {
    return !s.empty() && s.size() <= 8 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// A league's own file as the program names it: ".\DATA\", a file name, the
// ending; its host path.
std::optional<std::string> data_file(std::string_view path, std::string_view ending) {
    if (path.size() < 7 + ending.size() || !path.starts_with(".\\DATA\\") ||
        !path.ends_with(ending))
        return std::nullopt;
    const std::string_view name = path.substr(7, path.size() - 7 - ending.size());
    if (!good_file_name(name))
        return std::nullopt;
    return "DATA/" + std::string(name) + std::string(ending);
}

struct Note {
    std::string list, teams; // host paths
    std::string team_path;   // as the note names it
    long long size = 0;
    std::string name[2];
    long before[2][11], after[2][11];
};
std::optional<Note> note_of(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size() && lines.size() < 9;) {
        const std::size_t lf = text.find('\n', at);
        lines.push_back(text.substr(at, lf == none ? none : lf - at));
        at = lf == none ? text.size() : lf + 1;
    }
    if (lines.size() < 9)
        return std::nullopt;
    Note n;
    for (int j = 0; j < 2; ++j) {
        n.name[j] = lines[3 + 3 * j];
        if (!numbers_of(lines[4 + 3 * j], n.before[j]) || !numbers_of(lines[5 + 3 * j], n.after[j]))
            return std::nullopt;
    }
    // The size: decimal digits, "-" before a zero allowed, at most 2^62.
    std::string_view size = lines[1];
    const bool minus = size.starts_with('-');
    if (minus)
        size.remove_prefix(1);
    if (size.empty() ||
        !std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    constexpr long long too_large = (1LL << 62) + 1;
    for (char c : size)
        n.size =
            n.size >= too_large / 10 ? too_large : std::min(n.size * 10 + (c - '0'), too_large);
    const std::optional<std::string> list = data_file(lines[0], ".LST");
    const std::optional<std::string> teams = data_file(lines[2], ".JOU");
    if (n.size > (1LL << 62) || (minus && n.size != 0) || !list || !teams)
        return std::nullopt;
    n.list = *list;
    n.teams = *teams;
    n.team_path = lines[2];
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const std::string list(in.text());
    const std::string teams(in.text());
    const std::string note(in.rest());

    const Folder folder;
    if (!(flags & 4))
        write("DATA/FUZZ.LST", list);
    if (!(flags & 2))
        write("DATA/FUZZ.JOU", teams);
    if (flags & 1 && !(flags & 2))
        make_read_only("DATA/FUZZ.JOU");
    write(NOTE, note);
    const std::vector<std::string> names = names_in("DATA");

    const std::optional<Note> n = note_of(note);
    Loppuunvienti expected = Loppuunvienti::vietiin_loppuun;
    std::string teams_after = teams;
    if (!n) {
        expected = Loppuunvienti::ei_kesken;
    } else if (!exists(n->list) || static_cast<long long>(read(n->list).size()) != n->size) {
        expected = Loppuunvienti::jai_kirjaamatta;
    } else if (n->teams != "DATA/FUZZ.JOU" || (flags & 2)) {
        // A team file that is gone leaves nothing to complete.
        expected = Loppuunvienti::tarkista;
    } else {
        // Each team once, the same team twice ending at its second numbers.
        const std::vector<Record> records = records_of(teams);
        const int count = n->name[0] == n->name[1] ? 1 : 2;
        const long* final_after[2] = {count == 1 ? n->after[1] : n->after[0], n->after[1]};
        std::vector<std::pair<const Record*, const long*>> writes;
        for (int j = 0; j < count; ++j) {
            const Record* r = record_named(records, n->name[j]);
            if (r == nullptr || r->close == none)
                expected = Loppuunvienti::tarkista;
            else if (std::equal(r->numbers, r->numbers + 11, n->before[j]))
                writes.emplace_back(r, final_after[j]);
            else if (!std::equal(r->numbers, r->numbers + 11, final_after[j]))
                expected = Loppuunvienti::tarkista;
        }
        // The later record first, so that the earlier one stays where it
        // stood.
        std::sort(writes.begin(), writes.end(),
                  [](const auto& a, const auto& b) { return a.first->open > b.first->open; });
        for (const auto& [r, numbers] : writes) {
            long copy[11];
            std::copy(numbers, numbers + 11, copy);
            teams_after = with_numbers(teams_after, *r, copy);
        }
        if (!writes.empty() && (flags & 1)) {
            expected = Loppuunvienti::ei_onnistunut;
            teams_after = teams;
        }
    }

    FUZZ_CHECK_EQ(VIE_OTTELU_LOPPUUN(), expected);
    FUZZ_CHECK_EQ(read("DATA/FUZZ.JOU"), flags & 2 ? "" : teams_after);
    FUZZ_CHECK_EQ(read("DATA/FUZZ.LST"), flags & 4 ? "" : list);
    if (expected == Loppuunvienti::ei_onnistunut) {
        // The note stays, and holds back a change of its team file, or any
        // change that says no file.
        FUZZ_CHECK_EQ(read(NOTE), note);
        FUZZ_CHECK(names_in("DATA") == names);
        FUZZ_CHECK(OTTELU_KESKEN(""));
        FUZZ_CHECK(OTTELU_KESKEN(n->team_path));
        FUZZ_CHECK(!OTTELU_KESKEN(n->team_path + "X"));
    } else {
        FUZZ_CHECK(!exists(NOTE));
        std::vector<std::string> left = names;
        left.erase(std::find(left.begin(), left.end(), "OTTELU.KES"));
        FUZZ_CHECK(names_in("DATA") == left);
        FUZZ_CHECK(!OTTELU_KESKEN(""));
    }
    return 0;
}
