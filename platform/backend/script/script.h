// The scripted backend: a run driven by a script of user actions, with no
// window. ravelo-script reads the script from a file; tests may load one
// from text.
#pragma once

#include <string>
#include <string_view>

namespace platform::script {

// Replaces the script with this text; the pointer goes back to (320, 240)
// with both buttons up, and the printer ports report the script's statuses.
// Returns an empty string, or what is wrong with the script (line number and
// reason), and then keeps the script it had.
std::string load(std::string_view text);

} // namespace platform::script
