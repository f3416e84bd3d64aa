#include "records/help_text.h"

#include <utility>

namespace {

// One read of at most OHJEPALA_ENINTAAN bytes that stops after a line feed.
// loppu is set by the read that meets the end of the file; reads after it
// give nothing.
std::string LUE_PALA(std::FILE* f, bool& loppu) {
    std::string pala;
    while (!loppu && static_cast<int>(pala.size()) < OHJEPALA_ENINTAAN) {
        const int tavu = std::fgetc(f);
        if (tavu == EOF) {
            loppu = true;
            break;
        }
        pala += static_cast<char>(tavu);
        if (tavu == '\n')
            break;
    }
    return pala;
}

// Only a line end that is there goes: the line feed, and a carriage return
// before it or at the end of a piece. A last line without a line end, a
// line ended by a bare line feed and the 82-character line whose read ends
// on its carriage return all show whole.
void POISTA_RIVINVAIHTO(std::string& rivi) {
    if (!rivi.empty() && rivi.back() == '\n')
        rivi.pop_back();
    if (!rivi.empty() && rivi.back() == '\r')
        rivi.pop_back();
}

} // namespace

Ohjesivu LUE_OHJESIVU(std::FILE* f, int alku) {
    Ohjesivu sivu;
    for (int i = 0; i < alku; ++i)
        LUE_PALA(f, sivu.loppu);
    while (static_cast<int>(sivu.rivit.size()) < OHJERIVEJA_SIVULLA) {
        std::string rivi = LUE_PALA(f, sivu.loppu);
        POISTA_RIVINVAIHTO(rivi);
        sivu.rivit.push_back(std::move(rivi));
        if (sivu.loppu)
            break;
    }
    return sivu;
}
