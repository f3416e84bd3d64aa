// Times each kind of match search on the ELITSER league in FOLDER (as
// make_league writes it): the search routine alone, from opening the match
// list to the result file in place, without its screens. Each search runs
// REPEATS times; the fastest run counts. Prints one line per kind:
//   search KIND MILLISECONDS LINES
// With KIND it runs that kind alone (for a profiler).
//   search_bench FOLDER TEAM TEAM2 DATE [REPEATS [KIND]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "league/active_league.h"
#include "matches/match_search.h"

int main(int argc, char** argv) {
    if (argc < 5 || argc > 7) {
        std::fprintf(stderr, "usage: search_bench FOLDER TEAM TEAM2 DATE [REPEATS [KIND]]\n");
        return 1;
    }
    std::filesystem::current_path(argv[1]);
    std::strcpy(tilasto, ".\\DATA\\ELITSER.JOU");
    std::strcpy(tiedosto, ".\\DATA\\ELITSER.LST");
    const std::string team = argv[2], team2 = argv[3], date = argv[4];
    const int repeats = argc >= 6 ? std::max(1, std::atoi(argv[5])) : 5;
    const int only = argc == 7 ? std::atoi(argv[6]) : 0;

    const struct {
        int kind;
        const std::string& name;
        const std::string& name2;
    } searches[] = {
        {HAE_KAIKKI, team, {}},         {HAE_KOTI, team, {}},  {HAE_VIERAS, team, {}},
        {HAE_KESKINAISET, team, team2}, {HAE_PAIVA, date, {}}, {HAE_LISTA, {}, {}},
    };
    for (const auto& s : searches) {
        if (only != 0 && s.kind != only)
            continue;
        double best = 1e300;
        Haku haku;
        for (int r = 0; r < repeats; ++r) {
            const auto start = std::chrono::steady_clock::now();
            haku = HAE_OTTELUT(s.kind, s.name, s.name2);
            const auto end = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
            if (!haku.tallennettu) {
                std::fprintf(stderr, "search_bench: the result file could not be written\n");
                return 1;
            }
        }
        std::printf("search %d %.3f %lld\n", s.kind, best, haku.riveja);
    }
    return 0;
}
