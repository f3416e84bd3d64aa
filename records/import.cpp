#include "records/import.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <new>
#include <tuple>
#include <utility>

#include "records/field_scanner.h"
#include "records/import_order.h"
#include "records/match_commit.h"
#include "records/match_list.h"
#include "records/team_file.h"

namespace {

// A held match's date field: the six digits' value, the overtime mark
// above it, or the mark of a match held as it came.
constexpr std::uint32_t TIIVIS_JATKOAIKA = 1u << 20;
constexpr std::uint32_t PVM_BITIT = TIIVIS_JATKOAIKA - 1;
constexpr std::uint32_t ERILLINEN = 1u << 31;

bool NUMEROITA(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::uint32_t ARVO(std::string_view numerot) {
    std::uint32_t arvo = 0;
    for (const char c : numerot)
        arvo = arvo * 10 + static_cast<std::uint32_t>(c - '0');
    return arvo;
}

// The digits of a value, as many as given, the first ones zeros where the
// value has fewer.
void NUMEROINA(std::uint32_t arvo, char* numerot, std::size_t maara) {
    for (std::size_t i = maara; i-- > 0; arvo /= 10)
        numerot[i] = static_cast<char>('0' + arvo % 10);
}

// The place of a date PPKKVV (its value) in the list's order: year, month,
// day, as AIEMPI compares the digits.
std::uint32_t JARJESTYKSESSA(std::uint32_t ppkkvv) {
    return ppkkvv % 100 * 10000 + ppkkvv / 100 % 100 * 100 + ppkkvv / 10000;
}

// A goal text of one to three digits as its value times 4 and its digits.
std::optional<std::uint16_t> TIIVIIT_MAALIT(std::string_view maalit) {
    if (maalit.empty() || maalit.size() > 3 || !NUMEROITA(maalit))
        return std::nullopt;
    return static_cast<std::uint16_t>(ARVO(maalit) * 4 + maalit.size());
}
std::string_view MAALIT_TEKSTINA(std::uint16_t maalit, char (&teksti)[3]) {
    const std::size_t numeroita = maalit & 3u;
    NUMEROINA(maalit >> 2, teksti, numeroita);
    return {teksti, numeroita};
}

// A team's numbers as the import goes on, and whether it already ran out of
// range (told once).
struct Luvut {
    long arvot[11] = {};
    bool ei_mahtunut = false;
};

// Gives back the memory of what is no longer needed (an assignment of an
// empty value keeps it).
template <typename T> void VAPAUTA(T& arvo) { T().swap(arvo); }

// What became of a match when the list and the earlier matches of the file
// were looked at.
enum class Luokka : std::uint8_t { uusi, ohitettu, toistettu, ristiriita };

} // namespace

void Tuotavat::varaa(std::size_t maara) { rivit_.reserve(maara); }

std::uint32_t Tuotavat::nimen_numero(const std::string& nimi) {
    if (const auto l = numerot_.find(nimi); l != numerot_.end())
        return l->second;
    if (nimet_.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    const auto uusi = numerot_.emplace(nimi, static_cast<std::uint32_t>(nimet_.size())).first;
    nimet_.push_back(&uusi->first);
    return uusi->second;
}

std::optional<std::uint32_t> Tuotavat::numero(std::string_view nimi) const {
    if (const auto l = numerot_.find(nimi); l != numerot_.end())
        return l->second;
    return std::nullopt;
}

void Tuotavat::lisaa(const TuotavaOttelu& o) {
    constexpr std::size_t ENINTAAN = std::numeric_limits<std::uint32_t>::max();
    if (o.rivi > ENINTAAN || huomautukset_.size() + o.huomautukset.size() > ENINTAAN)
        throw std::bad_alloc();
    Rivi r{static_cast<std::uint32_t>(o.rivi),
           static_cast<std::uint32_t>(huomautukset_.size()),
           0,
           0,
           0,
           0,
           0};
    const std::optional<std::uint16_t> km = TIIVIIT_MAALIT(o.kotimaalit);
    const std::optional<std::uint16_t> vm = TIIVIIT_MAALIT(o.vierasmaalit);
    if (o.pvm.size() == 6 && NUMEROITA(o.pvm) && km && vm) {
        r.koti = nimen_numero(o.koti);
        r.vieras = nimen_numero(o.vieras);
        r.pvm = ARVO(o.pvm) | (o.jatkoajalla ? TIIVIS_JATKOAIKA : 0);
        r.kotimaalit = *km;
        r.vierasmaalit = *vm;
        huomautukset_ += o.huomautukset;
    } else {
        if (erilliset_.size() >= ERILLINEN)
            throw std::bad_alloc();
        r.pvm = ERILLINEN | static_cast<std::uint32_t>(erilliset_.size());
        erilliset_.push_back(o);
    }
    rivit_.push_back(r);
}

bool Tuotavat::tiivis(std::size_t i) const { return (rivit_[i].pvm & ERILLINEN) == 0; }

std::uint32_t Tuotavat::jarjestysavain(std::size_t i) const {
    return JARJESTYKSESSA(rivit_[i].pvm & PVM_BITIT);
}

Tuotavat::Kentat Tuotavat::kentat(std::size_t i, Puskuri& puskuri) const {
    const Rivi& r = rivit_[i];
    if (!tiivis(i)) {
        const TuotavaOttelu& o = erilliset_[r.pvm & ~ERILLINEN];
        return {o.rivi,       o.pvm,          o.koti,         o.vieras,
                o.kotimaalit, o.vierasmaalit, o.huomautukset, o.jatkoajalla};
    }
    NUMEROINA(r.pvm & PVM_BITIT, puskuri.pvm, 6);
    const std::size_t loppu =
        i + 1 < rivit_.size() ? rivit_[i + 1].huomautukset : huomautukset_.size();
    return {r.rivi,
            {puskuri.pvm, 6},
            nimi(r.koti),
            nimi(r.vieras),
            MAALIT_TEKSTINA(r.kotimaalit, puskuri.kotimaalit),
            MAALIT_TEKSTINA(r.vierasmaalit, puskuri.vierasmaalit),
            std::string_view(huomautukset_).substr(r.huomautukset, loppu - r.huomautukset),
            (r.pvm & TIIVIS_JATKOAIKA) != 0};
}

TuotavaOttelu Tuotavat::operator[](std::size_t i) const {
    Puskuri p;
    const Kentat k = kentat(i, p);
    return {k.rivi,
            std::string(k.pvm),
            std::string(k.koti),
            std::string(k.vieras),
            std::string(k.kotimaalit),
            std::string(k.vierasmaalit),
            k.jatkoajalla,
            std::string(k.huomautukset)};
}

Tuonti TUO_OTTELUT(std::string_view lista, std::string_view joukkuetiedosto,
                   std::span<const TuotavaOttelu> ottelut,
                   const std::function<void(std::size_t, std::size_t)>& edistys) {
    Tuotavat tuotavat;
    tuotavat.varaa(ottelut.size());
    for (const TuotavaOttelu& o : ottelut)
        tuotavat.lisaa(o);
    return TUO_OTTELUT(lista, joukkuetiedosto, tuotavat, edistys);
}

namespace {

// Adds a problem to the import's, and gives it for what more it tells.
Tuontiongelma& ONGELMA(Tuonti& t, Tuontivirhe virhe, std::size_t rivi = 0,
                       std::string joukkue = {}) {
    Tuontiongelma o;
    o.virhe = virhe;
    o.rivi = rivi;
    o.joukkue = std::move(joukkue);
    t.ongelmat.push_back(std::move(o));
    return t.ongelmat.back();
}

// Each match as entry takes it, what entry would refuse told as a problem;
// the answer to the overtime question is the file's, where entry would ask.
void TARKASTA_OTTELUT(const Tuotavat& ottelut, bool jatkoaika_mahdollinen, Tuonti& t,
                      Tuotavat::Puskuri& puskuri) {
    const std::size_t n = ottelut.size();
    std::vector<bool>& jatkoajalla = t.jatkoajalla;
    jatkoajalla.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const Tuotavat::Kentat o = ottelut.kentat(i, puskuri);
        if (!KELPO_PAIVAMAARA(o.pvm))
            ONGELMA(t, Tuontivirhe::paivamaara, o.rivi);
        if (o.kotimaalit.empty() || o.vierasmaalit.empty() || !KELPO_MAALIMAARA(o.kotimaalit) ||
            !KELPO_MAALIMAARA(o.vierasmaalit)) {
            ONGELMA(t, Tuontivirhe::maalit, o.rivi);
            continue;
        }
        switch (
            JATKOAIKA(jatkoaika_mahdollinen, LUKUARVO(o.kotimaalit), LUKUARVO(o.vierasmaalit))) {
        case Jatkoaika::aina:
            jatkoajalla[i] = true;
            break;
        case Jatkoaika::kysytaan:
            jatkoajalla[i] = o.jatkoajalla;
            break;
        case Jatkoaika::ei:
            if (o.jatkoajalla && jatkoaika_mahdollinen)
                ONGELMA(t, Tuontivirhe::ei_jatkoaikaa, o.rivi);
            break;
        }
    }
}

// What the list already has of the file's dates and teams.
struct Listalla {
    // The matches in date order, those of a date by their teams, the file's
    // order kept among the same teams.
    std::vector<std::uint32_t> pareittain;
    // The list's first record of each date and teams the file has (one
    // more than its offset), by the first of those matches in pareittain;
    // empty when the list has none of them.
    std::vector<std::uintmax_t> kohdat;
};

// The matches left out, by why, and those added in the order they go into
// the list: the runs in date order, each with its matches in the file's
// order.
void JAA_LUOKKIIN(std::span<const Luokka> luokka, std::span<const std::uint32_t> jarjestys,
                  Tuonti& t) {
    // Each in one piece: grown a match at a time, a long file's places
    // would leave the smaller pieces behind them taking room.
    t.ohitetut.reserve(
        static_cast<std::size_t>(std::count(luokka.begin(), luokka.end(), Luokka::ohitettu)));
    t.toistetut.reserve(
        static_cast<std::size_t>(std::count(luokka.begin(), luokka.end(), Luokka::toistettu)));
    for (std::size_t i = 0; i < luokka.size(); ++i)
        if (luokka[i] == Luokka::ohitettu)
            t.ohitetut.push_back(i);
        else if (luokka[i] == Luokka::toistettu)
            t.toistetut.push_back(i);
    std::vector<std::size_t>& lisattavat = t.lisatyt;
    lisattavat.reserve(
        static_cast<std::size_t>(std::count(luokka.begin(), luokka.end(), Luokka::uusi)));
    for (const std::uint32_t i : jarjestys)
        if (luokka[i] == Luokka::uusi)
            lisattavat.push_back(i);
}

// Every team a match changes, once, in the order the runs meet them, and
// their numbers after the import.
struct Muutetut {
    std::vector<std::uint32_t> numerot;
    std::vector<Luvut> luvut; // as numerot has them
};

// The runs of the matches added: those of a date, one after the other in
// lisattavat.
struct Ajo {
    std::size_t alku, loppu; // in lisattavat
    std::array<char, 6> pvm;
};
std::vector<Ajo> AJOT(const Tuotavat& ottelut, std::span<const std::size_t> lisattavat,
                      Tuotavat::Puskuri& puskuri) {
    std::vector<Ajo> ajot;
    for (std::size_t a = 0; a < lisattavat.size(); ++a) {
        const std::string_view pvm = ottelut.kentat(lisattavat[a], puskuri).pvm;
        if (ajot.empty() || std::string_view(ajot.back().pvm.data(), 6) != pvm) {
            ajot.push_back({a, a, {}});
            std::copy(pvm.begin(), pvm.end(), ajot.back().pvm.begin());
        }
        ajot.back().loppu = a + 1;
    }
    return ajot;
}

// The list with the matches added: each run at its date's place in the list
// as the earlier runs left it, its opening and then each match with its
// line feed. The places are found in one reading of the list
// (PAIVIEN_PAIKAT): a run's additions move the later places on and leave
// them in their order.
std::string UUSI_LISTA(std::string_view lista, const Tuotavat& ottelut,
                       std::span<const std::size_t> lisattavat,
                       const std::vector<bool>& jatkoajalla, Tuotavat::Puskuri& puskuri,
                       const std::function<void(std::size_t, std::size_t)>& edistys) {
    const std::vector<Ajo> ajot = AJOT(ottelut, lisattavat, puskuri);
    std::vector<std::string_view> paivat;
    for (const Ajo& ajo : ajot)
        paivat.emplace_back(ajo.pvm.data(), 6);
    const std::vector<Paikka> paikat = PAIVIEN_PAIKAT(lista, paivat);
    // A run's bytes: its opening, then each match's record and line feed,
    // as a run of entry leaves them (LISAYS of a confirmed match).
    const auto ajon_tavut = [&](std::size_t r, std::string& kohde) {
        kohde += AVAUS(paikat[r], paivat[r]);
        for (std::size_t a = ajot[r].alku; a < ajot[r].loppu; ++a) {
            const std::size_t i = lisattavat[a];
            const Tuotavat::Kentat o = ottelut.kentat(i, puskuri);
            LISAA_OTTELURIVI(kohde, o.koti, o.vieras, o.kotimaalit, o.vierasmaalit, jatkoajalla[i],
                             KORJATUT_HUOMAUTUKSET(o.huomautukset).teksti);
            kohde += '\n';
        }
    };
    // The new list's size first, so that it is made in one piece of memory.
    std::size_t koko = lista.size();
    std::string ajon;
    for (std::size_t r = 0; r < ajot.size(); ++r) {
        ajon.clear();
        ajon_tavut(r, ajon);
        koko += ajon.size();
    }
    VAPAUTA(ajon);
    std::string uusi_lista;
    uusi_lista.reserve(koko);
    // A header at the list's very start has no line feed before it: the
    // first run put in before it ends with the line feed that the header's
    // line then starts after, and a later run before the same header goes
    // in before that line feed.
    const bool otsikko_alussa = ON_PAIVAOTSIKKO(lista.substr(0, OTSIKON_PITUUS + 2));
    bool rivinvaihto_kesken = false;
    std::size_t kopioitu = 0;
    for (std::size_t r = 0; r < ajot.size(); ++r) {
        const auto kohta = static_cast<std::size_t>(paikat[r].kohta);
        const bool alkuun = otsikko_alussa && kohta == 0 && paikat[r].uusi_lohko;
        if (rivinvaihto_kesken && !alkuun) {
            uusi_lista += '\n';
            rivinvaihto_kesken = false;
        }
        uusi_lista.append(lista.substr(kopioitu, kohta - kopioitu));
        kopioitu = kohta;
        ajon_tavut(r, uusi_lista);
        if (alkuun && !rivinvaihto_kesken) {
            uusi_lista.pop_back();
            rivinvaihto_kesken = true;
        }
        if (edistys)
            edistys(r + 1, ajot.size());
    }
    if (rivinvaihto_kesken)
        uusi_lista += '\n';
    uusi_lista.append(lista.substr(kopioitu));
    return uusi_lista;
}

} // namespace

// The steps of an import that read the matches held whole by their numbers
// (Tuotavat's own), each one concern of TUO_OTTELUT.
struct TuonninVaiheet {
    static Paivajarjestys PAIVAJARJESTYS(const Tuotavat& ottelut) {
        return PAIVAJARJESTYKSEEN(ottelut.size(),
                                  [&](std::size_t i) { return ottelut.jarjestysavain(i); });
    }

