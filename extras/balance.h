// The betting balance.
#pragma once

#include <cstdint>

// The betting balance in marks.
extern std::int16_t SALDO;

void TILINPITO();
