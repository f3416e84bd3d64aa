/*
 * Ties the record-level team file routines to the active league. The path is asked from
 * TILASTOPOLKU() on each call and the file is read anew, so only the numbers in TILASTOT outlive a
 * call. Loading fills that array from one team's record; changing hands the additions on and turns
 * the outcome into text. Both of these report failure in the work area and wait for a key.
 */
#include "league/team_file.h"

#include <optional>
#include <string>

#include "league/active_league.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "records/field_scanner.h"
#include "records/team_changes.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/state.h"

std::int16_t TILASTOT[11] = {};

const char* const JOUKKUETTA_EI_LOYTYNYT = "Joukkuetta ei löytynyt"_cp;
const char* const EI_JOUKKUEITA_VIESTI =
    "Sinun täytyy ensin lisätä joukkueita ennenkuin voit käytää mitään toimintoja"_cp;
const char* const OTTELU_KESKEN_VIESTI =
    "Edellisen ottelun tilastot ovat yhä kesken (levy täynnä?)"_cp;
const char* const JOUKKUEET_EI_LUETTU = "Joukkuetiedostoa ei voitu lukea"_cp;
const char* const JOUKKUEET_VAIN_LUETTAVA = "Joukkuetiedosto on vain luettava"_cp;
const char* const JOUKKUEET_EI_KIRJOITETTU = "Joukkuetiedostoa ei voitu kirjoittaa"_cp;
const char* const MUUTOS_EI_MAHDU = "Muutos ei mahdu tilastoihin (-999...9999)"_cp;

// The switch has no default, so a compiler that checks enum switches can point out an outcome
// added without a text.
const char* JOUKKUEMUUTOKSEN_SYY(Joukkuemuutos m) {
    switch (m) {
    case Joukkuemuutos::tehty:
        return nullptr;
    case Joukkuemuutos::ei_mahdu:
        return MUUTOS_EI_MAHDU;
    case Joukkuemuutos::ei_luettu:
        return JOUKKUEET_EI_LUETTU;
    case Joukkuemuutos::vain_luettava:
        return JOUKKUEET_VAIN_LUETTAVA;
    case Joukkuemuutos::ei_kirjoitettu:
        return JOUKKUEET_EI_KIRJOITETTU;
    case Joukkuemuutos::ottelu_kesken:
        return OTTELU_KESKEN_VIESTI;
    case Joukkuemuutos::ei_loytynyt:
        return JOUKKUETTA_EI_LOYTYNYT;
    }
    return nullptr;
}

std::string OTTELU_KESKEN_JA(std::string_view ei_tehty) {
    return std::string(OTTELU_KESKEN_VIESTI) + "; " + std::string(ei_tehty);
}

namespace {

// A message in the work area, left there until the user presses a key.
void ILMOITA(const char* teksti) { NAYTA_JA_ODOTA(40, 90, {teksti}, true); }

// Must not be called with tehty: its reason is null, and the last line would build a string from
// it.
std::string MUUTOKSEN_SYY(Joukkuemuutos m) {
    const char* syy = JOUKKUEMUUTOKSEN_SYY(m);
    if (m == Joukkuemuutos::ottelu_kesken)
        return OTTELU_KESKEN_JA("tilastoja ei muutettu");
    if (m == Joukkuemuutos::ei_loytynyt)
        return syy;
    // For example, ei_mahdu gives "Muutos ei mahdu tilastoihin (-999...9999), tilastoja ei
    // muutettu".
    return std::string(syy) + ", tilastoja ei muutettu";
}

} // namespace

std::vector<Joukkue> AKTIIVISET_JOUKKUEET() { return LUE_JOUKKUEET(TILASTOPOLKU()); }

Otsikko AKTIIVINEN_OTSIKKO() {
    return LUE_OTSIKKO(LUE_JOUKKUETIEDOSTO(TILASTOPOLKU()).value_or(std::string()));
}

void LUE_TILASTOT(const char* joukkue) {
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(TILASTOPOLKU());
    // An unreadable file becomes an empty list, so it ends in the same message as a missing team.
    const std::vector<Joukkuetietue> tietueet =
        sisalto ? LUE_JOUKKUETIETUEET(*sisalto) : std::vector<Joukkuetietue>{};
    if (const Joukkuetietue* t = ETSI_TIETUE(tietueet, joukkue)) {
        for (int i = 0; i < 11; ++i)
            TILASTOT[i] = RAJAA16(t->luvut[i]);
    } else {
        ILMOITA(JOUKKUETTA_EI_LOYTYNYT);
    }
    valinta = 0;
}

// TILASTOT still holds the old numbers after a success; LUE_TILASTOT has to be called again to see
// the new ones.
int MUUTA_TILASTOT(const char* joukkue, const std::int16_t* lisays) {
    const Joukkuemuutos m = MUUTA_JOUKKUETTA(KANSIO, TILASTOPOLKU(), joukkue, lisays);
    if (m == Joukkuemuutos::tehty)
        return 1;
    // The temporary string lives until the whole statement ends, so its text stays valid while the
    // message waits for a key.
    ILMOITA(MUUTOKSEN_SYY(m).c_str());
    return 0;
}
