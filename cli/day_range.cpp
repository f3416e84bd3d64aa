/*
 * Turns the --from and --to texts of a command into a DayRange of day numbers and tests records
 * against it. DayOptions registers the two options and remembers them, so add must run before
 * range, which dereferences the stored pointers; a bad or reversed date becomes a usage Failure.
 */
#include "cli/day_range.h"

#include "cli/league_model.h"
#include "cli/session.h"

namespace ravelo_data {

namespace {

// The value of an option, or none when the command line did not give it.
std::optional<std::string> given(const CLI::Option& option, const std::string& value) {
    // Asks the option's count, not whether the text is empty, so that --from "" is still checked
    // as a date.
    return option.count() > 0 ? std::optional<std::string>(value) : std::nullopt;
}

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
    // Equal bounds are allowed and give a range of one day.
    if (range.from && range.to && *range.to < *range.from)
        throw Failure(USAGE, "--to " + *to + " is before --from " + *from);
    return range;
}

void DayOptions::add(CLI::App& command, const std::string& from_help, const std::string& to_help) {
    from_option_ = command.add_option("--from", from_, from_help)->type_name("DDMMYY");
    to_option_ = command.add_option("--to", to_, to_help)->type_name("DDMMYY");
}

DayRange DayOptions::range() const {
    return day_range(given(*from_option_, from_), given(*to_option_, to_));
}

} // namespace ravelo_data
