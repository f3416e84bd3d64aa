#include "matches/results.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "league/active_league.h"
#include "matches/match_list.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "records/match_list.h"
#include "records/match_result.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/state.h"

float voitot = 0;
float tasapelit = 0;
float haviot = 0;
char voittoputki[9] = {};
float pelitsumma = 0;
float kotisumma = 0;
float vierassumma = 0;
long long seuraava_rivi_merkki = 0;

namespace {

// The match part and the blanks after it: the remarks start at byte 44.
constexpr std::size_t OTTELUOSA = 44;

// A page: 32 rows of 10 pixels from y 50, the match part from x 38 and the
// remarks from x 340, continued from x 348 once the pen has passed x 600.
constexpr int RIVEJA_SIVULLA = 32;
constexpr int TIEDOT_X = 38;
constexpr int HUOMAUTUS_X = 340;
constexpr int JATKO_X = 348;
constexpr int OIKEA_REUNA = 600;
constexpr std::size_t TIEDOT_TAVUJA = 43;

std::string_view NOLLAAN_ASTI(std::string_view s) { return s.substr(0, s.find('\0')); }

// The result file of the search in hand, until it is put in place; the
// lines written into it, and those not yet handed to it, which go in large
// pieces: the buffer holds them up to `kaytetty`.
std::unique_ptr<platform::files::Replacement> uusi_tiedosto;
long long kirjoitettu = 0;
std::vector<char> puskuri;
std::size_t kaytetty = 0;
constexpr std::size_t PALA = 1 << 20;

// The blanks that a line's start is filled with before its match part is
// written over them: enough for the match part and the blanks after it.
constexpr std::size_t TAYTE = 48;
static_assert(TAYTE >= OTTELUOSA);

// The most a match's line can take: the date, the fixed bytes, the names,
// two goals of six characters, "ja.", the blanks, the remarks and a line
// feed; never less than the blanks written first.
std::size_t RIVIN_YLARAJA(const OttelunKentat& k) {
    return sizeof pvm + 5 + k.koti.size() + k.vieras.size() + 2 * 6 + 3 + TAYTE +
           k.huomautukset.size() + 1;
}

char* KOPIOI(char* p, std::string_view osa) {
    const std::size_t n = osa.size();
    const char* const s = osa.data();
    // A name is a few bytes: two moves of a word that overlap, rather than
    // a call. A field a damaged record lacks is empty, and may point
    // nowhere.
    if (n >= 8 && n <= 16) {
        std::uint64_t alku, loppu;
        std::memcpy(&alku, s, 8);
        std::memcpy(&loppu, s + n - 8, 8);
        std::memcpy(p, &alku, 8);
        std::memcpy(p + n - 8, &loppu, 8);
    } else if (n >= 4 && n < 8) {
        std::uint32_t alku, loppu;
        std::memcpy(&alku, s, 4);
        std::memcpy(&loppu, s + n - 4, 4);
        std::memcpy(p, &alku, 4);
        std::memcpy(p + n - 4, &loppu, 4);
    } else if (n != 0) {
        std::memcpy(p, s, n);
    }
    return p + n;
}

char* MAALIT_TEKSTINA(char* p, std::int16_t maalit) { return std::to_chars(p, p + 6, maalit).ptr; }

// Nearly always one digit.
inline char* MAALIT(char* p, std::int16_t maalit) {
    if (maalit >= 0 && maalit <= 9) {
        *p = static_cast<char>('0' + maalit);
        return p + 1;
    }
    return MAALIT_TEKSTINA(p, maalit);
}

// Writes the line of a match of the date in pvm at p, which has room for
// RIVIN_YLARAJA bytes; returns its end.
char* TULOSRIVI_KOHTAAN(char* const alku, const OttelunKentat& k) {
    std::memset(alku, ' ', TAYTE);
    // The date up to a zero byte, as a text of six characters is written.
    // It changes only at a header, so its length is kept for the lines that
    // follow.
    static char viime_paiva[sizeof pvm] = {};
    static std::size_t paivan_pituus = 0;
    if (std::memcmp(viime_paiva, pvm, sizeof pvm) != 0) {
        std::memcpy(viime_paiva, pvm, sizeof pvm);
        paivan_pituus = 0;
        while (paivan_pituus < sizeof pvm && pvm[paivan_pituus] != '\0')
            ++paivan_pituus;
    }
    char* p = alku + paivan_pituus;
    if (paivan_pituus == sizeof pvm)
        std::memcpy(alku, pvm, sizeof pvm);
    else
        KOPIOI(alku, {pvm, paivan_pituus});
    p = KOPIOI(p, ": ");
    p = KOPIOI(p, k.koti);
    *p++ = '-';
    p = KOPIOI(p, k.vieras);
    *p++ = ' ';
    char* const maalit = p;
    p = MAALIT(p, k.kotitulos);
    *p++ = '-';
    p = MAALIT(p, k.vierastulos);
    if (k.jatkoaika == 1)
        p = KOPIOI(p, "ja.");
    // Blanks up to 33 characters of names, goals and "ja.": with the date
    // and the five fixed bytes the remarks start at byte 44. They stand
    // there already.
    const std::size_t pituus =
        k.koti.size() + k.vieras.size() + static_cast<std::size_t>(p - maalit) - 1;
    if (pituus < OTTELUOSA - 11)
        p += OTTELUOSA - 11 - pituus;
    // Every line ends with its line feed, also when the list's last record
    // had none or its remarks held a zero byte, so that the next match never
    // joins it.
    if (k.huomautukset.size() == 1 && k.huomautukset[0] == '\n') {
        *p++ = '\n';
    } else {
        const std::string_view kommentit = NOLLAAN_ASTI(k.huomautukset);
        p = KOPIOI(p, kommentit);
        if (kommentit.empty() || kommentit.back() != '\n')
            *p++ = '\n';
    }
    return p;
}

OttelunKentat KASILLA_OLEVA() {
    return {koti, vieras, {}, {}, KOTItulos, VIERAStulos, jatkoaika, huomautukset};
}

bool KIRJOITA_KERATYT() {
    const bool kirjoitettu_ok = uusi_tiedosto->write({puskuri.data(), kaytetty});
    kaytetty = 0;
    return kirjoitettu_ok;
}

// Reads one line whole, up to and including its line feed. False when the
// read met the end of the file: the line (maybe empty) then has no line
// feed.
bool LUE_RIVI(std::FILE* f, std::string& rivi) {
    rivi.clear();
    for (int tavu; (tavu = std::getc(f)) != EOF;) {
        rivi += static_cast<char>(tavu);
        if (tavu == '\n')
            return true;
    }
    return false;
}

// Moves the stream past its next `maara` lines; fewer when the file ends.
void OHITA_RIVIT(std::FILE* f, long long maara) {
    char puskuri[1 << 16];
    while (maara > 0) {
        const std::size_t n = std::fread(puskuri, 1, sizeof puskuri, f);
        if (n == 0)
            return;
        const char* p = puskuri;
        const char* const loppu = puskuri + n;
        while (maara > 0) {
            const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(loppu - p));
            if (lf == nullptr)
                break;
            p = static_cast<const char*>(lf) + 1;
            --maara;
        }
        if (maara == 0)
            std::fseek(f, -static_cast<long>(loppu - p), SEEK_CUR);
    }
}

