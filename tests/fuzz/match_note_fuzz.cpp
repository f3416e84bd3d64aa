// Fuzz target: the note DATA/OTTELU.KES of a match being recorded, or of a
// change of a whole league's list and team file, as start-up and every
// change read it to complete what it names. The input is
//   byte  1 the team file is read-only, 2 there is no team file, 4 there is
//         no match list
//   text  a length byte and the match list DATA/FUZZ.LST
//   text  the team file DATA/FUZZ.JOU
//   the rest  the note
// A note that cannot be read, or whose change the list does not hold, goes
// with nothing changed, and so does one whose team file is gone or was
// changed by hand since. Otherwise a match's teams still at their numbers
// before get their numbers after, every other byte staying, and a league's
// team file becomes the one in the note, and the note goes; when the team
// file cannot be written nothing changes, the note stays, and it holds back
// changes to that team file.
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

// A whole decimal number from 0 to highest: digits, "-" allowed before a
// zero.
std::optional<long long> integer(std::string_view text, long long highest) {
    const bool minus = text.starts_with('-');
    if (minus)
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != none)
        return std::nullopt;
    long long value = 0;
    for (char c : text)
        value = value > highest / 10 ? highest + 1 : std::min(value * 10 + (c - '0'), highest + 1);
    if (value > highest || (minus && value != 0))
        return std::nullopt;
    return value;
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
    const std::optional<long long> size = integer(lines[1], 1LL << 62);
    const std::optional<std::string> list = data_file(lines[0], ".LST");
    const std::optional<std::string> teams = data_file(lines[2], ".JOU");
    if (!size || !list || !teams)
        return std::nullopt;
    n.size = *size;
    n.list = *list;
    n.teams = *teams;
    n.team_path = lines[2];
    return n;
}

std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t sum = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        sum ^= static_cast<unsigned char>(c);
        sum *= 0x100000001b3ULL;
    }
    return sum;
}

// A whole league's change: "MUUTOS", the list's path, its size and
// checksum (16 hexadecimal digits) after the change, the team file's path,
// its checksum before and the length of its bytes after, each on a line,
// then those bytes.
struct Change {
    std::string list, teams, team_path;
    long long size = 0;
    std::uint64_t sum = 0, teams_before = 0;
    std::string teams_after;
};
std::optional<Change> change_of(std::string_view text) {
    std::string_view lines[7];
    for (std::string_view& line : lines) {
        const std::size_t lf = text.find('\n');
        if (lf == none)
            return std::nullopt;
        line = text.substr(0, lf);
        text.remove_prefix(lf + 1);
    }
    auto hexadecimal = [](std::string_view t, std::uint64_t& value) {
        if (t.size() != 16 || t.find_first_not_of("0123456789abcdefABCDEF") != none)
            return false;
        value = std::stoull(std::string(t), nullptr, 16);
        return true;
    };
    Change c;
    const std::optional<long long> size = integer(lines[2], 1LL << 62);
    const std::optional<long long> length = integer(lines[6], 1LL << 40);
    const std::optional<std::string> list = data_file(lines[1], ".LST");
    const std::optional<std::string> teams = data_file(lines[4], ".JOU");
    if (lines[0] != "MUUTOS" || !size || !length ||
        *length != static_cast<long long>(text.size()) || !hexadecimal(lines[3], c.sum) ||
        !hexadecimal(lines[5], c.teams_before) || !list || !teams)
        return std::nullopt;
    c.size = *size;
    c.list = *list;
    c.teams = *teams;
    c.team_path = lines[4];
    c.teams_after = text;
    return c;
}

// What completing the note comes to, and the team file after it.
struct Outcome {
    Loppuunvienti result = Loppuunvienti::vietiin_loppuun;
    std::string teams;
    std::string team_path; // as the note names it
};

