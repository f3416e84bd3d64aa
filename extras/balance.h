// The betting balance.
#pragma once

#include <cstdint>

// The betting balance in marks.
extern std::int16_t SALDO;

// Shows the balance and adds one typed amount to it: a win as a positive
// amount, a stake or a loss as a negative one. An amount, or a balance it
// would give, outside -32768 to 32767 is refused on the info line and the
// balance stays. A change is saved in the settings file at once.
void TILINPITO();
