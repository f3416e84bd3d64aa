#include "records/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/number.h"
#include "records/data_folder.h"

// The catalogue file holds one line a league: number, file name and name,
// separated by tabs. A name holds no control character (no tab, no line
// end), so it stays on its line and in its field.

namespace {

// A line's bytes without its line end.
std::string_view ILMAN_RIVINVAIHTOA(std::string_view rivi) {
    if (rivi.ends_with('\n'))
        rivi.remove_suffix(1);
    return rivi;
}

std::string_view ILMAN_CR_LOPPUA(std::string_view s) {
    while (s.ends_with('\r'))
        s.remove_suffix(1);
    return s;
}

// The fields of a catalogue line, or nothing for a line without two tabs.
struct LuettelonKentat {
    std::string_view numero, tiedostonimi, nimi;
};
std::optional<LuettelonKentat> KENTAT(std::string_view rivi) {
    const std::size_t t1 = rivi.find('\t');
    const std::size_t t2 = t1 == std::string_view::npos ? t1 : rivi.find('\t', t1 + 1);
    if (t2 == std::string_view::npos)
        return std::nullopt;
    return LuettelonKentat{rivi.substr(0, t1), rivi.substr(t1 + 1, t2 - t1 - 1),
                           rivi.substr(t2 + 1)};
}

// The league a line gives, or nothing for a line that is not taken.
std::optional<Laji> LAJI_RIVILTA(const Luettelo& luettelo, std::string_view rivi) {
    const std::optional<LuettelonKentat> k = KENTAT(rivi);
    if (!k)
        return std::nullopt;
    const std::optional<long long> n = platform::parse_integer(k->numero, 5, 32767);
    // Cut to what the screen shows first, then the carriage returns at its
    // end go (a CR LF line's, or any a hand edit left), so that the name
    // never ends in one, however long the line.
    const std::string_view nimi = ILMAN_CR_LOPPUA(k->nimi.substr(0, LAJIN_NIMI_ENINTAAN));
    if (!n || !KELPAA_LAJIN_NIMEKSI(nimi) || !KELPAA_TIEDOSTONIMEKSI(k->tiedostonimi) ||
        ETSI_LAJI(luettelo, static_cast<int>(*n)) != nullptr ||
        TIEDOSTOT_JAETTU(luettelo, k->tiedostonimi, static_cast<int>(*n), false) ||
        luettelo.lisatyt.size() >= LISATTYJA_ENINTAAN)
        return std::nullopt;
    return Laji{static_cast<std::int16_t>(*n), std::string(nimi), std::string(k->tiedostonimi)};
}

// A byte that is no text: the control characters, but for the section
// sign, which code page 437 keeps among them.
bool OHJAUSMERKKI(char merkki) {
    const auto c = static_cast<unsigned char>(merkki);
    return (c < 0x20 && c != platform::cp437::section_sign) || c == 0x7F;
}

bool nimi_kaytossa(const Kansio& kansio, const std::string& tiedostonimi) {
    return TIEDOSTOT_JAETTU(kansio.luettelo, tiedostonimi, 0) ||
           platform::files::is_file(kansio.datapolku(tiedostonimi + ".JOU")) ||
           platform::files::is_file(kansio.datapolku(tiedostonimi + ".LST"));
}

} // namespace

bool KELPAA_LAJIN_NIMEKSI(std::string_view nimi) {
    return !nimi.empty() && nimi.size() <= LAJIN_NIMI_ENINTAAN &&
           std::none_of(nimi.begin(), nimi.end(), OHJAUSMERKKI);
}

