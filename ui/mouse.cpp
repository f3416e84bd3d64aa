#include "ui/mouse.h"

#include <array>

#include "platform/mouse.h"

std::int16_t HIIRI[4] = {0, 0, 0, 0};

namespace {

// Screen mask rows, then cursor mask rows: a white arrow with an outline in
// colour 0, pointing up and to the left.
// clang-format off
constexpr std::array<std::uint16_t, 32> TAULUKKO = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7FC0, 0x7C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};
// clang-format on

} // namespace

void HIIRI_PAALLE() { platform::mouse::set_shape(0, 0, TAULUKKO); }

void HIIRI_NAKYVIIN() { platform::mouse::show(); }

void HIIRI_POIS() { platform::mouse::hide(); }

void HIIRI_NAYTA_KOKONAAN() {
    while (!platform::mouse::visible())
        platform::mouse::show();
}

void HIIRI_LUETILA() {
    platform::mouse::State s = platform::mouse::read();
    HIIRI[0] = static_cast<std::int16_t>(s.x);
    HIIRI[1] = static_cast<std::int16_t>(s.y);
    HIIRI[2] = static_cast<std::int16_t>(s.buttons & 1);
    HIIRI[3] = static_cast<std::int16_t>((s.buttons >> 1) & 1);
}

void ODOTA_HIIREN_VAPAUTUSTA() {
    do {
        HIIRI_LUETILA();
    } while (HIIRI[2] == 1);
}
