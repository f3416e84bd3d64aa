/*
 * Keeps bets and matches' facts in an SQLite file and checks them whenever they are read back.
 * Ledger::open makes the connection and runs check, which tells an empty file, a ledger of bets
 * alone and a current one apart and refuses the rest; reading runs check again. Writing goes
 * through a Change: its constructor takes the write lock, checks and makes the tables that are
 * wanting, its methods run one statement each, and commit keeps them all or the destructor rolls
 * them back. SQLite's errors become Failures in fail. Beside these stand the functions that read
 * decimals and settle bets.
 */
#include "cli/ledger.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include <sqlite3.h>

#include "cli/session.h"
#include "platform/cp437.h"
#include "records/match_list.h"

namespace ravelo_data {

namespace {

// The ledger's mark in the database header ("RVLB"), and the version of its
// tables: 1 held the bets alone, 2 adds the imported matches' facts. A file
// of another program has another mark (most have 0).
constexpr std::int64_t LEDGER_ID = 0x52564C42;
constexpr std::int64_t BETS_ONLY = 1;
// Raising it takes a catalogue in ledger_catalogue, a state in check and a step in Change's
// constructor, or older ledgers are refused as damaged.
constexpr std::int64_t VERSION = 2;

// The tables. STRICT, so that a value of the wrong type never gets in, even
// from another tool; AUTOINCREMENT, so that the id of a removed bet is
// never given to another one. A settled bet has the score it was settled on
// (the goals and the overtime mark, 0 or 1), whether it won (0 or 1) and
// what it returned; an open one has NULL in all five.
constexpr const char* SCHEMA = R"(CREATE TABLE bets (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    league TEXT NOT NULL,
    date TEXT NOT NULL,
    home TEXT NOT NULL,
    away TEXT NOT NULL,
    market TEXT NOT NULL,
    odds INTEGER NOT NULL,
    stake INTEGER NOT NULL,
    probability REAL,
    note TEXT NOT NULL,
    home_goals INTEGER,
    away_goals INTEGER,
    overtime INTEGER,
    won INTEGER,
    returned INTEGER
) STRICT)";

// read_bets takes the columns by their place in this list, id as 0 to returned as 14, so a change
// of order must be made in both.
constexpr const char* COLUMNS = "id, league, date, home, away, market, odds, stake, probability, "
                                "note, home_goals, away_goals, overtime, won, returned";

// What import kept of a match beyond its score, one row a match: its 1X2
// odds with the columns they came from, its odds of over and under 2.5
// goals, its shots on target, each kind whole or NULL.
constexpr const char* MATCH_DATA_SCHEMA = R"(CREATE TABLE match_data (
    league TEXT NOT NULL,
    date TEXT NOT NULL,
    home TEXT NOT NULL,
    away TEXT NOT NULL,
    odds_source TEXT,
    home_odds INTEGER,
    draw_odds INTEGER,
    away_odds INTEGER,
    over_odds INTEGER,
    under_odds INTEGER,
    home_shots INTEGER,
    away_shots INTEGER,
    PRIMARY KEY (league, date, home, away)
) STRICT, WITHOUT ROWID)";

// The places matter twice: read_match_data reads them from 0 and fill_in binds them from 1, so
// home_odds is column 5 to the one and parameter 6 to the other.
constexpr const char* MATCH_DATA_COLUMNS =
    "league, date, home, away, odds_source, home_odds, draw_odds, away_odds, over_odds, "
    "under_odds, home_shots, away_shots";

// A write that failed: for want of room on a full disk, or past the
// file-size limit (ulimit -f), which SQLite tells as an error of the write.
bool not_written(int code) { return (code & 0xFF) == SQLITE_FULL || code == SQLITE_IOERR_WRITE; }

