// The matches of an import in date order, for TUO_OTTELUT (records/import.h)
// alone: a counting sort over the span of the matches' dates, a season's few
// thousand values rather than the million a date can have, and where each
// date's matches start and end in it. Apart from the import so that its
// bounds can be tried on keys alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A date's place in the list's order (year, month, day as six digits) is
// below this.
constexpr std::uint32_t JARJESTYKSIA = 1'000'000;

struct Paivajarjestys {
    // The smallest and the largest place the matches have.
    std::uint32_t pienin = JARJESTYKSIA, suurin = 0;
    // Where the matches of each place from pienin to suurin end in
    // jarjestys; empty when there are no matches.
    std::vector<std::uint32_t> loput;
    // The matches in date order, their given order kept within a date.
    std::vector<std::uint32_t> jarjestys;

    // Where the matches of a place start and end in jarjestys; a place the
    // matches do not have starts where it ends.
    std::uint32_t alku(std::uint32_t avain) const {
        if (avain <= pienin || loput.empty())
            return 0;
        return loput[std::min(avain, suurin + 1) - pienin - 1];
    }
    std::uint32_t loppuu(std::uint32_t avain) const {
        if (avain < pienin || loput.empty())
            return 0;
        return loput[std::min(avain, suurin) - pienin];
    }
};

// The n matches in date order by avain(i), each match's place (below
// JARJESTYKSIA); n at most 2^32 - 1.
template <typename Avain> Paivajarjestys PAIVAJARJESTYKSEEN(std::size_t n, const Avain& avain) {
    Paivajarjestys p;
    for (std::size_t i = 0; i < n; ++i) {
        p.pienin = std::min(p.pienin, avain(i));
        p.suurin = std::max(p.suurin, avain(i));
    }
    p.loput.assign(n == 0 ? 0 : p.suurin - p.pienin + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++p.loput[avain(i) - p.pienin];
    for (std::uint32_t k = 0, ennen = 0; k < p.loput.size(); ++k)
        ennen += std::exchange(p.loput[k], ennen);
    p.jarjestys.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        p.jarjestys[p.loput[avain(i) - p.pienin]++] = static_cast<std::uint32_t>(i);
    return p;
}
