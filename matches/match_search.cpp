#include "matches/match_search.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "league/active_league.h"
#include "league/team_file.h"
#include "matches/match_list.h"
#include "matches/result_screens.h"
#include "matches/results.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "records/match_list.h"
#include "teams/team_picker.h"
#include "ui/button_loop.h"
#include "ui/buttons.h"
#include "ui/dialogs.h"
#include "ui/line_entry.h"
#include "ui/mouse.h"
#include "ui/state.h"

namespace {

constexpr std::size_t EI = std::string_view::npos;

const Nappi LAJIT[] = {
    NAPPI(195, 140, 242, 20, "JOUKKUEEN KAIKKI OTTELUT", 221, 143, HAE_KAIKKI),
    NAPPI(195, 170, 242, 20, "JOUKKUEEN KOTIOTTELUT", 231, 173, HAE_KOTI),
    NAPPI(195, 200, 242, 20, "JOUKKUEEN VIERASOTTELUT", 225, 203, HAE_VIERAS),
    NAPPI(195, 230, 242, 20, "JOUKKUEIDEN KESKINÄISET OTTELUT"_cp, 197, 233, HAE_KESKINAISET),
    NAPPI(195, 260, 242, 20, "PÄIVÄMÄÄRÄN MUKAAN"_cp, 244, 263, HAE_PAIVA),
    NAPPI(195, 290, 242, 20, "KAIKKI LISTASSA OLEVAT OTTELUT", 200, 293, HAE_LISTA),
    NAPPI(195, 320, 242, 20, "OTTELUVALIKKO", 263, 323, HAE_EI_MITAAN),
};

struct Kehote {
    int x;
    const char* teksti;
};
// The prompt of the team picked last, by kind.
const Kehote KEHOTTEET[] = {
    {137, "Valitse joukkue jonka kaikki ottelut haluat etsiä"_cp},
    {148, "Valitse joukkue jonka kotiottelut haluat etsiä"_cp},
    {140, "Valitse joukkue jonka vierasottelut haluat etsiä"_cp},
    {236, "Valitse toinen joukkue"},
};

std::string MERKKIJONO() { return std::string(merkkijono, strnlen(merkkijono, sizeof merkkijono)); }

// Whether the "[" at h opens a date header: it starts a line, and its line
// is the header, whole. A "[" anywhere else is an ordinary byte.
bool OTSIKKO(std::string_view lista, std::size_t h) {
    return (h == 0 || lista[h - 1] == '\n') && ON_PAIVAOTSIKKO(lista.substr(h));
}

// The date of the header whose "[" stands just before `kohta` goes into pvm.
// Returns where reading goes on: the header's "]".
std::size_t LUE_PAIVAMAARA(std::string_view lista, std::size_t kohta) {
    std::memcpy(pvm, lista.data() + kohta, sizeof pvm);
    return kohta + sizeof pvm;
}

// The line of the record whose "*" stands just before `alku`, to its line
// end.
std::string_view TIETUEEN_RIVI(std::string_view lista, std::size_t alku) {
    const std::size_t lf = lista.find('\n', alku);
    return lista.substr(alku, lf == EI ? EI : lf + 1 - alku);
}

// The kind's rule for a record that the team scan hit.
void SOVELLA(int laji, std::string_view joukkue, std::string_view joukkue2) {
    const bool kotona = koti == joukkue;
    const bool vieraissa = vieras == joukkue;
    switch (laji) {
    case HAE_KAIKKI:
        if (kotona)
            TARKISTA_TULOS(0);
        if (vieraissa)
            TARKISTA_TULOS(1);
        TALLENNA_TULOS();
        break;
    case HAE_KOTI:
        if (kotona) {
            TARKISTA_TULOS(0);
            TALLENNA_TULOS();
        }
        break;
    case HAE_VIERAS:
        if (vieraissa) {
            TARKISTA_TULOS(1);
            TALLENNA_TULOS();
        }
        break;
    case HAE_KESKINAISET:
        if (kotona && vieras == joukkue2) {
            TARKISTA_TULOS(0);
            pelitsumma += 1;
            kotisumma += KOTItulos;
            vierassumma += VIERAStulos;
            TALLENNA_TULOS();
        } else if (vieraissa && koti == joukkue2) {
            TARKISTA_TULOS(1);
            pelitsumma += 1;
            kotisumma += VIERAStulos;
            vierassumma += KOTItulos;
            TALLENNA_TULOS();
        }
        break;
    }
}

// The dates of the headers from alku to loppu, both line starts: the last
// goes into pvm.
void PAIVAT_VALILTA(std::string_view lista, std::size_t alku, std::size_t loppu) {
    for (std::size_t h = lista.find('[', alku); h < loppu; h = lista.find('[', h + 1))
        if (OTSIKKO(lista, h))
            LUE_PAIVAMAARA(lista, h + 1);
}

// The line start the team scan may go on from, when it stands at the start
// of a line at i and the name's next run is at q: the line of q. The lines
// before it hold no hit, so only their dates count.
std::size_t OHITA_RIVIT_ILMAN(std::string_view lista, std::size_t i, std::size_t q) {
    const std::size_t lf = lista.rfind('\n', q);
    const std::size_t rivi = lf == EI || lf < i ? i : lf + 1;
    PAIVAT_VALILTA(lista, i, rivi);
    return rivi;
}

// The team scan: the list byte by byte, counting in loytyi how many
// characters of the name in a row it has met; a byte that breaks the run
// starts the count again from nothing, without being compared with the
// name's first character. A "*" starts a record, a header line's "[" a
// date, whose six characters are not counted against the name. Once the
// whole name has been met, its record is read and judged by the kind, and
// the scan goes on with the line after it.
//
// A run of the name counts only on the line of the record's "*": a hit in a
// date header or an empty line would read a record already read again, and
// go back to it for ever. The name is never empty (it would be met at every
// byte).
//
// Lines that do not hold the name can hold no hit, so the scan passes over
// them at once (taking the dates on the way) when the name has none of the
// bytes that carry the structure; otherwise every byte is looked at.
//
// The list comes a piece of whole lines at a time; loytyi carries the count
// from one piece to the next.
void JOUKKUEHAKU(std::string_view lista, std::size_t& loytyi, int laji, std::string_view haettava,
                 std::string_view joukkue, std::string_view joukkue2) {
    const bool ohitettavissa = haettava.find_first_of("\n*[") == EI;
    std::size_t tietue = EI; // just after the "*" of this line's record
    bool rivin_alussa = true;
    std::size_t i = 0;
    while (i < lista.size()) {
        if (rivin_alussa && ohitettavissa) {
            const std::size_t osuma = lista.find(haettava, i);
            if (osuma == EI) {
                PAIVAT_VALILTA(lista, i, lista.size());
                break;
            }
            i = OHITA_RIVIT_ILMAN(lista, i, osuma);
        }
        rivin_alussa = false;

        const char c = lista[i++];
        if (c == haettava[loytyi])
            ++loytyi;
        else
            loytyi = 0;
        if (c == '*') {
            tietue = i;
        } else if (c == '[' && OTSIKKO(lista, i - 1)) {
            i = LUE_PAIVAMAARA(lista, i);
        } else if (c == '\n') {
            tietue = EI;
            rivin_alussa = true;
        }
        if (loytyi == haettava.size()) {
            loytyi = 0;
            if (tietue != EI) {
                const std::string_view rivi = TIETUEEN_RIVI(lista, tietue);
                PURA_OTTELU(rivi);
                i = tietue + rivi.size();
                SOVELLA(laji, joukkue, joukkue2);
                tietue = EI;
                rivin_alussa = true;
            }
        }
    }
}

// Appends the record whose "*" stands just before `alku`; the searches
// that do not score need only its fields. Returns where reading goes on: the
// line that follows.
std::size_t LISTAA(std::string_view lista, std::size_t alku) {
    const OttelunKentat ottelu = LUE_OTTELU(lista.substr(alku));
    TALLENNA_TIETUE(ottelu);
    return alku + ottelu.pituus;
}

// Every record of a piece of the list.
void KAIKKI(std::string_view lista) {
    std::size_t i = 0;
    while (i < lista.size()) {
        const char c = lista[i++];
        if (c == '[' && OTSIKKO(lista, i - 1))
            i = LUE_PAIVAMAARA(lista, i);
        else if (c == '*')
            i = LISTAA(lista, i);
    }
}

// The pieces the list is read in: small enough to stay in the processor's
// cache while a piece is scanned. Reading the whole list into one buffer
// the list's size cost more than scanning it.
constexpr std::size_t PALAN_KOKO = 1 << 16;

// Reads the active match list a piece at a time, each piece whole lines
// (the list's last line may lack its line feed; a line longer than a piece
// comes whole in a larger one), and hands each to kasittele, until it
// returns false. False when the list cannot be read.
template <typename Kasittelija> bool LUE_PALOINA(Kasittelija&& kasittele) {
    platform::files::Stream f = platform::files::open(OTTELUPOLKU(), "rb");
    if (!f)
        return false;
    static std::vector<char> puskuri;
    if (puskuri.size() < PALAN_KOKO)
        puskuri.resize(PALAN_KOKO);
    std::size_t kesken = 0; // bytes of an unfinished line at the buffer's start
    for (;;) {
        const std::size_t luettu =
            std::fread(puskuri.data() + kesken, 1, puskuri.size() - kesken, f.get());
        const std::string_view luetut(puskuri.data(), kesken + luettu);
        if (luettu == 0) {
            // The end of the list (or of what could be read of it).
            if (!luetut.empty())
                kasittele(luetut);
            return true;
        }
        const std::size_t lf = luetut.rfind('\n');
        if (lf == EI) {
            kesken = luetut.size();
            if (kesken == puskuri.size())
                puskuri.resize(2 * puskuri.size());
            continue;
        }
        if (!kasittele(luetut.substr(0, lf + 1)))
            return true;
        kesken = luetut.size() - (lf + 1);
        std::memmove(puskuri.data(), puskuri.data() + lf + 1, kesken);
    }
}

// The records of the block whose date is the text typed, exactly, up to the
// next header; none when no header has it.
bool PAIVAN_OTTELUT(std::string_view paiva) {
    bool loytyi = false;
    LUE_PALOINA([&](std::string_view lista) {
        std::size_t i = 0;
        if (!loytyi) {
            std::size_t h = lista.find('[');
            while (h != EI && !(OTSIKKO(lista, h) && lista.substr(h + 1, sizeof pvm) == paiva))
                h = lista.find('[', h + 1);
            if (h == EI)
                return true;
            loytyi = true;
            i = LUE_PAIVAMAARA(lista, h + 1);
        }
        while (i < lista.size()) {
            const char c = lista[i++];
            if (c == '[' && OTSIKKO(lista, i - 1))
                return false;
            if (c == '*')
                i = LISTAA(lista, i);
        }
        return true;
    });
    return loytyi;
}

void OTTELUITA_EI_LOYTYNYT() {
    TYHJENNA();
    HIIRI_POIS();
    outtextxy(125, 200, "Ottelu listasta ei löytynyt yhtään haluamaasi ottelua"_cp);
    HIIRI_NAKYVIIN();
    OK_NAPPI();
    TYHJENNA();
}

void EI_TALLENNETTU() { INFORIVI("Hakutuloksia ei voitu kirjoittaa tiedostoon ~RVLO110.TMP"); }

// A search that finds nothing still leaves the result file empty.
void TYHJENNA_TULOKSET() {
    ALOITA_TULOKSET();
    (void)TULOKSET_VALMIIT();
}

// The teams of a search by team, picked after their prompts: nimi2 the
// first of kind 4, nimi the one the kind's prompt asks for.
void VALITSE_JOUKKUEET(int laji, std::string& nimi, std::string& nimi2) {
    if (laji == HAE_KESKINAISET) {
        VALITSE_KEHOTTEELLA(216, "Valitse ensimmäinen joukkue"_cp, nimi2);
        TYHJENNA();
    }
    const Kehote& kehote = KEHOTTEET[laji - HAE_KAIKKI];
    VALITSE_KEHOTTEELLA(kehote.x, kehote.teksti, nimi);
    TYHJENNA();
}

void JOUKKUEEN_OTTELUT(int laji) {
    std::string joukkue, joukkue2;
    VALITSE_JOUKKUEET(laji, joukkue, joukkue2);
    // A team without a name (an older file may hold one) is never scanned
    // for. Between two teams the other name finds the same records.
    const bool ilman_nimea = joukkue.empty() && (laji != HAE_KESKINAISET || joukkue2.empty());
    if (ilman_nimea) {
        TYHJENNA_TULOKSET();
        OTTELUITA_EI_LOYTYNYT();
        return;
    }
    const Haku haku = HAE_OTTELUT(laji, joukkue, joukkue2);
    if (!haku.tallennettu) {
        EI_TALLENNETTU();
        return;
    }
    if (voitot + tasapelit + haviot == 0) {
        OTTELUITA_EI_LOYTYNYT();
        return;
    }
    koti = joukkue;
    vieras = joukkue2;
    NAYTA_TEMP(0);
    JOUKKUEHAUN_TULOKSET(laji);
}

void PAIVAN_HAKU() {
    HIIRI_POIS();
    outtextxy(40, 60, "Anna päivämäärä [PPKKVV]: "_cp);
    HIIRI_NAKYVIIN();
    moveto(230, 66);
    LUE();
    const Haku haku = HAE_OTTELUT(HAE_PAIVA, MERKKIJONO());
    if (!haku.tallennettu) {
        EI_TALLENNETTU();
        return;
    }
    if (!haku.lohko_loytyi) {
        OTTELUITA_EI_LOYTYNYT();
        return;
    }
    NAYTA_TEMP(0);
    PAIVAHAUN_TULOKSET();
}

void KOKO_LISTA() {
    if (!HAE_OTTELUT(HAE_LISTA, {}).tallennettu) {
        EI_TALLENNETTU();
        return;
    }
    NAYTA_TEMP(0);
    KOKO_LISTAN_TULOKSET();
}

} // namespace

