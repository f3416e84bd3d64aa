#include "records/ranking.h"

#include <algorithm>
#include <numeric>
#include <tuple>

std::vector<int> SIJOITUSJARJESTYS(std::span<const Sijoitusperuste> perusteet) {
    std::vector<int> jarjestys(perusteet.size());
    std::iota(jarjestys.begin(), jarjestys.end(), 0);
    auto avain = [&](int i) {
        return std::make_tuple(perusteet[i].pisteet, perusteet[i].maaliero, i);
    };
    std::sort(jarjestys.begin(), jarjestys.end(),
              [&](int a, int b) { return avain(a) > avain(b); });
    return jarjestys;
}

Erottaa EROTTAA(const Sijoitusperuste& a, const Sijoitusperuste& b) {
    if (a.pisteet != b.pisteet)
        return Erottaa::pisteet;
    if (a.maaliero != b.maaliero)
        return Erottaa::maaliero;
    return Erottaa::tiedoston_jarjestys;
}
