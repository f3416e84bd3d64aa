// What bet report sums up of the ledger's bets, for the bet commands and for
// the report page alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/ledger.h"
#include "cli/output.h"

namespace ravelo_data {

// The bets as bet list shows them: ID, League, Date, Home, Away, Market,
// Odds, Stake, Model (its probability at entry), Edge, Status, Score, Return
// and Note.
Table bet_table(const std::vector<Bet>& bets);

// The sums of a set of bets. The money, the hit rate and the mean odds are
// those of the settled bets: an open bet counts in `bets` alone.
struct BetFigures {
    std::int64_t bets = 0, settled = 0, won = 0;
    Cents stake = 0, returned = 0;
    Thousandths odds = 0;

    void add(const Bet& b);
    Cents profit() const { return returned - stake; }
    std::optional<double> roi() const;
    std::optional<double> hit_rate() const;
    std::optional<double> mean_odds() const;
    // The mean odds to the thousandth, rounded half up exactly.
    std::string mean_odds_text() const;
    // Bets, Settled, Stake, Returned, Profit, ROI, Hit rate and Mean odds
    // (the columns' names) as the report's table shows them, and as its JSON
    // gives them (money in currency units, fractions for the rates).
    static std::vector<std::string> columns();
    std::vector<std::string> cells() const;
    nlohmann::json json() const;
};

// All the bets of a group, and those of them the model favoured at entry (a
// positive edge).
struct BetGroup {
    std::vector<std::string> key;
    BetFigures all, edge;
    void add(const Bet& b);
};

// The bets in the groups of bet report: one of all the bets when `by` is
// empty, else a group for each market, team, month or league (`by` names
// which), in the report's order, with the names of the key's columns.
struct BetGroups {
    std::vector<std::string> columns;
    std::vector<BetGroup> groups;
};
BetGroups group_bets(const std::vector<Bet>& bets, const std::string& by);

} // namespace ravelo_data
