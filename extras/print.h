// Placeholder until printing lands.
#pragma once
inline constexpr int TULOSTA_TAULUKKO = 0;
void TULOSTA_TIEDOSTO(const char* lahde, int tapa, const char* otsikko);
