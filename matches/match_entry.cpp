#include "matches/match_entry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "league/active_league.h"
#include "league/team_file.h"
#include "matches/match_search.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "records/field_scanner.h"
#include "records/match_commit.h"
#include "records/match_list.h"
#include "teams/team_picker.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

// Clears the rows of one question, so that it can be asked again.
void TYHJENNA_RIVI(int y) {
    HIIRI_POIS();
    NELIKULMIO(4, 34, y, 606, y, 606, y + 16, 34, y + 16);
    setcolor(2);
    HIIRI_NAKYVIIN();
}

std::string KYSY_PAIVAMAARA() {
    for (;;) {
        TYHJENNA();
        HIIRI_POIS();
        moveto(40, 60);
        outtext("Milloin ottelut on pelattu [PPKKVV], tyhjä tarkoittaa"_cp);
        outtext(paivays);
        outtext("?");
        moveto(498, 66);
        LUE();
        HIIRI_NAKYVIIN();
        const std::string vastaus = merkkijono;
        // A refusal stays while the date is asked again, and goes with it.
        if (vastaus.empty() || KELPO_PAIVAMAARA(vastaus)) {
            TYHJENNA_INFO();
            return vastaus.empty() ? std::string(paivays) : vastaus;
        }
        INFORIVI("Päivämäärä on kuusi numeroa PPKKVV, esim. 070396. Anna se uudestaan."_cp);
    }
}

std::string KYSY_MAALIT(int y, const char* alku, const std::string& nimi) {
    bool hylatty = false;
    for (;;) {
        HIIRI_POIS();
        moveto(40, y);
        outtext(alku);
        outtext(nimi.c_str());
        outtext(") maalimäärä:"_cp);
        moveto(getx() - 3, gety() + 6);
        LUE();
        HIIRI_NAKYVIIN();
        const std::string maalit = merkkijono;
        if (KELPO_MAALIMAARA(maalit)) {
            if (hylatty)
                TYHJENNA_INFO();
            return maalit;
        }
        hylatty = true;
        INFORIVI("Maalimäärä on enintään kolme numeroa. Anna se uudestaan."_cp);
        TYHJENNA_RIVI(y);
    }
}

std::string VALITSE_OTTELUN_JOUKKUE(int laskin, const char* mika) {
    TYHJENNA();
    HIIRI_POIS();
    moveto(150, 55);
    outtext("Valitse ");
    outtext(std::to_string(laskin).c_str());
    outtext(mika);
    HIIRI_NAKYVIIN();
    VALITSE_JOUKKUE();
    return merkkijono;
}

// The remarks as the list can hold them, and on the info line what was
// done to them.
std::string KORJAA_HUOMAUTUKSET(std::string_view kirjoitettu) {
    const Huomautukset h = KORJATUT_HUOMAUTUKSET(kirjoitettu);
    const char* viesti = h.merkit_vaihdettu && h.lyhennetty
                             ? "Huomautukset lyhennettiin 398 merkkiin, * -> + ja [ -> ("
                         : h.lyhennetty       ? "Huomautukset lyhennettiin 398 merkkiin"
                         : h.merkit_vaihdettu ? "Huomautuksissa * -> + ja [ -> ("
                                              : nullptr;
    if (viesti != nullptr)
        INFORIVI(viesti);
    return h.teksti;
}

// What the info line says of a match, or of another write of the run,
// that did not go as it should; empty when it did. muutos ends the message
// for an earlier match that blocks this one: what was not done.
std::string KIRJAUKSEN_VIESTI(Kirjaus k, const char* muutos) {
    const std::string ei_kirjattu = ", ottelua ei kirjattu";
    switch (k) {
    case Kirjaus::kirjattu:
        return {};
    case Kirjaus::ottelu_kesken:
        return OTTELU_KESKEN_JA(muutos);
    case Kirjaus::joukkueet_ei_luettu:
        return JOUKKUEET_EI_LUETTU + ei_kirjattu;
    case Kirjaus::joukkue_puuttuu:
        return JOUKKUETTA_EI_LOYTYNYT + ei_kirjattu;
    case Kirjaus::ei_mahdu:
        return MUUTOS_EI_MAHDU + ei_kirjattu;
    case Kirjaus::lista_vain_luettava:
        return "Otteluluettelo on vain luettava, ottelua ei kirjattu"_cp;
    case Kirjaus::lista_ei_kirjoitettu:
        return "Otteluluetteloa ei voitu kirjoittaa, ottelua ei kirjattu"_cp;
    case Kirjaus::joukkueet_vain_luettava:
        return JOUKKUEET_VAIN_LUETTAVA + ei_kirjattu;
    case Kirjaus::joukkueet_ei_kirjoitettu:
        return JOUKKUEET_EI_KIRJOITETTU + ei_kirjattu;
    case Kirjaus::muistiinpano_ei_kirjoitettu:
        return "Muistiinpanoa DATA/OTTELU.KES ei voitu kirjoittaa, ottelua ei kirjattu"_cp;
    case Kirjaus::tilastot_kesken:
        return "Ottelu on listassa; sen tilastot viedään loppuun, kun ne voidaan kirjoittaa"_cp;
    case Kirjaus::muisti_loppui:
        return "Muisti loppui kesken kirjauksen; se korjataan ennen seuraavaa muutosta"_cp;
    }
    return {};
}

