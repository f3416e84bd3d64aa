/*
 * Completes a match whose recording was cut short, working from a note on disk. The note holds the
 * match list's size with the match in it and both teams' eleven numbers before and after. The
 * list's size tells whether the match got in; if it did, teams still at their old numbers are
 * given the new ones in a single write. The note must be on disk before the list or the team file
 * changes, and it goes last, so a failed attempt can be repeated.
 */
#include "league/match_note.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "league/catalogue.h"
#include "league/data_folder.h"
#include "league/team_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/number.h"

namespace {

const std::string MUISTIINPANO = DATAPOLKU("OTTELU.KES");

// One value a line: the list, its size after, the team file, then for each
// team its name, its numbers before and its numbers after.
std::string TEKSTINA(const OttelunMuistiinpano& m) {
    // Names and paths have a line each, so they may hold spaces, but a line feed in one would
    // shift everything after it. LUE_MUISTIINPANO depends on this exact order.
    std::ostringstream o;
    o << m.lista << '\n' << m.koko << '\n' << m.joukkueet << '\n';
    for (int j = 0; j < 2; ++j) {
        o << m.nimi[j] << '\n';
        for (long v : m.ennen[j])
            o << v << ' ';
        o << '\n';
        for (long v : m.jalkeen[j])
            o << v << ' ';
        o << '\n';
    }
    return o.str();
}

// One missing line or number rejects the whole note, so a partly read one is never acted on.
std::optional<OttelunMuistiinpano> LUE_MUISTIINPANO(const std::string& teksti) {
    std::istringstream i(teksti);
    OttelunMuistiinpano m;
    std::string koko;
    if (!std::getline(i, m.lista) || !std::getline(i, koko) || !std::getline(i, m.joukkueet))
        return std::nullopt;
    for (int j = 0; j < 2; ++j) {
        std::string ennen, jalkeen;
        if (!std::getline(i, m.nimi[j]) || !std::getline(i, ennen) || !std::getline(i, jalkeen))
            return std::nullopt;
        std::istringstream e(ennen), a(jalkeen);
        for (int k = 0; k < 11; ++k)
            if (!(e >> m.ennen[j][k]) || !(a >> m.jalkeen[j][k]))
                return std::nullopt;
    }
    // Only a league's own two files, as the program names them.
    auto datatiedosto = [](const std::string& polku, const char* paate) {
        // The team file named here is later overwritten, so a damaged note must not point that
        // write at some other file.
        const std::string alku = DATAPOLKU("");
        if (!polku.starts_with(alku) || !polku.ends_with(paate))
            return false;
        return KELPAA_TIEDOSTONIMEKSI(std::string_view(polku).substr(
            alku.size(), polku.size() - alku.size() - std::strlen(paate)));
    };
    const std::optional<long long> n = platform::parse_integer(koko, 0, 1LL << 62);
    if (!n || !datatiedosto(m.lista, ".LST") || !datatiedosto(m.joukkueet, ".JOU"))
        return std::nullopt;
    m.koko = static_cast<std::size_t>(*n);
    return m;
}

bool SAMAT(const long (&a)[11], const long (&b)[11]) { return std::equal(a, a + 11, b); }

// The note as it stands on disk, and the text of one that cannot be read.
struct Luettu {
    // True with an empty m means a note is there but unreadable; false means none could be opened.
    bool on = false;
    std::optional<OttelunMuistiinpano> m;
};
Luettu LUE() {
    platform::files::Stream f = platform::files::open(MUISTIINPANO, "rb");
    if (!f)
        return {};
    const std::string teksti = platform::files::read_rest(f.get());
    return {true, LUE_MUISTIINPANO(teksti)};
}

// Only the exact size counts. With koko 1260, a list of 1200 bytes lacks the match, and a longer
// or missing list is treated the same way.
bool LISTALLA(const OttelunMuistiinpano& m) {
    platform::files::Stream lista = platform::files::open(m.lista, "rb");
    return lista && std::fseek(lista.get(), 0, SEEK_END) == 0 &&
           std::ftell(lista.get()) == static_cast<long>(m.koko);
}

} // namespace

bool KIRJOITA_OTTELUN_MUISTIINPANO(const OttelunMuistiinpano& m) {
    platform::files::Replacement note(MUISTIINPANO);
    return note.write(TEKSTINA(m)) && note.commit();
}

bool POISTA_OTTELUN_MUISTIINPANO() { return platform::files::remove(MUISTIINPANO); }

