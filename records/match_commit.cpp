#include "records/match_commit.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/files.h"
#include "platform/number.h"
#include "records/catalogue.h"
#include "records/data_folder.h"
#include "records/field_scanner.h"
#include "records/team_file.h"

namespace {

// One value a line: the list, its size after, the team file, then for each
// team its name, its numbers before and its numbers after.
std::string TEKSTINA(const OttelunMuistiinpano& m) {
    std::ostringstream o;
    o << m.lista << '\n' << m.koko << '\n' << m.joukkueet << '\n';
    for (int j = 0; j < 2; ++j) {
        o << m.nimi[j] << '\n';
        for (long v : m.ennen[j])
            o << v << ' ';
        o << '\n';
        for (long v : m.jalkeen[j])
            o << v << ' ';
        o << '\n';
    }
    return o.str();
}

// Only a league's own two files, as the program names them.
bool DATATIEDOSTO(const std::string& polku, const char* paate) {
    const std::string alku = DATAPOLKU("");
    if (!polku.starts_with(alku) || !polku.ends_with(paate))
        return false;
    return KELPAA_TIEDOSTONIMEKSI(std::string_view(polku).substr(
        alku.size(), polku.size() - alku.size() - std::strlen(paate)));
}

std::optional<OttelunMuistiinpano> MUISTIINPANO_TEKSTISTA(const std::string& teksti) {
    std::istringstream i(teksti);
    OttelunMuistiinpano m;
    std::string koko;
    if (!std::getline(i, m.lista) || !std::getline(i, koko) || !std::getline(i, m.joukkueet))
        return std::nullopt;
    for (int j = 0; j < 2; ++j) {
        std::string ennen, jalkeen;
        if (!std::getline(i, m.nimi[j]) || !std::getline(i, ennen) || !std::getline(i, jalkeen))
            return std::nullopt;
        std::istringstream e(ennen), a(jalkeen);
        for (int k = 0; k < 11; ++k)
            if (!(e >> m.ennen[j][k]) || !(a >> m.jalkeen[j][k]))
                return std::nullopt;
    }
    const std::optional<long long> n = platform::parse_integer(koko, 0, 1LL << 62);
    if (!n || !DATATIEDOSTO(m.lista, ".LST") || !DATATIEDOSTO(m.joukkueet, ".JOU"))
        return std::nullopt;
    m.koko = static_cast<std::size_t>(*n);
    return m;
}

bool SAMAT(const long (&a)[11], const long (&b)[11]) { return std::equal(a, a + 11, b); }

// The note of a change of a whole league, which begins with this line: the
// list's path, its size and checksum after the change, the team file's
// path, its checksum before the change, and its bytes after, with their
// length before them.
constexpr std::string_view MUUTOS = "MUUTOS";
struct Liigamuutoksen {
    std::string lista;
    std::uintmax_t koko = 0;
    std::uint64_t tarkiste = 0;
    std::string joukkueet;
    std::uint64_t joukkueet_ennen = 0;
    std::string joukkueet_jalkeen;
};

// FNV-1a over the bytes, continued from tarkiste.
std::uint64_t JATKA_TARKISTETTA(std::uint64_t tarkiste, std::string_view tavut) {
    for (const char c : tavut) {
        tarkiste ^= static_cast<unsigned char>(c);
        tarkiste *= 0x100000001b3ULL;
    }
    return tarkiste;
}
constexpr std::uint64_t TARKISTEEN_ALKU = 0xcbf29ce484222325ULL;

std::string HEKSANA(std::uint64_t arvo) {
    char teksti[17];
    std::snprintf(teksti, sizeof teksti, "%016llx", static_cast<unsigned long long>(arvo));
    return teksti;
}

std::string TEKSTINA(const Liigamuutoksen& m) {
    return std::string(MUUTOS) + '\n' + m.lista + '\n' + std::to_string(m.koko) + '\n' +
           HEKSANA(m.tarkiste) + '\n' + m.joukkueet + '\n' + HEKSANA(m.joukkueet_ennen) + '\n' +
           std::to_string(m.joukkueet_jalkeen.size()) + '\n' + m.joukkueet_jalkeen;
}

std::optional<Liigamuutoksen> LUE_LIIGAMUUTOS(std::string_view teksti) {
    auto rivi = [&](std::string& arvo) {
        const std::size_t lf = teksti.find('\n');
        if (lf == std::string_view::npos)
            return false;
        arvo = teksti.substr(0, lf);
        teksti.remove_prefix(lf + 1);
        return true;
    };
    auto heksa = [](const std::string& t, std::uint64_t& arvo) {
        if (t.size() != 16)
            return false;
        const auto [loppu, virhe] = std::from_chars(t.data(), t.data() + t.size(), arvo, 16);
        return virhe == std::errc{} && loppu == t.data() + t.size();
    };
    std::string otsikko, koko, tarkiste, ennen, pituus;
    Liigamuutoksen m;
    if (!rivi(otsikko) || otsikko != MUUTOS || !rivi(m.lista) || !rivi(koko) || !rivi(tarkiste) ||
        !rivi(m.joukkueet) || !rivi(ennen) || !rivi(pituus))
        return std::nullopt;
    const std::optional<long long> n = platform::parse_integer(koko, 0, 1LL << 62);
    const std::optional<long long> p = platform::parse_integer(pituus, 0, 1LL << 40);
    if (!n || !p || static_cast<std::size_t>(*p) != teksti.size() || !heksa(tarkiste, m.tarkiste) ||
        !heksa(ennen, m.joukkueet_ennen) || !DATATIEDOSTO(m.lista, ".LST") ||
        !DATATIEDOSTO(m.joukkueet, ".JOU"))
        return std::nullopt;
    m.koko = static_cast<std::uintmax_t>(*n);
    m.joukkueet_jalkeen = teksti;
    return m;
}

// The size and checksum of a file, read in pieces; nothing when it cannot
// be read.
struct Tarkistettu {
    std::uintmax_t koko = 0;
    std::uint64_t tarkiste = TARKISTEEN_ALKU;
};
std::optional<Tarkistettu> TARKISTA(std::string_view polku) {
    platform::files::Stream f = platform::files::open(polku, "rb");
    if (!f)
        return std::nullopt;
    Tarkistettu t;
    std::vector<char> pala(1 << 20);
    for (std::size_t n; (n = std::fread(pala.data(), 1, pala.size(), f.get())) > 0;) {
        t.koko += n;
        t.tarkiste = JATKA_TARKISTETTA(t.tarkiste, {pala.data(), n});
    }
    if (std::ferror(f.get()))
        return std::nullopt;
    return t;
}

// The note as it stands on disk: a match's, a whole league's change's, or
// one that cannot be read.
struct Luettu {
    bool on = false;
    std::optional<OttelunMuistiinpano> m;
    std::optional<Liigamuutoksen> muutos;
    // The DOS path of the team file the note concerns, when it can be read.
    std::string joukkueet() const { return m ? m->joukkueet : muutos ? muutos->joukkueet : ""; }
};
Luettu LUE_OTTELUN_MUISTIINPANO(const Kansio& kansio) {
    platform::files::Stream f = platform::files::open(kansio.ottelumuistiinpano(), "rb");
    if (!f)
        return {};
    const std::string teksti = platform::files::read_rest(f.get());
    if (teksti.starts_with(std::string(MUUTOS) + '\n'))
        return {true, std::nullopt, LUE_LIIGAMUUTOS(teksti)};
    return {true, MUISTIINPANO_TEKSTISTA(teksti), std::nullopt};
}

// What becomes of a note whose team file cannot be read. One that is gone
// (its league removed, or the file deleted by hand) leaves nothing to
// complete, and the note goes: kept, it would hold back every change of
// every league for good. One that is there keeps the note.
Loppuunvienti JOUKKUETIEDOSTOTTA(const Kansio& kansio, const std::string& joukkueet) {
    if (!platform::files::is_missing(joukkueet))
        return Loppuunvienti::ei_onnistunut;
    POISTA_OTTELUN_MUISTIINPANO(kansio);
    return Loppuunvienti::tarkista;
}

// Completes a whole league's change: the list is the new one, so the team
// file is made the new one too, unless it has been changed since.
Loppuunvienti VIE_LIIGAMUUTOS_LOPPUUN(const Kansio& kansio, const Liigamuutoksen& m) {
    const std::optional<Tarkistettu> lista = TARKISTA(kansio.polku(m.lista));
    if (!lista || lista->koko != m.koko || lista->tarkiste != m.tarkiste) {
        POISTA_OTTELUN_MUISTIINPANO(kansio);
        return Loppuunvienti::jai_kirjaamatta;
    }
    const std::string joukkueet = kansio.polku(m.joukkueet);
    const std::optional<std::string> nyt = LUE_JOUKKUETIEDOSTO(joukkueet);
    if (!nyt)
        return JOUKKUETIEDOSTOTTA(kansio, joukkueet);
    const std::uint64_t tarkiste = JATKA_TARKISTETTA(TARKISTEEN_ALKU, *nyt);
    if (*nyt != m.joukkueet_jalkeen && tarkiste != m.joukkueet_ennen) {
        POISTA_OTTELUN_MUISTIINPANO(kansio);
        return Loppuunvienti::tarkista;
    }
    if (*nyt != m.joukkueet_jalkeen &&
        KIRJOITA_JOUKKUETIEDOSTO(joukkueet, m.joukkueet_jalkeen) != Joukkuemuutos::tehty)
        return Loppuunvienti::ei_onnistunut;
    POISTA_OTTELUN_MUISTIINPANO(kansio);
    return Loppuunvienti::vietiin_loppuun;
}

bool LISTALLA(const Kansio& kansio, const OttelunMuistiinpano& m) {
    const platform::files::Stream lista = platform::files::open(kansio.polku(m.lista), "rb");
    return lista && platform::files::size(lista.get()) == m.koko;
}

} // namespace

