// bet: the ledger of bets, DATA/VEDOT.DB. add records a bet with the model's
// probability of its market, list shows the bets, remove takes one out,
// settle settles them on the match lists, report sums them up.
//
// Ravelo's own files are only read here, so every bet command works while a
// ravelo runs in the folder; SQLite's locking keeps two bet commands apart.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/bet_report.h"
#include "cli/commands.h"
#include "cli/league_model.h"
#include "cli/ledger.h"
#include "cli/model_options.h"
#include "cli/results_layout.h"
#include "cli/session.h"
#include "model/prediction.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "records/match_list.h"

namespace ravelo_data {

namespace {

constexpr const char* MARKETS =
    "1, X, 2, 1X, X2, 12, over-N.5 and under-N.5 for N from 0 to 6, btts-yes and btts-no";

struct AddOptions {
    std::string league, date, home, away, market, odds, stake, note;
    ModelOptions model;
};

Cents stake_argument(const std::string& text) {
    std::int64_t v = 0;
    switch (parse_decimal(text, 2, STAKE_MAX, v)) {
    case Decimal::ok:
        if (v > 0)
            return v;
        throw Failure(USAGE, "the stake " + text + " is not above 0");
    case Decimal::not_a_number:
        throw Failure(USAGE, "the stake " + text + " is not a sum of money such as 10.50");
    case Decimal::too_many_decimals:
        throw Failure(USAGE, "the stake " + text + " has more than two decimals (cents)");
    case Decimal::too_large:
        break;
    }
    throw Failure(USAGE, "the stake " + text + " is above " + decimal_text(STAKE_MAX, 2));
}

std::string money(Cents cents) { return decimal_text(cents, 2); }
double units(Cents cents) { return static_cast<double>(cents) / 100.0; }

std::string score_text(const RecordedScore& s) {
    return std::to_string(s.home) + "-" + std::to_string(s.away) + (s.overtime ? " OT" : "");
}

nlohmann::json score_json(const RecordedScore& s) {
    return {{"home", s.home}, {"away", s.away}, {"overtime", s.overtime}};
}

std::string bet_line(const Bet& b) {
    return b.league + " " + b.date + " " + b.home + "-" + b.away + ", " +
           model::market_name(b.market) + " at " + decimal_text(b.odds, 3) + ", stake " +
           money(b.stake);
}

void record_bet(const Global& global, const AddOptions& o) {
    const Session session(global.folder, Access::read);
    const LajinTiedot league = session.league(o.league);
    if (!KELPO_PAIVAMAARA(o.date))
        throw Failure(USAGE, "the date " + o.date + " is not a date DDMMYY such as 010995");
    const std::string home = session.team(league, o.home);
    const std::string away = session.team(league, o.away);
    if (home == away)
        throw Failure(USAGE, "a team cannot play itself");
    const std::optional<model::Market> market = model::parse_market(o.market);
    if (!market)
        throw Failure(USAGE, "no market " + o.market + ": the markets are " + MARKETS);
    Bet bet;
    bet.league = league.tiedostonimi;
    bet.date = o.date;
    bet.home = utf8(home);
    bet.away = utf8(away);
    bet.market = *market;
    bet.odds = odds_argument(o.odds);
    bet.stake = stake_argument(o.stake);
    if (!one_line_of_text(o.note))
        throw Failure(USAGE, "the note must be one line of UTF-8 text");
    bet.note = o.note;

    // The model as it stood before the match: fitted on the matches of the
    // days before its date.
    const LeagueReading reading = read_league_matches(league);
    if (reading.reading != Reading::ok)
        throw unreadable(league, reading.reading == Reading::no_team_file ? league.joukkuetiedosto
                                                                          : league.otteluluettelo);
    const model::Matches& matches = reading.league.matches;
    const int day = *list_day(o.date);
    const model::Result<double> probability =
        market_probability(matches, home, away, day, *market, o.model.fit(reading.league.overtime));
    if (probability)
        bet.probability = *probability;

    const std::unique_ptr<Ledger> ledger = open_ledger(session.folder().juuri(), true);
    Ledger::Change change(*ledger);
    bet.id = change.add(bet);
    change.commit();
    std::printf("bet %lld: %s; ", static_cast<long long>(bet.id), bet_line(bet).c_str());
    if (bet.probability)
        std::printf("the model's probability %s, edge %s\n", percent(*bet.probability).c_str(),
                    signed_percent(*bet.edge()).c_str());
    else
        std::printf("no model probability: %s\n",
                    refusal_message(probability.refusal(), day).c_str());
}

enum class Which { all, open, settled };

std::string status(const Bet& b) {
    return !b.settlement ? "open" : b.settlement->won ? "won" : "lost";
}

void list_bets(const Global& global, Which which, Format format) {
    const Session session(global.folder, Access::read);
    const std::unique_ptr<Ledger> ledger = open_ledger(session.folder().juuri(), false);
    std::vector<Bet> listed;
    for (Bet& b : ledger ? ledger->bets() : std::vector<Bet>{})
        if (!((which == Which::open && b.settlement) || (which == Which::settled && !b.settlement)))
            listed.push_back(std::move(b));
    const Table table = bet_table(listed);
    nlohmann::json json = nlohmann::json::array();
    for (const Bet& b : listed) {
        const std::optional<Settlement>& s = b.settlement;
        json.push_back({{"id", b.id},
                        {"league", b.league},
                        {"date", iso_date(b.date)},
                        {"home", b.home},
                        {"away", b.away},
                        {"market", model::market_name(b.market)},
                        {"odds", static_cast<double>(b.odds) / 1000.0},
                        {"stake", units(b.stake)},
                        {"probability", b.probability ? nlohmann::json(*b.probability) : nullptr},
                        {"edge", b.edge() ? nlohmann::json(*b.edge()) : nullptr},
                        {"status", status(b)},
                        {"score", s ? score_json(s->score) : nullptr},
                        {"returned", s ? nlohmann::json(units(s->returned)) : nullptr},
                        {"note", b.note}});
    }
    if (format == Format::text && table.rows.empty())
        std::puts("no bets");
    else
        print(table, json, format);
}

void remove_bet(const Global& global, std::int64_t id) {
    const Session session(global.folder, Access::read);
    const std::unique_ptr<Ledger> ledger = open_ledger(session.folder().juuri(), false);
    const std::vector<Bet> bets = ledger ? ledger->bets() : std::vector<Bet>{};
    const auto bet =
        std::find_if(bets.begin(), bets.end(), [&](const Bet& b) { return b.id == id; });
    const std::string none = "no bet " + std::to_string(id) + " in the ledger";
    if (bet == bets.end())
        throw Failure(USAGE, none);
    Ledger::Change change(*ledger);
    if (!change.remove(id))
        throw Failure(USAGE, none);
    change.commit();
    std::printf("removed bet %lld: %s\n", static_cast<long long>(id), bet_line(*bet).c_str());
}

// The scores in the match lists of the bets' matches: each list read once,
// its records met one at a time, and only the first record of each bet's
// date and teams kept. A league that is gone or a list that cannot be read
// is said once on stderr, and its bets are left as they are.
class Scores {
  public:
    Scores(const Session& session, const std::vector<Bet>& bets) {
        // The leagues in the order their first bets come.
        std::vector<std::string> order;
        for (const Bet& b : bets) {
            if (!keys_.contains(b.league))
                order.push_back(b.league);
            keys_[b.league].try_emplace(
                {b.date, platform::cp437::from_utf8(b.home), platform::cp437::from_utf8(b.away)});
        }
        const std::vector<LajinTiedot> leagues = session.all_leagues();
        for (const std::string& file_name : order) {
            auto& scores = keys_[file_name];
            const auto l = std::find_if(leagues.begin(), leagues.end(), [&](const LajinTiedot& x) {
                return x.tiedostonimi == file_name;
            });
            const std::optional<std::string> list =
                l != leagues.end() ? LUE_LISTA(l->otteluluettelo) : std::nullopt;
            if (!list) {
                std::fprintf(stderr, "ravelo-data: %s: %s; its bets are left as they are\n",
                             file_name.c_str(),
                             l == leagues.end() ? "no such league any more"
                                                : "its match list cannot be read");
                continue;
            }
            readable_.insert(file_name);
            KAY_OTTELUT(*list, [&](const TavattuOttelu& o) {
                // A key of the map's own type, since a tuple of views does not
                // compare with it under every standard library; the strings
                // are short enough to allocate nothing.
                const auto k = scores.find(Key(std::string(o.pvm), std::string(o.kentat.koti),
                                               std::string(o.kentat.vieras)));
                if (k != scores.end() && !k->second)
                    k->second = RecordedScore{o.kentat.kotitulos, o.kentat.vierastulos,
                                              o.kentat.jatkoaika == 1};
            });
        }
    }
    // Whether the bet's league's list could be read.
    bool readable(const Bet& bet) const { return readable_.contains(bet.league); }
    // The score of the bet's match in the list: the first record of its date
    // and teams; none when the list has no such record.
    std::optional<RecordedScore> of(const Bet& bet) const {
        const auto l = keys_.find(bet.league);
        if (l == keys_.end())
            return std::nullopt;
        const auto k = l->second.find(Key(bet.date, platform::cp437::from_utf8(bet.home),
                                          platform::cp437::from_utf8(bet.away)));
        return k != l->second.end() ? k->second : std::nullopt;
    }

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<std::string, std::map<Key, std::optional<RecordedScore>>> keys_;
    std::set<std::string> readable_;
};

void settle_bets(const Global& global, Format format) {
    const Session session(global.folder, Access::read);
    const std::unique_ptr<Ledger> ledger = open_ledger(session.folder().juuri(), false);
    Table table{{"ID", "Change", "League", "Date", "Home", "Away", "Market", "Score", "Was",
                 "Result", "Return"},
                {},
                {true, false, false, false, false, false, false, false, false, false, true}};
    nlohmann::json json = nlohmann::json::array();
    int settled = 0, again = 0, reopened = 0, open = 0;
    if (ledger && !ledger->bets().empty()) {
        // The bets are read again inside the change, so that no other run
        // changes them between reading and writing.
        Ledger::Change change(*ledger);
        const std::vector<Bet> bets = ledger->bets();
        const Scores scores(session, bets);
        for (const Bet& b : bets) {
            const bool list = scores.readable(b);
            const std::optional<RecordedScore> score = scores.of(b);
            const std::optional<Settlement>& was = b.settlement;
            std::string said;
            if (!list || (was && score && was->score == *score) || (!was && !score)) {
                open += !b.settlement;
                continue;
            }
            if (score) {
                change.settle(b.id, b.settled_on(*score));
                said = was ? "settled again" : "settled";
                ++(was ? again : settled);
            } else {
                change.reopen(b.id);
                said = "reopened";
                ++reopened;
                ++open;
            }
            const std::optional<Settlement> now =
                score ? std::optional<Settlement>(b.settled_on(*score)) : std::nullopt;
            const std::string result = !now ? "open" : now->won ? "won" : "lost";
            table.rows.push_back({std::to_string(b.id), said, b.league, b.date, b.home, b.away,
                                  model::market_name(b.market), now ? score_text(now->score) : "",
                                  was ? score_text(was->score) : "", result,
                                  now ? money(now->returned) : ""});
            json.push_back({{"id", b.id},
                            {"change", said},
                            {"league", b.league},
                            {"date", iso_date(b.date)},
                            {"home", b.home},
                            {"away", b.away},
                            {"market", model::market_name(b.market)},
                            {"score", now ? score_json(now->score) : nullptr},
                            {"was", was ? score_json(was->score) : nullptr},
                            {"result", result},
                            {"returned", now ? nlohmann::json(units(now->returned)) : nullptr}});
        }
        if (!table.rows.empty())
            change.commit();
    }
    if (format != Format::text) {
        print(table, json, format);
        return;
    }
    if (!table.rows.empty())
        print_text(table);
    std::printf("%d settled, %d settled again, %d reopened; %d open\n", settled, again, reopened,
                open);
}

struct Grouping {
    std::vector<std::string> columns;
    // Each group of a bet: the order it is shown in and the key shown.
    std::vector<std::pair<std::string, std::vector<std::string>>> (*of)(const Bet&);
};

std::string two_digits(int n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; }

Grouping grouping(const std::string& by) {
    if (by == "market")
        return {{"Market"}, [](const Bet& b) {
                    const std::string order =
                        two_digits(static_cast<int>(b.market.kind)) + two_digits(b.market.line);
                    return std::vector{std::pair{order, std::vector{model::market_name(b.market)}}};
                }};
    if (by == "team")
        // A bet is on a match of two teams: it counts for both.
        return {{"League", "Team"}, [](const Bet& b) {
                    return std::vector{
                        std::pair{b.league + '\n' + b.home, std::vector{b.league, b.home}},
                        std::pair{b.league + '\n' + b.away, std::vector{b.league, b.away}}};
                }};
    if (by == "month")
        return {{"Month"}, [](const Bet& b) {
                    const std::string month = iso_date(*list_day(b.date)).substr(0, 7);
                    return std::vector{std::pair{month, std::vector{month}}};
                }};
    return {{"League"}, [](const Bet& b) {
                return std::vector{std::pair{b.league, std::vector{b.league}}};
            }};
}

void report(const Global& global, const std::string& by, Format format) {
    const Session session(global.folder, Access::read);
    const std::unique_ptr<Ledger> ledger = open_ledger(session.folder().juuri(), false);
    const std::vector<Bet> bets = ledger ? ledger->bets() : std::vector<Bet>{};
    const BetGroups g = group_bets(bets, by);

    Table table{g.columns, {}, std::vector<bool>(g.columns.size(), false)};
    table.columns.push_back("Selection");
    table.numeric.push_back(false);
    for (const std::string& c : BetFigures::columns()) {
        table.columns.push_back(c);
        table.numeric.push_back(true);
    }
    nlohmann::json json = nlohmann::json::array();
    for (const BetGroup& group : g.groups) {
        for (const auto& [selection, figures] :
             {std::pair{"all", &group.all}, std::pair{"model edge", &group.edge}}) {
            std::vector<std::string> row = group.key;
            row.push_back(selection);
            for (std::string& cell : figures->cells())
                row.push_back(std::move(cell));
            table.rows.push_back(std::move(row));
        }
        nlohmann::json o = group.all.json();
        o["positive_edge"] = group.edge.json();
        for (std::size_t i = 0; i < group.key.size(); ++i) {
            std::string name = g.columns[i];
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            o[name] = group.key[i];
        }
        json.push_back(std::move(o));
    }
    print(table, by.empty() ? json.at(0) : json, format);
}

} // namespace

Table bet_table(const std::vector<Bet>& bets) {
    Table table{{"ID", "League", "Date", "Home", "Away", "Market", "Odds", "Stake", "Model", "Edge",
                 "Status", "Score", "Return", "Note"},
                {},
                {true, false, false, false, false, false, true, true, true, true, false, false,
                 true, false}};
    for (const Bet& b : bets) {
        const std::optional<Settlement>& s = b.settlement;
        table.rows.push_back({std::to_string(b.id), b.league, b.date, b.home, b.away,
                              model::market_name(b.market), decimal_text(b.odds, 3), money(b.stake),
                              b.probability ? percent(*b.probability) : "-",
                              b.edge() ? signed_percent(*b.edge()) : "-", status(b),
                              s ? score_text(s->score) : "", s ? money(s->returned) : "", b.note});
    }
    return table;
}

void BetFigures::add(const Bet& b) {
    ++bets;
    if (!b.settlement)
        return;
    ++settled;
    won += b.settlement->won;
    stake += b.stake;
    returned += b.settlement->returned;
    odds += b.odds;
}

std::optional<double> BetFigures::roi() const {
    if (stake == 0)
        return std::nullopt;
    return static_cast<double>(returned - stake) / static_cast<double>(stake);
}

std::optional<double> BetFigures::hit_rate() const {
    if (settled == 0)
        return std::nullopt;
    return static_cast<double>(won) / static_cast<double>(settled);
}

std::optional<double> BetFigures::mean_odds() const {
    if (settled == 0)
        return std::nullopt;
    return static_cast<double>(odds) / static_cast<double>(settled) / 1000.0;
}

std::string BetFigures::mean_odds_text() const {
    if (settled == 0)
        return "-";
    return decimal_text((2 * odds + settled) / (2 * settled), 3);
}

std::vector<std::string> BetFigures::columns() {
    return {"Bets", "Settled", "Stake", "Returned", "Profit", "ROI", "Hit rate", "Mean odds"};
}

std::vector<std::string> BetFigures::cells() const {
    auto fraction = [](std::optional<double> f) { return f ? percent(*f) : "-"; };
    return {std::to_string(bets), std::to_string(settled), money(stake),         money(returned),
            money(profit()),      fraction(roi()),         fraction(hit_rate()), mean_odds_text()};
}

nlohmann::json BetFigures::json() const {
    auto number = [](std::optional<double> f) { return f ? nlohmann::json(*f) : nullptr; };
    return {{"bets", bets},
            {"settled", settled},
            {"stake", units(stake)},
            {"returned", units(returned)},
            {"profit", units(profit())},
            {"roi", number(roi())},
            {"hit_rate", number(hit_rate())},
            {"mean_odds", number(mean_odds())}};
}

void BetGroup::add(const Bet& b) {
    all.add(b);
    if (b.edge() && *b.edge() > 0)
        edge.add(b);
}

BetGroups group_bets(const std::vector<Bet>& bets, const std::string& by) {
    Grouping g{{}, [](const Bet&) {
                   return std::vector{std::pair{std::string(), std::vector<std::string>{}}};
               }};
    if (!by.empty())
        g = grouping(by);
    std::map<std::string, BetGroup> groups;
    if (by.empty())
        groups[""];
    for (const Bet& b : bets)
        for (auto& [order, key] : g.of(b)) {
            BetGroup& group = groups[order];
            group.key = key;
            group.add(b);
        }
    BetGroups result{g.columns, {}};
    for (auto& [order, group] : groups)
        result.groups.push_back(std::move(group));
    return result;
}

void add_bet(CLI::App& app, const Global& global) {
    CLI::App* bet = app.add_subcommand(
        "bet", "the ledger of bets in DATA/VEDOT.DB: add a bet with the model's probability of "
               "its market, list, remove and settle bets on the recorded matches, and report "
               "what they made");
    bet->require_subcommand(1);
    bet->fallthrough();

    auto o = std::make_shared<AddOptions>();
    CLI::App* add = bet->add_subcommand(
        "add", "record a bet on a match of a league, with the model's probability of its market "
               "fitted on the league's matches before the match's date");
    add->add_option("LEAGUE", o->league, "the league: its number, file name or name")->required();
    add->add_option("DDMMYY", o->date, "the match's date, as match entry takes it (010995)")
        ->required();
    add->add_option("HOME", o->home, "the home team, a team of the league")->required();
    add->add_option("AWAY", o->away, "the away team, a team of the league")->required();
    add->add_option("MARKET", o->market, std::string("what the bet is on: ") + MARKETS)->required();
    add->add_option("ODDS", o->odds, "the decimal odds, stake included, above 1 (1.85)")
        ->required();
    add->add_option("STAKE", o->stake, "the stake, with at most two decimals (10.50)")->required();
    add->add_option("--note", o->note, "a note of one line kept with the bet")->type_name("TEXT");
    o->model.add(*add);
    add->callback([&global, o] { record_bet(global, *o); });

    auto list_format = std::make_shared<FormatOption>();
    auto which = std::make_shared<Which>(Which::all);
    CLI::App* list = bet->add_subcommand(
        "list", "every bet with its odds, stake, the model's probability and edge at entry, "
                "and for a settled bet the score, whether it won and what it returned");
    auto* open = list->add_flag_callback(
        "--open", [which] { *which = Which::open; }, "only the open bets");
    auto* settled = list->add_flag_callback(
        "--settled", [which] { *which = Which::settled; }, "only the settled bets");
    open->excludes(settled);
    add_format_options(*list, *list_format);
    list->callback(
        [&global, which, list_format] { list_bets(global, *which, list_format->format()); });

    auto id = std::make_shared<std::int64_t>(0);
    CLI::App* remove = bet->add_subcommand("remove", "take a bet out of the ledger");
    remove->add_option("ID", *id, "the bet's number, as bet list shows it")->required();
    remove->callback([&global, id] { remove_bet(global, *id); });

    auto settle_format = std::make_shared<FormatOption>();
    CLI::App* settle = bet->add_subcommand(
        "settle", "settle every open bet whose match is now in its league's match list; settle "
                  "again a bet whose match was since corrected, and reopen one whose match was "
                  "removed; each change is shown");
    add_format_options(*settle, *settle_format);
    settle->callback([&global, settle_format] { settle_bets(global, settle_format->format()); });

    auto by = std::make_shared<std::string>();
    auto report_format = std::make_shared<FormatOption>();
    CLI::App* report_command = bet->add_subcommand(
        "report", "the bets, the stake, return and profit, ROI, hit rate and mean odds of the "
                  "settled ones, for all bets and for those with a positive model edge at entry");
    report_command
        ->add_option("--by", *by, "a line for each market, team, month (of the match) or league")
        ->check(CLI::IsMember({"market", "team", "month", "league"}));
    add_format_options(*report_command, *report_format);
    report_command->callback(
        [&global, by, report_format] { report(global, *by, report_format->format()); });
}

} // namespace ravelo_data