// The text is copied before anything is thrown, as the connection that owns it may be closed while
// the exception unwinds. Without a connection the code alone gives the text.
[[noreturn]] void fail(sqlite3* db, const std::string& path, int code) {
    const std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // A failed write is an extended code, SQLITE_IOERR_WRITE (778), whose low byte is the general
    // SQLITE_IOERR (10). The switch looks at that byte alone and could not tell it, so it is asked
    // first.
    if (not_written(code))
        throw Failure(FILES_REFUSE,
                      "cannot write " + path + " (is the disk full?): nothing was changed");
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Failure(FILES_REFUSE,
                      path + " is in use by another ravelo-data: try again; nothing was changed");
    case SQLITE_READONLY:
        throw Failure(FILES_REFUSE,
                      path + " cannot be written (" + detail + "): nothing was changed");
    case SQLITE_NOTADB:
        throw Failure(FILES_REFUSE, path + " is not a ledger of bets (it is not an SQLite "
                                           "database): it is left as it is");
    case SQLITE_CORRUPT:
        throw Failure(FILES_REFUSE, path + " is damaged (" + detail +
                                        "): it is left as it is; restore it from a backup");
    case SQLITE_CANTOPEN:
        throw Failure(FILES_REFUSE, "cannot open " + path + " (" + detail + ")");
    default:
        throw Failure(FILES_REFUSE, path + ": " + detail + "; nothing was changed");
    }
}

