#include "extras/print.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/printer.h"
#include "ui/buttons.h"
#include "ui/mouse.h"

namespace printer = platform::printer;

namespace {

constexpr std::uint8_t CR = 13;
constexpr std::uint8_t LF = 10;

// What a user sees of the job in the printing system's queue.
std::string TYON_NIMI(int tapa, const char* otsikko) {
    if (tapa == TAPA_TAULUKKO)
        return "Ravelo: sarjataulukko";
    std::string nimi = "Ravelo: ";
    if (tapa == TAPA_OTSIKKO && *otsikko != '\0') {
        nimi += otsikko;
        if (nimi.back() == ':')
            nimi.pop_back();
    } else {
        nimi += "ottelut";
    }
    return nimi;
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

    printer::start_run(portti, TYON_NIMI(tapa, otsikko));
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

    if (!printer::finish_run())
        INFORIVI("Tulostus ei onnistunut, kokeile uudestaan"_cp);
    else if (!luettu)
        INFORIVI("Tulostettavaa tiedostoa ei voitu lukea kokonaan"_cp);
    else
        TYHJENNA_INFO();
}
