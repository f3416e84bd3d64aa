// Placeholder until the standings land.
#pragma once
void ESITA_TILASTOT(const char* JOUKKUE, int y);
void SARJATAULUKKO(int x, int y, int keskitys);
