#include "records/data_folder.h"

#include "platform/files.h"

std::string DATAPOLKU(std::string_view tiedostonimi) {
    std::string polku = DATA_KANSIO;
    polku += '\\';
    polku += tiedostonimi;
    return polku;
}

bool LUO_TIEDOSTO(const char* luotava_tiedosto) {
    platform::files::Replacement tyhja(luotava_tiedosto);
    return tyhja.commit();
}
