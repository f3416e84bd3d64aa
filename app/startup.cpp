#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/frame.h"
#include "extras/balance.h"
#include "league/catalogue.h"
#include "league/data_folder.h"
#include "league/field_scanner.h"
#include "league/league_menu.h"
#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/textscreen.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace {

constexpr const char* ASETUKSET = ".\\RVLO110.CFG";
// Held for the whole run, so that a second copy started in the same folder
// leaves every file alone.
const std::string LUKKO = DATAPOLKU("RVLO110.LCK");
std::optional<platform::files::InstanceLock> lukko;

// The fixed leagues by number, in the order start-up checks their files.
constexpr int TARKISTUSJARJESTYS[] = {2, 1, 3, 4};

// One settings value: the text between the next ":" and the "," after it;
// nothing when a delimiter is missing. The stream then stands on the ",".
std::optional<std::string> LUE_ARVO(std::FILE* f) {
    if (TARKISTA_PITUUS(':', f) < 0)
        return std::nullopt;
    return LUE_KENTTA(',', f);
}

// A value holds at most 9 characters.
bool KELPAA(const std::optional<std::string>& arvo) { return arvo && arvo->size() <= 9; }

// The second copy's only screen: it says why it ends and waits for OK.
void TOINEN_KAYNNISSA() {
    HIIRI_PAALLE();
    HIIRI_NAKYVIIN();
    TYHJENNA();
    HIIRI_POIS();
    outtextxy(40, 90, "Ravelo on jo käynnissä tässä hakemistossa."_cp);
    outtextxy(40, 105, "Sulje se ensin. Tämä Ravelo lopettaa koskematta tiedostoihin."_cp);
    HIIRI_NAKYVIIN();
    OK_NAPPI();
    HIIRI_POIS();
    closegraph();
    platform::text_screen::clear();
    platform::text_screen::print("Ravelo on jo käynnissä tässä hakemistossa"_cp);
}

} // namespace

bool ALKU_TOIMENPITEET() {
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    if (!platform::files::is_dir(DATA_KANSIO)) {
        platform::files::make_dir(DATA_KANSIO);
        outtextxy(40, 422, "Luodaan DATA");
        TYHJENNA_INFO();
    }
    lukko.emplace(LUKKO);
    if (lukko->taken()) {
        TOINEN_KAYNNISSA();
        return false;
    }

    for (int numero : TARKISTUSJARJESTYS) {
        const KiinteaLaji& l = KIINTEAT_LAJIT[numero - 1];
        const std::string joukkueet = JOUKKUETIEDOSTO(l.laji);
        const std::string ottelut = OTTELUTIEDOSTO(l.laji);
        if (!platform::files::is_file(joukkueet)) {
            outtextxy(40, 422, l.joukkue_viesti);
            KIRJOITA_ASETUKSET(joukkueet.c_str(), l.voitto, l.tasapeli, l.havio,
                               l.pudotuspeli_viiva, l.karsinta_viiva, l.jatkoaika);
            TYHJENNA_INFO();
        }
        if (!platform::files::is_file(ottelut)) {
            outtextxy(40, 422, l.ottelu_viesti);
            LUO_TIEDOSTO(ottelut.c_str());
            TYHJENNA_INFO();
        }
    }
    LUE_LAJILUETTELO();

    // A value the file cannot give keeps the default of a missing file:
    // league 1, balance 0.
    int laji = 1;
    if (platform::files::Stream f = platform::files::open(ASETUKSET, "rb")) {
        const std::optional<std::string> ensimmainen = LUE_ARVO(f.get());
        const std::optional<std::string> toinen = ensimmainen ? LUE_ARVO(f.get()) : std::nullopt;
        f.reset();
        if (KELPAA(ensimmainen) && ETSI_LAJI(std::atoi(ensimmainen->c_str())) != nullptr)
            laji = std::atoi(ensimmainen->c_str());
        if (KELPAA(toinen)) {
            long saldo = std::strtol(toinen->c_str(), nullptr, 10);
            if (saldo >= -32768 && saldo <= 32767)
                SALDO = static_cast<std::int16_t>(saldo);
        }
    }
    LAJI_VALINTA = static_cast<std::int16_t>(laji);
    VALITSE_LAJI(1, laji);
    return true;
}

void LOPPU_TOIMENPITEET() {
    // A second copy, which another one's lock stopped, writes nothing.
    if (lukko && !lukko->taken()) {
        platform::files::Replacement asetukset(ASETUKSET);
        if (asetukset.write("LAJI:" + std::to_string(LAJI_VALINTA) +
                            ",\nTILINPIDON SALDO:" + std::to_string(SALDO) + ","))
            (void)asetukset.commit();
    }
    HIIRI_POIS();
    closegraph();
    platform::text_screen::clear();
    platform::text_screen::print("Kiitos, että käytit Raveloa"_cp);
}