bool OTTELUN_MUISTIINPANO_ON(const Kansio& kansio) {
    return platform::files::is_file(kansio.ottelumuistiinpano());
}

namespace {

// The note of a change, on disk before it returns.
bool KIRJOITA_MUISTIINPANO(const Kansio& kansio, std::string_view teksti) {
    platform::files::Replacement note(kansio.ottelumuistiinpano());
    return note.write(teksti) && note.commit();
}

} // namespace

bool KIRJOITA_OTTELUN_MUISTIINPANO(const Kansio& kansio, const OttelunMuistiinpano& m) {
    return KIRJOITA_MUISTIINPANO(kansio, TEKSTINA(m));
}

bool POISTA_OTTELUN_MUISTIINPANO(const Kansio& kansio) {
    return platform::files::remove(kansio.ottelumuistiinpano());
}

Loppuunvienti VIE_OTTELU_LOPPUUN(const Kansio& kansio) {
    const Luettu luettu = LUE_OTTELUN_MUISTIINPANO(kansio);
    if (!luettu.on)
        return Loppuunvienti::ei_kesken;
    if (luettu.muutos)
        return VIE_LIIGAMUUTOS_LOPPUUN(kansio, *luettu.muutos);
    if (!luettu.m) {
        // Nothing can be completed from it.
        POISTA_OTTELUN_MUISTIINPANO(kansio);
        return Loppuunvienti::ei_kesken;
    }
    const OttelunMuistiinpano& m = *luettu.m;
    if (!LISTALLA(kansio, m)) {
        POISTA_OTTELUN_MUISTIINPANO(kansio);
        return Loppuunvienti::jai_kirjaamatta;
    }

    // Each team once: its numbers before the match and those it ends with
    // (a team that played itself took both changes, one after the other).
    struct Joukkueen {
        std::string nimi;
        const long* ennen;
        const long* jalkeen;
    };
    std::vector<Joukkueen> joukkueet = {{m.nimi[0], m.ennen[0], m.jalkeen[0]}};
    if (m.nimi[1] == m.nimi[0])
        joukkueet[0].jalkeen = m.jalkeen[1];
    else
        joukkueet.push_back({m.nimi[1], m.ennen[1], m.jalkeen[1]});

    const std::string joukkuetiedosto = kansio.polku(m.joukkueet);
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(joukkuetiedosto);
    if (!sisalto)
        return JOUKKUETIEDOSTOTTA(kansio, joukkuetiedosto);
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(*sisalto);
    bool tarkista = false;
    std::vector<UudetLuvut> kirjoitettavat;
    for (const Joukkueen& j : joukkueet) {
        const Joukkuetietue* t = ETSI_TIETUE(tietueet, j.nimi);
        long nyt[11] = {};
        if (t != nullptr)
            std::copy(std::begin(t->luvut), std::end(t->luvut), nyt);
        long ennen[11], jalkeen[11];
        std::copy(j.ennen, j.ennen + 11, ennen);
        std::copy(j.jalkeen, j.jalkeen + 11, jalkeen);
        // Still as before, or already as after; anything else was changed
        // by hand since, and is left alone.
        if (t == nullptr || t->kiinni == std::string_view::npos) {
            tarkista = true;
        } else if (SAMAT(nyt, ennen)) {
            UudetLuvut u{j.nimi, {}};
            std::copy(jalkeen, jalkeen + 11, u.luvut);
            kirjoitettavat.push_back(u);
        } else if (!SAMAT(nyt, jalkeen)) {
            tarkista = true;
        }
    }
    if (!kirjoitettavat.empty()) {
        const std::optional<std::string> uusi = LUVUT_VAIHDETTU(*sisalto, kirjoitettavat);
        platform::files::Replacement korvaus(joukkuetiedosto);
        if (!uusi || !korvaus.write(*uusi) || !korvaus.commit())
            return Loppuunvienti::ei_onnistunut;
    }
    POISTA_OTTELUN_MUISTIINPANO(kansio);
    return tarkista ? Loppuunvienti::tarkista : Loppuunvienti::vietiin_loppuun;
}

