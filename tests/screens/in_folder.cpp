/*
 * Points the screens' global folder, the printer's folder and the two active league paths at a
 * temporary folder, and puts the saved folder and paths back on destruction. Since these are
 * globals, lifetimes of two objects may nest but not overlap otherwise.
 */
#include "tests/screens/in_folder.h"

#include <cstring>
#include <utility>

#include "league/active_league.h"
#include "league/league_menu.h"
#include "platform/printing/files.h"

namespace test {

InFolder::InFolder(bool with_data) : saved_kansio_(std::move(KANSIO)) {
    KANSIO = Kansio(dir.path);
    platform::printing::files::set_folder(dir.path);
    // The whole arrays are copied, so the saved ones must be at least as large.
    std::memcpy(saved_tilasto_, tilasto, sizeof tilasto);
    std::memcpy(saved_tiedosto_, tiedosto, sizeof tiedosto);
    if (with_data) {
        std::filesystem::create_directory(dir / "DATA");
        std::memset(tilasto, 0, sizeof tilasto);
        std::strcpy(tilasto, ".\\DATA\\ELITSER.JOU");
        std::memset(tiedosto, 0, sizeof tiedosto);
        std::strcpy(tiedosto, ".\\DATA\\ELITSER.LST");
    }
}

InFolder::~InFolder() {
    KANSIO = std::move(saved_kansio_);
    platform::printing::files::set_folder({});
    std::memcpy(tilasto, saved_tilasto_, sizeof tilasto);
    std::memcpy(tiedosto, saved_tiedosto_, sizeof tiedosto);
}

std::string in_folder(const std::filesystem::path& relative) {
    return (KANSIO.juuri() / relative).string();
}

} // namespace test
