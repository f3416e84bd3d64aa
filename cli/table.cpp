// table: a league's table counted from its match list.
#include "cli/table.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "cli/commands.h"
#include "cli/session.h"
#include "model/matches.h"
#include "records/match_commit.h"
#include "records/ranking.h"
#include "records/team_file.h"

namespace ravelo_data {

namespace {

// Zero gets no sign: 5 gives +5, 0 gives 0 and -3 gives -3.
std::string signed_text(long value) { return (value > 0 ? "+" : "") + std::to_string(value); }

// Names looked up by their views into the list, without a copy.
struct NameHash {
    using is_transparent = void;
    // The is_transparent tag works only together with the map's std::equal_to; find needs both to
    // accept a string_view.
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

// One side of a match added to a row.
void add(TableRow& row, long scored, long conceded) {
    // The caller swaps the goals for the away side: a 3-1 match gives the home row a win with 3
    // for and 1 against, and the away row a loss with 1 for and 3 against.
    ++row.played;
    (scored > conceded ? row.won : scored == conceded ? row.drawn : row.lost) += 1;
    row.goals_for += scored;
    row.goals_against += conceded;
}

} // namespace

// The goals are entries 3 and 4 of the home side's changes from MUUTOKSET, taken as home goals and
// away goals. With regulation set, a match that model::level_after_regulation accepts loses one
// goal from the higher side, so 3-2 after overtime becomes 2-2.
Score score(std::string_view home_goals, std::string_view away_goals, bool overtime,
            bool regulation) {
    const Muutokset m = MUUTOKSET(home_goals, away_goals);
    Score s{m.koti[3], m.koti[4]};
    if (regulation &&
        model::level_after_regulation(static_cast<int>(s.home), static_cast<int>(s.away), overtime))
        (s.home > s.away ? s.home : s.away) -= 1;
    return s;
}

// Builds the ranking in three passes: a row for each team record, then the matches added to those
// rows, then points and sort keys once the totals are complete. A team without matches keeps its
// row. The read functions throw a Failure when either file cannot be read.
LeagueTable compute_table(const LajinTiedot& league, const TableOptions& options) {
    const std::string team_file = read_team_file(league);
    const std::string list = read_list(league);
    const Otsikko header = LUE_OTSIKKO(team_file);

    // The teams in file order; a name's first record takes its matches.
    std::vector<TableRow> teams;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index;
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(team_file)) {
        // try_emplace leaves an existing entry alone, so a repeated name still gets a row of its
        // own while the index keeps pointing at the first.
        index.try_emplace(std::string(t.nimi), teams.size());
        TableRow row;
        row.team = t.nimi;
        teams.push_back(std::move(row));
    }

    LeagueTable table;
    // The pointer stays valid because teams no longer grows once the matches are being read. An
    // unknown name is recorded once, in order of appearance, and gives null.
    auto find = [&](std::string_view name) -> TableRow* {
        const auto i = index.find(name);
        if (i != index.end())
            return &teams[i->second];
        if (std::find(table.unknown_teams.begin(), table.unknown_teams.end(), name) ==
            table.unknown_teams.end())
            table.unknown_teams.emplace_back(name);
        return nullptr;
    };
    KAY_OTTELUT(list, [&](const TavattuOttelu& m) {
        const OttelunKentat& k = m.kentat;
        const Score s = score(k.kotimaalit, k.vierasmaalit, k.jatkoaika == 1, options.regulation);
        // Both sides are looked up before any test, whatever the venue, so both names get noted
        // when unknown; a match with two of them still counts once.
        TableRow* home = find(k.koti);
        TableRow* away = find(k.vieras);
        if (home == nullptr || away == nullptr)
            ++table.matches_with_unknown_teams;
        // In the table of home matches alone just the home side's row changes, so a match counts
        // for one team instead of two.
        if (home != nullptr && options.venue != Venue::away)
            add(*home, s.home, s.away);
        if (away != nullptr && options.venue != Venue::home)
            add(*away, s.away, s.home);
    });

