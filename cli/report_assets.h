// The page's own style sheet and script (cli/report/), put into the program
// at build time.
#pragma once

namespace ravelo_data {

extern const char REPORT_STYLE[];
extern const char REPORT_SCRIPT[];

} // namespace ravelo_data
