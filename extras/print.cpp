#include "extras/print.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "league/active_league.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/printer.h"
#include "records/catalogue.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace printer = platform::printer;

namespace {

constexpr std::uint8_t CR = 13;
constexpr std::uint8_t LF = 10;

// What the printout is: its name in the queue ("Ravelo: " and this) and on
// top of its pages.
std::string TYON_NIMI(int tapa, const char* otsikko) {
    if (tapa == TAPA_TAULUKKO)
        return "sarjataulukko";
    std::string nimi;
    if (tapa == TAPA_OTSIKKO && *otsikko != '\0') {
        nimi = otsikko;
        if (nimi.back() == ':')
            nimi.pop_back();
    } else {
        nimi = "ottelut";
    }
    return nimi;
}

// The day as the pages show it: PP.KK.VV.
std::string PAIVAYS_SIVULLE() {
    const std::string p(paivays);
    return p.size() == 6 ? p.substr(0, 2) + "." + p.substr(2, 2) + "." + p.substr(4, 2) : p;
}

// The info line's count when "Tulostan..." went there for the job followed.
unsigned long tulostan_kerta = 0;

// The message cut to what the info line holds.
std::string MAHTUU_INFORIVILLE(std::string viesti) {
    constexpr int leveys = 608 - 40;
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    if (textwidth(viesti.c_str()) <= leveys)
        return viesti;
    while (!viesti.empty() && textwidth((viesti + "...").c_str()) > leveys)
        viesti.pop_back();
    return viesti + "...";
}

// What became of the job, once the printing system says: a failure with
// its reason, a job still in its queue by the queue's name; a job printed
// takes "Tulostan..." away if it still stands.
void KUULUMISET_TYOSTA() {
    const auto uutinen = printer::job_news();
    if (!uutinen)
        return;
    odotettaessa = nullptr;
    using Fate = printer::JobNews::Fate;
    const char* syy = nullptr;
    switch (uutinen->fate) {
    case Fate::printed:
        if (INFORIVIN_TYHJENNYKSET() == tulostan_kerta)
            TYHJENNA_INFO();
        return;
    case Fate::queued: {
        // What the printer said of it, if anything, after the queue's name.
        std::string viesti = "Tulostus lähetetty jonoon "_cp + uutinen->queue;
        if (!uutinen->reason.empty())
            viesti += ": " + uutinen->reason;
        INFORIVI(MAHTUU_INFORIVILLE(viesti).c_str());
        return;
    }
    case Fate::document_refused:
        INFORIVI("Tulostus ei onnistunut: kirjoitin ei hyväksynyt tiedostoa"_cp);
        return;
    case Fate::aborted:
        syy = "tulostustyö keskeytyi"_cp;
        break;
    case Fate::canceled:
        syy = "tulostustyö peruttiin"_cp;
        break;
    case Fate::stopped:
        syy = "tulostusjono on pysäytetty"_cp;
        break;
    }
    const std::string kerrottu = uutinen->reason.empty() ? syy : uutinen->reason;
    INFORIVI(MAHTUU_INFORIVILLE("Tulostus ei onnistunut: "_cp + kerrottu).c_str());
}

} // namespace

int TESTAA_PRINTTERI() {
    // The first port that reports one of the two values decides.
    for (int portti = 0; portti < printer::ports; ++portti) {
        const int tila = printer::status(portti);
        if (tila == printer::switched_off)
            return -1;
        if (tila == printer::ready)
            return portti + 1;
    }
    return -2;
}

void TULOSTA_TIEDOSTO(const char* lahde, int tapa, const char* otsikko) {
    const int p = TESTAA_PRINTTERI();
    TYHJENNA_INFO();
    if (p == -1) {
        INFORIVI("Laita printterisi päälle ja kokeile uudestaan"_cp);
        return;
    }
    if (p < 0) {
        INFORIVI("Printterisi ei ole kytkettynä"_cp);
        return;
    }
    const int portti = p - 1;

    platform::files::Stream f = platform::files::open(lahde, "rb");
    if (!f) {
        INFORIVI("Tulostettavaa tiedostoa ei löytynyt"_cp);
        return;
    }
    INFORIVI("Tulostan..."_cp);
    tulostan_kerta = INFORIVIN_TYHJENNYKSET();

    const std::string nimi = TYON_NIMI(tapa, otsikko);
    const Laji* laji = ETSI_LAJI(KANSIO.luettelo, LAJI_VALINTA);
    const std::string paiva = PAIVAYS_SIVULLE();
    printer::start_run(portti, {nimi, laji ? std::string_view(laji->nimi) : "", paiva});
    if (tapa == TAPA_OTSIKKO) {
        printer::write_device(std::span(otsikko, std::strlen(otsikko)));
        for (std::uint8_t tavu : {LF, CR, LF, CR})
            printer::send(portti, tavu);
    }
    // The end is noticed by the read that meets it: a file that ends in a
    // line feed takes one read more, which finds nothing (the table still
    // sends its carriage return for it).
    char rivi[200];
    while (!std::feof(f.get()) && !std::ferror(f.get())) {
        std::memset(rivi, 0, sizeof rivi);
        if (std::fgets(rivi, sizeof rivi, f.get()) != nullptr)
            printer::write_device(std::span(rivi, std::strlen(rivi)));
        if (tapa == TAPA_TAULUKKO)
            printer::send(portti, CR);
    }
    if (tapa == TAPA_OTSIKKO)
        for (std::uint8_t tavu : {LF, CR})
            printer::send(portti, tavu);
    const bool luettu = !std::ferror(f.get());
    f.reset();

    const printer::Handed annettu = printer::finish_run();
    // "Tulostan..." stays while the job is followed.
    odotettaessa = annettu == printer::Handed::followed ? KUULUMISET_TYOSTA : nullptr;
    if (annettu == printer::Handed::refused)
        INFORIVI("Tulostus ei onnistunut, kokeile uudestaan"_cp);
    else if (!luettu)
        INFORIVI("Tulostettavaa tiedostoa ei voitu lukea kokonaan"_cp);
    else if (annettu == printer::Handed::printed)
        TYHJENNA_INFO();
}