// The pen's move over each byte drawn alone, in the text style in force.
std::array<int, 256> MERKKIEN_LEVEYDET() {
    std::array<int, 256> leveydet{};
    for (int tavu = 1; tavu < 256; ++tavu) {
        const char merkki[2] = {static_cast<char>(tavu), '\0'};
        leveydet[tavu] = textwidth(merkki);
    }
    return leveydet;
}

// How many times the remarks wrap, drawn a character at a time from x 340.
int RIVINVAIHDOT(std::string_view huomautus, const std::array<int, 256>& leveydet) {
    int vaihdot = 0;
    int x = HUOMAUTUS_X;
    for (unsigned char merkki : huomautus) {
        if (x > OIKEA_REUNA) {
            ++vaihdot;
            x = JATKO_X;
        }
        x += leveydet[merkki];
    }
    return vaihdot;
}

} // namespace

void NOLLAA_PISTEYTYS() {
    voitot = tasapelit = haviot = 0;
    std::memset(voittoputki, 0, sizeof voittoputki);
    pelitsumma = kotisumma = vierassumma = 0;
}

void ALOITA_TULOKSET() {
    // The results are made anew from the match list by every search, so
    // they need not wait for the disk.
    uusi_tiedosto = std::make_unique<platform::files::Replacement>(
        KANSIO.polku(HAKUTULOSTIEDOSTO), platform::files::Durability::scratch);
    kirjoitettu = 0;
    kaytetty = 0;
    if (puskuri.size() < PALA + TAYTE)
        puskuri.resize(PALA + TAYTE);
}