// The same of a write of the run that is no match of its own.
std::string AJON_VIESTI(Kirjaus k) {
    if (k == Kirjaus::kirjattu)
        return {};
    if (k == Kirjaus::ottelu_kesken)
        return KIRJAUKSEN_VIESTI(k, "otteluluetteloa ei muutettu");
    return "Otteluluetteloa ei voitu kirjoittaa"_cp;
}

} // namespace

void LISAA_OTTELU() {
    if (EI_JOUKKUEITA_OTTELUILLE(AKTIIVISET_JOUKKUEET().size())) {
        valinta = 0;
        return;
    }
    const bool jatkoaika_mahdollinen = AKTIIVINEN_OTSIKKO().jatkoaika_mahdollinen();

    // A match that an earlier failure left unfinished is completed first;
    // while it cannot be, no match can be recorded.
    const std::string kesken =
        OTTELU_KESKEN({}) ? KIRJAUKSEN_VIESTI(Kirjaus::ottelu_kesken, "otteluita ei voi lisätä."_cp)
                          : std::string();
    std::optional<Syottoajo> ajo;
    if (kesken.empty())
        ajo = AVAA_AJO(OTTELUPOLKU(), KYSY_PAIVAMAARA());
    if (!ajo) {
        NAYTA_JA_ODOTA(40, 90,
                       {!kesken.empty()
                            ? kesken.c_str()
                            : "Otteluluetteloa ei voi kirjoittaa, otteluita ei voi lisätä."_cp,
                        "Paina jotain näppäintä."_cp},
                       true);
        valinta = 0;
        return;
    }

    for (int laskin = 1;; ++laskin) {
        Ottelu o;
        o.koti = VALITSE_OTTELUN_JOUKKUE(laskin, ". kirjattavan ottelun kotijoukkue");
        o.vieras = VALITSE_OTTELUN_JOUKKUE(laskin, ". kirjattavan ottelun vierasjoukkue");
        TYHJENNA();
        o.kotimaalit = KYSY_MAALIT(70, "Anna kotijoukkueen (", o.koti);
        o.vierasmaalit = KYSY_MAALIT(85, "Anna vierasjoukkueen (", o.vieras);
        const long km = LUKUARVO(o.kotimaalit), vm = LUKUARVO(o.vierasmaalit);

        HIIRI_POIS();
        const Jatkoaika jatkoaika = JATKOAIKA(jatkoaika_mahdollinen, km, vm);
        if (jatkoaika == Jatkoaika::aina) {
            o.jatkoajalla = true;
        } else if (jatkoaika == Jatkoaika::kysytaan) {
            outtextxy(40, 105, "Päättyikö ottelu jatkoajalla (K/e)?"_cp);
            o.jatkoajalla = VASTAUS_KE(300, 105);
        }
        outtextxy(40, 120, "Huomautukset: ");
        moveto(137, 126);
        const int viimeinen_rivi = LUE();
        o.huomautukset = KORJAA_HUOMAUTUKSET(merkkijono);

        // The questions stand below the last row of the remarks: at their
        // fixed places when the remarks fit on one row.
        const int kysymys_y = 140 + viimeinen_rivi - 126;
        outtextxy(40, kysymys_y, "Annoitko kaikki tiedot oikein (K/e)?");
        const bool vahvistettu = VASTAUS_KE(310, kysymys_y);
        HIIRI_NAKYVIIN();
        // What was said of the remarks stays while the match is confirmed;
        // a refused match's reason stays while the next question is asked.
        const std::string syy =
            vahvistettu ? KIRJAUKSEN_VIESTI(KIRJAA_OTTELU(KANSIO, *ajo, TILASTOPOLKU(), o),
                                            "ottelua ei kirjattu")
                        : AJON_VIESTI(LISAA_AJOON(KANSIO, *ajo, "", false));
        if (!syy.empty())
            INFORIVI(syy.c_str());
        else
            TYHJENNA_INFO();

        HIIRI_POIS();
        outtextxy(40, kysymys_y + 15, "Haluatko antaa lisää pelejä(K/e)? "_cp);
        HIIRI_NAKYVIIN();
        const int lisaa = getch();
        TYHJENNA_INFO();
        if (lisaa == 'e' || lisaa == 'E')
            break;
    }
    if (const std::string syy = AJON_VIESTI(SULJE_AJO(KANSIO, *ajo)); !syy.empty())
        INFORIVI(syy.c_str());
    valinta = 0;
}
