#include "records/field_scanner.h"

#include <algorithm>
#include <cctype>

int TARKISTA_PITUUS(char tarkista, std::FILE* testaa) {
    const int etsittava = static_cast<unsigned char>(tarkista);
    int pituus = 0;
    for (;;) {
        // The read that meets the end counts once and sets the end-of-file
        // indicator; only the next pass gives up.
        if (std::feof(testaa))
            return -1;
        const int tavu = std::fgetc(testaa);
        if (tavu == etsittava)
            return pituus;
        if (tavu == EOF && std::ferror(testaa))
            return -1;
        if (++pituus > KENTTA_ENINTAAN) {
            // Damage, not data: the file is read as if it ended here.
            std::fseek(testaa, 0, SEEK_END);
            std::fgetc(testaa);
            return -1;
        }
    }
}

namespace {

// Where a number's digits would start: after the leading blanks and an
// optional sign, which miinus tells.
std::size_t NUMEROT_ALKAVAT(std::string_view teksti, bool& miinus) {
    std::size_t i = 0;
    while (i < teksti.size() && std::isspace(static_cast<unsigned char>(teksti[i])))
        ++i;
    miinus = false;
    if (i < teksti.size() && (teksti[i] == '+' || teksti[i] == '-')) {
        miinus = teksti[i] == '-';
        ++i;
    }
    return i;
}

bool NUMERO(char c) { return c >= '0' && c <= '9'; }

} // namespace

long LUKUARVO(std::string_view teksti) {
    constexpr long RAJA = 1'000'000;
    bool miinus = false;
    std::size_t i = NUMEROT_ALKAVAT(teksti, miinus);
    long arvo = 0;
    for (; i < teksti.size() && NUMERO(teksti[i]); ++i)
        arvo = std::min(arvo * 10 + (teksti[i] - '0'), RAJA);
    return miinus ? -arvo : arvo;
}

bool ALKAA_LUVULLA(std::string_view teksti) {
    bool miinus = false;
    const std::size_t i = NUMEROT_ALKAVAT(teksti, miinus);
    return i < teksti.size() && NUMERO(teksti[i]);
}

std::int16_t RAJAA16(long arvo) {
    return static_cast<std::int16_t>(std::clamp<long>(arvo, INT16_MIN, INT16_MAX));
}

std::optional<std::string> LUE_KENTTA(char erotin, std::FILE* f, int enintaan) {
    std::fpos_t paikka;
    if (std::fgetpos(f, &paikka) != 0)
        return std::nullopt;
    const int pituus = TARKISTA_PITUUS(erotin, f);
    if (pituus < 0 || pituus > enintaan)
        return std::nullopt;
    if (std::fsetpos(f, &paikka) != 0)
        return std::nullopt;
    std::string kentta(static_cast<std::size_t>(pituus), '\0');
    if (std::fread(kentta.data(), 1, kentta.size(), f) != kentta.size())
        return std::nullopt;
    return kentta;
}
