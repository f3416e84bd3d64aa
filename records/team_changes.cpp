#include "records/team_changes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "records/match_commit.h"

Joukkuemuutos MUUTA_JOUKKUETTA(const Kansio& kansio, std::string_view polku, std::string_view nimi,
                               const std::int16_t* lisays) {
    if (VIE_KESKEN_JAANYT_LOPPUUN(kansio, polku) == Jatko::estetty)
        return Joukkuemuutos::ottelu_kesken;
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(polku);
    if (!sisalto)
        return Joukkuemuutos::ei_loytynyt;
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(*sisalto);
    const Joukkuetietue* t = ETSI_TIETUE(tietueet, nimi);
    if (t == nullptr || t->kiinni == std::string_view::npos)
        return Joukkuemuutos::ei_loytynyt;
    UudetLuvut uudet{nimi, {}};
    if (const Joukkuemuutos m =
            LISAA_LUKUIHIN(t->luvut, LUE_OTSIKKO(*sisalto).pisteet, lisays, uudet.luvut);
        m != Joukkuemuutos::tehty)
        return m;
    const std::optional<std::string> uusi = LUVUT_VAIHDETTU(*sisalto, std::span(&uudet, 1));
    if (!uusi)
        return Joukkuemuutos::ei_loytynyt;
    return KIRJOITA_JOUKKUETIEDOSTO(polku, *uusi);
}

Joukkuemuutos LISAA_JOUKKUETIEDOSTOON(const Kansio& kansio, std::string_view polku,
                                      std::string_view nimi) {
    if (VIE_KESKEN_JAANYT_LOPPUUN(kansio, polku) == Jatko::estetty)
        return Joukkuemuutos::ottelu_kesken;
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(polku);
    if (!sisalto)
        return Joukkuemuutos::ei_luettu;
    return KIRJOITA_JOUKKUETIEDOSTO(polku, *sisalto + UUSI_JOUKKUETIETUE(nimi));
}

Joukkuemuutos POISTA_JOUKKUETIEDOSTOSTA(const Kansio& kansio, std::string_view polku,
                                        std::string_view nimi) {
    if (VIE_KESKEN_JAANYT_LOPPUUN(kansio, polku) == Jatko::estetty)
        return Joukkuemuutos::ottelu_kesken;
    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(polku);
    if (!sisalto)
        return Joukkuemuutos::ei_luettu;
    const std::optional<std::string> uusi = TIETUE_POISTETTU(*sisalto, nimi);
    if (!uusi)
        return Joukkuemuutos::ei_loytynyt;
    return KIRJOITA_JOUKKUETIEDOSTO(polku, *uusi);
}
