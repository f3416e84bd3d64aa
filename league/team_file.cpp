#include "league/team_file.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "league/field_scanner.h"
#include "league/league_menu.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

std::int16_t TILASTOT[11] = {};

const char* const EI_LOYTYNYT = "Joukkuetta ei löytynyt"_cp;
const char* const EI_MAHDU = "Muutos ei mahdu tilastoihin (-999...9999), tilastoja ei muutettu"_cp;
const char* const EI_JOUKKUEITA_VIESTI =
    "Sinun täytyy ensin lisätä joukkueita ennenkuin voit käytää mitään toimintoja"_cp;

namespace {

std::int16_t KAPEA(long arvo) {
    return static_cast<std::int16_t>(std::clamp<long>(arvo, INT16_MIN, INT16_MAX));
}

// A message in the work area, left there until the user presses a key.
void ILMOITA(const char* teksti) {
    HIIRI_POIS();
    TYHJENNA();
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    setcolor(2);
    outtextxy(40, 90, teksti);
    HIIRI_NAKYVIIN();
    getch();
}

const char* const EI_LUETTU = "Joukkuetiedostoa ei voitu lukea, tilastoja ei muutettu"_cp;
const char* const VAIN_LUETTAVA = "Joukkuetiedosto on vain luettava, tilastoja ei muutettu"_cp;
const char* const EI_KIRJOITETTU = "Joukkuetiedostoa ei voitu kirjoittaa, tilastoja ei muutettu"_cp;

} // namespace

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
    platform::files::Replacement tiedosto(tied_nimi);
    return tiedosto.write(otsikko) && tiedosto.commit();
}

Otsikko LUE_OTSIKKO(std::FILE* f) {
    // The header is everything before the first record; a damaged or
    // headerless file has fewer values, and the colons of team names are
    // never taken for the header's.
    std::string teksti;
    std::rewind(f);
    for (int tavu; (tavu = std::fgetc(f)) != EOF && tavu != '*';)
        teksti += static_cast<char>(tavu);
    std::rewind(f);

    Otsikko o;
    std::size_t kohta = 0;
    for (int arvo = 0; arvo < 6; ++arvo) {
        kohta = teksti.find(':', kohta);
        if (kohta == std::string::npos)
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
                teksti.substr(kohta, pilkku == std::string::npos ? pilkku : pilkku - kohta);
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
    platform::files::Stream f = platform::files::open(polku, "rb");
    if (!f)
        return std::nullopt;
    std::string sisalto = platform::files::read_rest(f.get());
    if (std::ferror(f.get()))
        return std::nullopt;
    return sisalto;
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

std::vector<Joukkue> LUE_JOUKKUEET() {
    std::vector<Joukkue> joukkueet;
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(TILASTOPOLKU());
    if (!sisalto)
        return joukkueet;
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(*sisalto)) {
        Joukkue j{std::string(t.nimi), {}};
        for (int i = 0; i < 11; ++i)
            j.tilastot[i] = KAPEA(t.luvut[i]);
        joukkueet.push_back(std::move(j));
    }
    return joukkueet;
}

Otsikko AKTIIVINEN_OTSIKKO() {
    platform::files::Stream f = platform::files::open(TILASTOPOLKU(), "rb");
    return f ? LUE_OTSIKKO(f.get()) : Otsikko{};
}

void LUE_TILASTOT(const char* joukkue) {
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(TILASTOPOLKU());
    const std::vector<Joukkuetietue> tietueet =
        sisalto ? LUE_JOUKKUETIETUEET(*sisalto) : std::vector<Joukkuetietue>{};
    if (const Joukkuetietue* t = ETSI_TIETUE(tietueet, joukkue)) {
        for (int i = 0; i < 11; ++i)
            TILASTOT[i] = KAPEA(t->luvut[i]);
    } else {
        ILMOITA(EI_LOYTYNYT);
    }
    valinta = 0;
}

const char* LUE_LUVUT(const char* joukkue, long (&luvut)[11], int (&pisteet)[3]) {
    platform::files::Stream f = platform::files::open(TILASTOPOLKU(), "rb");
    if (!f)
        return EI_LOYTYNYT;
    const Otsikko otsikko = LUE_OTSIKKO(f.get());
    std::copy(std::begin(otsikko.pisteet), std::end(otsikko.pisteet), pisteet);
    const std::string sisalto = platform::files::read_rest(f.get());
    if (std::ferror(f.get()))
        return EI_LOYTYNYT;
    // A record the file ends inside, before its ">", is not one that can
    // be written back.
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(sisalto);
    const Joukkuetietue* t = ETSI_TIETUE(tietueet, joukkue);
    if (t == nullptr || t->kiinni == std::string_view::npos)
        return EI_LOYTYNYT;
    std::copy(std::begin(t->luvut), std::end(t->luvut), luvut);
    return nullptr;
}

const char* LISAA_LUKUIHIN(const long (&vanhat)[11], const int (&pisteet)[3],
                           const std::int16_t* lisays, long (&uudet)[11]) {
    long c[10];
    for (int k = 0; k < 10; ++k)
        c[k] = lisays[k];
    uudet[0] = vanhat[0] + (c[0] + c[5]) * pisteet[0] + (c[1] + c[6]) * pisteet[1] +
               (c[2] + c[7]) * pisteet[2];
    for (int k = 1; k <= 10; ++k)
        uudet[k] = vanhat[k] + c[k - 1];
    // A number that does not fit in its four characters would be written
    // wrong or read back wrong; such a change is refused whole.
    for (long arvo : uudet)
        if (arvo < PIENIN_TILASTO || arvo > SUURIN_TILASTO)
            return EI_MAHDU;
    return nullptr;
}

const char* KIRJOITA_LUVUT(const char* joukkue, const long (&uudet)[11]) {
    const std::string_view polku = TILASTOPOLKU();
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(polku);
    if (!sisalto)
        return EI_LUETTU;
    UudetLuvut muutos{joukkue, {}};
    std::copy(std::begin(uudet), std::end(uudet), muutos.luvut);
    const std::optional<std::string> uusi_sisalto =
        LUVUT_VAIHDETTU(*sisalto, std::span(&muutos, 1));
    if (!uusi_sisalto)
        return EI_LOYTYNYT;
    // A new file beside the old one, renamed over it once it is all on disk:
    // whatever happens meanwhile, the team file is the old one or the new.
    platform::files::Replacement uusi(polku);
    if (uusi.write(*uusi_sisalto) && uusi.commit())
        return nullptr;
    return uusi.read_only() ? VAIN_LUETTAVA : EI_KIRJOITETTU;
}

int MUUTA_TILASTOT(const char* joukkue, const std::int16_t* lisays) {
    long vanhat[11], uudet[11];
    int pisteet[3];
    const char* syy = LUE_LUVUT(joukkue, vanhat, pisteet);
    if (syy == nullptr)
        syy = LISAA_LUKUIHIN(vanhat, pisteet, lisays, uudet);
    if (syy == nullptr)
        syy = KIRJOITA_LUVUT(joukkue, uudet);
    if (syy == nullptr)
        return 1;
    ILMOITA(syy);
    return 0;
}