Jatko VIE_KESKEN_JAANYT_LOPPUUN(const Kansio& kansio, std::string_view kirjoitettava) {
    if (VIE_OTTELU_LOPPUUN(kansio) != Loppuunvienti::ei_onnistunut)
        return Jatko::saa_jatkaa;
    const std::string joukkueet = LUE_OTTELUN_MUISTIINPANO(kansio).joukkueet();
    // The same file whether it is named by its host path or its DOS path.
    const bool estaa = kirjoitettava.empty() || joukkueet.empty() ||
                       kansio.polku(joukkueet) == kansio.polku(kansio.dos_polku(kirjoitettava));
    return estaa ? Jatko::estetty : Jatko::saa_jatkaa;
}

Muutokset MUUTOKSET(std::string_view kotimaalit, std::string_view vierasmaalit) {
    const auto km = static_cast<std::int16_t>(std::clamp<long>(LUKUARVO(kotimaalit), 0, 999));
    const auto vm = static_cast<std::int16_t>(std::clamp<long>(LUKUARVO(vierasmaalit), 0, 999));
    Muutokset m;
    if (km > vm) {
        m.koti[0] = 1;
        m.vieras[7] = 1;
    } else if (km == vm) {
        m.koti[1] = 1;
        m.vieras[6] = 1;
    } else {
        m.koti[2] = 1;
        m.vieras[5] = 1;
    }
    m.koti[3] = km;
    m.koti[4] = vm;
    m.vieras[8] = vm;
    m.vieras[9] = km;
    return m;
}