void TALLENNA_TULOS() { TALLENNA_TIETUE(KASILLA_OLEVA()); }

void TALLENNA_TIETUE(const OttelunKentat& ottelu) {
    if (!uusi_tiedosto)
        return;
    const std::size_t tarve = RIVIN_YLARAJA(ottelu);
    if (kaytetty + tarve > puskuri.size()) {
        (void)KIRJOITA_KERATYT();
        if (tarve > puskuri.size())
            puskuri.resize(tarve);
    }
    kaytetty = static_cast<std::size_t>(TULOSRIVI_KOHTAAN(puskuri.data() + kaytetty, ottelu) -
                                        puskuri.data());
    ++kirjoitettu;
    if (kaytetty >= PALA)
        (void)KIRJOITA_KERATYT();
}

long long TULOSRIVEJA() { return kirjoitettu; }

bool TULOKSET_VALMIIT() {
    if (!uusi_tiedosto)
        return false;
    // A piece that could not be written leaves the new file unfinished, and
    // then it never replaces the old one.
    (void)KIRJOITA_KERATYT();
    const bool valmis = uusi_tiedosto->commit();
    uusi_tiedosto.reset();
    return valmis;
}

void TARKISTA_TULOS(int moodi) {
    std::memmove(voittoputki + 1, voittoputki, 7);
    voittoputki[8] = '\0';
    const int oma = moodi == 0 ? KOTItulos : VIERAStulos;
    const int vastustaja = moodi == 0 ? VIERAStulos : KOTItulos;
    const Tulos t = TULOS(oma, vastustaja);
    voitot += t.voitto;
    tasapelit += t.tasapeli;
    haviot += t.havio;
    voittoputki[0] = t.kirjain;
}

void NAYTA_TEMP(long long rivi) {
    HIIRI_POIS();
    NELIKULMIO(4, 34, 52, 606, 52, 606, 380, 34, 380);
    setcolor(2);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    ottelut_loppu = 0;
    rivi = std::max(rivi, 0LL);
    seuraava_rivi_merkki = rivi;

    platform::files::Stream f = platform::files::open(KANSIO.polku(HAKUTULOSTIEDOSTO), "rb");
    if (f)
        OHITA_RIVIT(f.get(), rivi);
    const std::array<int, 256> leveydet = MERKKIEN_LEVEYDET();
    moveto(TIEDOT_X, 40);
    std::string luettu;
    for (int k = 0; k < RIVEJA_SIVULLA; ++k) {
        const bool loppui = !f || !LUE_RIVI(f.get(), luettu);
        const std::string_view koko(luettu);
        const std::string tiedot(NOLLAAN_ASTI(koko.substr(0, TIEDOT_TAVUJA)));
        const std::string_view huomautus =
            NOLLAAN_ASTI(koko.substr(std::min(TIEDOT_TAVUJA, koko.size())));
        // A line that would run into the buttons waits for the next page;
        // the page's first line is drawn as far as the panel reaches.
        if (k > 0 && k + RIVINVAIHDOT(huomautus, leveydet) >= RIVEJA_SIVULLA)
            break;

        moveto(TIEDOT_X, gety() + 10);
        outtext(tiedot.c_str());
        moveto(HUOMAUTUS_X, gety());
        for (const char merkki : huomautus) {
            if (getx() > OIKEA_REUNA) {
                if (++k == RIVEJA_SIVULLA)
                    break;
                moveto(JATKO_X, gety() + 10);
            }
            const char yksi[2] = {merkki, '\0'};
            outtext(yksi);
        }
        if (!koko.empty())
            ++seuraava_rivi_merkki;
        if (loppui) {
            ottelut_loppu = 1;
            break;
        }
    }
    HIIRI_NAKYVIIN();
}
