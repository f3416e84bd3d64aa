// Times the import of a season of 380 matches (20 teams, 38 rounds, each
// round on a Saturday, a Sunday and a Monday) into the empty ENGLIIGA
// league of FOLDER, inside the program, against the yardstick of entering
// the same matches through the records routines one by one: a run of entry
// a date (AVAA_AJO, KIRJAA_OTTELU for each match, SULJE_AJO), each new team
// added when its first match comes. Both write everything to disk. Before
// each of REPEATS runs the league is made empty again (not timed); the
// fastest run counts. It writes the season as FOLDER/season.csv, the layout
// ravelo-data import reads, for the script to time the whole command on,
// keeps the files entering made as FOLDER/entered.LST and entered.JOU for it
// to compare the command's with, and leaves the league empty. Prints
//   enter MILLISECONDS
//   import MILLISECONDS
//   same yes|no          (whether both made the same bytes of both files)
//   import_bench FOLDER [REPEATS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "platform/cp437.h"
#include "records/import.h"
#include "records/match_commit.h"
#include "records/match_list.h"
#include "records/team_changes.h"

namespace {

constexpr const char* JOUKKUEET = ".\\DATA\\ENGLIIGA.JOU";
constexpr const char* LISTA = ".\\DATA\\ENGLIIGA.LST";

// The teams as the results file writes them and as the league has them.
struct Team {
    const char* csv;
    const char* league;
};
const Team TEAMS[20] = {
    {"Arsenal", "ARSENAL"},
    {"Aston Villa", "ASTON VILLA"},
    {"Bournemouth", "BOURNEMOUTH"},
    {"Brentford", "BRENTFORD"},
    {"Brighton", "BRIGHTON"},
    {"Chelsea", "CHELSEA"},
    {"Crystal Palace", "CRYSTAL PALAC"},
    {"Everton", "EVERTON"},
    {"Fulham", "FULHAM"},
    {"Ipswich", "IPSWICH"},
    {"Leicester", "LEICESTER"},
    {"Liverpool", "LIVERPOOL"},
    {"Man City", "MAN CITY"},
    {"Man United", "MAN UNITED"},
    {"Newcastle", "NEWCASTLE"},
    {"Nott'm Forest", "NOTT'M FOREST"},
    {"Southampton", "SOUTHAMPTON"},
    {"Tottenham", "TOTTENHAM"},
    {"West Ham", "WEST HAM"},
    {"Wolves", "WOLVES"},
};

struct Match {
    std::string date_csv, date_list; // dd/mm/yyyy and PPKKVV
    int home, away, hg, ag;
    std::string remarks; // plain capitals, as line entry stores them
};

// The same season every time: rounds by the circle method, the second half
// with home and away swapped, goals from a small generator.
std::vector<Match> season() {
    std::uint32_t state = 2024;
    auto next = [&](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % n);
    };
    int order[20];
    for (int i = 0; i < 20; ++i)
        order[i] = i;
    std::vector<Match> matches;
    using namespace std::chrono;
    const sys_days first = sys_days(year{2024} / August / 17);
    for (int round = 0; round < 38; ++round) {
        for (int m = 0; m < 10; ++m) {
            const int day = m < 6 ? 0 : m < 9 ? 1 : 2;
            const year_month_day d{first + days(7 * round + day)};
            char csv[32], list[32];
            std::snprintf(csv, sizeof csv, "%02u/%02u/%04d", static_cast<unsigned>(d.day()),
                          static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
            std::snprintf(list, sizeof list, "%02u%02u%02d", static_cast<unsigned>(d.day()),
                          static_cast<unsigned>(d.month()), static_cast<int>(d.year()) % 100);
            int home = order[m], away = order[19 - m];
            if (round >= 19)
                std::swap(home, away);
            std::string remarks;
            if (next(10) == 0)
                remarks = "YLEISOA " + std::to_string(20000 + next(40000));
            matches.push_back({csv, list, home, away, next(5), next(4), remarks});
        }
        const int turning = order[19];
        for (int i = 19; i > 1; --i)
            order[i] = order[i - 1];
        order[1] = turning;
    }
    return matches;
}

using bench::read;
using bench::write;

// The fastest of the runs of the work, each on the empty league; the files
// the last run left.
struct Timed {
    double ms = 1e300;
    std::string list, teams;
};
std::optional<Timed> fastest(int repeats, const std::string& header,
                             const std::function<bool()>& work) {
    Timed t;
    for (int r = 0; r < repeats; ++r) {
        if (!write("DATA/ENGLIIGA.LST", "") || !write("DATA/ENGLIIGA.JOU", header))
            return std::nullopt;
        const auto start = std::chrono::steady_clock::now();
        if (!work())
            return std::nullopt;
        const auto end = std::chrono::steady_clock::now();
        t.ms = std::min(t.ms, std::chrono::duration<double, std::milli>(end - start).count());
    }
    t.list = read("DATA/ENGLIIGA.LST");
    t.teams = read("DATA/ENGLIIGA.JOU");
    return t;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: import_bench FOLDER [REPEATS]\n");
        return 1;
    }
    std::filesystem::create_directories(std::filesystem::path(argv[1]) / "DATA");
    std::filesystem::current_path(argv[1]);
    const int repeats = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string header = "VOITTO:3,\nTASAPELI:1,\n" +
                               platform::cp437::from_utf8("HÄVIÖ:0,\n") +
                               "JATKOAIKA:0,\nPUDOTUSPELI VIIVA:17,\nKARSINTA VIIVA:0,\n";
    const std::vector<Match> matches = season();

