#include "records/match_list.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "records/field_scanner.h"

namespace {

// Goals are nearly always one digit, read here without the general
// reading's blanks and sign.
inline std::int16_t MAALIT(std::string_view teksti) {
    if (teksti.size() == 1 && teksti[0] >= '0' && teksti[0] <= '9')
        return static_cast<std::int16_t>(teksti[0] - '0');
    return LUKUARVO16(teksti);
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

// The pieces a rewrite copies the list in.
constexpr std::size_t PALA = 1 << 20;

// Copies the next `maara` bytes of the stream into the new file; false when
// a read or a write fails or the list ends before them.
bool KOPIOI(std::FILE* f, std::uintmax_t maara, platform::files::Replacement& uusi,
            std::vector<char>& puskuri) {
    while (maara > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(maara, PALA));
        if (std::fread(puskuri.data(), 1, n, f) != n || !uusi.write({puskuri.data(), n}))
            return false;
        maara -= n;
    }
    return true;
}

// The lines of a list read in pieces: for each line where it starts and
// its first bytes, as many as a date header needs.
class Rivit {
  public:
    explicit Rivit(std::FILE* f) : f_(f), puskuri_(1 << 16) {}
    // The next line: false at the end of the list.
    bool seuraava(std::uintmax_t& kohta, std::string_view& alku) {
        tayta(10);
        if (alku_ == loppu_)
            return false;
        kohta = pohja_ + alku_;
        alku = {puskuri_.data() + alku_, std::min<std::size_t>(10, loppu_ - alku_)};
        return true;
    }
    // Past the line's line feed.
    void ohita() {
        for (;;) {
            const void* lf = std::memchr(puskuri_.data() + alku_, '\n', loppu_ - alku_);
            if (lf != nullptr) {
                alku_ =
                    static_cast<std::size_t>(static_cast<const char*>(lf) - puskuri_.data()) + 1;
                return;
            }
            alku_ = loppu_;
            tayta(1);
            if (alku_ == loppu_)
                return;
        }
    }
    bool virhe() const { return std::ferror(f_) != 0; }

  private:
    // At least n bytes from the line's start in the buffer, as far as the
    // list has them.
    void tayta(std::size_t n) {
        if (loppu_ - alku_ >= n || loppui_)
            return;
        std::memmove(puskuri_.data(), puskuri_.data() + alku_, loppu_ - alku_);
        pohja_ += alku_;
        loppu_ -= alku_;
        alku_ = 0;
        while (loppu_ < n && !loppui_) {
            const std::size_t luettu =
                std::fread(puskuri_.data() + loppu_, 1, puskuri_.size() - loppu_, f_);
            loppui_ = luettu == 0;
            loppu_ += luettu;
        }
    }
    std::FILE* f_;
    std::vector<char> puskuri_;
    std::size_t alku_ = 0, loppu_ = 0;
    std::uintmax_t pohja_ = 0;
    bool loppui_ = false;
};

} // namespace

