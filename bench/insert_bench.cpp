// Times the entry of one match into the ELITSER league in FOLDER (as
// make_league writes it): a run of match entry opened at the date of the
// block in the middle of the list, one confirmed match (KOTKAT-SUDET 3-2)
// with both teams' statistics changed, and the run's end: everything that
// reaches the disk, inside the program, without screens or the process
// start. Before each of REPEATS runs the list and the team file are put back
// as they were (not timed); the fastest run counts. Prints
//   insert MILLISECONDS DATE
//   insert_bench FOLDER [REPEATS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/bench_files.h"
#include "records/match_commit.h"
#include "records/match_list.h"

using bench::read;
using bench::write;

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: insert_bench FOLDER [REPEATS]\n");
        return 1;
    }
    std::filesystem::current_path(argv[1]);
    const int repeats = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;

    const std::string list = read("DATA/ELITSER.LST"), teams = read("DATA/ELITSER.JOU");
    const std::size_t header = list.find('[', list.size() / 2);
    if (header == std::string::npos) {
        std::fprintf(stderr, "insert_bench: no date in the second half of the list\n");
        return 1;
    }
    const std::string date = list.substr(header + 1, 6);
    const Ottelu match{"KOTKAT", "SUDET", "3", "2", false, "benchmark"};

    double best = 1e300;
    for (int r = 0; r < repeats; ++r) {
        if (!write("DATA/ELITSER.LST", list) || !write("DATA/ELITSER.JOU", teams)) {
            std::fprintf(stderr, "insert_bench: cannot put the league back\n");
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        const Kansio folder(".");
        std::optional<Syottoajo> run = AVAA_AJO(folder.datapolku("ELITSER.LST"), date);
        const char* refused = !run ? "the run did not open"
                              : KIRJAA_OTTELU(folder, *run, folder.datapolku("ELITSER.JOU"),
                                              match) != Kirjaus::kirjattu
                                  ? "the match was not recorded"
                              : SULJE_AJO(folder, *run) != Kirjaus::kirjattu ? "the run did not end"
                                                                             : nullptr;
        const auto end = std::chrono::steady_clock::now();
        if (refused != nullptr) {
            std::fprintf(stderr, "insert_bench: %s\n", refused);
            return 1;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::printf("insert %.3f %s\n", best, date.c_str());
    return 0;
}
