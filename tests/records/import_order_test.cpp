// The date order of an import's matches (PAIVAJARJESTYKSEEN): the matches
// by their dates' places, the given order kept within a date, and where the
// matches of any place start and end, the places they do not have too,
// those before the first and after the last among them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/import_order.h"

namespace {

struct Bounds {
    std::uint32_t key, start, end;
};
struct Case {
    const char* what;
    std::vector<std::uint32_t> keys;
    std::vector<std::uint32_t> order;
    std::vector<Bounds> bounds;
};

TEST(ImportOrder, SortsByDateKeepingTheGivenOrderAndBoundsEveryDate) {
    const Case cases[] = {
        {"no matches", {}, {}, {{0, 0, 0}, {500, 0, 0}, {JARJESTYKSIA - 1, 0, 0}}},
        {"one match", {7}, {0}, {{6, 0, 0}, {7, 0, 1}, {8, 1, 1}}},
        {"dates repeated and apart",
         {30, 10, 30, 20, 10, 50},
         {1, 4, 3, 0, 2, 5},
         {{9, 0, 0},
          {10, 0, 2},
          {20, 2, 3},
          {25, 3, 3},
          {30, 3, 5},
          {40, 5, 5},
          {50, 5, 6},
          {51, 6, 6},
          {JARJESTYKSIA - 1, 6, 6}}},
        {"the first and the last place a date has",
         {JARJESTYKSIA - 1, 0, JARJESTYKSIA - 1},
         {1, 0, 2},
         {{0, 0, 1}, {1, 1, 1}, {JARJESTYKSIA - 2, 1, 1}, {JARJESTYKSIA - 1, 1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Paivajarjestys p =
            PAIVAJARJESTYKSEEN(c.keys.size(), [&](std::size_t i) { return c.keys[i]; });
        EXPECT_EQ(p.jarjestys, c.order);
        for (const Bounds& b : c.bounds) {
            SCOPED_TRACE(b.key);
            EXPECT_EQ(p.alku(b.key), b.start);
            EXPECT_EQ(p.loppuu(b.key), b.end);
        }
    }
}

} // namespace
