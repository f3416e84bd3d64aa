#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/frame.h"
#include "extras/balance.h"
#include "league/active_league.h"
#include "league/league_menu.h"
#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/textscreen.h"
#include "records/catalogue.h"
#include "records/data_folder.h"
#include "records/league_files.h"
#include "records/match_commit.h"
#include "records/recovery.h"
#include "records/settings.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// The fixed leagues by number, in the order start-up checks their files.
constexpr int TARKISTUSJARJESTYS[] = {2, 1, 3, 4};

// What start-up shows while it makes a fixed league's files, by league
// number. The ELITSER match list's message reads ELITSET, as it always has.
struct Luontiviestit {
    const char* joukkueet;
    const char* ottelut;
};
const Luontiviestit LUONTIVIESTIT[4] = {
    {"Luodaan ELITSER.JOU", "Luodaan ELITSET.LST"},
    {"Luodaan 1DIVARI.JOU", "Luodaan 1DIVARI.LST"},
    {"Luodaan BUNLIIGA.JOU", "Luodaan BUNLIIGA.LST"},
    {"Luodaan ENGLIIGA.JOU", "Luodaan ENGLIIGA.LST"},
};

// What start-up says of a match that a killed run or a failure left
// unfinished, or null.
const char* LOPPUUNVIENNIN_VIESTI(Loppuunvienti tulos) {
    switch (tulos) {
    case Loppuunvienti::jai_kirjaamatta:
        return "Edellinen ottelu jäi kirjaamatta, koska ohjelma keskeytyi"_cp;
    case Loppuunvienti::vietiin_loppuun:
        return "Edellisen ottelun kirjaus oli kesken; se on nyt viety loppuun"_cp;
    case Loppuunvienti::tarkista:
        return "Edellisen ottelun tilastot jäivät kesken; tarkista joukkueet"_cp;
    case Loppuunvienti::ei_onnistunut:
        return "Edellisen ottelun tilastot ovat kesken: joukkuetiedostoa ei voitu kirjoittaa"_cp;
    case Loppuunvienti::ei_kesken:
        break;
    }
    return nullptr;
}

// The league and the balance as the settings file holds them since start-up
// or the last write.
std::int16_t tallennettu_laji = 0;
std::int16_t tallennettu_saldo = 0;

Tallennus KIRJOITA_ASETUSTIEDOSTO() {
    const Tallennus t = TALLENNA_ASETUKSET(KANSIO, LAJI_VALINTA, SALDO);
    if (t == Tallennus::tehty) {
        tallennettu_laji = LAJI_VALINTA;
        tallennettu_saldo = SALDO;
    }
    return t;
}

const char* TALLENNUSVIRHE(Tallennus t) {
    return t == Tallennus::vain_luku ? "RVLO110.CFG on vain luettava: asetuksia ei tallennettu"_cp
                                     : "Asetuksia ei voitu tallentaa tiedostoon RVLO110.CFG"_cp;
}

// A run that ends in any other way than through the shut-down (the window
// destroyed, the X connection lost, a kill) keeps the league and the balance
// it last changed to.
void TALLENNA_MUUTOS() {
    if (LAJI_VALINTA == tallennettu_laji && SALDO == tallennettu_saldo)
        return;
    const Tallennus t = KIRJOITA_ASETUSTIEDOSTO();
    if (t == Tallennus::tehty)
        return;
    INFORIVI(TALLENNUSVIRHE(t));
}

// The screen of a copy that cannot run here: it says why it ends, waits for
// OK and ends without touching any file. Closing the window ends it the
// same way.
void LOPETA_KOSKEMATTA(const char* syy, const char* ohje, const char* viimeinen_rivi) {
    HIIRI_PAALLE();
    HIIRI_NAKYVIIN();
    TYHJENNA();
    HIIRI_POIS();
    outtextxy(40, 90, syy);
    outtextxy(40, 105, ohje);
    HIIRI_NAKYVIIN();
    try {
        OK_NAPPI();
    } catch (const platform::WindowClosed&) {
        // As if OK was clicked: this copy still ends as one that could not
        // start.
    }
    HIIRI_POIS();
    closegraph();
    platform::text_screen::clear();
    platform::text_screen::print_line(viimeinen_rivi);
}

} // namespace

