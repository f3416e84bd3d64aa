// Lets a test see every text the program draws, with its position and
// colour, where a picture alone cannot show it (a message that is drawn and
// cleared again before the program asks for input).
#pragma once

#include <string_view>

namespace platform::screen {

using TextWatcher = void (*)(int x, int y, int colour, std::string_view cp437);
// Null stops watching.
void watch_text(TextWatcher watcher);

} // namespace platform::screen
