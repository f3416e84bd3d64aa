// Writes a league for the benchmarks into FOLDER/DATA: the ELITSER team file
// with 30 teams and its match list with MATCHES matches, round after round
// on consecutive dates from 1 January 2000, remarks on a tenth of them (a
// quarter of those naming a team). The same arguments give the same bytes.
// Prints the names of the first two teams and the last date, for the
// searches and their yardsticks.
//   make_league FOLDER MATCHES
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "records/match_list.h"

namespace {

const char* const NAMES[30] = {
    "KOTKAT",    "SUDET",      "KARHUT",  "ILVEKSET", "HAUKAT",   "KETUT",     "PEURAT",   "HIRVET",
    "MAJAVAT",   "SAUKOT",     "NAADAT",  "AHMAT",    "KURJET",   "JOUTSENET", "KONDORIT", "POROT",
    "HUUHKAJAT", "VARIKSET",   "LOKIT",   "TIIKERIT", "LEIJONAT", "PANTTERIT", "KOBRAT",   "HAIT",
    "DELFIINIT", "PINGVIINIT", "KIISKIT", "HAUET",    "AHVENET",  "LOHET",
};

// A small deterministic generator, so that every run writes the same list.
std::uint32_t state = 12345;
std::uint32_t next(std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
}

// The d-th match day (from 0) as PPKKVV: the first 28 days of every month
// from January 2000 on, so that every date is a real one and the list stays
// in date order.
std::string date(int d) {
    auto two = [](int v) {
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    return two(d % 28 + 1) + two(d / 28 % 12 + 1) + two(d / 336 % 100);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_league FOLDER MATCHES\n");
        return 1;
    }
    const std::filesystem::path data = std::filesystem::path(argv[1]) / "DATA";
    const long matches = std::atol(argv[2]);
    std::filesystem::create_directories(data);

    std::string teams = "VOITTO:2,\nTASAPELI:1,\n" + platform::cp437::from_utf8("HÄVIÖ:0,\n") +
                        "JATKOAIKA:1,\nPUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
    for (const char* name : NAMES)
        teams += std::string("*") + name + "<0 0 0 0 0 0 0 0 0 0 0 >\n";

    // Rounds by the circle method: team 0 stays, the others turn; every
    // other pass swaps home and away.
    std::string list;
    int order[30];
    for (int i = 0; i < 30; ++i)
        order[i] = i;
    int day = 0;
    std::string last;
    for (long written = 0; written < matches; ++day) {
        last = date(day);
        list += "\n[" + last + "]\n";
        for (int m = 0; m < 15 && written < matches; ++m, ++written) {
            int home = order[m], away = order[29 - m];
            if ((day / 29) % 2 == 1)
                std::swap(home, away);
            const int hg = static_cast<int>(next(6)), ag = static_cast<int>(next(6));
            const bool overtime = (hg - ag == 1 || ag - hg == 1) && next(4) == 0;
            std::string remarks;
            if (next(10) == 0) {
                remarks = platform::cp437::from_utf8("Yleisöä ") +
                          std::to_string(2000 + next(8000)) + ", tuomari " +
                          (next(2) ? "Virtanen" : "Korhonen");
                if (next(4) == 0)
                    remarks += std::string(", ") + NAMES[next(30)] + " pelasi hyvin";
            }
            list += OTTELURIVI(NAMES[home], NAMES[away], std::to_string(hg), std::to_string(ag),
                               overtime, remarks) +
                    "\n";
        }
        // The next round: every team but the first moves one place on.
        const int turning = order[29];
        for (int i = 29; i > 1; --i)
            order[i] = order[i - 1];
        order[1] = turning;
    }

    for (const auto& [file, bytes] : {std::pair{"ELITSER.JOU", &teams}, {"ELITSER.LST", &list}}) {
        std::FILE* f = std::fopen((data / file).c_str(), "wb");
        if (f == nullptr || std::fwrite(bytes->data(), 1, bytes->size(), f) != bytes->size() ||
            std::fclose(f) != 0) {
            std::fprintf(stderr, "make_league: cannot write %s\n", (data / file).c_str());
            return 1;
        }
    }
    std::printf("%s %s %s\n", NAMES[0], NAMES[1], last.c_str());
    return 0;
}
