#include "records/team_file.h"

#include <algorithm>
#include <utility>

#include "platform/cp437.h"
#include "platform/files.h"
#include "records/field_scanner.h"

bool KIRJOITA_ASETUKSET(const char* tied_nimi, const char* voitto, const char* tasapeli,
                        const char* havio, const char* pudotuspeli_viiva,
                        const char* karsinta_viiva, const char* jatkoaika) {
    std::string otsikko;
    auto rivi = [&](const char* avain, const char* arvo) {
        otsikko += avain;
        otsikko += arvo;
        otsikko += ",\n";
    };
    rivi("VOITTO:"_cp, voitto);
    rivi("TASAPELI:"_cp, tasapeli);
    rivi("HÄVIÖ:"_cp, havio);
    rivi("JATKOAIKA:"_cp, jatkoaika);
    rivi("PUDOTUSPELI VIIVA:"_cp, pudotuspeli_viiva);
    rivi("KARSINTA VIIVA:"_cp, karsinta_viiva);
    // Whole or not at all: a file cut short would lose the league's rules.
    platform::files::Replacement uusi(tied_nimi);
    return uusi.write(otsikko) && uusi.commit();
}

Otsikko LUE_OTSIKKO(std::string_view sisalto) {
    // The header is everything before the first record; a damaged or
    // headerless file has fewer values, and the colons of team names are
    // never taken for the header's.
    const std::string_view teksti = sisalto.substr(0, sisalto.find('*'));
    Otsikko o;
    std::size_t kohta = 0;
    for (int arvo = 0; arvo < 6; ++arvo) {
        kohta = teksti.find(':', kohta);
        if (kohta == std::string_view::npos)
            break;
        ++kohta;
        const int tavu = kohta < teksti.size() ? static_cast<unsigned char>(teksti[kohta]) : -1;
        if (arvo < 3 && tavu >= '0' && tavu <= '6')
            o.pisteet[arvo] = tavu - '0';
        if (arvo == 3)
            o.jatkoaika = tavu;
        if (arvo >= 4) {
            const std::size_t pilkku = teksti.find(',', kohta);
            (arvo == 4 ? o.pudotuspeli_viiva : o.karsinta_viiva) =
                teksti.substr(kohta, pilkku == std::string_view::npos ? pilkku : pilkku - kohta);
        }
    }
    return o;
}

std::vector<Joukkuetietue> LUE_JOUKKUETIETUEET(std::string_view s) {
    constexpr std::size_t EI = std::string_view::npos;
    std::vector<Joukkuetietue> tietueet;
    std::size_t kohta = s.find('*');
    while (kohta != EI) {
        const std::size_t auki = s.find_first_of("*<", kohta + 1);
        if (auki == EI)
            break;
        if (s[auki] == '*') {
            kohta = auki;
            continue;
        }
        const std::size_t raja = s.find_first_of("*>", auki + 1);
        const std::size_t loppu = raja == EI ? s.size() : raja;
        Joukkuetietue t{kohta,
                        auki,
                        raja != EI && s[raja] == '>' ? raja : EI,
                        s.substr(kohta + 1, auki - kohta - 1),
                        {}};
        std::size_t i = auki;
        for (long& luku : t.luvut) {
            if (i >= loppu) {
                luku = 0;
                continue;
            }
            ++i; // the "<", or the blank after the number before
            const std::size_t tyhja = std::min(s.find(' ', i), loppu);
            luku = LUKUARVO(s.substr(i, tyhja - i));
            i = tyhja;
        }
        tietueet.push_back(t);
        kohta = raja == EI ? EI : s[raja] == '*' ? raja : s.find('*', raja + 1);
    }
    return tietueet;
}

const Joukkuetietue* ETSI_TIETUE(std::span<const Joukkuetietue> tietueet, std::string_view nimi) {
    for (const Joukkuetietue& t : tietueet)
        if (t.nimi == nimi)
            return &t;
    return nullptr;
}

std::optional<std::string> LUE_JOUKKUETIEDOSTO(std::string_view polku) {
    return platform::files::read_whole(polku);
}

