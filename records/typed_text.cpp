#include "records/typed_text.h"

int TALLENNETTAVA(int nappain) {
    if (nappain >= 'a' && nappain <= 'z')
        return nappain - 'a' + 'A';
    switch (nappain) {
    case 134: // å
        return 143;
    case 132: // ä
        return 142;
    case 148: // ö
        return 153;
    case 143: // Å
    case 142: // Ä
    case 153: // Ö
    case 156: // £
    case 21:  // §
    case 171: // ½
        return nappain;
    case '^':
    case '`':
    case '~':
        return 0;
    default:
        return nappain >= ' ' && nappain <= '~' ? nappain : 0;
    }
}

std::string KIRJOITETTUNA(std::string_view teksti) {
    std::string tallennettu;
    for (const char merkki : teksti)
        if (const int tavu = TALLENNETTAVA(static_cast<unsigned char>(merkki)))
            tallennettu += static_cast<char>(tavu);
    return tallennettu;
}
