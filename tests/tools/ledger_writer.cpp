// Changes the ledger DATA/VEDOT.DB in the current folder one change after
// another, so that a test can kill it at any moment. Change n adds bet n
// (stake n, KOTKAT to beat SUDET at 2.000) and settles every bet, the new
// one with them, on the score n-0, all in one transaction: a ledger whole
// after change n holds n bets, each settled on n-0. Prints a line after each
// change; exits 0 after 2000 changes, 1 when one fails.
#include <cstdio>
#include <exception>

#include "cli/ledger.h"

int main() {
    using namespace ravelo_data;
    try {
        const auto ledger = Ledger::open("DATA/VEDOT.DB", true);
        Bet bet;
        bet.league = "ELITSER";
        bet.date = "010995";
        bet.home = "KOTKAT";
        bet.away = "SUDET";
        bet.market = *model::parse_market("1");
        bet.odds = 2000;
        for (int n = 1; n <= 2000; ++n) {
            Ledger::Change change(*ledger);
            bet.stake = 100 * n;
            change.add(bet);
            for (int id = 1; id <= n; ++id) {
                bet.stake = 100 * id;
                change.settle(id, bet.settled_on({n, 0, false}));
            }
            change.commit();
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ledger_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
