#include "records/league.h"

#include "records/catalogue.h"

std::optional<LajinTiedot> LAJIN_TIEDOT(int numero) {
    const Laji* laji = ETSI_LAJI(numero);
    if (laji == nullptr)
        return std::nullopt;
    LajinTiedot t{laji->numero,          laji->nimi, laji->tiedostonimi, JOUKKUETIEDOSTO(*laji),
                  OTTELUTIEDOSTO(*laji), {}};
    t.otsikko = LUE_OTSIKKO(LUE_JOUKKUETIEDOSTO(t.joukkuetiedosto).value_or(std::string()));
    return t;
}