// One statement, its parameters bound by number from 1.
class Query {
  public:
    // The path is kept as a reference, so its string must outlive the query. The statement is
    // compiled here, so wrong SQL fails before anything is bound.
    Query(sqlite3* db, const std::string& path, const char* sql) : db_(db), path_(path) {
        sqlite3_stmt* s = nullptr;
        if (const int code = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); code != SQLITE_OK)
            fail(db_, path_, code);
        statement_.reset(s);
    }
    Query& bind(int i, std::int64_t value) {
        return check(sqlite3_bind_int64(statement_.get(), i, value));
    }
    // SQLITE_TRANSIENT has SQLite copy the text now, so the caller's may be gone by the time step
    // runs.
    Query& bind(int i, std::string_view text) {
        return check(sqlite3_bind_text(statement_.get(), i, text.data(),
                                       static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    Query& bind(int i, std::optional<double> value) {
        return check(value ? sqlite3_bind_double(statement_.get(), i, *value)
                           : sqlite3_bind_null(statement_.get(), i));
    }
    Query& bind_null(int i) { return check(sqlite3_bind_null(statement_.get(), i)); }
    // Ready to run again, with new parameters.
    void reset() {
        // A statement that has run takes no new parameters until it is reset. The result repeats
        // the last step's error, which step has thrown already, so it is not looked at.
        sqlite3_reset(statement_.get());
        sqlite3_clear_bindings(statement_.get());
    }
    // True for a row, false when the statement is done.
    bool step() {
        const int code = sqlite3_step(statement_.get());
        if (code == SQLITE_ROW)
            return true;
        if (code != SQLITE_DONE)
            fail(db_, path_, code);
        return false;
    }
    int type(int column) const { return sqlite3_column_type(statement_.get(), column); }
    std::int64_t integer(int column) const {
        return sqlite3_column_int64(statement_.get(), column);
    }
    double real(int column) const { return sqlite3_column_double(statement_.get(), column); }
    std::optional<std::string> text(int column) const {
        // Asked before the size, as it may convert the value and so change its size. The size, not
        // a closing zero, ends the string, so a zero byte inside stays and one_line_of_text
        // refuses it.
        const unsigned char* t = sqlite3_column_text(statement_.get(), column);
        if (t == nullptr)
            return std::nullopt;
        return std::string(
            reinterpret_cast<const char*>(t),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
    }

  private:
    Query& check(int code) {
        if (code != SQLITE_OK)
            fail(db_, path_, code);
        return *this;
    }
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    sqlite3* db_;
    const std::string& path_;
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

void exec(sqlite3* db, const std::string& path, const char* sql) {
    if (const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); code != SQLITE_OK)
        fail(db, path, code);
}

std::int64_t pragma(sqlite3* db, const std::string& path, const char* sql) {
    Query q(db, path, sql);
    return q.step() ? q.integer(0) : 0;
}

// What the database's catalogue holds: every table and index with the
// statement that made it.
using Catalogue = std::vector<std::array<std::optional<std::string>, 4>>;
Catalogue catalogue(sqlite3* db, const std::string& path) {
    // Sorted, so that two catalogues compare equal whatever order the tables were made in. The SQL
    // is NULL for an index SQLite makes by itself, hence the optionals.
    Query q(db, path, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    Catalogue rows;
    while (q.step())
        rows.push_back({q.text(0), q.text(1), q.text(2), q.text(3)});
    return rows;
}

// The catalogue of a ledger, as SQLite writes it for our tables: of the
// first version, or of this one.
Catalogue made_catalogue(bool with_match_data) {
    // Made by running our own statements in memory: the stored text is then SQLite's, and the
    // tables it adds itself are there too, such as sqlite_sequence for AUTOINCREMENT.
    sqlite3* db = nullptr;
    const std::string name = ":memory:";
    if (sqlite3_open(name.c_str(), &db) != SQLITE_OK)
        fail(db, name, SQLITE_NOMEM);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closing(db, sqlite3_close);
    exec(db, name, SCHEMA);
    if (with_match_data)
        exec(db, name, MATCH_DATA_SCHEMA);
    return catalogue(db, name);
}
const Catalogue& ledger_catalogue(std::int64_t version) {
    static const Catalogue bets_only = made_catalogue(false);
    static const Catalogue current = made_catalogue(true);
    return version == BETS_ONLY ? bets_only : current;
}

[[noreturn]] void bad_row(const std::string& path, std::int64_t id, const std::string& what) {
    throw Failure(FILES_REFUSE, path + ": bet " + std::to_string(id) + " does not hold a bet (" +
                                    what + "): the ledger is left as it is");
}

// There and back again: code page 437 has no euro sign, so a name with one cannot come back the
// same and is refused. read_league_matches converts the ledger's names in this way to look them up
// among the teams.
bool cp437_text(std::string_view text) {
    return !text.empty() &&
           platform::cp437::to_utf8(platform::cp437::from_utf8(text)) == std::string(text);
}

} // namespace

// Cuts the endings that fail puts on its messages, so that the caller can tell the outcome in its
// own words: a message ending in "try again; nothing was changed" then ends in "try again".
std::string ledger_cause(const std::exception& failure) {
    std::string cause = failure.what();
    for (const std::string_view outcome : {": nothing was changed", "; nothing was changed"})
        if (cause.ends_with(outcome))
            cause.resize(cause.size() - outcome.size());
    return cause;
}

// Works in whole numbers, so nothing is rounded: 1.85 with three decimals goes 1, 18, 185, 1850.
// The value is written only on ok.
Decimal parse_decimal(std::string_view text, int decimals, std::int64_t max, std::int64_t& value) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
    auto digits = [](std::string_view s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // An empty side of the point is refused, as in ".5" or "1.", and so is a sign or a second
    // point.
    if (!digits(whole) || (point != std::string_view::npos && !digits(part)))
        return Decimal::not_a_number;
    // Zeros after the last decimal that fits change nothing.
    while (part.size() > static_cast<std::size_t>(decimals) && part.back() == '0')
        part.remove_suffix(1);
    if (part.size() > static_cast<std::size_t>(decimals))
        return Decimal::too_many_decimals;
    std::int64_t v = 0;
    for (char c : whole) {
        v = v * 10 + (c - '0');
        // Tested after each digit, so v is at most max before the next multiplication and cannot
        // overflow as long as max * 10 + 9 fits 64 bits.
        if (v > max)
            return Decimal::too_large;
    }
    for (int i = 0; i < decimals; ++i) {
        v = v * 10 + (static_cast<std::size_t>(i) < part.size() ? part[i] - '0' : 0);
        if (v > max)
            return Decimal::too_large;
    }
    value = v;
    return Decimal::ok;
}

std::string decimal_text(std::int64_t value, int decimals) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Zeros are put in front until one digit stands before the point: 5 with three decimals
    // becomes 0005, then 0.005.
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    return (value < 0 ? "-" : "") + digits;
}

Thousandths odds_argument(const std::string& text) {
    std::int64_t v = 0;
    switch (parse_decimal(text, 3, ODDS_MAX, v)) {
    case Decimal::ok:
        if (v > 1000)
            return v;
        throw Failure(USAGE, "the odds " + text + " are not above 1");
    case Decimal::not_a_number:
        throw Failure(USAGE, "the odds " + text + " are not a decimal number such as 1.85");
    case Decimal::too_many_decimals:
        throw Failure(USAGE, "the odds " + text + " have more than three decimals");
    case Decimal::too_large:
        break;
    }
    throw Failure(USAGE, "the odds " + text + " are above " + decimal_text(ODDS_MAX, 3));
}

// The decoder moves i on, so the loop has no step of its own. Empty text passes, as a bet's note
// may be empty; a caller that needs more has to test for it.
bool one_line_of_text(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = platform::cp437::decode_utf8_strictly(text, i);
        if (!c || *c < 0x20 || (*c >= 0x7F && *c < 0xA0))
            return false;
    }
    return true;
}

// Result markets go by the score after regulation time, goal markets by the whole score. 3-2 after
// overtime is 2-2 to the first kind: draw wins and home loses, while over and under count all five
// goals.
bool wins(const model::Market& market, const RecordedScore& score) {
    const int home = score.home, away = score.away;
    // After regulation time: an overtime winner's last goal came in overtime.
    const model::Match regulation = model::regulation_time({0, 0, 1, home, away, score.overtime});
    const int h = regulation.home_goals, a = regulation.away_goals;
    using Kind = model::Market::Kind;
    switch (market.kind) {
    case Kind::home:
        return h > a;
    case Kind::draw:
        return h == a;
    case Kind::away:
        return h < a;
    case Kind::home_or_draw:
        return h >= a;
    case Kind::draw_or_away:
        return h <= a;
    case Kind::home_or_away:
        return h != a;
    case Kind::over:
        return home + away > market.line;
    case Kind::under:
        return home + away <= market.line;
    case Kind::btts_yes:
        return home > 0 && away > 0;
    case Kind::btts_no:
        return home == 0 || away == 0;
    }
    return false;
}

// Cents times thousandths, divided last, so parts of a cent are dropped: 333 at 1855 is 617715 /
// 1000 = 617. The stake is included.
Cents winnings(Cents stake, Thousandths odds) { return stake * odds / 1000; }

// read_bets works this out again for a settled bet and refuses the ledger when the stored result
// differs. A change to wins or to the rounding would thus refuse ledgers already written.
Settlement Bet::settled_on(const RecordedScore& score) const {
    const bool won = wins(market, score);
    return {score, won, won ? winnings(stake, odds) : 0};
}

std::optional<double> Bet::edge() const {
    if (!probability)
        return std::nullopt;
    // The expected gain for each unit staked: 0.55 at 1900 gives 0.55 * 1.9 - 1 = 0.045.
    return *probability * static_cast<double>(odds) / 1000.0 - 1.0;
}

Ledger::Ledger(sqlite3* db, std::string file, std::string path)
    : db_(db), file_(std::move(file)), path_(std::move(path)) {}

Ledger::~Ledger() {
    // Comes before the close, as it takes its lock through the open connection.
    if (made_)
        remove_made_file();
    sqlite3_close(db_);
}

void Ledger::remove_made_file() {
    // Only under SQLite's exclusive lock, which no other run can have while
    // it reads or changes the file, and only as long as the file holds
    // nothing; a run that opened it meanwhile finds it gone and refuses its
    // change rather than write to a file without a name. The lock is taken
    // by hand: a transaction would first write the empty file's first page.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || file->pMethods == nullptr)
        return;
    const sqlite3_io_methods& m = *file->pMethods;
    // SQLite's locks are climbed one step at a time, and the first refusal stops the climb:
    // another run has the file, and it stays.
    if (m.xLock(file, SQLITE_LOCK_SHARED) == SQLITE_OK &&
        m.xLock(file, SQLITE_LOCK_RESERVED) == SQLITE_OK &&
        m.xLock(file, SQLITE_LOCK_EXCLUSIVE) == SQLITE_OK) {
        std::error_code error;
        // Measured under the lock: a run that wrote its tables before the lock was taken has left
        // a size above 0.
        if (std::filesystem::file_size(file_, error) == 0 && !error)
            std::filesystem::remove(file_, error);
    }
    m.xUnlock(file, SQLITE_LOCK_NONE);
}

std::unique_ptr<Ledger> open_ledger(const std::filesystem::path& root, bool create) {
    return Ledger::open((root / LEDGER_PATH).string(), create, LEDGER_PATH);
}

std::unique_ptr<Ledger> Ledger::open(const std::string& file, bool create,
                                     const std::string& shown) {
    const std::string& path = shown.empty() ? file : shown;
    std::error_code error;
    // Reading makes no file: a ledger that does not exist is a null pointer, which the caller must
    // test, not a Failure.
    if (!create && !std::filesystem::exists(file, error))
        return nullptr;
    // Anything at the path, even a link to nothing, or a path that cannot be
    // looked at, is not this run's to remove.
    const bool there = std::filesystem::symlink_status(file, error).type() !=
                       std::filesystem::file_type::not_found;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // SQLite can hand out a connection even when opening fails. The ledger owns it before the code
    // is looked at, so its destructor closes it then too.
    std::unique_ptr<Ledger> ledger(new Ledger(db, file, path));
    if (code != SQLITE_OK)
        fail(db, path, code);
    // Tells the destructor to remove the file if it is still empty at the end; commit clears it.
    ledger->made_ = !there;
    sqlite3_extended_result_codes(db, 1);
    // Waits up to five seconds for another run's lock before SQLITE_BUSY becomes a Failure.
    sqlite3_busy_timeout(db, 5000);
    // Nothing may make the file other than SQL that keeps it whole.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    exec(db, path, "PRAGMA synchronous = FULL");
    ledger->check();
    return ledger;
}

Ledger::State Ledger::check(bool in_change) const {
    // Reading the header finds a file that is not a database at all. Inside
    // a change SQLite counts a page that is not yet written, so the file on
    // disk tells (no other run can write it then).
    std::error_code error;
    // Must come before the mark: an empty file has mark 0 and would be refused as another
    // program's.
    if (pragma(db_, path_, "PRAGMA page_count") == 0 ||
        (in_change && std::filesystem::file_size(file_, error) == 0 && !error))
        return State::fresh;
    if (pragma(db_, path_, "PRAGMA application_id") != LEDGER_ID)
        throw Failure(FILES_REFUSE, path_ + " is an SQLite database, but not a ledger of bets: "
                                            "it is left as it is");
    const std::int64_t version = pragma(db_, path_, "PRAGMA user_version");
    if (version > VERSION)
        throw Failure(FILES_REFUSE, path_ + " is a ledger of a newer ravelo-data (version " +
                                        std::to_string(version) + "): it is left as it is");
    if ((version != VERSION && version != BETS_ONLY) ||
        catalogue(db_, path_) != ledger_catalogue(version))
        throw Failure(FILES_REFUSE, path_ + " is damaged (its tables are not the ledger's): it is "
                                            "left as it is; restore it from a backup");
    // Gives one row of ok, or a row for each fault found, of which the first is told. It leaves
    // out the comparison of indexes with their tables that integrity_check makes.
    Query q(db_, path_, "PRAGMA quick_check");
    const std::optional<std::string> verdict = q.step() ? q.text(0) : std::nullopt;
    if (verdict != "ok")
        throw Failure(FILES_REFUSE, path_ + " is damaged (" + verdict.value_or("") +
                                        "): it is left as it is; restore it from a backup");
    // And every row holds a bet, or a match's facts.
    read_bets();
    // Returned before the facts are read, as this version has no table for them.
    if (version == BETS_ONLY)
        return State::bets_only;
    read_match_data(std::nullopt, [](const MatchData&) {});
    return State::ours;
}

std::vector<Bet> Ledger::bets() const {
    // The file may have changed since it was opened, so it is checked anew; a fresh one has no
    // table to read.
    if (check() == State::fresh)
        return {};
    return read_bets();
}

std::vector<MatchData> Ledger::match_data(std::string_view league) const {
    std::vector<MatchData> rows;
    each_match_data(league, [&](const MatchData& d) { rows.push_back(d); });
    return rows;
}

void Ledger::each_match_data(std::string_view league,
                             const std::function<void(const MatchData&)>& take) const {
    // Without the facts' table nothing is given to take. With it, check has read every row before
    // the first is handed over.
    if (check() == State::ours)
        read_match_data(league, take);
}

void Ledger::read_match_data(std::optional<std::string_view> league,
                             const std::function<void(const MatchData&)>& take) const {
    Query q(db_, path_,
            (std::string("SELECT ") + MATCH_DATA_COLUMNS + " FROM match_data" +
             (league ? " WHERE league = ?" : "") + " ORDER BY league, date, home, away")
                .c_str());
    if (league)
        q.bind(1, *league);
    while (q.step()) {
        MatchData m;
        // Throws, which the lines after its calls rely on. It names the match by what has been
        // read so far, so parts may be blank.
        const auto bad = [&](const std::string& what) {
            throw Failure(FILES_REFUSE, path_ + ": the facts of " + m.key.league + " " +
                                            m.key.date + " " + m.key.home + "-" + m.key.away +
                                            " are not those of a match (" + what +
                                            "): the ledger is left as it is");
        };
        for (int column = 0; column < 4; ++column) {
            const std::optional<std::string> t = q.text(column);
            if (!t || !one_line_of_text(*t))
                bad("its league, date or teams are not lines of text");
            (column == 0   ? m.key.league
             : column == 1 ? m.key.date
             : column == 2 ? m.key.home
                           : m.key.away) = *t;
        }
        if (m.key.league.empty() || !KELPO_PAIVAMAARA(m.key.date) || !cp437_text(m.key.home) ||
            !cp437_text(m.key.away) || m.key.home == m.key.away)
            bad("its league, date or teams are not those of a match");
        const auto nulls = [&](int first, int last) {
            int n = 0;
            for (int column = first; column <= last; ++column)
                n += q.type(column) == SQLITE_NULL;
            return n;
        };
        const auto odds = [&](int column) {
            const Thousandths o = q.integer(column);
            if (o <= 1000 || o > ODDS_MAX)
                bad("odds out of range");
            return o;
        };
        // All four are filled or all four NULL; odds without their source, one NULL, are refused.
        if (const int n = nulls(4, 7); n == 0) {
            const std::optional<std::string> source = q.text(4);
            if (!source || !one_line_of_text(*source))
                bad("the source of its odds is not a line of text");
            m.odds = MatchOdds{odds(5), odds(6), odds(7), *source};
        } else if (n != 4) {
            bad("its 1X2 odds are not whole");
        }
        if (const int n = nulls(8, 9); n == 0)
            m.totals = TotalOdds{odds(8), odds(9)};
        else if (n != 2)
            bad("its odds of over and under 2.5 are not whole");
        if (const int n = nulls(10, 11); n == 0) {
            const std::int64_t home = q.integer(10), away = q.integer(11);
            if (home < 0 || home > 999 || away < 0 || away > 999)
                bad("its shots on target are out of range");
            m.shots = model::Shots{static_cast<int>(home), static_cast<int>(away)};
        } else if (n != 2) {
            bad("its shots on target are not whole");
        }
        // The row is whole by now, but a later one may still throw: a caller that stores what it
        // gets has to undo it then, as read_league_matches does.
        take(m);
    }
}

std::vector<Bet> Ledger::read_bets() const {
    std::vector<Bet> bets;
    Query q(db_, path_, (std::string("SELECT ") + COLUMNS + " FROM bets ORDER BY id").c_str());
    while (q.step()) {
        Bet b;
        b.id = q.integer(0);
        auto text = [&](int column, const char* what) {
            std::optional<std::string> t = q.text(column);
            if (!t || !one_line_of_text(*t))
                bad_row(path_, b.id, std::string("its ") + what + " is not a line of text");
            return *t;
        };
        b.league = text(1, "league");
        b.date = text(2, "date");
        b.home = text(3, "home team");
        b.away = text(4, "away team");
        const std::string market = text(5, "market");
        b.odds = q.integer(6);
        b.stake = q.integer(7);
        // NULL would read as 0.0, a probability in its own right, so the type is asked first.
        if (q.type(8) != SQLITE_NULL)
            b.probability = q.real(8);
        b.note = text(9, "note");
        if (b.league.empty() || !KELPO_PAIVAMAARA(b.date))
            bad_row(path_, b.id, "its league or date is not one of a match");
        if (!cp437_text(b.home) || !cp437_text(b.away) || b.home == b.away)
            bad_row(path_, b.id, "its teams are not two teams of a league");
        // The name add wrote with market_name: a market renamed in the model would make its old
        // bets unreadable.
        const std::optional<model::Market> m = model::parse_market(market);
        if (!m)
            bad_row(path_, b.id, "no market " + market);
        b.market = *m;
        if (b.odds <= 1000 || b.odds > ODDS_MAX || b.stake <= 0 || b.stake > STAKE_MAX)
            bad_row(path_, b.id, "its odds or stake are out of range");
        // Put as a denial so that a NaN, for which both comparisons are false, is refused too.
        if (b.probability && !(*b.probability >= 0 && *b.probability <= 1))
            bad_row(path_, b.id, "its probability is not one");
        int nulls = 0;
        // The goals, overtime, won and returned: none NULL is a settled bet, five an open one, and
        // anything between is refused.
        for (int column = 10; column <= 14; ++column)
            nulls += q.type(column) == SQLITE_NULL;
        if (nulls == 0) {
            const std::int64_t home = q.integer(10), away = q.integer(11), ot = q.integer(12);
            if (home < 0 || home > 32767 || away < 0 || away > 32767 || (ot != 0 && ot != 1))
                bad_row(path_, b.id, "its score is not one of a match");
            const Settlement s =
                b.settled_on({static_cast<int>(home), static_cast<int>(away), ot == 1});
            if (q.integer(13) != s.won || q.integer(14) != s.returned)
                bad_row(path_, b.id, "its result does not follow from its score");
            b.settlement = s;
        } else if (nulls != 5) {
            bad_row(path_, b.id, "it is neither open nor settled");
        }
        bets.push_back(std::move(b));
    }
    return bets;
}

struct Ledger::Change::Prepared {
    std::optional<Query> fill_in;
};

Ledger::Change::Change(Ledger& ledger) : ledger_(ledger), prepared_(std::make_unique<Prepared>()) {
    // IMMEDIATE takes the write lock at once, so no other run can write between the check below
    // and the first statement.
    exec(ledger_.db_, ledger_.path_, "BEGIN IMMEDIATE");
    try {
        // Checked again under the lock: another run may have made the
        // tables since the file was opened. A new ledger gets them in its
        // first change, so a file is never left with tables and no bet
        // because a run was stopped.
        // A ledger of the first version gets the table of the matches'
        // facts in the same way.
        const State state = ledger_.check(true);
        if (state == State::fresh) {
            exec(ledger_.db_, ledger_.path_, SCHEMA);
            exec(ledger_.db_, ledger_.path_,
                 ("PRAGMA application_id = " + std::to_string(LEDGER_ID)).c_str());
        }
        // Reached from both older states: a fresh file has just got its bets, and one with bets
        // alone lacks only this table and the number.
        if (state != State::ours) {
            exec(ledger_.db_, ledger_.path_, MATCH_DATA_SCHEMA);
            exec(ledger_.db_, ledger_.path_,
                 ("PRAGMA user_version = " + std::to_string(VERSION)).c_str());
        }
    } catch (...) {
        // A constructor that throws has no destructor run, so the transaction must be ended here.
        sqlite3_exec(ledger_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Ledger::Change::~Change() {
    // Ends a change that was left by an exception or without commit. The result is not looked at,
    // as a destructor must not throw.
    if (!done_)
        sqlite3_exec(ledger_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::int64_t Ledger::Change::add(const Bet& b) {
    // The five columns of the result are not named and so stay NULL: the bet is open.
    Query q(ledger_.db_, ledger_.path_,
            "INSERT INTO bets (league, date, home, away, market, odds, stake, probability, note) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, b.league)
        .bind(2, b.date)
        .bind(3, b.home)
        .bind(4, b.away)
        .bind(5, model::market_name(b.market))
        .bind(6, b.odds)
        .bind(7, b.stake)
        .bind(8, b.probability)
        .bind(9, b.note);
    q.step();
    return sqlite3_last_insert_rowid(ledger_.db_);
}

bool Ledger::Change::remove(std::int64_t id) {
    Query q(ledger_.db_, ledger_.path_, "DELETE FROM bets WHERE id = ?");
    q.bind(1, id).step();
    return sqlite3_changes(ledger_.db_) == 1;
}

void Ledger::Change::settle(std::int64_t id, const Settlement& s) {
    Query q(ledger_.db_, ledger_.path_,
            "UPDATE bets SET home_goals = ?, away_goals = ?, overtime = ?, won = ?, returned = ? "
            "WHERE id = ?");
    q.bind(1, std::int64_t{s.score.home})
        .bind(2, std::int64_t{s.score.away})
        .bind(3, std::int64_t{s.score.overtime})
        .bind(4, std::int64_t{s.won})
        .bind(5, s.returned)
        .bind(6, id)
        .step();
}

// All five are cleared at once, as read_bets refuses a bet with only some of them.
void Ledger::Change::reopen(std::int64_t id) {
    Query q(ledger_.db_, ledger_.path_,
            "UPDATE bets SET home_goals = NULL, away_goals = NULL, overtime = NULL, won = NULL, "
            "returned = NULL WHERE id = ?");
    q.bind(1, id).step();
}

// Inserts the row, or fills an old one kind by kind, keeping what it has. A row with odds and no
// shots, given other odds and shots, keeps its odds and takes the shots: true. Given the same
// again, the WHERE lets nothing through: false. The assignments all see the old row, so home_odds
// can decide for the three columns beside it.
bool Ledger::Change::fill_in(const MatchData& d) {
    if (!d.odds && !d.totals && !d.shots)
        return false;
    // Each kind is taken when the row has none of it yet. An import fills
    // in many rows: the statement is prepared once for the change.
    std::optional<Query>& prepared = prepared_->fill_in;
    if (prepared)
        prepared->reset();
    else
        prepared.emplace(
            ledger_.db_, ledger_.path_,
            (std::string("INSERT INTO match_data (") + MATCH_DATA_COLUMNS +
             ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
             "ON CONFLICT (league, date, home, away) DO UPDATE SET "
             "odds_source = iif(home_odds IS NULL, excluded.odds_source, odds_source), "
             "draw_odds = iif(home_odds IS NULL, excluded.draw_odds, draw_odds), "
             "away_odds = iif(home_odds IS NULL, excluded.away_odds, away_odds), "
             "home_odds = iif(home_odds IS NULL, excluded.home_odds, home_odds), "
             "under_odds = iif(over_odds IS NULL, excluded.under_odds, under_odds), "
             "over_odds = iif(over_odds IS NULL, excluded.over_odds, over_odds), "
             "away_shots = iif(home_shots IS NULL, excluded.away_shots, away_shots), "
             "home_shots = iif(home_shots IS NULL, excluded.home_shots, home_shots) "
             "WHERE (home_odds IS NULL AND excluded.home_odds IS NOT NULL) "
             "OR (over_odds IS NULL AND excluded.over_odds IS NOT NULL) "
             "OR (home_shots IS NULL AND excluded.home_shots IS NOT NULL)")
                .c_str());
    Query& q = *prepared;
    q.bind(1, d.key.league).bind(2, d.key.date).bind(3, d.key.home).bind(4, d.key.away);
    // A kind that is missing is bound as NULL in all its columns, since one column of a kind
    // speaks for the rest and read_match_data refuses a part.
    if (d.odds)
        q.bind(5, d.odds->source).bind(6, d.odds->home).bind(7, d.odds->draw).bind(8, d.odds->away);
    else
        q.bind_null(5).bind_null(6).bind_null(7).bind_null(8);
    if (d.totals)
        q.bind(9, d.totals->over).bind(10, d.totals->under);
    else
        q.bind_null(9).bind_null(10);
    if (d.shots)
        q.bind(11, std::int64_t{d.shots->home}).bind(12, std::int64_t{d.shots->away});
    else
        q.bind_null(11).bind_null(12);
    q.step();
    return sqlite3_changes(ledger_.db_) == 1;
}

bool Ledger::Change::forget(const MatchKey& key) {
    Query q(ledger_.db_, ledger_.path_,
            "DELETE FROM match_data WHERE league = ? AND date = ? AND home = ? AND away = ?");
    q.bind(1, key.league).bind(2, key.date).bind(3, key.home).bind(4, key.away).step();
    // False when the ledger has nothing of the match. The four columns are the primary key, so at
    // most one row goes.
    return sqlite3_changes(ledger_.db_) == 1;
}

void Ledger::Change::commit() {
    // If this throws, done_ stays false and the destructor rolls back. made_ is cleared last,
    // since a file with tables is to be kept.
    exec(ledger_.db_, ledger_.path_, "COMMIT");
    done_ = true;
    ledger_.made_ = false;
}

} // namespace ravelo_data
