#pragma once

#include <span>
#include <string>

#include "platform/screen/screen.h"

namespace platform::script {

// Writes a 640x480 picture as an 8-bit RGB PNG; false when it cannot.
bool write_png(const std::string& file, std::span<const screen::Rgb8> pixels);

} // namespace platform::script
