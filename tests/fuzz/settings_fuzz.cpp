// Fuzz target: the settings file RVLO110.CFG, read, then written and read
// back. The input is
//   byte  1 the file is read-only, 2 there is no file
//   two bytes  the league to write, from 1 up (low byte first)
//   two bytes  the balance to write, a signed 16-bit number
//   the rest  the file
// Each value is the text between a ":" and the "," after it, at most nine
// characters: the balance within 16 bits. What is written is the fixed
// text and reads back; a read-only file stays as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/settings.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/team_model.h"

namespace {

using namespace fuzz;

const std::string SETTINGS = "RVLO110.CFG";

// The value after the next ":" from `from` and the "," after it; `from`
// goes past the ",", or to the end when either is missing.
std::optional<std::string_view> value(std::string_view s, std::size_t& from) {
    const std::size_t colon = s.find(':', from);
    const std::size_t comma = colon == none ? none : s.find(',', colon + 1);
    if (comma == none) {
        from = s.size();
        return std::nullopt;
    }
    from = comma + 1;
    if (comma - colon - 1 > 9)
        return std::nullopt;
    return s.substr(colon + 1, comma - colon - 1);
}

void check_reading(std::string_view file, bool missing) {
    std::optional<long> league, balance;
    if (!missing) {
        std::size_t from = 0;
        const std::optional<std::string_view> first = value(file, from);
        const std::optional<std::string_view> second = value(file, from);
        if (first)
            league = number(*first);
        if (second && number(*second) >= -32768 && number(*second) <= 32767)
            balance = number(*second);
    }
    const Asetukset a = LUE_ASETUKSET(kansio());
    FUZZ_CHECK(a.laji == league);
    FUZZ_CHECK(a.saldo.has_value() == balance.has_value());
    if (a.saldo)
        FUZZ_CHECK_EQ(static_cast<long>(*a.saldo), *balance);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const std::uint8_t league_low = in.byte(), league_high = in.byte();
    const std::uint8_t balance_low = in.byte(), balance_high = in.byte();
    const int league = 1 + (league_low | league_high << 8) % 32767;
    const int balance = static_cast<std::int16_t>(balance_low | balance_high << 8);
    const std::string file(in.rest());
    const bool read_only = flags & 1, missing = flags & 2;

    const Folder folder;
    if (!missing)
        write(SETTINGS, file);
    check_reading(file, missing);
    if (read_only && !missing)
        make_read_only(SETTINGS);

    const Tallennus t = TALLENNA_ASETUKSET(kansio(), league, balance);
    const std::vector<std::string> names = names_in(".");
    if (read_only && !missing) {
        FUZZ_CHECK_EQ(t, Tallennus::vain_luku);
        FUZZ_CHECK_EQ(read(SETTINGS), file);
        check_reading(file, false);
    } else {
        const std::string written = "LAJI:" + std::to_string(league) +
                                    ",\nTILINPIDON SALDO:" + std::to_string(balance) + ",";
        FUZZ_CHECK_EQ(t, Tallennus::tehty);
        FUZZ_CHECK_EQ(read(SETTINGS), written);
        const Asetukset a = LUE_ASETUKSET(kansio());
        FUZZ_CHECK(a.laji == league && a.saldo == balance);
    }
    // No temporary file stays.
    FUZZ_CHECK(names_in(".") == (std::vector<std::string>{"DATA", SETTINGS}));
    return 0;
}
