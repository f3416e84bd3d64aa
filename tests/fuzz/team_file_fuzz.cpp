// Fuzz target: the team file read, and changed and read again. The input is
//   byte  the record whose statistics change: its index among the records,
//         or from 240 on the name below, which may be no team's
//   byte  the record deleted, the same way
//   byte  what is done: 1 change, 2 add, 4 delete (in that order), 8 with
//         the file read-only
//   ten bytes  the change, each a signed byte
//   text  a length byte and a name as typed, which add takes
//   the rest  the team file
// Each step must do what the reading says: a change leaves every byte
// outside the record's numbers as it was, what is written reads back, and a
// refusal writes nothing.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/team_changes.h"
#include "records/team_file.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/team_model.h"

namespace {

using namespace fuzz;

const std::string PATH = ".\\DATA\\FUZZ.JOU";
const std::string TEAM_FILE = "DATA/FUZZ.JOU";

// Nothing but the team file: no temporary file stays, no note is made.
void only_the_file() { FUZZ_CHECK(names_in("DATA") == std::vector<std::string>{"FUZZ.JOU"}); }

std::string name_of(std::uint8_t pick, std::string_view typed, const std::vector<Record>& records) {
    if (pick < 240 && !records.empty())
        return records[pick % records.size()].name;
    return std::string(typed);
}

// What a typed name becomes: no blanks at either end, then cut to 13
// characters, then no blanks at the end.
std::string tidied(std::string_view typed) {
    auto trimmed = [](std::string_view t) {
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        return t;
    };
    return std::string(trimmed(trimmed(typed).substr(0, 13)));
}

void change(std::string& file, const std::string& name, const std::int16_t (&by)[10],
            bool read_only) {
    const std::vector<Record> before = records_of(file);
    const Record* r = record_named(before, name);
    long after[11];
    Joukkuemuutos expected = Joukkuemuutos::tehty;
    if (r == nullptr || r->close == none)
        expected = Joukkuemuutos::ei_loytynyt;
    else if (!changed(r->numbers, header_of(file).points, by, after))
        expected = Joukkuemuutos::ei_mahdu;
    else if (read_only)
        expected = Joukkuemuutos::vain_luettava;
    FUZZ_CHECK(MUUTA_JOUKKUETTA(kansio(), kansio().polku(PATH), name, by) == expected);
    const std::string now = read(TEAM_FILE);
    if (expected != Joukkuemuutos::tehty) {
        FUZZ_CHECK(now == file);
    } else {
        FUZZ_CHECK(now == with_numbers(file, *r, after));
        // Every other team reads as before; this one with its new numbers.
        std::vector<Record> expected_teams = before;
        std::copy(after, after + 11, expected_teams[r - before.data()].numbers);
        FUZZ_CHECK(same_teams(records_of(now), expected_teams));
    }
    only_the_file();
    file = now;
}

void add(std::string& file, std::string_view typed, bool read_only) {
    const std::string name = SIISTITTY_NIMI(typed);
    FUZZ_CHECK(name == tidied(typed));
    const std::vector<Joukkue> teams = LUE_JOUKKUEET(kansio().polku(PATH));
    Nimi expected = Nimi::kelpaa;
    if (name.empty())
        expected = Nimi::tyhja;
    else if (name.find_first_of("*<>-[](") != none)
        expected = Nimi::kielletty_merkki;
    else if (record_named(records_of(file), name) != nullptr)
        expected = Nimi::jo_listalla;
    FUZZ_CHECK(NIMEN_KELPOISUUS(name, teams) == expected);
    if (expected != Nimi::kelpaa)
        return;
    FUZZ_CHECK(LISAA_JOUKKUETIEDOSTOON(kansio(), kansio().polku(PATH), name) ==
               (read_only ? Joukkuemuutos::vain_luettava : Joukkuemuutos::tehty));
    const std::string now = read(TEAM_FILE);
    if (read_only) {
        FUZZ_CHECK(now == file);
    } else {
        FUZZ_CHECK(now == file + "*" + name + "<0 0 0 0 0 0 0 0 0 0 0 >\n");
        // The new team reads back after all the others, with zeros.
        std::vector<Record> expected_teams = records_of(file);
        expected_teams.push_back({0, 0, 0, name, {}});
        FUZZ_CHECK(same_teams(records_of(now), expected_teams));
    }
    only_the_file();
    file = now;
}

void remove(std::string& file, const std::string& name, bool read_only) {
    const std::vector<Record> before = records_of(file);
    const Record* r = record_named(before, name);
    Joukkuemuutos expected = Joukkuemuutos::tehty;
    if (r == nullptr || r->close == none)
        expected = Joukkuemuutos::ei_loytynyt;
    else if (read_only)
        expected = Joukkuemuutos::vain_luettava;
    FUZZ_CHECK(POISTA_JOUKKUETIEDOSTOSTA(kansio(), kansio().polku(PATH), name) == expected);
    const std::string now = read(TEAM_FILE);
    if (expected != Joukkuemuutos::tehty) {
        FUZZ_CHECK(now == file);
    } else {
        FUZZ_CHECK(now == file.substr(0, r->star) + file.substr(r->close + 1));
        // The others read as before, where the bytes before the record do
        // not run on into what follows it: the record before it is closed,
        // and no stray "*" stands between them.
        const std::size_t previous = r == before.data() ? 0 : (r - 1)->close;
        if (previous != none && file.find('*', r == before.data() ? 0 : previous + 1) == r->star) {
            std::vector<Record> expected_teams = before;
            expected_teams.erase(expected_teams.begin() + (r - before.data()));
            FUZZ_CHECK(same_teams(records_of(now), expected_teams));
        }
    }
    only_the_file();
    file = now;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t changed_pick = in.byte();
    const std::uint8_t deleted_pick = in.byte();
    const std::uint8_t steps = in.byte();
    std::int16_t by[10];
    for (std::int16_t& c : by)
        c = static_cast<std::int8_t>(in.byte());
    const std::string_view typed = in.text();
    std::string file(in.rest());

    const Folder folder;
    write(TEAM_FILE, file);
    check_team_file(file);
    const std::optional<std::string> read_back = LUE_JOUKKUETIEDOSTO(kansio().polku(PATH));
    FUZZ_CHECK(read_back && *read_back == file);
    // The teams as the screens list them: every record, its numbers held to
    // 16 bits.
    const std::vector<Joukkue> teams = LUE_JOUKKUEET(kansio().polku(PATH));
    const std::vector<Record> records = records_of(file);
    FUZZ_CHECK(teams.size() == records.size());
    for (std::size_t i = 0; i < teams.size(); ++i) {
        FUZZ_CHECK(teams[i].nimi == records[i].name);
        for (int k = 0; k < 11; ++k)
            FUZZ_CHECK(teams[i].tilastot[k] == std::clamp(records[i].numbers[k], -32768L, 32767L));
    }

    const bool read_only = steps & 8;
    if (read_only)
        make_read_only(TEAM_FILE);
    if (steps & 1)
        change(file, name_of(changed_pick, typed, records), by, read_only);
    if (steps & 2)
        add(file, typed, read_only);
    if (steps & 4)
        remove(file, name_of(deleted_pick, typed, records_of(file)), read_only);
    check_team_file(file);
    return 0;
}