    // The same date and teams: the matches of a date by their teams, and the
    // list's first record of each date and teams the file has.
    static Listalla LISTALLA(std::string_view lista, const Tuotavat& ottelut,
                             const Paivajarjestys& paivat) {
        const std::size_t n = ottelut.size();
        Listalla l{paivat.jarjestys, {}};
        std::vector<std::uint32_t>& pareittain = l.pareittain;
        const auto parina = [&](std::uint32_t i) {
            return std::tuple(ottelut.koti(i), ottelut.vieras(i), i);
        };
        for (std::size_t a = 0; a < n;) {
            const std::uint32_t avain = ottelut.jarjestysavain(pareittain[a]);
            const std::size_t b = paivat.loppuu(avain);
            std::sort(pareittain.begin() + static_cast<std::ptrdiff_t>(a),
                      pareittain.begin() + static_cast<std::ptrdiff_t>(b),
                      [&](std::uint32_t x, std::uint32_t y) { return parina(x) < parina(y); });
            a = b;
        }
        KAY_OTTELUT(lista, [&](const TavattuOttelu& t) {
            if (t.pvm.size() != 6 || !NUMEROITA(t.pvm))
                return;
            const std::uint32_t avain = JARJESTYKSESSA(ARVO(t.pvm));
            if (paivat.alku(avain) == paivat.loppuu(avain))
                return;
            const std::optional<std::uint32_t> koti = ottelut.numero(t.kentat.koti);
            const std::optional<std::uint32_t> vieras = ottelut.numero(t.kentat.vieras);
            if (!koti || !vieras)
                return;
            const auto loppu = pareittain.begin() + paivat.loppuu(avain);
            const auto ensimmainen = std::lower_bound(
                pareittain.begin() + paivat.alku(avain), loppu, std::pair(*koti, *vieras),
                [&](std::uint32_t i, const std::pair<std::uint32_t, std::uint32_t>& pari) {
                    return std::pair(ottelut.koti(i), ottelut.vieras(i)) < pari;
                });
            if (ensimmainen == loppu || ottelut.koti(*ensimmainen) != *koti ||
                ottelut.vieras(*ensimmainen) != *vieras)
                return;
            if (l.kohdat.empty())
                l.kohdat.assign(n, 0);
            std::uintmax_t& kohta =
                l.kohdat[static_cast<std::size_t>(ensimmainen - pareittain.begin())];
            if (kohta == 0)
                kohta = t.kohta + 1;
        });
        return l;
    }

