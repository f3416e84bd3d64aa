// The text screen the program returns to after graphics.
#pragma once

#include <cstdio>
#include <string_view>

namespace platform::text_screen {

void clear();
// Prints code page 437 text, as the terminal's UTF-8, and ends the line, so
// that whatever comes next (the shell's prompt) starts on a line of its own.
void print_line(std::string_view cp437);
// Whether the stream goes to a terminal (a person watches it), not to a
// file or a pipe.
bool is_terminal(std::FILE* stream);

} // namespace platform::text_screen