bool EI_JOUKKUEITA_OTTELUILLE(std::size_t joukkueita) {
    if (joukkueita > 0)
        return false;
    NAYTA_JA_ODOTA(35, 50, {EI_JOUKKUEITA_VIESTI}, true);
    return true;
}

Haku HAE_OTTELUT(int laji, std::string_view nimi, std::string_view nimi2) {
    Haku haku;
    NOLLAA_PISTEYTYS();
    // A record before the list's first date gets no date of an earlier
    // search.
    std::memset(pvm, 0, sizeof pvm);
    ALOITA_TULOKSET();

    switch (laji) {
    case HAE_KAIKKI:
    case HAE_KOTI:
    case HAE_VIERAS:
    case HAE_KESKINAISET: {
        // A team without a name is never scanned for: it would be met at
        // every byte. Between two teams the other name finds their matches.
        const std::string_view haettava = !nimi.empty() || laji != HAE_KESKINAISET ? nimi : nimi2;
        if (haettava.empty())
            break;
        std::size_t loytyi = 0;
        LUE_PALOINA([&](std::string_view lista) {
            JOUKKUEHAKU(lista, loytyi, laji, haettava, nimi, nimi2);
            return true;
        });
        break;
    }
    case HAE_PAIVA:
        haku.lohko_loytyi = PAIVAN_OTTELUT(nimi);
        break;
    case HAE_LISTA:
        LUE_PALOINA([](std::string_view lista) {
            KAIKKI(lista);
            return true;
        });
        break;
    }
    haku.riveja = TULOSRIVEJA();
    haku.tallennettu = TULOKSET_VALMIIT();
    return haku;
}

void ETSI_OTTELU() {
    const std::size_t joukkueita = AKTIIVISET_JOUKKUEET().size();
    NOLLAA_PISTEYTYS();
    huomautukset.clear();
    rivi_merkki = 0;

    TYHJENNA();
    PIIRRA_NAPIT(LAJIT);
    const int laji = ODOTA_VALINTAA(LAJIT);
    valinta = static_cast<std::int16_t>(laji);
    TYHJENNA();

    switch (laji) {
    case HAE_KAIKKI:
    case HAE_KOTI:
    case HAE_VIERAS:
    case HAE_KESKINAISET:
        if (EI_JOUKKUEITA_OTTELUILLE(joukkueita))
            TYHJENNA_TULOKSET();
        else
            JOUKKUEEN_OTTELUT(laji);
        break;
    case HAE_PAIVA:
        PAIVAN_HAKU();
        break;
    case HAE_LISTA:
        KOKO_LISTA();
        break;
    default:
        TYHJENNA_TULOKSET();
        break;
    }
    valinta = 0;
}
