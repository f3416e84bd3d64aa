// Fuzz target: ravelo-data's reading of its ledger DATA/VEDOT.DB. A ledger
// of three bets (two settled) and the facts of three matches is made once;
// each input changes a copy of it through SQLite, its values always bound,
// never spliced into a statement, and then damages its bytes. The input is
// a run of steps, each a byte and what it takes:
//   0  a value: a table, a row and a column (a byte each, counted round
//      what the file has), then the value: a byte 0 NULL, 1 an integer of
//      eight bytes (low byte first), 2 a small integer of one signed byte,
//      3 a text (a length byte, then its bytes), 4 a real of eight bytes
//   1  a row of a table removed: the table and the row
//   2  PRAGMA user_version set, 3 PRAGMA application_id set: four bytes,
//      low byte first
//   4  the table of the matches' facts dropped, as a ledger of the first
//      version is without it
//   5  a table of another program's added
//   6  a byte of the file changed: two bytes its place (low byte first,
//      round the file's size), one byte it is xor'ed with
//   7  the file cut: two bytes its new size (low byte first, at most its
//      size)
// Opening the ledger and reading its bets and each league's facts either
// gives them or refuses with a Failure, and leaves the file as it was;
// what it gives holds bets and facts within their ranges, exactly as the
// file's rows have them, and a ledger left alone reads as it was made.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/ledger.h"
#include "cli/session.h"
#include "tests/fuzz/fuzz.h"

namespace {

using namespace fuzz;
using namespace ravelo_data;

const std::string LEDGER = LEDGER_PATH;

class Database {
  public:
    Database(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    explicit operator bool() const { return db_ != nullptr; }
    sqlite3* get() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK)
            s_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return s_; }
    bool row() { return s_ != nullptr && sqlite3_step(s_) == SQLITE_ROW; }
    std::int64_t integer(int c) const { return sqlite3_column_int64(s_, c); }
    bool null(int c) const { return sqlite3_column_type(s_, c) == SQLITE_NULL; }
    std::optional<std::string> text(int c) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
        if (t == nullptr)
            return std::nullopt;
        return std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s_, c)));
    }

  private:
    sqlite3_stmt* s_ = nullptr;
};

std::string in_quotes(std::string_view name) {
    std::string q = "\"";
    for (const char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::vector<std::string> texts(sqlite3* db, const std::string& sql, int column = 0) {
    std::vector<std::string> out;
    Statement s(db, sql);
    while (s.row())
        out.push_back(s.text(column).value_or(""));
    return out;
}

// The ledger that every input starts from, made as ravelo-data makes one,
// with the bets and facts it was given, in the order it keeps them.
struct Reading {
    std::vector<Bet> bets;
    std::vector<MatchData> facts;
};
struct Made {
    std::string bytes;
    Reading reading;
};

const Made& made_ledger() {
    static const Made made = [] {
        Made m;
        const Folder folder;
        {
            const std::unique_ptr<Ledger> ledger = Ledger::open(at(LEDGER), true);
            Ledger::Change change(*ledger);
            auto add = [&](Bet b, std::optional<RecordedScore> score) {
                b.id = change.add(b);
                if (score) {
                    b.settlement = b.settled_on(*score);
                    change.settle(b.id, *b.settlement);
                }
                m.reading.bets.push_back(b);
            };
            Bet b;
            b.league = "ELITSER";
            b.date = "010995";
            b.home = "KOTKAT";
            b.away = "SUDET";
            b.market = *model::parse_market("1");
            b.odds = 2100;
            b.stake = 1000;
            b.probability = 0.5;
            b.note = "first";
            add(b, RecordedScore{3, 1, false});
            b.date = "020995";
            b.home = "HAUKAT";
            b.away = "KOTKAT";
            b.market = *model::parse_market("over-2.5");
            b.odds = 1850;
            b.stake = 250;
            b.probability.reset();
            b.note = "";
            add(b, std::nullopt);
            b.league = "SM-LIIGA";
            b.date = "150396";
            b.home = "ÄSSÄT";
            b.away = "TPS";
            b.market = *model::parse_market("X2");
            b.odds = 1300;
            b.stake = 5000;
            b.probability = 0.7;
            b.note = "jatkoajalla";
            add(b, RecordedScore{2, 3, true});
            m.reading.facts = {{{"ELITSER", "010995", "KOTKAT", "SUDET"},
                                MatchOdds{2100, 3400, 3300, "PSCH,PSCD,PSCA"},
                                TotalOdds{1900, 1950},
                                model::Shots{5, 3}},
                               {{"ELITSER", "020995", "HAUKAT", "KOTKAT"},
                                MatchOdds{1750, 3600, 4500, "BbAvH,BbAvD,BbAvA"},
                                std::nullopt,
                                std::nullopt},
                               {{"SM-LIIGA", "150396", "ÄSSÄT", "TPS"},
                                std::nullopt,
                                std::nullopt,
                                model::Shots{30, 25}}};
            for (const MatchData& d : m.reading.facts)
                FUZZ_CHECK(change.fill_in(d));
            change.commit();
        }
        m.bytes = read(LEDGER);
        return m;
    }();
    return made;
}

bool same_bets(const std::vector<Bet>& a, const std::vector<Bet>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Bet& x, const Bet& y) {
        const bool settled_alike =
            x.settlement.has_value() == y.settlement.has_value() &&
            (!x.settlement || (x.settlement->score == y.settlement->score &&
                               x.settlement->won == y.settlement->won &&
                               x.settlement->returned == y.settlement->returned));
        return x.id == y.id && x.league == y.league && x.date == y.date && x.home == y.home &&
               x.away == y.away && x.market == y.market && x.odds == y.odds && x.stake == y.stake &&
               x.probability == y.probability && x.note == y.note && settled_alike;
    });
}