bool KELPAA_TIEDOSTONIMEKSI(std::string_view s) {
    return !s.empty() && s.size() <= 8 && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

Luettelo::Luettelo() {
    for (const KiinteaLaji& k : KIINTEAT_LAJIT)
        kiinteat.push_back({k.numero, k.nimi, k.tiedostonimi});
}

std::vector<const Laji*> KAIKKI_LAJIT(const Luettelo& luettelo) {
    std::vector<const Laji*> kaikki;
    for (const Laji& l : luettelo.kiinteat)
        kaikki.push_back(&l);
    for (const Laji& l : luettelo.lisatyt)
        kaikki.push_back(&l);
    return kaikki;
}

const Laji* ETSI_LAJI(const Luettelo& luettelo, int numero) {
    for (const Laji* l : KAIKKI_LAJIT(luettelo))
        if (l->numero == numero)
            return l;
    return nullptr;
}

std::string JOUKKUETIEDOSTO(const Laji& laji) { return DATAPOLKU(laji.tiedostonimi + ".JOU"); }

std::string OTTELUTIEDOSTO(const Laji& laji) { return DATAPOLKU(laji.tiedostonimi + ".LST"); }

bool JOUKKUETIEDOSTO_TYHJA(const Kansio& kansio, const Laji& laji) {
    const std::string polku = kansio.polku(JOUKKUETIEDOSTO(laji));
    if (!platform::files::is_file(polku))
        return false;
    platform::files::Stream f = platform::files::open(polku, "rb");
    return f && std::fgetc(f.get()) == EOF && !std::ferror(f.get());
}

Tiedostovika LAJIN_TIEDOSTOVIKA(const Kansio& kansio, const Laji& laji) {
    const bool joukkueet = platform::files::is_file(kansio.polku(JOUKKUETIEDOSTO(laji)));
    const bool ottelut = platform::files::is_file(kansio.polku(OTTELUTIEDOSTO(laji)));
    if (!joukkueet && !ottelut)
        return Tiedostovika::molemmat_puuttuvat;
    if (!joukkueet)
        return Tiedostovika::joukkuetiedosto_puuttuu;
    if (!ottelut)
        return Tiedostovika::otteluluettelo_puuttuu;
    return JOUKKUETIEDOSTO_TYHJA(kansio, laji) ? Tiedostovika::joukkuetiedosto_tyhja
                                               : Tiedostovika::ei_vikaa;
}

int LUE_LAJILUETTELO(Kansio& kansio) {
    Luettelo& luettelo = kansio.luettelo;
    luettelo.lisatyt.clear();
    luettelo.rivit.clear();
    platform::files::Stream f = platform::files::open(kansio.lajiluettelo(), "rb");
    if (!f)
        return 0;
    const std::string sisalto = platform::files::read_rest(f.get());
    f.reset();

    int ohitetut = 0;
    std::string_view loput = sisalto;
    while (!loput.empty()) {
        const std::size_t loppu = loput.find('\n');
        const std::string_view kokonaan =
            loput.substr(0, loppu == std::string_view::npos ? loppu : loppu + 1);
        loput.remove_prefix(kokonaan.size());
        const std::string_view rivi = ILMAN_RIVINVAIHTOA(kokonaan);
        if (std::optional<Laji> laji = LAJI_RIVILTA(luettelo, rivi)) {
            luettelo.rivit.push_back({laji->numero, std::string(kokonaan)});
            luettelo.lisatyt.push_back(std::move(*laji));
        } else {
            luettelo.rivit.push_back({0, std::string(kokonaan)});
            // An empty line is no league the user misses.
            ohitetut += !ILMAN_CR_LOPPUA(rivi).empty();
        }
    }
    return ohitetut;
}

bool TALLENNA_LAJILUETTELO(Kansio& kansio) {
    Luettelo& luettelo = kansio.luettelo;
    auto lisatty = [&](int numero) {
        return std::any_of(luettelo.lisatyt.begin(), luettelo.lisatyt.end(),
                           [&](const Laji& l) { return l.numero == numero; });
    };
    std::string sisalto;
    std::vector<LuettelonRivi> uudet;
    // Every line stays as it stood, but for the lines of leagues removed.
    for (const LuettelonRivi& r : luettelo.rivit) {
        if (r.numero == 0 || lisatty(r.numero)) {
            sisalto += r.teksti;
            uudet.push_back(r);
        }
    }
    for (const Laji& l : luettelo.lisatyt) {
        if (std::none_of(uudet.begin(), uudet.end(),
                         [&](const LuettelonRivi& r) { return r.numero == l.numero; })) {
            // A last line that had no line feed gets one before a new line,
            // and keeps it.
            if (!sisalto.empty() && !sisalto.ends_with('\n')) {
                sisalto += '\n';
                uudet.back().teksti += '\n';
            }
            const std::string rivi =
                std::to_string(l.numero) + '\t' + l.tiedostonimi + '\t' + l.nimi + '\n';
            sisalto += rivi;
            uudet.push_back({l.numero, rivi});
        }
    }
    platform::files::Replacement uusi(kansio.lajiluettelo());
    if (!uusi.write(sisalto) || !uusi.commit())
        return false;
    luettelo.rivit = std::move(uudet);
    return true;
}

bool TIEDOSTOT_JAETTU(const Luettelo& luettelo, std::string_view tiedostonimi, int oma,
                      bool myos_ohitetut) {
    for (const Laji* l : KAIKKI_LAJIT(luettelo))
        if (l->numero != oma && l->tiedostonimi == tiedostonimi)
            return true;
    if (!myos_ohitetut)
        return false;
    for (const LuettelonRivi& r : luettelo.rivit)
        if (r.numero == 0)
            if (std::optional<LuettelonKentat> k = KENTAT(ILMAN_RIVINVAIHTOA(r.teksti));
                k && k->tiedostonimi == tiedostonimi)
                return true;
    return false;
}

std::string UUSI_TIEDOSTONIMI(const Kansio& kansio, const std::string& nimi) {
    std::string pohja;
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
    if (!nimi_kaytossa(kansio, pohja))
        return pohja;
    // Make it unique with a number at its end, keeping within 8 characters.
    for (int n = 1; n < 10000000; ++n) {
        std::string numero = std::to_string(n);
        std::string ehdokas = pohja.substr(0, 8 - numero.size()) + numero;
        if (!nimi_kaytossa(kansio, ehdokas))
            return ehdokas;
    }
    return {};
}

std::int16_t UUSI_LAJINUMERO(const Luettelo& luettelo) {
    for (int n = 5; n <= 32767; ++n)
        if (ETSI_LAJI(luettelo, n) == nullptr)
            return static_cast<std::int16_t>(n);
    return 0;
}
