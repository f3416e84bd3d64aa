#include "records/league_files.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "records/data_folder.h"
#include "records/team_file.h"

namespace {

const std::string MUISTIINPANO = DATAPOLKU("LAJIT.KES");

constexpr std::string_view LUO = "LUO";
constexpr std::string_view POISTA = "POISTA";

bool KIRJOITA_MUISTIINPANO(std::string_view toimi, const std::string& tiedostonimi) {
    platform::files::Replacement note(MUISTIINPANO);
    return note.write(std::string(toimi) + '\t' + tiedostonimi + '\n') && note.commit();
}

void POISTA_MUISTIINPANO() { platform::files::remove(MUISTIINPANO); }

void POISTA_TIEDOSTOT(const std::string& tiedostonimi) {
    platform::files::remove(DATAPOLKU(tiedostonimi + ".JOU"));
    platform::files::remove(DATAPOLKU(tiedostonimi + ".LST"));
}

} // namespace

Lajimuutos LUO_LAJI(const Laji& laji, const Otsikkoarvot& a) {
    // Only a league that the catalogue will read back as it is made: a
    // control character would cut its line or be refused at the next start,
    // leaving its files without a league.
    if (!KELPAA_LAJIN_NIMEKSI(laji.nimi) || !KELPAA_TIEDOSTONIMEKSI(laji.tiedostonimi))
        return Lajimuutos::nimi_ei_kelpaa;
    if (!KIRJOITA_MUISTIINPANO(LUO, laji.tiedostonimi))
        return Lajimuutos::tiedostot_ei_kirjoitettu;
    const std::string joukkueet = JOUKKUETIEDOSTO(laji);
    const std::string ottelut = OTTELUTIEDOSTO(laji);
    // The writer takes the overtime flag last.
    bool tehty = KIRJOITA_ASETUKSET(joukkueet.c_str(), a.voitto, a.tasapeli, a.havio,
                                    a.pudotuspeli_viiva, a.karsinta_viiva, a.jatkoaika) &&
                 LUO_TIEDOSTO(ottelut.c_str());
    if (tehty) {
        LISATYT_LAJIT.push_back(laji);
        tehty = TALLENNA_LAJILUETTELO();
        if (!tehty)
            LISATYT_LAJIT.pop_back();
    }
    if (!tehty)
        POISTA_TIEDOSTOT(laji.tiedostonimi);
    POISTA_MUISTIINPANO();
    return tehty ? Lajimuutos::tehty : Lajimuutos::tiedostot_ei_kirjoitettu;
}

Lajimuutos POISTA_LISATTY_LAJI(std::size_t indeksi, bool& jaettu) {
    const Laji laji = LISATYT_LAJIT[indeksi];
    // Another league, a fixed one included, or a line not taken.
    jaettu = TIEDOSTOT_JAETTU(laji.tiedostonimi, laji.numero);
    if (!jaettu && !KIRJOITA_MUISTIINPANO(POISTA, laji.tiedostonimi))
        return Lajimuutos::luettelo_ei_kirjoitettu;
    LISATYT_LAJIT.erase(LISATYT_LAJIT.begin() + static_cast<std::ptrdiff_t>(indeksi));
    if (!TALLENNA_LAJILUETTELO()) {
        LISATYT_LAJIT.insert(LISATYT_LAJIT.begin() + static_cast<std::ptrdiff_t>(indeksi), laji);
        POISTA_MUISTIINPANO();
        return Lajimuutos::luettelo_ei_kirjoitettu;
    }
    if (!jaettu)
        POISTA_TIEDOSTOT(laji.tiedostonimi);
    POISTA_MUISTIINPANO();
    return Lajimuutos::tehty;
}

void SAATA_LAJIMUUTOS_LOPPUUN() {
    platform::files::Stream f = platform::files::open(MUISTIINPANO, "rb");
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
        const bool kaytossa = TIEDOSTOT_JAETTU(tiedostonimi, 0);
        if ((toimi == LUO || toimi == POISTA) && !kaytossa && KELPAA_TIEDOSTONIMEKSI(tiedostonimi))
            POISTA_TIEDOSTOT(tiedostonimi);
    }
    POISTA_MUISTIINPANO();
}