namespace {

// The new list and team file are whole on disk beside the old ones and the
// note is written: the renames, the list first. What can still fail now, a
// rename, a kill or the memory, the note covers. `listalla` runs once the
// new list has taken its place.
Kirjaus PAIKALLEEN(const Kansio& kansio, platform::files::Replacement& lista,
                   platform::files::Replacement& joukkueet, const std::function<void()>& listalla) {
    try {
        if (!lista.commit()) {
            POISTA_OTTELUN_MUISTIINPANO(kansio);
            return Kirjaus::lista_ei_kirjoitettu;
        }
        listalla();
        if (joukkueet.commit()) {
            POISTA_OTTELUN_MUISTIINPANO(kansio);
            return Kirjaus::kirjattu;
        }
        // Once more from the note, with a new file; if that fails too the
        // note stays, and the statistics are completed before the next
        // change.
        if (VIE_OTTELU_LOPPUUN(kansio) == Loppuunvienti::ei_onnistunut)
            return Kirjaus::tilastot_kesken;
    } catch (const std::bad_alloc&) {
        return Kirjaus::muisti_loppui;
    }
    return Kirjaus::kirjattu;
}

} // namespace

Kirjaus KIRJAA_OTTELU(const Kansio& kansio, Syottoajo& ajo, std::string_view joukkuetiedosto,
                      const Ottelu& o) {
    if (VIE_KESKEN_JAANYT_LOPPUUN(kansio, {}) == Jatko::estetty)
        return Kirjaus::ottelu_kesken;

    // The note names the files by their DOS paths, as it always has.
    OttelunMuistiinpano m;
    m.lista = kansio.dos_polku(ajo.polku);
    m.joukkueet = kansio.dos_polku(joukkuetiedosto);
    m.nimi[0] = o.koti;
    m.nimi[1] = o.vieras;

    // Both teams' numbers from one reading of the team file, and the file
    // as it will be with both changes.
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(joukkuetiedosto);
    if (!sisalto)
        return Kirjaus::joukkueet_ei_luettu;
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(*sisalto);
    const Otsikko otsikko = LUE_OTSIKKO(*sisalto);
    const Muutokset muutos = MUUTOKSET(o.kotimaalit, o.vierasmaalit);
    const std::int16_t* lisays[2] = {muutos.koti, muutos.vieras};
    UudetLuvut uudet[2];
    for (int j = 0; j < 2; ++j) {
        // The same team picked twice takes both changes, one after the other.
        if (j == 1 && o.vieras == o.koti) {
            std::copy(m.jalkeen[0], m.jalkeen[0] + 11, m.ennen[1]);
        } else {
            const Joukkuetietue* t = ETSI_TIETUE(tietueet, m.nimi[j]);
            if (t == nullptr || t->kiinni == std::string::npos)
                return Kirjaus::joukkue_puuttuu;
            std::copy(std::begin(t->luvut), std::end(t->luvut), m.ennen[j]);
        }
        if (LISAA_LUKUIHIN(m.ennen[j], otsikko.pisteet, lisays[j], m.jalkeen[j]) !=
            Joukkuemuutos::tehty)
            return Kirjaus::ei_mahdu;
        uudet[j].nimi = m.nimi[j];
        std::copy(std::begin(m.jalkeen[j]), std::end(m.jalkeen[j]), uudet[j].luvut);
    }
    const std::optional<std::string> uusi_sisalto = LUVUT_VAIHDETTU(*sisalto, uudet);
    if (!uusi_sisalto)
        return Kirjaus::joukkue_puuttuu;

    // Both new files whole on disk beside the old ones before either takes
    // its place: a full disk or a failing write stops the match here, with
    // nothing changed.
    const std::string lisattava = LISAYS(
        ajo,
        OTTELURIVI(o.koti, o.vieras, o.kotimaalit, o.vierasmaalit, o.jatkoajalla, o.huomautukset),
        true);
    m.koko = static_cast<std::size_t>(KOKO_LISAYKSEN_JALKEEN(ajo, lisattava));
    Valmisteltu lista = VALMISTELE_LISAYS(ajo, lisattava);
    if (!lista.lista)
        return lista.vain_luku ? Kirjaus::lista_vain_luettava : Kirjaus::lista_ei_kirjoitettu;
    platform::files::Replacement joukkueet(joukkuetiedosto);
    if (!joukkueet.write(*uusi_sisalto) || !joukkueet.prepare())
        return joukkueet.read_only() ? Kirjaus::joukkueet_vain_luettava
                                     : Kirjaus::joukkueet_ei_kirjoitettu;
    if (!KIRJOITA_OTTELUN_MUISTIINPANO(kansio, m))
        return Kirjaus::muistiinpano_ei_kirjoitettu;

    return PAIKALLEEN(kansio, *lista.lista, joukkueet, [&] { LISAYS_PAIKALLAAN(ajo, lisattava); });
}

