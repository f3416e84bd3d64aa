#include "records/league_files.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "records/data_folder.h"
#include "records/team_file.h"

namespace {

constexpr std::string_view LUO = "LUO";
constexpr std::string_view POISTA = "POISTA";

bool KIRJOITA_MUISTIINPANO(const Kansio& kansio, std::string_view toimi,
                           const std::string& tiedostonimi) {
    platform::files::Replacement note(kansio.lajimuistiinpano());
    return note.write(std::string(toimi) + '\t' + tiedostonimi + '\n') && note.commit();
}

void POISTA_MUISTIINPANO(const Kansio& kansio) {
    platform::files::remove(kansio.lajimuistiinpano());
}

void POISTA_TIEDOSTOT(const Kansio& kansio, const std::string& tiedostonimi) {
    platform::files::remove(kansio.datapolku(tiedostonimi + ".JOU"));
    platform::files::remove(kansio.datapolku(tiedostonimi + ".LST"));
}

} // namespace

Lajimuutos LUO_LAJI(Kansio& kansio, const Laji& laji, const Otsikkoarvot& a) {
    // Only a league that the catalogue will read back as it is made: a
    // control character would cut its line or be refused at the next start,
    // leaving its files without a league.
    if (!KELPAA_LAJIN_NIMEKSI(laji.nimi) || !KELPAA_TIEDOSTONIMEKSI(laji.tiedostonimi))
        return Lajimuutos::nimi_ei_kelpaa;
    if (!KIRJOITA_MUISTIINPANO(kansio, LUO, laji.tiedostonimi))
        return Lajimuutos::tiedostot_ei_kirjoitettu;
    const std::string joukkueet = kansio.polku(JOUKKUETIEDOSTO(laji));
    const std::string ottelut = kansio.polku(OTTELUTIEDOSTO(laji));
    // The writer takes the overtime flag last.
    bool tehty = KIRJOITA_ASETUKSET(joukkueet.c_str(), a.voitto, a.tasapeli, a.havio,
                                    a.pudotuspeli_viiva, a.karsinta_viiva, a.jatkoaika) &&
                 LUO_TIEDOSTO(ottelut);
    if (tehty) {
        std::vector<Laji>& lisatyt = kansio.luettelo.lisatyt;
        lisatyt.push_back(laji);
        tehty = TALLENNA_LAJILUETTELO(kansio);
        if (!tehty)
            lisatyt.pop_back();
    }
    if (!tehty)
        POISTA_TIEDOSTOT(kansio, laji.tiedostonimi);
    POISTA_MUISTIINPANO(kansio);
    return tehty ? Lajimuutos::tehty : Lajimuutos::tiedostot_ei_kirjoitettu;
}

Lajimuutos POISTA_LISATTY_LAJI(Kansio& kansio, std::size_t indeksi, bool& jaettu) {
    std::vector<Laji>& lisatyt = kansio.luettelo.lisatyt;
    const Laji laji = lisatyt[indeksi];
    // Another league, a fixed one included, or a line not taken.
    jaettu = TIEDOSTOT_JAETTU(kansio.luettelo, laji.tiedostonimi, laji.numero);
    if (!jaettu && !KIRJOITA_MUISTIINPANO(kansio, POISTA, laji.tiedostonimi))
        return Lajimuutos::luettelo_ei_kirjoitettu;
    lisatyt.erase(lisatyt.begin() + static_cast<std::ptrdiff_t>(indeksi));
    if (!TALLENNA_LAJILUETTELO(kansio)) {
        lisatyt.insert(lisatyt.begin() + static_cast<std::ptrdiff_t>(indeksi), laji);
        POISTA_MUISTIINPANO(kansio);
        return Lajimuutos::luettelo_ei_kirjoitettu;
    }
    if (!jaettu)
        POISTA_TIEDOSTOT(kansio, laji.tiedostonimi);
    POISTA_MUISTIINPANO(kansio);
    return Lajimuutos::tehty;
}

void SAATA_LAJIMUUTOS_LOPPUUN(const Kansio& kansio) {
    platform::files::Stream f = platform::files::open(kansio.lajimuistiinpano(), "rb");
    if (!f)
        return;
    const std::string note = platform::files::read_rest(f.get());
    f.reset();
    const std::size_t tab = note.find('\t');
    const std::size_t loppu = note.find('\n');
    if (tab != std::string::npos && loppu != std::string::npos && tab < loppu) {
        const std::string_view toimi = std::string_view(note).substr(0, tab);
        const std::string tiedostonimi = note.substr(tab + 1, loppu - tab - 1);
        // A creation that got its catalogue line is done; one that did not
        // is undone. A removal whose line is gone is finished; one whose
        // line stands never happened. Files a fixed league or a catalogue
        // line names are never removed.
        const bool kaytossa = TIEDOSTOT_JAETTU(kansio.luettelo, tiedostonimi, 0);
        if ((toimi == LUO || toimi == POISTA) && !kaytossa && KELPAA_TIEDOSTONIMEKSI(tiedostonimi))
            POISTA_TIEDOSTOT(kansio, tiedostonimi);
    }
    POISTA_MUISTIINPANO(kansio);
}
