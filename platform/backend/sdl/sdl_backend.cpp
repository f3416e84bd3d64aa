// Placeholder until the window backend lands.
#include <cstdlib>

#include "platform/backend/backend.h"

namespace platform {
namespace {
class NoWindow final : public Backend {
  public:
    int start(int, char**) override { return 1; }
    void open_screen() override {}
    void close_screen() override {}
    mouse::State read_mouse() override { std::abort(); }
    std::uint8_t read_key() override { std::abort(); }
    Date today() override { return {}; }
    std::uint8_t printer_status(int) override { return 0; }
    void printer_send(int, std::uint8_t) override {}
    void printer_write(std::span<const char>) override {}
};
} // namespace
Backend& backend() {
    static NoWindow b;
    return b;
}
} // namespace platform
