// The ledger: DATA/VEDOT.DB, an SQLite database of the user's beside the
// byte-fixed files. It holds the bets, which only the bet commands write,
// and what a results file said of an imported match beyond its score (its
// bookmaker's odds and its shots on target), which import writes and
// remove drops. Money is kept in whole cents and odds in whole thousandths,
// never as floating point; each change is one transaction, so the file
// holds it wholly or not at all, whenever the program is stopped. A file
// that is not such a ledger is refused and never written.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/prediction.h"

struct sqlite3;

namespace ravelo_data {

// Where the ledger is, under the folder of DATA.
inline constexpr const char* LEDGER_PATH = "DATA/VEDOT.DB";
class Ledger;
// The ledger of the folder of DATA at root, named LEDGER_PATH in messages.
std::unique_ptr<Ledger> open_ledger(const std::filesystem::path& root, bool create);

using Cents = std::int64_t;
using Thousandths = std::int64_t;

// What a bet may hold: a stake up to a million, odds up to a thousand, so
// that no sum of a ledger's money can overflow.
inline constexpr Cents STAKE_MAX = 100'000'000;
inline constexpr Thousandths ODDS_MAX = 1'000'000;

// A decimal text read exactly as a whole number of hundredths (decimals 2)
// or thousandths (3): digits, then optionally a point and at least one digit
// more, at most `decimals` of them; the value at most `max`.
enum class Decimal { ok, not_a_number, too_many_decimals, too_large };
Decimal parse_decimal(std::string_view text, int decimals, std::int64_t max, std::int64_t& value);
// The value as such a text, with all its decimals ("-12.30").
std::string decimal_text(std::int64_t value, int decimals);
// Odds given on the command line (bet add's ODDS, predict's --odds) read
// so: above 1, at most ODDS_MAX, at most three decimals; a usage Failure
// naming the text otherwise.
Thousandths odds_argument(const std::string& text);

// Well-formed UTF-8 without control characters: one line of text.
bool one_line_of_text(std::string_view text);

// The score of a match as the list records it: the goals and the overtime
// mark.
struct RecordedScore {
    int home = 0;
    int away = 0;
    bool overtime = false;
    friend bool operator==(const RecordedScore&, const RecordedScore&) = default;
};
// Whether a bet on the market wins. The markets of the result (1, X, 2, 1X,
// X2, 12) go by regulation time: a match that went to overtime and ended
// with a one-goal difference was a draw before it. The totals and both
// teams scoring go by the score as recorded.
bool wins(const model::Market& market, const RecordedScore& score);
// What a winning bet returns: the stake times the odds, rounded down to a
// cent.
Cents winnings(Cents stake, Thousandths odds);

// What a settled bet was settled on, and what it returned.
struct Settlement {
    RecordedScore score;
    bool won = false;
    Cents returned = 0;
};

struct Bet {
    std::int64_t id = 0;
    // The match: the league by its file name (ELITSER), the date as the
    // list holds it (PPKKVV), the teams as UTF-8.
    std::string league;
    std::string date;
    std::string home;
    std::string away;
    model::Market market;
    Thousandths odds = 0;
    Cents stake = 0;
    // The model's probability of the market at entry; none when the model
    // could not give one.
    std::optional<double> probability;
    std::string note;
    // None while the bet is open.
    std::optional<Settlement> settlement;

    Settlement settled_on(const RecordedScore& score) const;
    // The model's edge at entry: probability times odds, less 1.
    std::optional<double> edge() const;
};

// A recorded match as the ledger knows it: the league by its file name
// (ELITSER), the date as the list holds it (PPKKVV), the teams as UTF-8.
struct MatchKey {
    std::string league;
    std::string date;
    std::string home;
    std::string away;
    friend auto operator<=>(const MatchKey&, const MatchKey&) = default;
};

// The bookmaker's decimal odds of a home win, a draw and an away win, and the
// columns of the results file they came from ("PSCH,PSCD,PSCA").
struct MatchOdds {
    Thousandths home = 0;
    Thousandths draw = 0;
    Thousandths away = 0;
    std::string source;
    friend bool operator==(const MatchOdds&, const MatchOdds&) = default;
};
// The odds of more and of fewer than 2.5 goals.
struct TotalOdds {
    Thousandths over = 0;
    Thousandths under = 0;
    friend bool operator==(const TotalOdds&, const TotalOdds&) = default;
};
struct MatchData {
    MatchKey key;
    std::optional<MatchOdds> odds;
    std::optional<TotalOdds> totals;
    std::optional<model::Shots> shots;
};

// What a ledger's Failure says went wrong, without what it says became of
// the ledger ("nothing was changed"): for a command whose other files did
// change, which words the outcome itself.
std::string ledger_cause(const std::exception& failure);

class Ledger {
  public:
    // The ledger in the file at `path`. Nothing when there is no such file
    // and `create` is false; with `create` a missing file is made, and it
    // gets its tables with the first change (a file made so goes again when
    // no change of it is committed). A Failure (FILES_REFUSE) when
    // the file is not an SQLite database, is a database of another schema
    // or a newer version, is damaged or holds a row that is not a bet, or
    // cannot be opened; the file is left as it is.
    // The messages name the file as `shown` does, or by its path.
    static std::unique_ptr<Ledger> open(const std::string& path, bool create,
                                        const std::string& shown = {});
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    // Every bet, by id; a Failure when a row does not hold a bet.
    std::vector<Bet> bets() const;
    // What the ledger knows of the league's matches; a Failure when a row
    // does not hold such facts.
    std::vector<MatchData> match_data(std::string_view league) const;
    // The same rows given in turn as they are read, none kept: for a long
    // league's. A Failure may come after some rows were given.
    void each_match_data(std::string_view league,
                         const std::function<void(const MatchData&)>& take) const;

    // One change of the ledger: everything done through it is in the file
    // once commit() returns, and none of it if it does not.
    class Change {
      public:
        explicit Change(Ledger& ledger);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        // The new bet's id.
        std::int64_t add(const Bet& bet);
        // False when no bet has the id.
        bool remove(std::int64_t id);
        void settle(std::int64_t id, const Settlement& settlement);
        void reopen(std::int64_t id);
        // Keeps what `data` has of its match where the ledger has nothing of
        // that kind yet (the 1X2 odds, the totals' odds, the shots, each
        // kind whole): what it has is never overwritten. Whether anything
        // was added.
        bool fill_in(const MatchData& data);
        // Drops what the ledger knows of the match; false when it knew
        // nothing.
        bool forget(const MatchKey& key);
        void commit();

      private:
        Ledger& ledger_;
        bool done_ = false;
        // The statements a change runs for each of many rows, prepared once.
        struct Prepared;
        std::unique_ptr<Prepared> prepared_;
    };

  private:
    Ledger(sqlite3* db, std::string file, std::string path);
    // Removes the file this run made when no change of it came about, so
    // that a first change refused (a full disk) leaves no empty file.
    void remove_made_file();
    // A file without a page yet, a ledger of ours of the first version (bets
    // alone), or of this one; a Failure otherwise.
    enum class State { fresh, bets_only, ours };
    State check(bool in_change = false) const;
    std::vector<Bet> read_bets() const;
    void read_match_data(std::optional<std::string_view> league,
                         const std::function<void(const MatchData&)>& take) const;

    sqlite3* db_;
    // The file, and the path the messages name it by.
    std::string file_;
    std::string path_;
    // The file was made by this open, and no change of it was committed.
    bool made_ = false;
};

} // namespace ravelo_data