bool same_facts(const std::vector<MatchData>& a, const std::vector<MatchData>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const MatchData& x, const MatchData& y) {
                          const auto shots = [](const std::optional<model::Shots>& s) {
                              return s ? std::optional(std::pair(s->home, s->away)) : std::nullopt;
                          };
                          return x.key == y.key && x.odds == y.odds && x.totals == y.totals &&
                                 shots(x.shots) == shots(y.shots);
                      });
}

// The bets as the file's rows have them, read apart from the ledger.
std::vector<Bet> bets_in(sqlite3* db) {
    std::vector<Bet> bets;
    Statement s(db, "SELECT id, league, date, home, away, market, odds, stake, probability, note, "
                    "home_goals, away_goals, overtime, won, returned FROM bets ORDER BY id");
    while (s.row()) {
        Bet b;
        b.id = s.integer(0);
        b.league = s.text(1).value_or("");
        b.date = s.text(2).value_or("");
        b.home = s.text(3).value_or("");
        b.away = s.text(4).value_or("");
        const std::optional<model::Market> m = model::parse_market(s.text(5).value_or(""));
        FUZZ_CHECK(m.has_value());
        b.market = *m;
        b.odds = s.integer(6);
        b.stake = s.integer(7);
        if (!s.null(8))
            b.probability = sqlite3_column_double(s.get(), 8);
        b.note = s.text(9).value_or("");
        if (!s.null(10))
            b.settlement = Settlement{{static_cast<int>(s.integer(10)),
                                       static_cast<int>(s.integer(11)), s.integer(12) == 1},
                                      s.integer(13) == 1,
                                      s.integer(14)};
        bets.push_back(std::move(b));
    }
    return bets;
}

std::vector<MatchData> facts_in(sqlite3* db, const std::string& league) {
    std::vector<MatchData> facts;
    Statement s(db, "SELECT league, date, home, away, odds_source, home_odds, draw_odds, "
                    "away_odds, over_odds, under_odds, home_shots, away_shots FROM match_data "
                    "WHERE league = ?1 ORDER BY league, date, home, away");
    sqlite3_bind_text(s.get(), 1, league.data(), static_cast<int>(league.size()), SQLITE_TRANSIENT);
    while (s.row()) {
        MatchData d;
        d.key = {s.text(0).value_or(""), s.text(1).value_or(""), s.text(2).value_or(""),
                 s.text(3).value_or("")};
        if (!s.null(5))
            d.odds = MatchOdds{s.integer(5), s.integer(6), s.integer(7), s.text(4).value_or("")};
        if (!s.null(8))
            d.totals = TotalOdds{s.integer(8), s.integer(9)};
        if (!s.null(10))
            d.shots =
                model::Shots{static_cast<int>(s.integer(10)), static_cast<int>(s.integer(11))};
        facts.push_back(std::move(d));
    }
    return facts;
}