std::optional<std::string> LUVUT_VAIHDETTU(std::string_view sisalto,
                                           std::span<const UudetLuvut> muutokset) {
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(sisalto);
    // The record each change goes to, the last change of a name winning.
    std::vector<std::pair<const Joukkuetietue*, const UudetLuvut*>> kohteet;
    for (const UudetLuvut& m : muutokset) {
        const Joukkuetietue* t = ETSI_TIETUE(tietueet, m.nimi);
        if (t == nullptr || t->kiinni == std::string_view::npos)
            return std::nullopt;
        auto sama = std::find_if(kohteet.begin(), kohteet.end(),
                                 [&](const auto& k) { return k.first == t; });
        if (sama != kohteet.end())
            sama->second = &m;
        else
            kohteet.emplace_back(t, &m);
    }
    std::sort(kohteet.begin(), kohteet.end(),
              [](const auto& a, const auto& b) { return a.first->auki < b.first->auki; });
    std::string uusi;
    uusi.reserve(sisalto.size() + 64 * kohteet.size());
    std::size_t kohta = 0;
    for (const auto& [t, m] : kohteet) {
        uusi.append(sisalto.substr(kohta, t->auki - kohta));
        uusi += '<';
        for (long arvo : m->luvut) {
            uusi += std::to_string(arvo);
            uusi += ' ';
        }
        kohta = t->kiinni;
    }
    uusi.append(sisalto.substr(kohta));
    return uusi;
}

std::vector<Joukkue> LUE_JOUKKUEET(std::string_view polku) {
    std::vector<Joukkue> joukkueet;
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(polku);
    if (!sisalto)
        return joukkueet;
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(*sisalto)) {
        Joukkue j{std::string(t.nimi), {}};
        for (int i = 0; i < 11; ++i)
            j.tilastot[i] = RAJAA16(t.luvut[i]);
        joukkueet.push_back(std::move(j));
    }
    return joukkueet;
}

Joukkuemuutos LISAA_LUKUIHIN(const long (&vanhat)[11], const int (&pisteet)[3],
                             const std::int16_t* lisays, long (&uudet)[11]) {
    long c[10];
    for (int k = 0; k < 10; ++k)
        c[k] = lisays[k];
    uudet[0] = vanhat[0] + PISTEITA(pisteet, c[0] + c[5], c[1] + c[6], c[2] + c[7]);
    for (int k = 1; k <= 10; ++k)
        uudet[k] = vanhat[k] + c[k - 1];
    // A number that does not fit in its four characters would be written
    // wrong or read back wrong; such a change is refused whole.
    for (long arvo : uudet)
        if (arvo < PIENIN_TILASTO || arvo > SUURIN_TILASTO)
            return Joukkuemuutos::ei_mahdu;
    return Joukkuemuutos::tehty;
}

Joukkuemuutos KIRJOITA_JOUKKUETIEDOSTO(std::string_view polku, std::string_view sisalto) {
    // A new file beside the old one, renamed over it once it is all on disk:
    // whatever happens meanwhile, the team file is the old one or the new.
    platform::files::Replacement uusi(polku);
    if (uusi.write(sisalto) && uusi.commit())
        return Joukkuemuutos::tehty;
    return uusi.read_only() ? Joukkuemuutos::vain_luettava : Joukkuemuutos::ei_kirjoitettu;
}

std::string SIISTITTY_NIMI(std::string_view kirjoitettu) {
    auto ilman_reunoja = [](std::string_view t) {
        const std::size_t alku = t.find_first_not_of(' ');
        if (alku == std::string_view::npos)
            return std::string_view();
        return t.substr(alku, t.find_last_not_of(' ') - alku + 1);
    };
    return std::string(ilman_reunoja(ilman_reunoja(kirjoitettu).substr(0, NIMI_ENINTAAN)));
}

Nimi NIMEN_KELPOISUUS(std::string_view nimi, std::span<const Joukkue> joukkueet) {
    if (nimi.empty())
        return Nimi::tyhja;
    if (nimi.find_first_of(KIELLETYT_MERKIT) != std::string_view::npos)
        return Nimi::kielletty_merkki;
    for (const Joukkue& j : joukkueet)
        if (j.nimi == nimi)
            return Nimi::jo_listalla;
    return Nimi::kelpaa;
}

std::string UUSI_JOUKKUETIETUE(std::string_view nimi) {
    return "*" + std::string(nimi) + "<0 0 0 0 0 0 0 0 0 0 0 >\n";
}

std::optional<std::string> TIETUE_POISTETTU(std::string_view sisalto, std::string_view nimi) {
    // A record not closed by its ">" cannot be cut out without taking what
    // follows it.
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(sisalto);
    const Joukkuetietue* t = ETSI_TIETUE(tietueet, nimi);
    if (t == nullptr || t->kiinni == std::string_view::npos)
        return std::nullopt;
    return std::string(sisalto.substr(0, t->tahti)) + std::string(sisalto.substr(t->kiinni + 1));
}
