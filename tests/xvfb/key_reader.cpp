// Opens the real window and shows what its keyboard gives the program, for
// the window tests. Prints "polling", then reads the mouse, as the
// program's screens do, until a click; keys typed meanwhile wait in the
// keyboard buffer. Then prints "reading" and every key byte read, in hex,
// one a line, until a '.'.
#include <cstdio>

#include "platform/backend/backend.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    if (const auto status = platform::start(argc, argv))
        return *status;
    try {
        platform::backend().open_screen();
        std::puts("polling");
        std::fflush(stdout);
        while ((platform::mouse::read().buttons & 1) == 0) {
        }
        while ((platform::mouse::read().buttons & 1) != 0) {
        }
        std::puts("reading");
        std::fflush(stdout);
        for (int key = 0; key != '.';) {
            key = getch();
            std::printf("%02x\n", key);
            std::fflush(stdout);
        }
        platform::backend().close_screen();
    } catch (const platform::WindowClosed&) {
        std::puts("closed");
        return 1;
    } catch (const platform::PowerOff& off) {
        return off.status;
    }
    return 0;
}