OttelunKentat LUE_OTTELU(std::string_view teksti) {
    if (teksti.empty())
        return {};
    const char* const alku = teksti.data();
    const void* const lf = std::memchr(alku, '\n', teksti.size());
    // The line with its line feed, and the part the fields stand in.
    const char* const rivin_loppu = lf ? static_cast<const char*>(lf) + 1 : alku + teksti.size();
    const char* const loppu = lf ? static_cast<const char*>(lf) : rivin_loppu;

    // The fields in turn: home up to "-", away up to "(", the goals up to
    // "-" and ")". A separator the line lacks leaves the rest of the fields
    // and the remarks empty. The fields are gathered first and the result
    // made once at the end: this runs for every record of a list, and
    // clearing the whole result first cost a third of its time.
    const char* p = alku;
    std::string_view koti, vieras, kotimaalit, vierasmaalit, huomautukset;
    auto kentta = [&](char erotin, std::string_view& arvo) {
        const char* const q = EROTIN(p, loppu, erotin);
        if (q == loppu)
            return false;
        arvo = std::string_view(p, static_cast<std::size_t>(q - p));
        p = q + 1;
        return true;
    };
    const bool kokonainen = kentta('-', koti) && kentta('(', vieras) && kentta('-', kotimaalit) &&
                            kentta(')', vierasmaalit);
    std::int16_t jatkoaika = 0;
    if (kokonainen) {
        if (p != loppu && *p == 'j') {
            jatkoaika = 1;
            ++p;
        }
        // The remarks follow the "{" (or whatever byte stands there), with
        // the line feed; a line that ends at the "{" has none.
        if (p != loppu)
            huomautukset = std::string_view(p + 1, static_cast<std::size_t>(rivin_loppu - (p + 1)));
    }
    return {.koti = koti,
            .vieras = vieras,
            .kotimaalit = kotimaalit,
            .vierasmaalit = vierasmaalit,
            .kotitulos = MAALIT(kotimaalit),
            .vierastulos = MAALIT(vierasmaalit),
            .jatkoaika = jatkoaika,
            .huomautukset = huomautukset,
            .pituus = static_cast<std::size_t>(rivin_loppu - alku)};
}

void KAY_OTTELUT(std::string_view lista,
                 const std::function<void(const TavattuOttelu&)>& kasittele) {
    std::string_view pvm;
    TavattuOttelu t;
    for (std::size_t i = 0; i < lista.size();) {
        const char c = lista[i++];
        if (c == '[' && (i == 1 || lista[i - 2] == '\n') &&
            ON_PAIVAOTSIKKO(lista.substr(i - 1, 10))) {
            pvm = lista.substr(i, 6);
            i += 6;
        } else if (c == '*') {
            t.kentat = LUE_OTTELU(lista.substr(i));
            t.kohta = i - 1;
            t.pvm = pvm;
            t.rivi = lista.substr(i, t.kentat.pituus);
            if (t.rivi.ends_with('\n'))
                t.rivi.remove_suffix(1);
            if (t.kentat.huomautukset.ends_with('\n'))
                t.kentat.huomautukset.remove_suffix(1);
            i += t.kentat.pituus;
            kasittele(t);
        }
    }
}

ListanOttelu LISTAN_OTTELU(const TavattuOttelu& t) {
    const OttelunKentat& k = t.kentat;
    return {t.kohta,
            std::string(t.pvm),
            std::string(t.rivi),
            std::string(k.koti),
            std::string(k.vieras),
            std::string(k.kotimaalit),
            std::string(k.vierasmaalit),
            std::string(k.huomautukset),
            k.kotitulos,
            k.vierastulos,
            k.jatkoaika == 1};
}

std::vector<ListanOttelu> LUE_OTTELUT(std::string_view lista) {
    std::vector<ListanOttelu> ottelut;
    KAY_OTTELUT(lista, [&](const TavattuOttelu& t) { ottelut.push_back(LISTAN_OTTELU(t)); });
    return ottelut;
}

std::optional<std::string> LUE_LISTA(std::string_view polku) {
    return platform::files::read_whole(polku);
}

std::optional<std::vector<ListanOttelu>> LUE_OTTELULISTA(std::string_view polku) {
    const std::optional<std::string> lista = LUE_LISTA(polku);
    if (!lista)
        return std::nullopt;
    return LUE_OTTELUT(*lista);
}