bool good_date(std::string_view d) {
    if (d.size() != 6 ||
        !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int day = (d[0] - '0') * 10 + (d[1] - '0'), month = (d[2] - '0') * 10 + (d[3] - '0');
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

void check_bet(const Bet& b) {
    FUZZ_CHECK(!b.league.empty() && good_date(b.date));
    FUZZ_CHECK(one_line_of_text(b.league) && one_line_of_text(b.home) && one_line_of_text(b.away) &&
               one_line_of_text(b.note));
    FUZZ_CHECK(!b.home.empty() && !b.away.empty() && b.home != b.away);
    FUZZ_CHECK(b.odds > 1000 && b.odds <= ODDS_MAX && b.stake > 0 && b.stake <= STAKE_MAX);
    FUZZ_CHECK(!b.probability || (*b.probability >= 0 && *b.probability <= 1));
    if (b.settlement) {
        const Settlement s = b.settled_on(b.settlement->score);
        FUZZ_CHECK(s.won == b.settlement->won && s.returned == b.settlement->returned);
        FUZZ_CHECK(b.settlement->score.home >= 0 && b.settlement->score.away >= 0);
    }
}

void check_facts(const MatchData& d, const std::string& league) {
    FUZZ_CHECK_EQ(d.key.league, league);
    FUZZ_CHECK(good_date(d.key.date) && !d.key.home.empty() && !d.key.away.empty() &&
               d.key.home != d.key.away);
    for (const std::optional<Thousandths> o :
         {d.odds ? std::optional(d.odds->home) : std::nullopt,
          d.odds ? std::optional(d.odds->draw) : std::nullopt,
          d.odds ? std::optional(d.odds->away) : std::nullopt,
          d.totals ? std::optional(d.totals->over) : std::nullopt,
          d.totals ? std::optional(d.totals->under) : std::nullopt})
        FUZZ_CHECK(!o || (*o > 1000 && *o <= ODDS_MAX));
    if (d.odds)
        FUZZ_CHECK(one_line_of_text(d.odds->source));
    if (d.shots)
        FUZZ_CHECK(d.shots->home >= 0 && d.shots->home <= 999 && d.shots->away >= 0 &&
                   d.shots->away <= 999);
}

std::int64_t little_endian(Input& in, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint64_t{in.byte()} << (8 * i);
    return static_cast<std::int64_t>(v);
}

// The rows of a table one at a time, by the key of the table or by rowid.
std::string row_key(sqlite3* db, const std::string& table) {
    std::string key;
    Statement s(db, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
    sqlite3_bind_text(s.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    while (s.row())
        key += (key.empty() ? "" : ", ") + in_quotes(*s.text(0));
    return key.empty() ? "rowid" : "(" + key + ")";
}

// Applies the steps to the file through SQLite; the changes of its bytes
// come after, once SQLite has closed it. Whether anything was tried.
bool change_ledger(Input& in) {
    struct Damage {
        std::size_t at;
        std::uint8_t with;
    };
    std::vector<Damage> damage;
    std::optional<std::size_t> cut;
    bool changed = false;
    {
        Database db(at(LEDGER), SQLITE_OPEN_READWRITE);
        FUZZ_CHECK(static_cast<bool>(db));
        for (int step = 0; step < 16 && !in.rest().empty(); ++step) {
            changed = true;
            const std::uint8_t what = in.byte() % 8;
            if (what == 0 || what == 1) {
                const std::vector<std::string> tables = texts(
                    db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
                const std::uint8_t which = in.byte();
                if (tables.empty())
                    continue;
                const std::string table = tables[which % tables.size()];
                const std::string key = row_key(db.get(), table);
                const std::string rows = "(SELECT " + key + " FROM " + in_quotes(table) +
                                         " ORDER BY " + key + " LIMIT 1 OFFSET ?2)";
                const std::uint8_t row = in.byte() % 4;
                std::string sql;
                if (what == 0) {
                    const std::vector<std::string> columns = texts(
                        db.get(), "SELECT name FROM pragma_table_info(" + in_quotes(table) + ")");
                    const std::string column = columns[in.byte() % columns.size()];
                    sql = "UPDATE " + in_quotes(table) + " SET " + in_quotes(column) +
                          " = ?1 WHERE " + key + " IN " + rows;
                } else {
                    sql = "DELETE FROM " + in_quotes(table) + " WHERE " + key + " IN " + rows;
                }
                Statement s(db.get(), sql);
                if (s.get() == nullptr)
                    continue;
                sqlite3_bind_int(s.get(), 2, row);
                if (what == 0) {
                    switch (in.byte() % 5) {
                    case 0:
                        sqlite3_bind_null(s.get(), 1);
                        break;
                    case 1:
                        sqlite3_bind_int64(s.get(), 1, little_endian(in, 8));
                        break;
                    case 2:
                        sqlite3_bind_int64(s.get(), 1, static_cast<std::int8_t>(in.byte()));
                        break;
                    case 3: {
                        const std::string_view t = in.text();
                        sqlite3_bind_text(s.get(), 1, t.data(), static_cast<int>(t.size()),
                                          SQLITE_TRANSIENT);
                        break;
                    }
                    default: {
                        const std::uint64_t bits = static_cast<std::uint64_t>(little_endian(in, 8));
                        double d;
                        std::memcpy(&d, &bits, sizeof d);
                        sqlite3_bind_double(s.get(), 1, d);
                    }
                    }
                }
                // A value the table's types refuse changes nothing.
                sqlite3_step(s.get());
            } else if (what == 2 || what == 3) {
                const auto value = static_cast<std::int32_t>(little_endian(in, 4));
                const std::string sql =
                    std::string(what == 2 ? "PRAGMA user_version = " : "PRAGMA application_id = ") +
                    std::to_string(value);
                sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr);
            } else if (what == 4) {
                sqlite3_exec(db.get(), "DROP TABLE match_data", nullptr, nullptr, nullptr);
            } else if (what == 5) {
                sqlite3_exec(db.get(), "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr);
            } else if (what == 6) {
                damage.push_back({static_cast<std::size_t>(little_endian(in, 2)), in.byte()});
            } else {
                cut = static_cast<std::size_t>(little_endian(in, 2));
            }
        }
    }
    std::string bytes = read(LEDGER);
    for (const Damage& d : damage)
        if (!bytes.empty())
            bytes[d.at % bytes.size()] ^= static_cast<char>(d.with);
    if (cut)
        bytes.resize(std::min(*cut, bytes.size()));
    if (!damage.empty() || cut)
        write(LEDGER, bytes);
    return changed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Made& made = made_ledger();
    Input in(data, size);
    const Folder folder;
    write(LEDGER, made.bytes);
    const bool changed = change_ledger(in);
    const std::string before = read(LEDGER);

    const std::vector<std::string> leagues = {"ELITSER", "SM-LIIGA", "ELITSERIE"};
    std::optional<Reading> reading;
    try {
        if (const std::unique_ptr<Ledger> ledger = Ledger::open(at(LEDGER), false)) {
            Reading r{ledger->bets(), {}};
            for (const std::string& league : leagues) {
                const std::vector<MatchData> facts = ledger->match_data(league);
                r.facts.insert(r.facts.end(), facts.begin(), facts.end());
            }
            reading = std::move(r);
        }
    } catch (const Failure&) {
    }
    // The reading writes nothing and leaves nothing beside the file.
    FUZZ_CHECK(read(LEDGER) == before);
    FUZZ_CHECK(names_in("DATA") == std::vector<std::string>{"VEDOT.DB"});

    if (!changed) {
        FUZZ_CHECK(reading.has_value());
        FUZZ_CHECK(same_bets(reading->bets, made.reading.bets));
        FUZZ_CHECK(same_facts(reading->facts, made.reading.facts));
    }
    if (!reading)
        return 0;

    for (const Bet& b : reading->bets)
        check_bet(b);
    const Database db(at(LEDGER), SQLITE_OPEN_READONLY);
    FUZZ_CHECK(static_cast<bool>(db));
    FUZZ_CHECK(same_bets(reading->bets, bets_in(db.get())));
    const bool has_facts =
        !texts(db.get(), "SELECT name FROM sqlite_master WHERE name = 'match_data'").empty();
    std::vector<MatchData> facts;
    if (has_facts)
        for (const std::string& league : leagues) {
            const std::vector<MatchData> f = facts_in(db.get(), league);
            for (const MatchData& d : f)
                check_facts(d, league);
            facts.insert(facts.end(), f.begin(), f.end());
        }
    FUZZ_CHECK(same_facts(reading->facts, facts));
    return 0;
}