    // What became of each match: the matches the list has, then those of
    // the file in its order: the same goals again are left out, other goals
    // are a conflict, told in the file's order. What the list has is given
    // up (its memory too) before the conflicts are told.
    static std::vector<Luokka> LUOKITTELE(std::string_view lista, const Tuotavat& ottelut,
                                          Listalla listalla, Tuonti& t,
                                          Tuotavat::Puskuri& puskuri) {
        const std::size_t n = ottelut.size();
        const std::vector<std::uint32_t>& pareittain = listalla.pareittain;
        const std::vector<std::uintmax_t>& kohdat = listalla.kohdat;
        std::vector<Luokka> luokka(n, Luokka::uusi);
        struct Ristiriita {
            std::size_t ottelu, toinen_rivi;
            std::string kotimaalit, vierasmaalit;
        };
        std::vector<Ristiriita> ristiriidat;
        for (std::size_t a = 0; a < n;) {
            const std::uint32_t ensimmainen = pareittain[a];
            std::size_t b = a + 1;
            while (b < n &&
                   ottelut.jarjestysavain(pareittain[b]) == ottelut.jarjestysavain(ensimmainen) &&
                   ottelut.koti(pareittain[b]) == ottelut.koti(ensimmainen) &&
                   ottelut.vieras(pareittain[b]) == ottelut.vieras(ensimmainen))
                ++b;
            const bool listan = !kohdat.empty() && kohdat[a] != 0;
            // What the first of them, the list's record or the file's first
            // match, had: its line (0 for the list) and its goals.
            std::size_t rivi = 0;
            long km = 0, vm = 0;
            std::string_view kotimaalit, vierasmaalit;
            if (listan) {
                const OttelunKentat k = LUE_OTTELU(lista.substr(kohdat[a]));
                km = k.kotitulos;
                vm = k.vierastulos;
                kotimaalit = k.kotimaalit;
                vierasmaalit = k.vierasmaalit;
            } else {
                const Tuotavat::Kentat k = ottelut.kentat(ensimmainen, puskuri);
                rivi = k.rivi;
                km = ottelut.kotitulos(ensimmainen);
                vm = ottelut.vierastulos(ensimmainen);
                kotimaalit = k.kotimaalit;
                vierasmaalit = k.vierasmaalit;
            }
            for (std::size_t p = listan ? a : a + 1; p < b; ++p) {
                const std::uint32_t i = pareittain[p];
                if (ottelut.kotitulos(i) == km && ottelut.vierastulos(i) == vm) {
                    luokka[i] = listan ? Luokka::ohitettu : Luokka::toistettu;
                } else {
                    luokka[i] = Luokka::ristiriita;
                    ristiriidat.push_back(
                        {i, rivi, std::string(kotimaalit), std::string(vierasmaalit)});
                }
            }
            a = b;
        }
        VAPAUTA(listalla.pareittain);
        VAPAUTA(listalla.kohdat);
        std::sort(ristiriidat.begin(), ristiriidat.end(),
                  [](const Ristiriita& x, const Ristiriita& y) { return x.ottelu < y.ottelu; });
        for (Ristiriita& r : ristiriidat) {
            Tuontiongelma& o =
                ONGELMA(t, Tuontivirhe::ristiriita, ottelut.kentat(r.ottelu, puskuri).rivi);
            o.toinen_rivi = r.toinen_rivi;
            o.kotimaalit = std::move(r.kotimaalit);
            o.vierasmaalit = std::move(r.vierasmaalit);
        }
        return luokka;
    }

