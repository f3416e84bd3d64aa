#include "platform/printer.h"

#include "platform/backend/backend.h"

namespace platform::printer {

std::uint8_t status(int port) {
    return port >= 0 && port < ports ? backend().printer_status(port) : 0;
}

void send(int port, std::uint8_t byte) {
    if (port >= 0 && port < ports)
        backend().printer_send(port, byte);
}

void write_device(std::span<const char> bytes) { backend().printer_write(bytes); }

} // namespace platform::printer
