// The small dialogs the screens share: a message that waits for a key, a
// (K/e) question, and the OK / PERUUTA pair under a warning.
#pragma once

#include <initializer_list>

// The texts in colour 2 and the small font at size 5, one under another 15
// pixels apart from (x, y), left there until the user presses a key; the
// work area is cleared first when tyhjenna is set.
void NAYTA_JA_ODOTA(int x, int y, std::initializer_list<const char*> rivit, bool tyhjenna);

// The answer to a (K/e) question drawn by the caller: one key without echo,
// then "K" or "E" drawn at (x, y). True for yes: "K", "k" or Enter; any
// other key means no.
bool VASTAUS_KE(int x, int y);

// OK at (225, 235) and PERUUTA at (325, 235), 80 by 20, under a warning the
// caller drew; both labels keep their y of 238 when pressed. True for OK.
bool OK_VAI_PERUUTA();
