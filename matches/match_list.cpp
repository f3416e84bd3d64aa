#include "matches/match_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "league/field_scanner.h"
#include "league/league_menu.h"
#include "platform/files.h"

char pvm[6] = {};
std::string koti;
std::string vieras;
std::int16_t KOTItulos = 0;
std::int16_t VIERAStulos = 0;
std::int16_t jatkoaika = 0;
std::string huomautukset;

namespace {

std::int16_t MAALIT_LUKUNA(std::string_view teksti) {
    return static_cast<std::int16_t>(std::clamp<long>(LUKUARVO(teksti), INT16_MIN, INT16_MAX));
}

// Goals are nearly always one digit, read here without the general
// reading's blanks and sign.
inline std::int16_t MAALIT(std::string_view teksti) {
    if (teksti.size() == 1 && teksti[0] >= '0' && teksti[0] <= '9')
        return static_cast<std::int16_t>(teksti[0] - '0');
    return MAALIT_LUKUNA(teksti);
}

// The first byte from p on, before e, that is c; e when there is none.
// Eight bytes at a time where the bytes' order allows: a record's fields are
// short and many.
const char* EROTIN(const char* p, const char* const e, char c) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t YKKOSET = 0x0101010101010101;
        constexpr std::uint64_t YLIMMAT = 0x8080808080808080;
        const std::uint64_t erotin = YKKOSET * static_cast<unsigned char>(c);
        for (; e - p >= 8; p += 8) {
            std::uint64_t sana;
            std::memcpy(&sana, p, sizeof sana);
            // The top bit of each byte equal to c; the lowest bit set is
            // always that of the first such byte (a false one can stand only
            // above it).
            const std::uint64_t x = sana ^ erotin;
            if (const std::uint64_t osumat = (x - YKKOSET) & ~x & YLIMMAT)
                return p + std::countr_zero(osumat) / 8;
        }
    }
    while (p != e && *p != c)
        ++p;
    return p;
}

// The run in hand: the list's bytes before its place and from it on, what
// the run has added at the place, and whether it made a new block.
struct Ajo {
    std::string polku;
    std::string ennen, jalkeen, lisatty;
    bool uusi_lohko = false;
    // Whether the list on disk holds the opening yet.
    bool avaus_levylla = false;
};
std::optional<Ajo> ajo;

bool KIRJOITA(const Ajo& a, std::string_view lisays) {
    platform::files::Replacement uusi(a.polku);
    return uusi.write(a.ennen) && uusi.write(a.lisatty) && uusi.write(lisays) &&
           uusi.write(a.jalkeen) && uusi.commit();
}

std::string LISAYS(std::string_view tietue, bool vahvistettu) {
    // In an existing block only a confirmed match leaves anything; in a new
    // block every match ends with a line feed.
    if (vahvistettu)
        return std::string(tietue) + '\n';
    return ajo && ajo->uusi_lohko ? "\n" : "";
}

} // namespace

void LUE_OTTELU(std::FILE* lista) {
    std::string rivi;
    for (int tavu; (tavu = std::fgetc(lista)) != EOF;) {
        rivi += static_cast<char>(tavu);
        if (tavu == '\n')
            break;
    }
    PURA_OTTELU(rivi);
}

Kentat TIETUEEN_KENTAT(std::string_view teksti) {
    Kentat k;
    if (teksti.empty())
        return k;
    const char* const alku = teksti.data();
    const void* const lf = std::memchr(alku, '\n', teksti.size());
    // The line with its line feed, and the part the fields stand in.
    const char* const rivin_loppu = lf ? static_cast<const char*>(lf) + 1 : alku + teksti.size();
    const char* const loppu = lf ? static_cast<const char*>(lf) : rivin_loppu;
    k.pituus = static_cast<std::size_t>(rivin_loppu - alku);

    // The fields in turn: home up to "-", away up to "(", the goals up to
    // "-" and ")". A separator the line lacks leaves the rest of the fields
    // and the remarks empty.
    const char* p = alku;
    auto kentta = [&](char erotin, std::string_view& arvo) {
        const char* const q = EROTIN(p, loppu, erotin);
        if (q == loppu)
            return false;
        arvo = std::string_view(p, static_cast<std::size_t>(q - p));
        p = q + 1;
        return true;
    };
    std::string_view kotimaalit, vierasmaalit;
    const bool kokonainen = kentta('-', k.koti) && kentta('(', k.vieras) &&
                            kentta('-', kotimaalit) && kentta(')', vierasmaalit);
    k.kotitulos = MAALIT(kotimaalit);
    k.vierastulos = MAALIT(vierasmaalit);
    if (!kokonainen)
        return k;
    if (p != loppu && *p == 'j') {
        k.jatkoaika = 1;
        ++p;
    }
    // The remarks follow the "{" (or whatever byte stands there), with the
    // line feed; a line that ends at the "{" has none.
    if (p != loppu)
        k.huomautukset = std::string_view(p + 1, static_cast<std::size_t>(rivin_loppu - (p + 1)));
    return k;
}

