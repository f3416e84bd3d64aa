#include "records/settings.h"

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "records/data_folder.h"
#include "records/field_scanner.h"

namespace {

// One settings value: the text between the next ":" and the "," after it,
// at most 9 characters; nothing when a delimiter is missing (the stream is
// then at its end) or the value is longer (the stream is then past it).
std::optional<std::string> LUE_ARVO(std::FILE* f) {
    if (TARKISTA_PITUUS(':', f) < 0)
        return std::nullopt;
    return LUE_KENTTA(',', f, 9);
}

} // namespace

Asetukset LUE_ASETUKSET(const Kansio& kansio) {
    Asetukset a;
    platform::files::Stream f = platform::files::open(kansio.asetustiedosto(), "rb");
    if (!f)
        return a;
    const std::optional<std::string> ensimmainen = LUE_ARVO(f.get());
    const std::optional<std::string> toinen = LUE_ARVO(f.get());
    if (ensimmainen)
        a.laji = LUKUARVO(*ensimmainen);
    if (toinen) {
        const long saldo = LUKUARVO(*toinen);
        if (saldo >= INT16_MIN && saldo <= INT16_MAX)
            a.saldo = static_cast<std::int16_t>(saldo);
    }
    return a;
}

Tallennus TALLENNA_ASETUKSET(const Kansio& kansio, int laji, int saldo) {
    platform::files::Replacement asetukset(kansio.asetustiedosto());
    if (asetukset.write("LAJI:" + std::to_string(laji) +
                        ",\nTILINPIDON SALDO:" + std::to_string(saldo) + ",") &&
        asetukset.commit())
        return Tallennus::tehty;
    return asetukset.read_only() ? Tallennus::vain_luku : Tallennus::virhe;
}