namespace {

// The list alone with the run's additions and lisattava at its place, once
// an unfinished match is complete.
Kirjaus KIRJOITA_AJO(const Kansio& kansio, Syottoajo& ajo, const std::string& lisattava) {
    if (VIE_KESKEN_JAANYT_LOPPUUN(kansio, {}) == Jatko::estetty)
        return Kirjaus::ottelu_kesken;
    Valmisteltu v = VALMISTELE_LISAYS(ajo, lisattava);
    if (!v.lista || !v.lista->commit())
        return v.vain_luku ? Kirjaus::lista_vain_luettava : Kirjaus::lista_ei_kirjoitettu;
    LISAYS_PAIKALLAAN(ajo, lisattava);
    return Kirjaus::kirjattu;
}

} // namespace

Kirjaus LISAA_AJOON(const Kansio& kansio, Syottoajo& ajo, std::string_view tietue,
                    bool vahvistettu) {
    const std::string lisattava = LISAYS(ajo, tietue, vahvistettu);
    return lisattava.empty() ? Kirjaus::kirjattu : KIRJOITA_AJO(kansio, ajo, lisattava);
}

Kirjaus SULJE_AJO(const Kansio& kansio, Syottoajo& ajo) {
    return ajo.levylla != 0 ? Kirjaus::kirjattu : KIRJOITA_AJO(kansio, ajo, "");
}

