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

// Scans on from the stream's position to the first record named joukkue;
// the stream then stands on the record's "<". The header needs no skipping:
// it holds no "*".
bool ETSI_JOUKKUE(std::FILE* f, std::string_view joukkue) {
    for (;;) {
        if (TARKISTA_PITUUS('*', f) < 0)
            return false;
        std::optional<std::string> taulukko = LUE_KENTTA('<', f);
        if (!taulukko)
            return false;
        if (*taulukko == joukkue)
            return true;
    }
}

// The record's eleven numbers, from the stream standing on its "<": each
// one is the text after the byte before it ("<" or a blank) up to the next
// blank. A number the file ends before is 0.
void LUE_NUMEROT(std::FILE* f, long (&arvot)[11]) {
    for (long& arvo : arvot) {
        std::fgetc(f);
        std::optional<std::string> temp = LUE_KENTTA(' ', f);
        arvo = temp ? LUKUARVO(*temp) : 0;
    }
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

std::vector<Joukkue> LUE_JOUKKUEET() {
    std::vector<Joukkue> joukkueet;
    platform::files::Stream f = platform::files::open(TILASTOPOLKU(), "rb");
    if (!f)
        return joukkueet;
    while (TARKISTA_PITUUS('*', f.get()) >= 0) {
        std::optional<std::string> nimi = LUE_KENTTA('<', f.get());
        if (!nimi)
            break;
        long arvot[11];
        LUE_NUMEROT(f.get(), arvot);
        Joukkue j{std::move(*nimi), {}};
        for (int i = 0; i < 11; ++i)
            j.tilastot[i] =
                static_cast<std::int16_t>(std::clamp<long>(arvot[i], INT16_MIN, INT16_MAX));
        joukkueet.push_back(std::move(j));
    }
    return joukkueet;
}

Otsikko AKTIIVINEN_OTSIKKO() {
    platform::files::Stream f = platform::files::open(TILASTOPOLKU(), "rb");
    return f ? LUE_OTSIKKO(f.get()) : Otsikko{};
}

void LUE_TILASTOT(const char* joukkue) {
    platform::files::Stream f = platform::files::open(TILASTOPOLKU(), "rb");
    const bool loytyi = f && ETSI_JOUKKUE(f.get(), joukkue);
    if (loytyi) {
        long arvot[11];
        LUE_NUMEROT(f.get(), arvot);
        for (int i = 0; i < 11; ++i)
            TILASTOT[i] =
                static_cast<std::int16_t>(std::clamp<long>(arvot[i], INT16_MIN, INT16_MAX));
    }
    f.reset();
    if (!loytyi)
        ILMOITA(EI_LOYTYNYT);
    valinta = 0;
}

const char* LUE_LUVUT(const char* joukkue, long (&luvut)[11], int (&pisteet)[3]) {
    platform::files::Stream f = platform::files::open(TILASTOPOLKU(), "rb");
    if (!f)
        return EI_LOYTYNYT;
    const Otsikko otsikko = LUE_OTSIKKO(f.get());
    std::copy(std::begin(otsikko.pisteet), std::end(otsikko.pisteet), pisteet);
    // A record the file ends inside, before its ">", is not one that can
    // be written back.
    if (!ETSI_JOUKKUE(f.get(), joukkue))
        return EI_LOYTYNYT;
    const long P = std::ftell(f.get());
    if (TARKISTA_PITUUS('>', f.get()) < 0 || std::fseek(f.get(), P, SEEK_SET) != 0)
        return EI_LOYTYNYT;
    LUE_NUMEROT(f.get(), luvut);
    return std::ferror(f.get()) ? EI_LOYTYNYT : nullptr;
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
    platform::files::Stream f = platform::files::open(polku, "rb");
    if (!f || !ETSI_JOUKKUE(f.get(), joukkue))
        return EI_LOYTYNYT;
    // The record runs from its "<" (at P) to its ">" (T bytes on).
    const long P = std::ftell(f.get());
    const int T = TARKISTA_PITUUS('>', f.get());
    if (T < 0)
        return EI_LOYTYNYT;
    // Everything before the "<" and everything from the ">" on, each as long
    // as the file makes it.
    std::string alku(static_cast<std::size_t>(P), '\0');
    std::fseek(f.get(), 0, SEEK_SET);
    const bool alku_luettu = std::fread(alku.data(), 1, alku.size(), f.get()) == alku.size();
    std::fseek(f.get(), P + T, SEEK_SET);
    const std::string loppu = platform::files::read_rest(f.get());
    const bool luettu = alku_luettu && !std::ferror(f.get());
    f.reset();
    if (!luettu)
        return EI_LUETTU;

    std::string numerot = "<";
    for (long arvo : uudet) {
        numerot += std::to_string(arvo);
        numerot += ' ';
    }
    // A new file beside the old one, renamed over it once it is all on disk:
    // whatever happens meanwhile, the team file is the old one or the new.
    platform::files::Replacement uusi(polku);
    if (uusi.write(alku) && uusi.write(numerot) && uusi.write(loppu) && uusi.commit())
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
