// The files installed with the program, found beside its executable the way
// an installation lays them out: bin/ravelo and share/ravelo/. The same
// holds under /usr, under /usr/local and in a build tree, whose executables
// stand in bin/ too.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform::installation {

// The folder of the installed files, ending in a slash: share/ravelo/ in the
// folder above the running executable's ("/usr/bin/ravelo" gives
// "/usr/share/ravelo/"). Empty when the executable cannot be found.
std::string shared_folder();

// An installed file opened for binary reading; empty when it is not an
// ordinary file there or cannot be opened.
[[nodiscard]] files::Stream open_shared(std::string_view name);

} // namespace platform::installation
