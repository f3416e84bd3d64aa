#include "platform/textscreen.h"

#include <unistd.h>

#include <cstdio>

#include "platform/cp437.h"

namespace platform::text_screen {

// A terminal is cleared as the DOS screen was; a file or pipe gets nothing.
void clear() {
    if (::isatty(STDOUT_FILENO))
        std::fputs("\033[H\033[2J", stdout);
}

// The line end is written wherever the output goes: a file or a pipe read
// by a shell script gets a whole line, as a terminal does.
void print_line(std::string_view text) {
    std::string utf8 = cp437::to_utf8(text);
    utf8.push_back('\n');
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

bool is_terminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

} // namespace platform::text_screen