Kirjaus KIRJAA_LIIGAMUUTOS(const Kansio& kansio, const Liigamuutos& muutos) {
    // The new bytes were made from the files as the caller read them, so an
    // unfinished change is completed before that reading, not here: one
    // completed now could be undone by them. A note still standing refuses.
    if (OTTELUN_MUISTIINPANO_ON(kansio))
        return Kirjaus::ottelu_kesken;
    const std::optional<std::string> ennen = LUE_JOUKKUETIEDOSTO(muutos.joukkueet);
    if (!ennen)
        return Kirjaus::joukkueet_ei_luettu;

    // Both new files whole on disk beside the old ones before either takes
    // its place, then the note, then the renames, as for a match.
    platform::files::Replacement lista(muutos.lista);
    if (!lista.write(muutos.uusi_lista) || !lista.prepare())
        return lista.read_only() ? Kirjaus::lista_vain_luettava : Kirjaus::lista_ei_kirjoitettu;
    platform::files::Replacement joukkueet(muutos.joukkueet);
    if (!joukkueet.write(muutos.uudet_joukkueet) || !joukkueet.prepare())
        return joukkueet.read_only() ? Kirjaus::joukkueet_vain_luettava
                                     : Kirjaus::joukkueet_ei_kirjoitettu;
    const Liigamuutoksen m{kansio.dos_polku(muutos.lista),
                           muutos.uusi_lista.size(),
                           JATKA_TARKISTETTA(TARKISTEEN_ALKU, muutos.uusi_lista),
                           kansio.dos_polku(muutos.joukkueet),
                           JATKA_TARKISTETTA(TARKISTEEN_ALKU, *ennen),
                           std::string(muutos.uudet_joukkueet)};
    if (!KIRJOITA_MUISTIINPANO(kansio, TEKSTINA(m)))
        return Kirjaus::muistiinpano_ei_kirjoitettu;

    return PAIKALLEEN(kansio, lista, joukkueet, [] {});
}