    // The keys run parallel to teams, so an index from SIJOITUSJARJESTYS fits both.
    std::vector<Sijoitusperuste> keys;
    for (TableRow& t : teams) {
        t.points = PISTEITA(header.pisteet, t.won, t.drawn, t.lost);
        keys.push_back({t.points, t.goal_difference()});
    }
    const std::vector<int> order = SIJOITUSJARJESTYS(keys);
    for (std::size_t r = 0; r < order.size(); ++r) {
        TableRow row = teams[static_cast<std::size_t>(order[r])];
        if (r > 0) {
            // Only neighbours in the ranking are compared. When points do not separate them, the
            // lower row remembers the team above it and whether goal difference decided; if that
            // did not, the order of the team file did.
            const Erottaa e = EROTTAA(keys[static_cast<std::size_t>(order[r - 1])],
                                      keys[static_cast<std::size_t>(order[r])]);
            if (e != Erottaa::pisteet) {
                row.level_with = table.rows.back().team;
                row.by_goal_difference = e == Erottaa::maaliero;
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Gives an empty string for the first row and for a team that is not level with the one above.
// Otherwise the text reads like "A above B, both on 30 points: goal difference +12 against +9".
// When the goal differences are equal too, one figure is enough and the file order is named as the
// reason. A row past the end throws from at().
std::string explanation(const LeagueTable& table, std::size_t row) {
    const TableRow& below = table.rows.at(row);
    if (!below.level_with || row == 0)
        return {};
    const TableRow& above = table.rows[row - 1];
    const std::string level = utf8(above.team) + " above " + utf8(below.team) + ", both on " +
                              std::to_string(below.points) +
                              (below.points == 1 || below.points == -1 ? " point" : " points");
    if (below.by_goal_difference)
        return level + ": goal difference " + signed_text(above.goal_difference()) + " against " +
               signed_text(below.goal_difference());
    return level + " and goal difference " + signed_text(below.goal_difference()) + ": " +
           utf8(above.team) + " comes later in the team file";
}

void note_unknown_teams(const LeagueTable& table) {
    if (table.matches_with_unknown_teams == 0)
        return;
    // The note goes to stderr, so a CSV or JSON table on stdout can still be parsed.
    std::string names;
    for (const std::string& n : table.unknown_teams)
        names += (names.empty() ? "" : ", ") + utf8(n);
    std::fprintf(stderr,
                 "ravelo-data: note: %zu %s a team that is not in the team file (%s); "
                 "only the other team's row counts %s\n",
                 table.matches_with_unknown_teams,
                 table.matches_with_unknown_teams == 1 ? "match names" : "matches name",
                 names.c_str(), table.matches_with_unknown_teams == 1 ? "it" : "them");
}

Table table_text(const LeagueTable& table, bool explain) {
    // The optional last column has no numeric flag, so print_text would treat it as text. Teams
    // that are level still get separate positions.
    Table t{{"Pos", "Team", "P", "W", "D", "L", "GF", "GA", "GD", "Pts"},
            {},
            {true, false, true, true, true, true, true, true, true, true}};
    if (explain)
        t.columns.push_back("Level with the team above");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        t.rows.push_back({std::to_string(r + 1), utf8(row.team), std::to_string(row.played),
                          std::to_string(row.won), std::to_string(row.drawn),
                          std::to_string(row.lost), std::to_string(row.goals_for),
                          std::to_string(row.goals_against), std::to_string(row.goal_difference()),
                          std::to_string(row.points)});
        // The cell is added even when empty, so that each row has as many cells as the header.
        if (explain)
            t.rows.back().push_back(explanation(table, r));
    }
    return t;
}

// The order of the array carries the rank; no position is stored. A row gets level_with_above only
// on request and only when points did not separate it from the row above.
nlohmann::json table_json(const LeagueTable& table, bool explain) {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const TableRow& row = table.rows[r];
        nlohmann::json o = {{"team", utf8(row.team)},
                            {"played", row.played},
                            {"won", row.won},
                            {"drawn", row.drawn},
                            {"lost", row.lost},
                            {"goals_for", row.goals_for},
                            {"goals_against", row.goals_against},
                            {"goal_difference", row.goal_difference()},
                            {"points", row.points}};
        if (explain && row.level_with)
            o["level_with_above"] = {
                {"team", utf8(*row.level_with)},
                {"separated_by", row.by_goal_difference ? "goal difference" : "team file order"},
                {"explanation", explanation(table, r)}};
        rows.push_back(std::move(o));
    }
    return rows;
}

void add_table(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "table",
        "the league's table counted from its match list (not from the statistics the team file "
        "stores), with its points for a win, a draw and a loss as they are now, ranked as the "
        "league table screen ranks: points, then goal difference, then the later team in the "
        "team file");
    struct Options {
        std::string league;
        bool home = false, away = false, regulation = false, explain = false;
        FormatOption format;
    };
    // The options are shared with the callback because parsing fills them after this function has
    // returned. The global options are captured by reference and must still exist when the
    // callback runs.
    auto o = std::make_shared<Options>();
    command->add_option("LEAGUE", o->league, "the league: its number, file name or name")
        ->required();
    auto* home = command->add_flag("--home", o->home, "the table of home matches alone");
    auto* away = command->add_flag("--away", o->away, "the table of away matches alone");
    // The parser rejects the two flags together, so the choice of venue below needs no rule for
    // that case.
    home->excludes(away);
    command->add_flag("--regulation", o->regulation,
                      "the result after regulation time, as 1X2 bets are settled: a match "
                      "marked as gone to overtime with a one-goal difference counts as a draw, "
                      "and the winner's last goal is taken off");
    command->add_flag("--explain", o->explain,
                      "for each team level on points with the team above it, what separated "
                      "them: the goal difference, else the team file's order");
    add_format_options(*command, o->format);
    command->callback([&global, o] {
        // The session comes first because it enters the data folder; it lives until the output is
        // done, and so does a lock it got.
        const Session session(global.folder, Access::read);
        const LajinTiedot league = session.league(o->league);
        const LeagueTable table = compute_table(league, {o->home   ? Venue::home
                                                         : o->away ? Venue::away
                                                                   : Venue::all,
                                                         o->regulation});
        note_unknown_teams(table);
        switch (o->format.format()) {
        case Format::json:
            print_json(table_json(table, o->explain));
            break;
        case Format::csv:
            print_csv(table_text(table, o->explain));
            break;
        case Format::text:
            // In text form the reasons go under the table as sentences, while CSV carries them in
            // an extra column.
            print_text(table_text(table));
            if (o->explain) {
                // The sentences under the table, after an empty line.
                std::string sentences;
                for (std::size_t r = 0; r < table.rows.size(); ++r)
                    if (const std::string e = explanation(table, r); !e.empty())
                        sentences += e + "\n";
                if (!sentences.empty())
                    std::printf("\n%s", sentences.c_str());
            }
            break;
        }
    });
}

} // namespace ravelo_data
