// An import's first step, apart from the files and the terminal: the rows
// of a results file read as the matches to import, with what else each
// says and the teams they name (cli/import.cpp does the rest).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv_input.h"
#include "cli/ledger.h"
#include "cli/session.h"
#include "records/import.h"

namespace ravelo_data {

// What keeps the import from being made, each told on its own line; the
// first few, then how many more.
class Problems {
  public:
    void add(std::string problem) { lines_.push_back(std::move(problem)); }
    bool empty() const { return lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Tells them and ends the command, when there is any.
    void refuse() const {
        if (lines_.empty())
            return;
        constexpr std::size_t SHOWN = 20;
        for (std::size_t i = 0; i < lines_.size() && i < SHOWN; ++i)
            std::fprintf(stderr, "ravelo-data: %s\n", lines_[i].c_str());
        if (lines_.size() > SHOWN)
            std::fprintf(stderr, "ravelo-data: ... and %zu more\n", lines_.size() - SHOWN);
        throw Failure(FILES_REFUSE, "nothing was imported");
    }

  private:
    std::vector<std::string> lines_;
};

// Where the header row has each column the import reads.
struct Columns {
    std::size_t date, home, away, fthg, ftag;
    std::optional<std::size_t> ot, remarks;
};

// The columns of a results file that hold a kind of odds, in the order they
// are tried for a row: the first whose cells all hold odds gives them.
struct OddsColumns {
    std::vector<std::vector<std::size_t>> sets;
    std::vector<std::string> names;
};

// The kinds of what a row says beyond its score: all that the import's
// summary needs of a row, and all that is held of each row while the
// matches go into the list (the values are read from the file again for
// the ledger after it: a long file has many rows).
struct FactKinds {
    static constexpr std::uint8_t NO_ODDS = 0xFF;
    // The index of the columns the 1X2 odds came from, or NO_ODDS.
    std::uint8_t odds_source = NO_ODDS;
    bool has_totals = false, has_shots = false;

    bool anything() const { return odds_source != NO_ODDS || has_totals || has_shots; }
};

// What a row says beyond its score. Odds are at most ODDS_MAX thousandths,
// shots at most three digits.
struct RowFacts : FactKinds {
    std::array<std::int32_t, 3> odds{};
    std::array<std::int32_t, 2> totals{};
    std::array<std::int16_t, 2> shots{};

    MatchData data(MatchKey key, const OddsColumns& columns) const {
        MatchData d{std::move(key), std::nullopt, std::nullopt, std::nullopt};
        if (odds_source != NO_ODDS)
            d.odds = MatchOdds{odds[0], odds[1], odds[2], columns.names[odds_source]};
        if (has_totals)
            d.totals = TotalOdds{totals[0], totals[1]};
        if (has_shots)
            d.shots = model::Shots{shots[0], shots[1]};
        return d;
    }
};

// A team of the results file: the line it first stands on, and the name
// the league knows it by.
struct Source {
    std::size_t line = 0;
    std::string name;
    bool mapped = false;
};

// The rows of a results file (UTF-8, its header first) read as matches.
struct ImportRows {
    Columns columns;
    // The 1X2 and over/under 2.5 columns the file has, tried in order.
    OddsColumns odds_columns, totals_columns;
    // The columns of the home and away teams' shots on target.
    std::optional<std::size_t> home_shots, away_shots;
    // Whether the file says anything beyond the scores: then kinds has an
    // entry for each match.
    bool with_facts = false;
    // Every row that could be read, in the file's order, once no row has
    // had a problem: the first problem stops the collecting, the reading
    // goes on to find the rest.
    Tuotavat matches;
    std::vector<FactKinds> kinds;
    // Each team's name as the file writes it.
    std::map<std::string, Source, std::less<>> sources;
};

// Reads the text's header and rows: a row that cannot be a match adds its
// problem (named by file and line), and so does a team without a name
// Ravelo's files can hold. A team of `mapped` (the file's name to the
// league's) takes the league's name. odds_columns is --odds-columns, or
// empty for the default columns. A Failure for a header without the
// columns a match needs, or without those --odds-columns names.
ImportRows read_rows(std::string_view text, const std::string& file,
                     const std::string& odds_columns,
                     const std::map<std::string, std::string>& mapped, Problems& problems);

// What a row of the text that read_rows read says beyond its score: read
// so as the rows are read, and again when they go to the ledger.
RowFacts row_facts(const CsvRow& row, const ImportRows& rows);

} // namespace ravelo_data