// The note is removed on every path except ei_onnistunut, where it stays for another try.
// Repeating is harmless to the numbers, since a team already at its new ones is not written again.
Loppuunvienti VIE_OTTELU_LOPPUUN() {
    const Luettu luettu = LUE();
    if (!luettu.on)
        return Loppuunvienti::ei_kesken;
    if (!luettu.m) {
        // Nothing can be completed from it.
        POISTA_OTTELUN_MUISTIINPANO();
        return Loppuunvienti::ei_kesken;
    }
    const OttelunMuistiinpano& m = *luettu.m;
    if (!LISTALLA(m)) {
        POISTA_OTTELUN_MUISTIINPANO();
        return Loppuunvienti::jai_kirjaamatta;
    }

    // Each team once: its numbers before the match and those it ends with
    // (a team that played itself took both changes, one after the other).
    struct Joukkueen {
        // The pointers lead into luettu, which outlives this list.
        std::string nimi;
        const long* ennen;
        const long* jalkeen;
    };
    std::vector<Joukkueen> joukkueet = {{m.nimi[0], m.ennen[0], m.jalkeen[0]}};
    // If a number went from 3 to 4 and then to 5, the merged entry runs from 3 to 5. Two separate
    // entries would each miss half of the change.
    if (m.nimi[1] == m.nimi[0])
        joukkueet[0].jalkeen = m.jalkeen[1];
    else
        joukkueet.push_back({m.nimi[1], m.ennen[1], m.jalkeen[1]});

    const std::optional<std::string> sisalto = LUE_JOUKKUETIEDOSTO(m.joukkueet);
    if (!sisalto)
        return Loppuunvienti::ei_onnistunut;
    const std::vector<Joukkuetietue> tietueet = LUE_JOUKKUETIETUEET(*sisalto);
    bool tarkista = false;
    std::vector<UudetLuvut> kirjoitettavat;
    for (const Joukkueen& j : joukkueet) {
        const Joukkuetietue* t = ETSI_TIETUE(tietueet, j.nimi);
        long nyt[11] = {};
        if (t != nullptr)
            std::copy(std::begin(t->luvut), std::end(t->luvut), nyt);
        // SAMAT takes whole arrays of eleven, which the pointers in j cannot be passed as, hence
        // the copies.
        long ennen[11], jalkeen[11];
        std::copy(j.ennen, j.ennen + 11, ennen);
        std::copy(j.jalkeen, j.jalkeen + 11, jalkeen);
        // Still as before, or already as after; anything else was changed
        // by hand since, and is left alone.
        if (t == nullptr || t->kiinni == std::string_view::npos) {
            // There is no usable record to write to, so the other team is still handled and the
            // result asks for a check.
            tarkista = true;
        } else if (SAMAT(nyt, ennen)) {
            UudetLuvut u{j.nimi, {}};
            std::copy(jalkeen, jalkeen + 11, u.luvut);
            kirjoitettavat.push_back(u);
        } else if (!SAMAT(nyt, jalkeen)) {
            tarkista = true;
        }
    }
    // Both teams go into one text and one commit, so the file is not left with only one of them
    // updated. Nothing is written when the earlier run got this far and stopped before removing
    // the note.
    if (!kirjoitettavat.empty()) {
        const std::optional<std::string> uusi = LUVUT_VAIHDETTU(*sisalto, kirjoitettavat);
        platform::files::Replacement tiedosto(m.joukkueet);
        if (!uusi || !tiedosto.write(*uusi) || !tiedosto.commit())
            return Loppuunvienti::ei_onnistunut;
    }
    // Removed only after the commit: earlier, an interruption in between would lose the new
    // numbers for good.
    POISTA_OTTELUN_MUISTIINPANO();
    return tarkista ? Loppuunvienti::tarkista : Loppuunvienti::vietiin_loppuun;
}

// Null for ei_kesken, when there is nothing to tell.
const char* LOPPUUNVIENNIN_VIESTI(Loppuunvienti tulos) {
    switch (tulos) {
    case Loppuunvienti::jai_kirjaamatta:
        return "Edellinen ottelu jäi kirjaamatta, koska ohjelma keskeytyi"_cp;
    case Loppuunvienti::vietiin_loppuun:
        return "Edellisen ottelun kirjaus oli kesken; se on nyt viety loppuun"_cp;
    case Loppuunvienti::tarkista:
        return "Edellisen ottelun tilastot jäivät kesken; tarkista joukkueet"_cp;
    case Loppuunvienti::ei_onnistunut:
        return "Edellisen ottelun tilastot ovat kesken: joukkuetiedostoa ei voitu kirjoittaa"_cp;
    case Loppuunvienti::ei_kesken:
        break;
    }
    return nullptr;
}

// Tries to finish the pending match first, and returns null when the caller's change may go ahead.
// Otherwise the text says what is pending, followed by muutos unless that is empty.
const char* KESKEN_JAANYT_OTTELU(std::string_view tiedosto, const char* muutos) {
    if (VIE_OTTELU_LOPPUUN() != Loppuunvienti::ei_onnistunut)
        return nullptr;
    const Luettu luettu = LUE();
    // A note about another team file does not block this one; an empty tiedosto is blocked by any
    // pending note.
    if (!tiedosto.empty() && luettu.m && luettu.m->joukkueet != tiedosto)
        return nullptr;
    // Static so that the returned pointer stays valid after the return; the next call that builds
    // a message overwrites it.
    static std::string viesti;
    viesti = "Edellisen ottelun tilastot ovat yhä kesken (levy täynnä?)"_cp;
    if (*muutos != '\0')
        viesti = viesti + "; " + muutos;
    return viesti.c_str();
}
