#include "records/recovery.h"

#include "platform/files.h"
#include "records/catalogue.h"
#include "records/league_files.h"

Korjaukset KORJAA_KESKENERAISET(Kansio& kansio) {
    platform::files::remove_leftovers(kansio.data());
    platform::files::remove_leftovers(kansio.juuri().string());
    Korjaukset k;
    k.ohitetut_rivit = LUE_LAJILUETTELO(kansio);
    SAATA_LAJIMUUTOS_LOPPUUN(kansio);
    k.ottelu = VIE_OTTELU_LOPPUUN(kansio);
    return k;
}