    std::string csv = "Div,Date,Time,HomeTeam,AwayTeam,FTHG,FTAG,FTR,Remarks\r\n";
    for (const Match& m : matches)
        csv += "E0," + m.date_csv + ",15:00," + TEAMS[m.home].csv + "," + TEAMS[m.away].csv + "," +
               std::to_string(m.hg) + "," + std::to_string(m.ag) + "," +
               (m.hg > m.ag    ? "H"
                : m.hg == m.ag ? "D"
                               : "A") +
               "," + m.remarks + "\r\n";
    if (!write("season.csv", csv)) {
        std::fprintf(stderr, "import_bench: cannot write season.csv\n");
        return 1;
    }

    const Kansio folder(".");
    const std::optional<Timed> entered = fastest(repeats, header, [&] {
        std::set<int> added;
        for (std::size_t i = 0; i < matches.size();) {
            std::optional<Syottoajo> ajo = AVAA_AJO(folder.polku(LISTA), matches[i].date_list);
            if (!ajo)
                return false;
            for (const std::string date = matches[i].date_list;
                 i < matches.size() && matches[i].date_list == date; ++i) {
                const Match& m = matches[i];
                for (const int team : {m.home, m.away})
                    if (added.insert(team).second &&
                        LISAA_JOUKKUETIEDOSTOON(folder, folder.polku(JOUKKUEET),
                                                TEAMS[team].league) != Joukkuemuutos::tehty)
                        return false;
                const Ottelu o{TEAMS[m.home].league,
                               TEAMS[m.away].league,
                               std::to_string(m.hg),
                               std::to_string(m.ag),
                               false,
                               m.remarks};
                if (KIRJAA_OTTELU(folder, *ajo, folder.polku(JOUKKUEET), o) != Kirjaus::kirjattu)
                    return false;
            }
            if (SULJE_AJO(folder, *ajo) != Kirjaus::kirjattu)
                return false;
        }
        return true;
    });
    const std::optional<Timed> imported = fastest(repeats, header, [&] {
        std::vector<TuotavaOttelu> tuotavat;
        for (std::size_t i = 0; i < matches.size(); ++i) {
            const Match& m = matches[i];
            tuotavat.push_back({i + 2, m.date_list, TEAMS[m.home].league, TEAMS[m.away].league,
                                std::to_string(m.hg), std::to_string(m.ag), false, m.remarks});
        }
        const Tuonti t =
            TUO_OTTELUT(read("DATA/ENGLIIGA.LST"), read("DATA/ENGLIIGA.JOU"), tuotavat);
        return t.ongelmat.empty() &&
               KIRJAA_LIIGAMUUTOS(folder, {folder.polku(LISTA), t.uusi_lista,
                                           folder.polku(JOUKKUEET), t.uudet_joukkueet}) ==
                   Kirjaus::kirjattu;
    });
    if (!entered || !imported) {
        std::fprintf(stderr, "import_bench: a run did not go through\n");
        return 1;
    }
    const bool same = entered->list == imported->list && entered->teams == imported->teams;
    if (!write("entered.LST", entered->list) || !write("entered.JOU", entered->teams) ||
        !write("DATA/ENGLIIGA.LST", "") || !write("DATA/ENGLIIGA.JOU", header)) {
        std::fprintf(stderr, "import_bench: cannot empty the league\n");
        return 1;
    }
    std::printf("enter %.3f\nimport %.3f\nsame %s\n", entered->ms, imported->ms,
                same ? "yes" : "no");
    return 0;
}
