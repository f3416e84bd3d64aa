// Text of other programs (UTF-8) as Ravelo's files hold it: what its line
// entry would have stored had the text been typed. Line entry stores the
// capitals, the letters a to z and å, ä, ö as capitals, the other printable
// ASCII characters but ^, ` and ~, and £, § and ½. A Latin letter it cannot
// type (É, Ü, Ñ, Ç, Ø, ...) becomes its plain letter or letters (E, U, N, C,
// O; ß and ẞ SS, Æ AE, Œ OE, Þ TH); typographic quotes, dashes and the
// ellipsis become their ASCII forms; anything else (Greek, Cyrillic,
// symbols, control codes) becomes a blank. A combining diaeresis after A or
// O makes Ä or Ö, a combining ring after A makes Å; other combining marks
// go.
#pragma once

#include <string>
#include <string_view>

namespace ravelo_data {

// The text as line entry would have stored it typed, in code page 437.
std::string as_typed(std::string_view utf8);

// A team's name from another program as the league gets it: as typed, with
// the characters the team screens refuse in a name (KIELLETYT_MERKIT) as
// blanks, then without blanks around it, cut to NIMI_ENINTAAN characters
// and without blanks the cut left at its end. Empty when nothing of it is
// left.
std::string as_team_name(std::string_view utf8);

} // namespace ravelo_data
