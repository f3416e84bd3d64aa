#include "matches/results.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

#include "matches/match_list.h"
#include "platform/files.h"
#include "platform/graphics.h"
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
// pieces.
std::unique_ptr<platform::files::Replacement> uusi_tiedosto;
long long kirjoitettu = 0;
std::string kirjoittamatta;
constexpr std::size_t PALA = 1 << 18;

// Appends the line of a match of the date in pvm, its length worked out
// first so that the line goes in with one resize.
void LISAA_TULOSRIVI(std::string& rivi, const Kentat& k) {
    char kotimaalit[8], vierasmaalit[8];
    const std::size_t kotimaaleja = static_cast<std::size_t>(
        std::to_chars(kotimaalit, kotimaalit + sizeof kotimaalit, k.kotitulos).ptr - kotimaalit);
    const std::size_t vierasmaaleja = static_cast<std::size_t>(
        std::to_chars(vierasmaalit, vierasmaalit + sizeof vierasmaalit, k.vierastulos).ptr -
        vierasmaalit);
    const std::string_view jatkoajalla = k.jatkoaika == 1 ? "ja." : "";
    // The date up to a zero byte, as a text of six characters is written.
    const std::string_view paiva = NOLLAAN_ASTI(std::string_view(pvm, sizeof pvm));
    const std::string_view kommentit = NOLLAAN_ASTI(k.huomautukset);
    // Blanks up to 33 characters of names, goals and "ja.": with the date
    // and the five fixed bytes the remarks start at byte 44.
    const std::size_t pituus =
        k.koti.size() + k.vieras.size() + kotimaaleja + vierasmaaleja + jatkoajalla.size();
    const std::size_t tyhjia = pituus < OTTELUOSA - 11 ? OTTELUOSA - 11 - pituus : 0;
    // Every line ends with its line feed, also when the list's last record
    // had none or its remarks held a zero byte, so that the next match never
    // joins it.
    const bool rivinvaihto = kommentit.empty() || kommentit.back() != '\n';

    const std::size_t alku = rivi.size();
    rivi.resize(alku + paiva.size() + 5 + pituus + tyhjia + kommentit.size() + rivinvaihto);
    char* p = rivi.data() + alku;
    // A field a damaged record lacks is empty, and may point nowhere.
    auto kirjoita = [&p](std::string_view osa) {
        if (osa.empty())
            return;
        std::memcpy(p, osa.data(), osa.size());
        p += osa.size();
    };
    kirjoita(paiva);
    kirjoita(": ");
    kirjoita(k.koti);
    kirjoita("-");
    kirjoita(k.vieras);
    kirjoita(" ");
    kirjoita({kotimaalit, kotimaaleja});
    kirjoita("-");
    kirjoita({vierasmaalit, vierasmaaleja});
    kirjoita(jatkoajalla);
    std::memset(p, ' ', tyhjia);
    p += tyhjia;
    kirjoita(kommentit);
    if (rivinvaihto)
        *p = '\n';
}

Kentat KASILLA_OLEVA() { return {koti, vieras, KOTItulos, VIERAStulos, jatkoaika, huomautukset}; }

bool KIRJOITA_KERATYT() {
    const bool kirjoitettu_ok = uusi_tiedosto->write(kirjoittamatta);
    kirjoittamatta.clear();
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
        TULOSTIEDOSTO, platform::files::Durability::scratch);
    kirjoitettu = 0;
    kirjoittamatta.clear();
}

void TALLENNA_TULOS() { TALLENNA_TIETUE(KASILLA_OLEVA()); }

void TALLENNA_TIETUE(const Kentat& ottelu) {
    if (!uusi_tiedosto)
        return;
    LISAA_TULOSRIVI(kirjoittamatta, ottelu);
    ++kirjoitettu;
    if (kirjoittamatta.size() >= PALA)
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

std::string TULOSRIVI() {
    std::string rivi;
    LISAA_TULOSRIVI(rivi, KASILLA_OLEVA());
    return rivi;
}

void TARKISTA_TULOS(int moodi) {
    std::memmove(voittoputki + 1, voittoputki, 7);
    voittoputki[8] = '\0';
    const int oma = moodi == 0 ? KOTItulos : VIERAStulos;
    const int vastustaja = moodi == 0 ? VIERAStulos : KOTItulos;
    if (oma > vastustaja) {
        voitot += 1;
        voittoputki[0] = 'V';
    } else if (oma == vastustaja) {
        tasapelit += 1;
        voittoputki[0] = 'T';
    } else {
        haviot += 1;
        voittoputki[0] = 'H';
    }
}

void NAYTA_TEMP(long long rivi) {
    HIIRI_POIS();
    NELIKULMIO(4, 34, 52, 606, 52, 606, 380, 34, 380);
    setcolor(2);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    ottelut_loppu = 0;
    rivi = std::max(rivi, 0LL);
    seuraava_rivi_merkki = rivi;

    platform::files::Stream f = platform::files::open(TULOSTIEDOSTO, "rb");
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
