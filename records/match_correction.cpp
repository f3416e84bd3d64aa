/*
 * Builds a corrected league in memory first and hands it on for writing only when every step has
 * succeeded. OTTELU_KORJATTU works on bytes alone: it checks that the record still stands at its
 * offset, sums each team's net change, applies it to the team records and splices the list around
 * the record. KORJAA_OTTELU wraps this with the disk work, in a fixed order: finish an interrupted
 * change, read both files, compute, then commit both texts in one call.
 */
#include "records/match_correction.h"

#include <vector>

#include "records/match_list.h"
#include "records/team_file.h"

namespace {

// One team's change: what the old match added taken off, what the new one
// adds put on. Each side adds at most 999 goals, so four sides fit 16 bits.
struct Joukkueen {
    std::string nimi;
    std::int16_t muutos[10] = {};
};

// Finds the team by exact name or appends it, so a name has one entry however many sides add to
// it. With etumerkki -1 the ten numbers are taken off, with 1 put on.
void LISAA(std::vector<Joukkueen>& joukkueet, std::string_view nimi, const std::int16_t* lisays,
           int etumerkki) {
    auto j = joukkueet.begin();
    while (j != joukkueet.end() && j->nimi != nimi)
        ++j;
    if (j == joukkueet.end())
        j = joukkueet.insert(j, Joukkueen{std::string(nimi), {}});
    for (int k = 0; k < 10; ++k)
        j->muutos[k] = static_cast<std::int16_t>(j->muutos[k] + etumerkki * lisays[k]);
}

} // namespace

Korjattu OTTELU_KORJATTU(std::string_view lista, std::string_view joukkueet,
                         const Korjattava& ottelu, const std::optional<UusiTulos>& uusi) {
    Korjattu k;
    // The record must stand where it was listed, its line unchanged to its
    // line feed (or the list's end).
    const std::uintmax_t kohta = ottelu.kohta;
    // The 1 is the "*", which rivi leaves out. The sum is used only after kohta is found to lie
    // inside the list.
    const std::size_t loppu = static_cast<std::size_t>(kohta) + 1 + ottelu.rivi.size();
    if (kohta >= lista.size() || loppu > lista.size() ||
        !TIETUE_KOHDASSA(lista, static_cast<std::size_t>(kohta)) ||
        lista.substr(static_cast<std::size_t>(kohta) + 1, ottelu.rivi.size()) != ottelu.rivi ||
        (loppu < lista.size() && lista[loppu] != '\n')) {
        k.syy = Korjaus::ei_listalla;
        return k;
    }
    const std::size_t tahti = static_cast<std::size_t>(kohta);
    const OttelunKentat vanha = LUE_OTTELU(ottelu.rivi);

    // Both teams changed back by what entry added, and forward by the new
    // score, in one change each.
    std::vector<Joukkueen> muutokset;
    const Muutokset pois = MUUTOKSET(vanha.kotimaalit, vanha.vierasmaalit);
    LISAA(muutokset, vanha.koti, pois.koti, -1);
    LISAA(muutokset, vanha.vieras, pois.vieras, -1);
    if (uusi) {
        const Muutokset tilalle = MUUTOKSET(uusi->kotimaalit, uusi->vierasmaalit);
        LISAA(muutokset, vanha.koti, tilalle.koti, 1);
        LISAA(muutokset, vanha.vieras, tilalle.vieras, 1);
    }
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(joukkueet);
    const Otsikko otsikko = LUE_OTSIKKO(joukkueet);
    std::vector<UudetLuvut> uudet;
    // The range is tested on the net change: a statistic at 9999 that loses 3 and gains 3 changes
    // by 0 and still fits. A failure here returns with both result texts empty.
    for (const Joukkueen& j : muutokset) {
        const Joukkuetietue* t = ETSI_TIETUE(tietueet, j.nimi);
        if (t == nullptr || t->kiinni == std::string_view::npos) {
            k.syy = Korjaus::joukkue_puuttuu;
            k.joukkue = j.nimi;
            return k;
        }
        UudetLuvut u{j.nimi, {}};
        if (LISAA_LUKUIHIN(t->luvut, otsikko.pisteet, j.muutos, u.luvut) != Joukkuemuutos::tehty) {
            k.syy = Korjaus::ei_mahdu;
            k.joukkue = j.nimi;
            return k;
        }
        uudet.push_back(u);
    }
    const std::optional<std::string> uudet_joukkueet = LUVUT_VAIHDETTU(joukkueet, uudet);
    if (!uudet_joukkueet) {
        k.syy = Korjaus::joukkue_puuttuu;
        return k;
    }

    // The record's line, or nothing where it stood: a record that starts
    // its line goes with its line feed.
    std::string rivi;
    // With the "*" at 10 and a line of 9 bytes, loppu is 20, the line feed. A correction resumes
    // there and reuses it; a removal resumes at 21. A record further along a line leaves the line
    // feed to the text before it.
    std::size_t jatko = loppu;
    if (uusi) {
        std::string_view huomautukset = vanha.huomautukset;
        if (huomautukset.ends_with('\n'))
            huomautukset.remove_suffix(1);
        rivi = OTTELURIVI(vanha.koti, vanha.vieras, uusi->kotimaalit, uusi->vierasmaalit,
                          uusi->jatkoajalla, huomautukset);
    } else if ((tahti == 0 || lista[tahti - 1] == '\n') && jatko < lista.size()) {
        ++jatko;
    }
    k.lista.reserve(lista.size() + rivi.size());
    k.lista.append(lista.substr(0, tahti));
    k.lista += rivi;
    k.lista.append(lista.substr(jatko));
    k.joukkueet = *uudet_joukkueet;
    // A removal leaves rivi empty, and substr(1) on an empty string would throw.
    if (!rivi.empty())
        k.rivi = rivi.substr(1);
    return k;
}

Korjauksen KORJAA_OTTELU(const Kansio& kansio, std::string_view lista, std::string_view joukkueet,
                         const Korjattava& ottelu, const std::optional<UusiTulos>& uusi) {
    Korjauksen tulos;
    // This must come before the reads, since completing an earlier change can rewrite the files.
    if (VIE_KESKEN_JAANYT_LOPPUUN(kansio, {}) == Jatko::estetty) {
        tulos.syy = Korjaus::ottelu_kesken;
        return tulos;
    }
    const std::optional<std::string> vanha_lista = LUE_LISTA(lista);
    if (!vanha_lista) {
        tulos.syy = Korjaus::lista_ei_luettu;
        return tulos;
    }
    const std::optional<std::string> vanhat_joukkueet = LUE_JOUKKUETIEDOSTO(joukkueet);
    if (!vanhat_joukkueet) {
        tulos.syy = Korjaus::joukkueet_ei_luettu;
        return tulos;
    }
    Korjattu k = OTTELU_KORJATTU(*vanha_lista, *vanhat_joukkueet, ottelu, uusi);
    tulos.syy = k.syy;
    tulos.joukkue = k.joukkue;
    tulos.rivi = k.rivi;
    // Nothing is written on this path and kirjaus keeps its default kirjattu, so a caller must
    // look at syy first.
    if (k.syy != Korjaus::tehty)
        return tulos;
    tulos.kirjaus = KIRJAA_LIIGAMUUTOS(kansio, {std::string(lista), std::move(k.lista),
                                                std::string(joukkueet), std::move(k.joukkueet)});
    return tulos;
}
