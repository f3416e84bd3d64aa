#include "records/league.h"

#include "records/catalogue.h"
#include "records/data_folder.h"

std::string LajinTiedot::kerrottu(std::string_view polku) const {
    return KERROTTU_POLKU(kansio, polku);
}

std::optional<LajinTiedot> LAJIN_TIEDOT(const Kansio& kansio, int numero) {
    const Laji* laji = ETSI_LAJI(kansio.luettelo, numero);
    if (laji == nullptr)
        return std::nullopt;
    LajinTiedot t{laji->numero,
                  laji->nimi,
                  laji->tiedostonimi,
                  kansio.polku(JOUKKUETIEDOSTO(*laji)),
                  kansio.polku(OTTELUTIEDOSTO(*laji)),
                  {},
                  kansio.juuri()};
    t.otsikko = LUE_OTSIKKO(LUE_JOUKKUETIEDOSTO(t.joukkuetiedosto).value_or(std::string()));
    return t;
}
