/*
 * Reads a team file with plain string searches, works out what a change of numbers makes of its
 * bytes, and holds the program's own reader against the result. records_of yields byte offsets as
 * well as values, and with_numbers cuts the text at those offsets, so a Record fits only the exact
 * text it was read from. check_team_file runs both readers over the same bytes and compares
 * offsets, names, numbers and header values.
 */
#include "tests/fuzz/team_model.h"

#include <algorithm>

#include "records/field_scanner.h"
#include "records/team_file.h"
#include "tests/fuzz/fuzz.h"

namespace fuzz {

std::vector<Record> records_of(std::string_view s) {
    std::vector<Record> records;
    // The search goes on just after this star, not after the record, so a star that cuts off an
    // unclosed record still starts its own. In "*A*B<1 >" the first star is skipped and only B
    // becomes a record.
    for (std::size_t star = s.find('*'); star != none; star = s.find('*', star + 1)) {
        const std::size_t open = s.find_first_of("*<", star + 1);
        if (open == none || s[open] == '*')
            continue;
        const std::size_t end = s.find_first_of("*>", open + 1);
        Record r{star,
                 open,
                 end != none && s[end] == '>' ? end : none,
                 std::string(s.substr(star + 1, open - star - 1)),
                 {}};
        const std::string_view body = s.substr(open + 1, (end == none ? s.size() : end) - open - 1);
        std::size_t from = 0;
        for (long& n : r.numbers) {
            // The end of the body still counts as a piece, an empty one; only past it is a piece
            // missing. "5 7" gives 5, then 7 with from at 4, beyond the size 3, so the other nine
            // are 0.
            if (from > body.size()) {
                n = 0;
                continue;
            }
            const std::size_t blank = std::min(body.find(' ', from), body.size());
            n = number(body.substr(from, blank - from));
            from = blank + 1;
        }
        records.push_back(r);
    }
    return records;
}

const Record* record_named(const std::vector<Record>& records, std::string_view name) {
    for (const Record& r : records)
        if (r.name == name)
            return &r;
    return nullptr;
}

TeamHeader header_of(std::string_view file) {
    const std::string_view s = file.substr(0, file.find('*'));
    TeamHeader h;
    std::size_t colon = none;
    for (int k = 0; k < 6; ++k) {
        colon = s.find(':', colon == none ? 0 : colon + 1);
        if (colon == none)
            break;
        // The cast keeps bytes from 0x80 up positive, so -1 can only mean that nothing follows the
        // colon.
        const int after = colon + 1 < s.size() ? static_cast<unsigned char>(s[colon + 1]) : -1;
        if (k < 3 && after >= '0' && after <= '6')
            h.points[k] = after - '0';
        if (k == 3)
            h.overtime = after;
        if (k >= 4) {
            const std::size_t comma = s.find(',', colon + 1);
            (k == 4 ? h.playoff_line : h.qualification_line) =
                s.substr(colon + 1, comma == none ? none : comma - colon - 1);
        }
    }
    return h;
}

bool changed(const long (&before)[11], const int (&points)[3], const std::int16_t* change,
             long (&after)[11]) {
    long earned = 0;
    // Home results are at 0 to 2 and away results at 5 to 7. With points 2, 1, 0, one more home
    // win and one more away draw earn 2 + 1 = 3.
    for (int k = 0; k < 3; ++k)
        earned += (static_cast<long>(change[k]) + change[k + 5]) * points[k];
    after[0] = before[0] + earned;
    for (int k = 1; k < 11; ++k)
        after[k] = before[k] + change[k - 1];
    return std::all_of(after, after + 11, [](long n) { return n >= -999 && n <= 9999; });
}

// The record must be closed: with close at none the last substr would throw.
std::string with_numbers(std::string_view file, const Record& r, const long (&numbers)[11]) {
    std::string s(file.substr(0, r.open + 1));
    for (long n : numbers)
        s += std::to_string(n) + ' ';
    s += file.substr(r.close);
    return s;
}

bool same_teams(const std::vector<Record>& a, const std::vector<Record>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Record& x, const Record& y) {
        // Offsets are left out, because new numbers of another length shift every later record.
        return x.name == y.name && (x.close == none) == (y.close == none) &&
               std::equal(x.numbers, x.numbers + 11, y.numbers);
    });
}

void check_team_file(std::string_view file) {
    const std::vector<Record> model = records_of(file);
    const std::vector<Joukkuetietue> read = LUE_JOUKKUETIETUEET(file);
    FUZZ_CHECK(read.size() == model.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Joukkuetietue& t = read[i];
        const Record& r = model[i];
        FUZZ_CHECK(t.tahti == r.star && t.auki == r.open && t.kiinni == r.close);
        FUZZ_CHECK(t.nimi == r.name);
        // The name must be a view into the file's own bytes, not a copy.
        FUZZ_CHECK(t.nimi.data() == file.data() + r.star + 1);
        FUZZ_CHECK(std::equal(t.luvut, t.luvut + 11, r.numbers));
        // The one team that a name finds is its first record.
        FUZZ_CHECK(ETSI_TIETUE(read, t.nimi) == &read[record_named(model, r.name) - model.data()]);
    }
    const TeamHeader h = header_of(file);
    const Otsikko o = LUE_OTSIKKO(file);
    FUZZ_CHECK(std::equal(o.pisteet, o.pisteet + 3, h.points));
    FUZZ_CHECK(o.jatkoaika == h.overtime);
    FUZZ_CHECK(o.pudotuspeli_viiva == h.playoff_line);
    FUZZ_CHECK(o.karsinta_viiva == h.qualification_line);
}

} // namespace fuzz
