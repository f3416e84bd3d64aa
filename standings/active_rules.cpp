#include "standings/active_rules.h"

#include <cstring>
#include <string_view>

#include "league/league_menu.h"
#include "platform/files.h"

Otsikko AKTIIVINEN_OTSIKKO() {
    const std::string_view polku(tilasto, strnlen(tilasto, sizeof tilasto));
    platform::files::Stream f = platform::files::open(polku, "rb");
    return f ? LUE_OTSIKKO(f.get()) : Otsikko{};
}