    // The teams: those of the file with their numbers, then the new ones in
    // the order the runs meet them (t.uudet), each match of lisattavat
    // adding to both teams' numbers as entry adds; a team's record not
    // closed, a new name the files cannot hold, a number out of range and
    // too many teams told as problems.
    static Muutetut JOUKKUEIDEN_LUVUT(std::string_view joukkuetiedosto, const int (&pisteet)[3],
                                      const Tuotavat& ottelut,
                                      std::span<const std::size_t> lisattavat, Tuonti& t,
                                      Tuotavat::Puskuri& puskuri) {
        const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(joukkuetiedosto);
        std::vector<std::size_t> lukujen_paikka(ottelut.nimia(),
                                                std::numeric_limits<std::size_t>::max());
        Muutetut m;
        auto joukkue = [&](std::uint32_t numero, std::size_t rivi) -> Luvut& {
            std::size_t& paikka = lukujen_paikka[numero];
            if (paikka != std::numeric_limits<std::size_t>::max())
                return m.luvut[paikka];
            paikka = m.luvut.size();
            Luvut& l = m.luvut.emplace_back();
            m.numerot.push_back(numero);
            const std::string& nimi = ottelut.nimi(numero);
            if (const Joukkuetietue* tietue = ETSI_TIETUE(tietueet, nimi)) {
                if (tietue->kiinni == std::string_view::npos)
                    ONGELMA(t, Tuontivirhe::tietue_rikki, rivi, nimi);
                std::copy(std::begin(tietue->luvut), std::end(tietue->luvut), l.arvot);
            } else {
                if (NIMEN_KELPOISUUS(nimi, {}) != Nimi::kelpaa || SIISTITTY_NIMI(nimi) != nimi)
                    ONGELMA(t, Tuontivirhe::nimi_ei_kelpaa, rivi, nimi);
                t.uudet.push_back(nimi);
            }
            return l;
        };
        for (const std::size_t i : lisattavat) {
            const Tuotavat::Kentat o = ottelut.kentat(i, puskuri);
            const Muutokset muutokset = MUUTOKSET(o.kotimaalit, o.vierasmaalit);
            // Home first: a team that played itself takes both changes, one
            // after the other.
            for (const auto& [numero, lisays] : {std::pair{ottelut.koti(i), muutokset.koti},
                                                 {ottelut.vieras(i), muutokset.vieras}}) {
                Luvut& l = joukkue(numero, o.rivi);
                long uudet[11];
                if (LISAA_LUKUIHIN(l.arvot, pisteet, lisays, uudet) != Joukkuemuutos::tehty) {
                    if (!l.ei_mahtunut)
                        ONGELMA(t, Tuontivirhe::ei_mahdu, o.rivi, ottelut.nimi(numero));
                    l.ei_mahtunut = true;
                } else {
                    std::copy(std::begin(uudet), std::end(uudet), l.arvot);
                }
            }
        }
        t.joukkueita = tietueet.size() + t.uudet.size();
        if (t.joukkueita > static_cast<std::size_t>(JOUKKUEITA_ENINTAAN))
            ONGELMA(t, Tuontivirhe::liikaa_joukkueita).uudet = t.uudet;
        return m;
    }

