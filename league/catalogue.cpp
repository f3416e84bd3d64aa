/*
 * Keeps the user's leagues in one global list, loads it from and saves it to a tab-separated file,
 * and searches it together with the four fixed leagues. Lookups by number and the tests for a free
 * number or file name go through that joined view. New numbers and names are therefore judged
 * against the list as it stands in memory, so it has to be loaded before either is asked for.
 */
#include "league/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/cp437.h"
#include "platform/files.h"

// A plain array: clang 14 crashes on these literals inside a braced
// std::vector initializer.
const Laji KIINTEAT_LAJIT[4] = {
    {1, "JÄÄKIEKON ELITSERIEN"_cp, "ELITSER"},
    {2, "JÄÄKIEKON FAZER-LIIGA (1.DIV)"_cp, "1DIVARI"},
    {3, "JALKAPALLON BUNDESLIIGA"_cp, "BUNLIIGA"},
    {4, "ENGLANNIN VALIOLIIGA"_cp, "ENGLIIGA"},
};

std::vector<Laji> LISATYT_LAJIT;

namespace {

// One line a league: number, file name and name, separated by tabs. Typed
// text never holds a tab or a line feed, so any name fits.
constexpr const char* LUETTELO = ".\\DATA\\LAJIT.CFG";

// The name is pasted into a path under DATA, so a dot, colon or backslash must not pass.
bool kelpaava_tiedostonimi(std::string_view s) {
    return !s.empty() && s.size() <= 8 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// A .JOU or .LST file that no league claims counts as taken too, so a new league never adopts data
// already lying in the folder.
bool nimi_kaytossa(const std::string& tiedostonimi) {
    auto kaikki = KAIKKI_LAJIT();
    return std::any_of(kaikki.begin(), kaikki.end(),
                       [&](const Laji* l) { return l->tiedostonimi == tiedostonimi; }) ||
           platform::files::is_file(".\\DATA\\" + tiedostonimi + ".JOU") ||
           platform::files::is_file(".\\DATA\\" + tiedostonimi + ".LST");
}

} // namespace

// The pointers lead into the two lists themselves. Adding to or removing from LISATYT_LAJIT can
// leave them dangling, so finish with them before the list changes.
std::vector<const Laji*> KAIKKI_LAJIT() {
    std::vector<const Laji*> kaikki;
    for (const Laji& l : KIINTEAT_LAJIT)
        kaikki.push_back(&l);
    for (const Laji& l : LISATYT_LAJIT)
        kaikki.push_back(&l);
    return kaikki;
}

const Laji* ETSI_LAJI(int numero) {
    for (const Laji* l : KAIKKI_LAJIT())
        if (l->numero == numero)
            return l;
    return nullptr;
}

std::string JOUKKUETIEDOSTO(const Laji& laji) { return ".\\DATA\\" + laji.tiedostonimi + ".JOU"; }

std::string OTTELUTIEDOSTO(const Laji& laji) { return ".\\DATA\\" + laji.tiedostonimi + ".LST"; }

void LUE_LAJILUETTELO() {
    LISATYT_LAJIT.clear();
    std::FILE* f = platform::files::open(LUETTELO, "rb");
    if (f == nullptr)
        return;
    const std::string sisalto = platform::files::read_rest(f);
    std::fclose(f);

    std::string_view loput = sisalto;
    while (!loput.empty()) {
        std::size_t loppu = loput.find('\n');
        std::string_view rivi = loput.substr(0, loppu);
        // A last line without a line feed gives npos: it is taken whole and the rest emptied,
        // which ends the loop.
        loput.remove_prefix(loppu == std::string_view::npos ? loput.size() : loppu + 1);

        std::size_t t1 = rivi.find('\t');
        // With no first tab, t2 becomes npos as well, so the one test below covers both.
        std::size_t t2 = t1 == std::string_view::npos ? t1 : rivi.find('\t', t1 + 1);
        if (t2 == std::string_view::npos)
            continue;
        std::string_view numero = rivi.substr(0, t1);
        std::string_view tiedostonimi = rivi.substr(t1 + 1, t2 - t1 - 1);
        std::string_view nimi = rivi.substr(t2 + 1);
        int n = 0;
        // Five digits at most keep n within 99999, so the sum below cannot overflow before the
        // range is tested.
        bool numero_kelpaa =
            !numero.empty() && numero.size() <= 5 &&
            std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (numero_kelpaa)
            for (char c : numero)
                n = n * 10 + (c - '0');
        // ETSI_LAJI also sees the lines already accepted, so of two lines with the same number the
        // first one stays.
        if (!numero_kelpaa || n < 5 || n > 32767 || nimi.empty() ||
            !kelpaava_tiedostonimi(tiedostonimi) || ETSI_LAJI(n) != nullptr ||
            LISATYT_LAJIT.size() >= LISATTYJA_ENINTAAN)
            continue;
        LISATYT_LAJIT.push_back(
            {static_cast<std::int16_t>(n), std::string(nimi), std::string(tiedostonimi)});
    }
}

bool TALLENNA_LAJILUETTELO() {
    std::string sisalto;
    for (const Laji& l : LISATYT_LAJIT)
        sisalto += std::to_string(l.numero) + '\t' + l.tiedostonimi + '\t' + l.nimi + '\n';
    platform::files::Replacement uusi(LUETTELO);
    // A failed write skips the commit.
    return uusi.write(sisalto) && uusi.commit();
}

std::string UUSI_TIEDOSTONIMI(const std::string& nimi) {
    std::string pohja;
    // Other characters are dropped and the name stops at eight: "Sm-liiga 2 B" gives SMLIIGA2.
    for (char c : nimi) {
        auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            pohja += c;
        else if (u >= 'a' && u <= 'z')
            pohja += static_cast<char>(u - 'a' + 'A');
        else if (u == 0x8E || u == 0x8F || u == 0x84 || u == 0x86) // Ä Å ä å
            pohja += 'A';
        else if (u == 0x99 || u == 0x94) // Ö ö
            pohja += 'O';
        if (pohja.size() == 8)
            break;
    }
    if (pohja.empty())
        pohja = "LAJI";
    if (!nimi_kaytossa(pohja))
        return pohja;
    // Make it unique with a number at its end, keeping within 8 characters.
    for (int n = 1; n < 10000000; ++n) {
        std::string numero = std::to_string(n);
        // The number replaces the end only as far as needed: VEIKKAUS becomes VEIKKAU1 and later
        // VEIKKA10, while LAJI becomes LAJI1. Seven digits at most leave one letter of the base.
        std::string ehdokas = pohja.substr(0, 8 - numero.size()) + numero;
        if (!nimi_kaytossa(ehdokas))
            return ehdokas;
    }
    // Empty means every candidate was taken; the caller has to test for it.
    return {};
}

// Gaps are filled first: with 5 and 7 in use the answer is 6. Returns 0, which is no league's
// number, when all are taken.
std::int16_t UUSI_LAJINUMERO() {
    for (int n = 5; n <= 32767; ++n)
        if (ETSI_LAJI(n) == nullptr)
            return static_cast<std::int16_t>(n);
    return 0;
}