bool TIETUE_KOHDASSA(std::string_view lista, std::size_t kohta) {
    if (kohta >= lista.size() || lista[kohta] != '*')
        return false;
    const std::size_t lf = kohta == 0 ? std::string_view::npos : lista.rfind('\n', kohta - 1);
    const std::size_t alku = lf == std::string_view::npos ? 0 : lf + 1;
    // As LUE_OTTELUT reads the line: a header line, or the first "*" on it.
    if (ON_PAIVAOTSIKKO(lista.substr(alku, 10)))
        return false;
    return lista.find('*', alku) == kohta;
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

namespace {

// Whether the line at kohta, a header line or not, decides the date's
// place: before the block of a later date, after the header of the same
// date. Only a header line counts.
bool RATKAISEE(std::string_view rivin_alku, std::uintmax_t kohta, std::string_view paivamaara,
               Paikka& paikka) {
    if (!ON_PAIVAOTSIKKO(rivin_alku))
        return false;
    const std::string_view h = rivin_alku.substr(1, 6);
    if (h == paivamaara) {
        paikka = {kohta + OTSIKON_PITUUS, false};
        return true;
    }
    if (AIEMPI(paivamaara, h)) {
        paikka = {kohta == 0 ? 0 : kohta - 1, true};
        return true;
    }
    return false;
}

} // namespace

Paikka PAIVAN_PAIKKA(std::string_view lista, std::string_view paivamaara) {
    return PAIVIEN_PAIKAT(lista, std::span(&paivamaara, 1)).front();
}

std::vector<Paikka> PAIVIEN_PAIKAT(std::string_view lista,
                                   std::span<const std::string_view> paivamaarat) {
    // A header decides every date not yet placed that it does not come
    // before: the dates still open are always those after every header met
    // so far, the later ones of the dates given.
    std::vector<Paikka> paikat(paivamaarat.size(), Paikka{lista.size(), true});
    std::size_t auki = 0;
    for (std::size_t kohta = 0; kohta < lista.size() && auki < paivamaarat.size();) {
        const std::string_view rivin_alku = lista.substr(kohta, 10);
        while (auki < paivamaarat.size() &&
               RATKAISEE(rivin_alku, kohta, paivamaarat[auki], paikat[auki]))
            ++auki;
        const void* lf = std::memchr(lista.data() + kohta, '\n', lista.size() - kohta);
        kohta = lf == nullptr
                    ? lista.size()
                    : static_cast<std::size_t>(static_cast<const char*>(lf) - lista.data()) + 1;
    }
    return paikat;
}

std::string AVAUS(const Paikka& paikka, std::string_view paivamaara) {
    return paikka.uusi_lohko ? "\n[" + std::string(paivamaara) + "]\n" : "\n";
}

std::optional<Syottoajo> AVAA_AJO(std::string_view lista, std::string_view paivamaara) {
    Syottoajo a;
    a.polku = lista;
    platform::files::Stream f = platform::files::open(a.polku, "rb");
    if (!f)
        return std::nullopt;
    const std::optional<std::uintmax_t> koko = platform::files::size(f.get());
    if (!koko)
        return std::nullopt;
    a.alkukoko = *koko;

    // The same place PAIVAN_PAIKKA finds, read a line at a time.
    Paikka paikka{a.alkukoko, true};
    Rivit rivit(f.get());
    std::uintmax_t kohta = 0;
    for (std::string_view alku; rivit.seuraava(kohta, alku); rivit.ohita())
        if (RATKAISEE(alku, kohta, paivamaara, paikka))
            break;
    if (rivit.virhe())
        return std::nullopt;
    f.reset();
    a.paikka = paikka.kohta;
    a.uusi_lohko = paikka.uusi_lohko;

    // The opening goes to disk with the run's first match, or at its end:
    // until then the list on disk is the old one, as whole as ever, and a
    // run of one match writes the list once.
    if (platform::files::can_replace(a.polku) != platform::files::Writable::yes)
        return std::nullopt;
    a.lisatty = AVAUS(paikka, paivamaara);
    return a;
}

std::string LISAYS(const Syottoajo& ajo, std::string_view tietue, bool vahvistettu) {
    // In an existing block only a confirmed match leaves anything; in a new
    // block every match ends with a line feed.
    if (vahvistettu)
        return std::string(tietue) + '\n';
    return ajo.uusi_lohko ? "\n" : "";
}

std::uintmax_t KOKO_LISAYKSEN_JALKEEN(const Syottoajo& ajo, std::string_view lisays) {
    return ajo.alkukoko + ajo.lisatty.size() + lisays.size();
}

// The list as it will be with the addition: the list on disk up to the
// place, the run's additions, the new one, and the rest of the list.
Valmisteltu VALMISTELE_LISAYS(const Syottoajo& a, std::string_view lisays) {
    Valmisteltu v;
    if (platform::files::can_replace(a.polku) == platform::files::Writable::read_only) {
        v.vain_luku = true;
        return v;
    }
    platform::files::Stream f = platform::files::open(a.polku, "rb");
    if (!f)
        return v;
    // The list is the run's, held by the lock: a list of another size was
    // changed behind the run's back, and the place would be wrong in it.
    const std::optional<std::uintmax_t> koko = platform::files::size(f.get());
    if (!koko || *koko != a.alkukoko + a.levylla)
        return v;
    auto uusi = std::make_unique<platform::files::Replacement>(a.polku);
    std::vector<char> puskuri(static_cast<std::size_t>(std::min<std::uintmax_t>(PALA, *koko + 1)));
    const bool kirjoitettu =
        KOPIOI(f.get(), a.paikka, *uusi, puskuri) && uusi->write(a.lisatty) &&
        uusi->write(lisays) &&
        std::fseek(f.get(), static_cast<long>(a.paikka + a.levylla), SEEK_SET) == 0 &&
        KOPIOI(f.get(), *koko - a.paikka - a.levylla, *uusi, puskuri) && uusi->prepare();
    v.vain_luku = uusi->read_only();
    if (kirjoitettu)
        v.lista = std::move(uusi);
    return v;
}

void LISAYS_PAIKALLAAN(Syottoajo& ajo, std::string_view lisays) {
    ajo.lisatty += lisays;
    ajo.levylla = ajo.lisatty.size();
}

namespace {

bool NUMEROITA(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool KELPO_PAIVAMAARA(std::string_view p) {
    if (p.size() != 6 || !NUMEROITA(p))
        return false;
    const int paiva = (p[0] - '0') * 10 + (p[1] - '0');
    const int kuukausi = (p[2] - '0') * 10 + (p[3] - '0');
    return paiva >= 1 && paiva <= 31 && kuukausi >= 1 && kuukausi <= 12;
}

bool KELPO_MAALIMAARA(std::string_view maalit) { return maalit.size() <= 3 && NUMEROITA(maalit); }

Huomautukset KORJATUT_HUOMAUTUKSET(std::string_view kirjoitettu) {
    Huomautukset h{std::string(kirjoitettu)};
    if (h.teksti.find_first_of("*[") != std::string::npos) {
        std::replace(h.teksti.begin(), h.teksti.end(), '*', '+');
        std::replace(h.teksti.begin(), h.teksti.end(), '[', '(');
        h.merkit_vaihdettu = true;
    }
    if (h.teksti.size() > HUOMAUTUKSET_ENINTAAN) {
        h.teksti.resize(HUOMAUTUKSET_ENINTAAN);
        h.lyhennetty = true;
    }
    return h;
}

Jatkoaika JATKOAIKA(bool jatkoaika_mahdollinen, long kotimaalit, long vierasmaalit) {
    if (!jatkoaika_mahdollinen)
        return Jatkoaika::ei;
    if (kotimaalit == vierasmaalit)
        return Jatkoaika::aina;
    return kotimaalit - vierasmaalit == 1 || vierasmaalit - kotimaalit == 1 ? Jatkoaika::kysytaan
                                                                            : Jatkoaika::ei;
}

std::string OTTELURIVI(std::string_view kotijoukkue, std::string_view vierasjoukkue,
                       std::string_view kotimaalit, std::string_view vierasmaalit, bool jatkoajalla,
                       std::string_view kommentit) {
    std::string t;
    LISAA_OTTELURIVI(t, kotijoukkue, vierasjoukkue, kotimaalit, vierasmaalit, jatkoajalla,
                     kommentit);
    return t;
}

void LISAA_OTTELURIVI(std::string& t, std::string_view kotijoukkue, std::string_view vierasjoukkue,
                      std::string_view kotimaalit, std::string_view vierasmaalit, bool jatkoajalla,
                      std::string_view kommentit) {
    t += '*';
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
}