void PURA_OTTELU(std::string_view rivi) {
    const Kentat k = TIETUEEN_KENTAT(rivi);
    koti = k.koti;
    vieras = k.vieras;
    KOTItulos = k.kotitulos;
    VIERAStulos = k.vierastulos;
    jatkoaika = k.jatkoaika;
    huomautukset = k.huomautukset;
}

bool AIEMPI(std::string_view a, std::string_view b) {
    static constexpr int JARJESTYS[6] = {4, 5, 2, 3, 0, 1};
    for (int i : JARJESTYS) {
        const unsigned char x = i < static_cast<int>(a.size()) ? a[i] : 0;
        const unsigned char y = i < static_cast<int>(b.size()) ? b[i] : 0;
        if (x != y)
            return x < y;
    }
    return false;
}

bool ON_PAIVAOTSIKKO(std::string_view r) {
    if (r.size() < OTSIKON_PITUUS || r[0] != '[' || r[OTSIKON_PITUUS - 1] != ']' ||
        r.substr(1, 6).find('\n') != std::string_view::npos)
        return false;
    const std::string_view loppu = r.substr(OTSIKON_PITUUS, 2);
    return loppu.empty() || loppu[0] == '\n' || loppu == "\r" || loppu == "\r\n";
}

bool AVAA_AJO(std::string_view paivamaara) {
    Ajo a;
    a.polku = OTTELUPOLKU();
    platform::files::Stream f = platform::files::open(a.polku, "rb");
    if (!f)
        return false;
    const std::string lista = platform::files::read_rest(f.get());
    if (std::ferror(f.get()))
        return false;
    f.reset();

    // The place: before the block of the first later date, after the
    // header of the same date, or the end.
    std::size_t paikka = lista.size();
    a.uusi_lohko = true;
    for (std::size_t kohta = lista.find('['); kohta != std::string::npos;
         kohta = lista.find('[', kohta + 1)) {
        const std::string_view h = std::string_view(lista).substr(kohta + 1, 6);
        if (h == paivamaara) {
            paikka = std::min(kohta + 8, lista.size());
            a.uusi_lohko = false;
            break;
        }
        if (AIEMPI(paivamaara, h)) {
            paikka = kohta == 0 ? 0 : kohta - 1;
            break;
        }
    }
    a.ennen = lista.substr(0, paikka);
    a.jalkeen = lista.substr(paikka);
    std::string avaus = "\n";
    if (a.uusi_lohko)
        avaus += "[" + std::string(paivamaara) + "]\n";
    // The opening goes to disk with the run's first match, or at its end:
    // until then the list on disk is the old one, as whole as ever, and a
    // run of one match writes the list once.
    if (platform::files::can_replace(a.polku) != platform::files::Writable::yes)
        return false;
    a.lisatty = avaus;
    a.avaus_levylla = false;
    ajo = std::move(a);
    return true;
}

std::size_t KOKO_LISAYKSEN_JALKEEN(std::string_view tietue, bool vahvistettu) {
    if (!ajo)
        return 0;
    return ajo->ennen.size() + ajo->lisatty.size() + LISAYS(tietue, vahvistettu).size() +
           ajo->jalkeen.size();
}

bool LISAA_AJOON(std::string_view tietue, bool vahvistettu) {
    if (!ajo)
        return false;
    const std::string lisays = LISAYS(tietue, vahvistettu);
    if (lisays.empty())
        return true;
    if (!KIRJOITA(*ajo, lisays))
        return false;
    ajo->lisatty += lisays;
    ajo->avaus_levylla = true;
    return true;
}

bool SULJE_AJO() {
    const bool kirjoitettu = !ajo || ajo->avaus_levylla || KIRJOITA(*ajo, "");
    ajo.reset();
    return kirjoitettu;
}

std::string TIETUE(std::string_view kotijoukkue, std::string_view vierasjoukkue,
                   std::string_view kotimaalit, std::string_view vierasmaalit, bool jatkoajalla,
                   std::string_view kommentit) {
    std::string t = "*";
    t += kotijoukkue;
    t += '-';
    t += vierasjoukkue;
    t += '(';
    t += kotimaalit;
    t += '-';
    t += vierasmaalit;
    t += ')';
    if (jatkoajalla)
        t += 'j';
    t += '{';
    t += kommentit;
    return t;
}
