// The dates a command counts: the matches from one day to another, both
// included, as --from and --to give them (table, backtest, report).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace ravelo_data {

struct DayRange {
    // Day numbers (model::day_number); none for no bound.
    std::optional<int> from, to;

    bool bounded() const { return from.has_value() || to.has_value(); }
    bool holds(int day) const { return (!from || day >= *from) && (!to || day <= *to); }
    // Whether a record of the list with this date PPKKVV counts. A record
    // whose date cannot be read counts only when there is no bound: it has
    // no place among the dates.
    bool holds(std::string_view ppkkvv) const;
};

// The range of --from and --to as the commands take them, each a date
// DDMMYY as match entry takes it, or none when not given; a usage Failure
// naming the option for a date that cannot be, or for a --to before --from.
DayRange day_range(const std::optional<std::string>& from, const std::optional<std::string>& to);

// A command's --from and --to, each with the command's own help text.
class DayOptions {
  public:
    void add(CLI::App& command, const std::string& from_help, const std::string& to_help);
    // The range the command line gave, as day_range reads it.
    DayRange range() const;

  private:
    std::string from_, to_;
    CLI::Option *from_option_ = nullptr, *to_option_ = nullptr;
};

} // namespace ravelo_data