    // The team file: the new teams appended as the team screen appends
    // them, then every changed team's numbers written anew; nothing when a
    // changed team's record is not closed.
    static std::optional<std::string> UUSI_JOUKKUETIEDOSTO(std::string_view joukkuetiedosto,
                                                           std::span<const std::string> uudet,
                                                           const Tuotavat& ottelut,
                                                           const Muutetut& muutetut) {
        std::string joukkueet(joukkuetiedosto);
        for (const std::string& nimi : uudet)
            joukkueet += UUSI_JOUKKUETIETUE(nimi);
        std::vector<UudetLuvut> kirjoitettavat;
        for (std::size_t j = 0; j < muutetut.numerot.size(); ++j) {
            UudetLuvut u{ottelut.nimi(muutetut.numerot[j]), {}};
            std::copy(std::begin(muutetut.luvut[j].arvot), std::end(muutetut.luvut[j].arvot),
                      u.luvut);
            kirjoitettavat.push_back(u);
        }
        return LUVUT_VAIHDETTU(joukkueet, kirjoitettavat);
    }
};

Tuonti TUO_OTTELUT(std::string_view lista, std::string_view joukkuetiedosto,
                   const Tuotavat& ottelut,
                   const std::function<void(std::size_t, std::size_t)>& edistys) {
    Tuonti t;
    const Otsikko otsikko = LUE_OTSIKKO(joukkuetiedosto);
    // Tuotavat holds fewer.
    if (ottelut.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    Tuotavat::Puskuri puskuri;

    TARKASTA_OTTELUT(ottelut, otsikko.jatkoaika_mahdollinen(), t, puskuri);
    if (!t.ongelmat.empty())
        return t;
    // From here on every match has a date of six digits and goals of one to
    // three digits: each is held whole (Tuotavat::tiivis), by its numbers.

    Paivajarjestys paivat = TuonninVaiheet::PAIVAJARJESTYS(ottelut);
    std::vector<Luokka> luokka = TuonninVaiheet::LUOKITTELE(
        lista, ottelut, TuonninVaiheet::LISTALLA(lista, ottelut, paivat), t, puskuri);
    if (!t.ongelmat.empty())
        return t;
    JAA_LUOKKIIN(luokka, paivat.jarjestys, t);
    VAPAUTA(paivat.jarjestys);
    VAPAUTA(luokka);
    VAPAUTA(paivat.loput);

    const Muutetut muutetut = TuonninVaiheet::JOUKKUEIDEN_LUVUT(joukkuetiedosto, otsikko.pisteet,
                                                                ottelut, t.lisatyt, t, puskuri);
    if (!t.ongelmat.empty()) {
        t.uudet.clear();
        t.lisatyt.clear();
        return t;
    }
    std::optional<std::string> uudet_joukkueet =
        TuonninVaiheet::UUSI_JOUKKUETIEDOSTO(joukkuetiedosto, t.uudet, ottelut, muutetut);
    if (!uudet_joukkueet) {
        // Every record was found closed above; this cannot be, but nothing
        // half made may come out of it.
        ONGELMA(t, Tuontivirhe::tietue_rikki);
        t.uudet.clear();
        t.lisatyt.clear();
        return t;
    }
    t.uusi_lista = UUSI_LISTA(lista, ottelut, t.lisatyt, t.jatkoajalla, puskuri, edistys);
    t.uudet_joukkueet = std::move(*uudet_joukkueet);
    return t;
}
