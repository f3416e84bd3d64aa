#include "records/recovery.h"

#include "platform/files.h"
#include "records/catalogue.h"
#include "records/data_folder.h"
#include "records/league_files.h"

Korjaukset KORJAA_KESKENERAISET() {
    platform::files::remove_leftovers(DATA_KANSIO);
    platform::files::remove_leftovers(".");
    Korjaukset k;
    k.ohitetut_rivit = LUE_LAJILUETTELO();
    SAATA_LAJIMUUTOS_LOPPUUN();
    k.ottelu = VIE_OTTELU_LOPPUUN();
    return k;
}