Outcome match_outcome(const std::string& note, const std::string& list, const std::string& teams,
                      std::uint8_t flags) {
    Outcome o{Loppuunvienti::vietiin_loppuun, teams, ""};
    const std::optional<Note> n = note_of(note);
    if (!n) {
        o.result = Loppuunvienti::ei_kesken;
        return o;
    }
    o.team_path = n->team_path;
    if (n->list != "DATA/FUZZ.LST" || (flags & 4) ||
        static_cast<long long>(list.size()) != n->size) {
        o.result = Loppuunvienti::jai_kirjaamatta;
        return o;
    }
    if (n->teams != "DATA/FUZZ.JOU" || (flags & 2)) {
        // A team file that is gone leaves nothing to complete.
        o.result = Loppuunvienti::tarkista;
        return o;
    }
    // Each team once, the same team twice ending at its second numbers.
    const std::vector<Record> records = records_of(teams);
    const int count = n->name[0] == n->name[1] ? 1 : 2;
    const long* final_after[2] = {count == 1 ? n->after[1] : n->after[0], n->after[1]};
    std::vector<std::pair<const Record*, const long*>> writes;
    for (int j = 0; j < count; ++j) {
        const Record* r = record_named(records, n->name[j]);
        if (r == nullptr || r->close == none)
            o.result = Loppuunvienti::tarkista;
        else if (std::equal(r->numbers, r->numbers + 11, n->before[j]))
            writes.emplace_back(r, final_after[j]);
        else if (!std::equal(r->numbers, r->numbers + 11, final_after[j]))
            o.result = Loppuunvienti::tarkista;
    }
    // The later record first, so that the earlier one stays where it stood.
    std::sort(writes.begin(), writes.end(),
              [](const auto& a, const auto& b) { return a.first->open > b.first->open; });
    for (const auto& [r, numbers] : writes) {
        long copy[11];
        std::copy(numbers, numbers + 11, copy);
        o.teams = with_numbers(o.teams, *r, copy);
    }
    if (!writes.empty() && (flags & 1))
        o = {Loppuunvienti::ei_onnistunut, teams, n->team_path};
    return o;
}

Outcome change_outcome(const std::string& note, const std::string& list, const std::string& teams,
                       std::uint8_t flags) {
    const std::optional<Change> c = change_of(note);
    if (!c)
        return {Loppuunvienti::ei_kesken, teams, ""};
    if (c->list != "DATA/FUZZ.LST" || (flags & 4) ||
        static_cast<long long>(list.size()) != c->size || checksum(list) != c->sum)
        return {Loppuunvienti::jai_kirjaamatta, teams, c->team_path};
    if (c->teams != "DATA/FUZZ.JOU" || (flags & 2))
        return {Loppuunvienti::tarkista, teams, c->team_path};
    if (teams == c->teams_after)
        return {Loppuunvienti::vietiin_loppuun, teams, c->team_path};
    // Changed since the note was written: neither before nor after.
    if (checksum(teams) != c->teams_before)
        return {Loppuunvienti::tarkista, teams, c->team_path};
    if (flags & 1)
        return {Loppuunvienti::ei_onnistunut, teams, c->team_path};
    return {Loppuunvienti::vietiin_loppuun, c->teams_after, c->team_path};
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

    const Outcome o = note.starts_with("MUUTOS\n") ? change_outcome(note, list, teams, flags)
                                                   : match_outcome(note, list, teams, flags);
    FUZZ_CHECK_EQ(VIE_OTTELU_LOPPUUN(kansio()), o.result);
    FUZZ_CHECK_EQ(read("DATA/FUZZ.JOU"), flags & 2 ? "" : o.teams);
    FUZZ_CHECK_EQ(read("DATA/FUZZ.LST"), flags & 4 ? "" : list);
    if (o.result == Loppuunvienti::ei_onnistunut) {
        // The note stays, and holds back a change of its team file, or any
        // change that says no file.
        FUZZ_CHECK_EQ(read(NOTE), note);
        FUZZ_CHECK(names_in("DATA") == names);
        FUZZ_CHECK((VIE_KESKEN_JAANYT_LOPPUUN(kansio(), "") == Jatko::estetty));
        FUZZ_CHECK((VIE_KESKEN_JAANYT_LOPPUUN(kansio(), o.team_path) == Jatko::estetty));
        FUZZ_CHECK(!(VIE_KESKEN_JAANYT_LOPPUUN(kansio(), o.team_path + "X") == Jatko::estetty));
    } else {
        FUZZ_CHECK(!exists(NOTE));
        std::vector<std::string> left = names;
        left.erase(std::find(left.begin(), left.end(), "OTTELU.KES"));
        FUZZ_CHECK(names_in("DATA") == left);
        FUZZ_CHECK(!(VIE_KESKEN_JAANYT_LOPPUUN(kansio(), "") == Jatko::estetty));
    }
    return 0;
}
