// Whole numbers from text, for the parsing that no screen's own rule fixes
// (catalogue lines, typed league settings, script arguments). Screens whose
// rule is "leading blanks, a sign, digits up to the first other character"
// keep their own reading.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The whole text as a decimal number from lowest to highest: an optional
// "-", then one digit or more, and nothing else. Nothing for any other
// text, or a number outside the range.
[[nodiscard]] inline std::optional<long long> parse_integer(std::string_view text, long long lowest,
                                                            long long highest) {
    if (text.empty() || text == "-" || text.front() == '+')
        return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace platform
