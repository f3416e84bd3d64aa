// The report's page: one HTML file that holds the charting library, the
// page's own style and script and its data, so that any browser opens it
// without a network or a server, and it can be mailed as it is.
//
// Text from the files and the ledger (team and league names, a bet's note)
// never becomes markup: the page's data is JSON that cannot end its script
// element, and the page's script puts every text in with textContent.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ravelo_data {

// UTF-8 text as HTML text or an attribute's value: &, <, >, " and '
// escaped.
std::string html_text(std::string_view text);

// The data as JSON that can stand inside a script element: every <, > and
// & (which appear only inside its strings) and the line and paragraph
// separators U+2028 and U+2029 written as \u escapes, so that no text can
// close the element or start a comment in it.
std::string script_json(const nlohmann::json& data);

// Whether a script's text can stand inside a script element as it is: it
// holds no "</script" and no "<!--" in any letter case.
bool inlinable(std::string_view script);

// The page, titled with the league's name and its dates, with the charting
// library's script (inlinable) and the data the page's script draws.
std::string report_page(std::string_view league, std::string_view dates, std::string_view library,
                        const nlohmann::json& data);

} // namespace ravelo_data
