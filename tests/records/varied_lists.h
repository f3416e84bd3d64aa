// Match lists of every shape a list can have, for the tests that hold one
// way of reading or changing a list against another: headers in and out of
// date order, the same date twice, headers ended by a carriage return or by
// the list's end, damaged headers and headers of no digits, records before
// the first header and remarks holding "[" and "*", empty lines, no line
// feed at the end. The same seed gives the same lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace records_test {

// A small generator of its own, so that every run makes the same cases.
class Arpa {
  public:
    explicit Arpa(std::uint32_t siemen) : tila_(siemen) {}
    std::uint32_t operator()(std::uint32_t n) {
        tila_ = tila_ * 1664525u + 1013904223u;
        return (tila_ >> 8) % n;
    }
    template <typename T, std::size_t N> const T& mika(const T (&vaihtoehdot)[N]) {
        return vaihtoehdot[(*this)(N)];
    }

  private:
    std::uint32_t tila_;
};

// The dates the lists' headers and the tests' matches are drawn from, in
// no order; the first ones are in every list that has headers at all.
inline constexpr const char* PAIVAT[] = {"010995", "030995", "311294", "020995",
                                         "010100", "150699", "290299", "040995"};
inline constexpr const char* JOUKKUEET[] = {"KOTKAT", "SUDET", "KARHUT", "A"};

inline std::string vaihteleva_lista(Arpa& arpa) {
    std::string lista;
    const std::uint32_t riveja = arpa(14);
    for (std::uint32_t r = 0; r < riveja; ++r) {
        switch (arpa(10)) {
        case 0:
        case 1:
        case 2: {
            static constexpr const char* LOPUT[] = {"\n", "\n", "\n", "\r\n"};
            lista += std::string("[") + arpa.mika(PAIVAT) + "]" + arpa.mika(LOPUT);
            break;
        }
        case 3: {
            // No header, or one that is no date.
            static constexpr const char* MUUT[] = {"[01099]\n",  "[0109951]\n", "[010995]x\n",
                                                   "[XXXXXX]\n", " [010995]\n", "[01\n995]\n"};
            lista += arpa.mika(MUUT);
            break;
        }
        case 4:
            lista += "\n";
            break;
        default: {
            static constexpr const char* HUOMAUTUKSET[] = {"", "", "x", "KERROIN [1.85]",
                                                           "x*C-D(2-2){"};
            lista += std::string("*") + arpa.mika(JOUKKUEET) + "-" + arpa.mika(JOUKKUEET) + "(" +
                     std::to_string(arpa(4)) + "-" + std::to_string(arpa(4)) + ")" +
                     (arpa(4) == 0 ? "j" : "") + "{" + arpa.mika(HUOMAUTUKSET) + "\n";
            break;
        }
        }
    }
    if (arpa(4) == 0 && !lista.empty())
        lista.pop_back();
    if (arpa(8) == 0)
        lista += "[040995]";
    return lista;
}

} // namespace records_test