bool ALKU_TOIMENPITEET(const std::filesystem::path& kansio) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    KANSIO = Kansio(kansio);
    if (!platform::files::is_dir(KANSIO.data())) {
        platform::files::make_dir(KANSIO.data());
        outtextxy(40, 422, "Luodaan DATA");
        TYHJENNA_INFO();
    }
    // Held for the whole run, so that a second copy started in the same
    // folder leaves every file alone.
    if (!KANSIO.lukitse() && KANSIO.varattu()) {
        LOPETA_KOSKEMATTA("Ravelo on jo käynnissä tässä hakemistossa."_cp,
                          "Sulje se ensin. Tämä Ravelo lopettaa koskematta tiedostoihin."_cp,
                          "Ravelo on jo käynnissä tässä hakemistossa"_cp);
        return false;
    }
    if (!KANSIO.lukittu()) {
        // Without the lock a second copy could not tell that this one runs.
        LOPETA_KOSKEMATTA("Ravelo ei voi lukita tiedostoa DATA/RVLO110.LCK."_cp,
                          "Tarkista kansion DATA ja tiedoston oikeudet. Ravelo lopettaa."_cp,
                          "Ravelo ei voi lukita tiedostoa DATA/RVLO110.LCK"_cp);
        return false;
    }
    for (int numero : TARKISTUSJARJESTYS) {
        const KiinteaLaji& l = KIINTEAT_LAJIT[numero - 1];
        const Laji& laji = *ETSI_LAJI(KANSIO.luettelo, numero);
        const std::string joukkueet = KANSIO.polku(JOUKKUETIEDOSTO(laji));
        const std::string ottelut = KANSIO.polku(OTTELUTIEDOSTO(laji));
        // An empty team file held nothing to lose, and without its header
        // no team of the league would ever earn points: it is made anew.
        if (!platform::files::is_file(joukkueet) || JOUKKUETIEDOSTO_TYHJA(KANSIO, laji)) {
            outtextxy(40, 422, LUONTIVIESTIT[numero - 1].joukkueet);
            const Otsikkoarvot& a = l.arvot;
            KIRJOITA_ASETUKSET(joukkueet.c_str(), a.voitto, a.tasapeli, a.havio,
                               a.pudotuspeli_viiva, a.karsinta_viiva, a.jatkoaika);
            TYHJENNA_INFO();
        }
        if (!platform::files::is_file(ottelut)) {
            outtextxy(40, 422, LUONTIVIESTIT[numero - 1].ottelut);
            LUO_TIEDOSTO(ottelut);
            TYHJENNA_INFO();
        }
    }
    // What a run killed in the middle of a change left behind.
    const Korjaukset korjaukset = KORJAA_KESKENERAISET(KANSIO);
    const int ohitetut = korjaukset.ohitetut_rivit;
    const char* ottelusta = LOPPUUNVIENNIN_VIESTI(korjaukset.ottelu);

    // A value the file cannot give keeps the default of a missing file:
    // league 1, balance 0.
    const Asetukset asetukset = LUE_ASETUKSET(KANSIO);
    int laji = 1;
    if (asetukset.laji && ETSI_LAJI(KANSIO.luettelo, static_cast<int>(*asetukset.laji)) != nullptr)
        laji = static_cast<int>(*asetukset.laji);
    if (asetukset.saldo)
        SALDO = *asetukset.saldo;
    LAJI_VALINTA = static_cast<std::int16_t>(laji);
    VALITSE_LAJI(1, laji);
    // Said once, on the info line: the lines stay in the file as they were;
    // a match that a killed run left half written was finished or dropped.
    // Either says more than an empty team file of the league, which is told
    // again whenever the league is chosen.
    const char* kerrottava = ottelusta;
    if (ohitetut > 0 && kerrottava == nullptr)
        kerrottava = "Kaikkia lajiluettelon DATA/LAJIT.CFG rivejä ei voitu lukea"_cp;
    if (kerrottava != nullptr) {
        HIIRI_POIS();
        setcolor(2);
        outtextxy(40, 422, kerrottava);
        HIIRI_NAKYVIIN();
    }
    // From here on a change of the league or the balance is saved at once.
    tallennettu_laji = LAJI_VALINTA;
    tallennettu_saldo = SALDO;
    asetukset_muuttuivat = TALLENNA_MUUTOS;
    return true;
}

void LOPPU_TOIMENPITEET() {
    asetukset_muuttuivat = nullptr;
    // A copy that could not start writes nothing.
    const bool kirjoita = KANSIO.lukittu();
    const bool muuttunut = LAJI_VALINTA != tallennettu_laji || SALDO != tallennettu_saldo;
    const Tallennus t = kirjoita ? KIRJOITA_ASETUSTIEDOSTO() : Tallennus::tehty;
    HIIRI_POIS();
    closegraph();
    platform::text_screen::clear();
    // A file that could not be written matters only if it now misses a
    // change; each change already said so when it was made.
    std::string loppu;
    if (t != Tallennus::tehty && muuttunut)
        loppu = std::string(TALLENNUSVIRHE(t)) + "\n";
    platform::text_screen::print_line(loppu + "Kiitos, että käytit Raveloa"_cp);
}
