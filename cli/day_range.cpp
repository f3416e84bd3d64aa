#include "cli/day_range.h"

#include "cli/league_model.h"
#include "cli/session.h"

namespace ravelo_data {

namespace {

std::optional<int> bound(const std::optional<std::string>& text, const char* option) {
    if (!text)
        return std::nullopt;
    const std::optional<int> day = list_day(*text);
    if (!day)
        throw Failure(USAGE, std::string(option) +
                                 " takes a date DDMMYY as match entry does, such as 140913 for "
                                 "14 September 2013");
    return day;
}

} // namespace

bool DayRange::holds(std::string_view ppkkvv) const {
    if (!bounded())
        return true;
    const std::optional<int> day = list_day(ppkkvv);
    return day && holds(*day);
}

DayRange day_range(const std::optional<std::string>& from, const std::optional<std::string>& to) {
    DayRange range{bound(from, "--from"), bound(to, "--to")};
    if (range.from && range.to && *range.to < *range.from)
        throw Failure(USAGE, "--to " + *to + " is before --from " + *from);
    return range;
}

} // namespace ravelo_data
