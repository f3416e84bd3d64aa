// export: a league's matches as the CSV import reads, in the list's order,
// or its teams with their stored statistics, or its table.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/results_layout.h"
#include "cli/session.h"
#include "cli/table.h"
#include "records/match_list.h"
#include "records/team_file.h"

namespace ravelo_data {

namespace {

struct ExportOptions {
    std::string league, what;
    FormatOption format;
};

// Every record of the list in its order, printed as it is met. An import
// of these rows into an empty league gives the same files again when the
// league was made by import.
void export_matches(const LajinTiedot& league, Format format) {
    const std::string list = read_list(league);
    const Rows table{{std::begin(RESULT_COLUMNS), std::end(RESULT_COLUMNS)},
                     {false, false, false, true, true, false, false},
                     [&](const RowSink& sink) {
                         std::vector<std::string> row;
                         KAY_OTTELUT(list, [&](const TavattuOttelu& m) {
                             const OttelunKentat& k = m.kentat;
                             row = {file_date(m.pvm),     utf8(k.koti),
                                    utf8(k.vieras),       utf8(k.kotimaalit),
                                    utf8(k.vierasmaalit), k.jatkoaika == 1 ? "1" : "0",
                                    utf8(k.huomautukset)};
                             sink(row);
                         });
                     }};
    const JsonElements json = [&](const JsonSink& sink) {
        KAY_OTTELUT(list, [&](const TavattuOttelu& m) {
            const OttelunKentat& k = m.kentat;
            sink({{"date", iso_date(m.pvm)},
                  {"home", utf8(k.koti)},
                  {"away", utf8(k.vieras)},
                  {"home_goals", k.kotitulos},
                  {"away_goals", k.vierastulos},
                  {"overtime", k.jatkoaika == 1},
                  {"remarks", utf8(k.huomautukset)}});
        });
    };
    print(table, json, format);
}

// Every record of the team file in its order, its numbers as stored.
void export_teams(const LajinTiedot& league, Format format) {
    const std::string file = read_team_file(league);
    Table table{{"Team", "Points", "HomeWon", "HomeDrawn", "HomeLost", "HomeScored", "HomeConceded",
                 "AwayWon", "AwayDrawn", "AwayLost", "AwayScored", "AwayConceded"},
                {},
                {false, true, true, true, true, true, true, true, true, true, true, true}};
    nlohmann::json json = nlohmann::json::array();
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(file)) {
        std::vector<std::string> row = {utf8(t.nimi)};
        // The numbers follow the name in their stored order, so the headings above must keep that
        // order: points, five for home, five for away.
        for (const long n : t.luvut)
            row.push_back(std::to_string(n));
        table.rows.push_back(std::move(row));
        // Five numbers in a row make one side. side(1) takes luvut[1] to luvut[5] for home and
        // side(6) takes luvut[6] to luvut[10] for away; luvut[0] is the points.
        auto side = [&](int first) {
            return nlohmann::json{{"won", t.luvut[first]},
                                  {"drawn", t.luvut[first + 1]},
                                  {"lost", t.luvut[first + 2]},
                                  {"scored", t.luvut[first + 3]},
                                  {"conceded", t.luvut[first + 4]}};
        };
        json.push_back(
            {{"team", utf8(t.nimi)}, {"points", t.luvut[0]}, {"home", side(1)}, {"away", side(6)}});
    }
    print(table, json, format);
}

} // namespace

void add_export(CLI::App& app, const Global& global) {
    auto options = std::make_shared<ExportOptions>();
    auto* command = app.add_subcommand(
        "export", "write a league's matches as the CSV import reads (Date as dd/mm/yyyy, "
                  "HomeTeam, AwayTeam, FTHG, FTAG, OT, Remarks; with --csv or without) in the "
                  "match list's order, its teams with their stored statistics, or its table as "
                  "table gives it");
    command->add_option("LEAGUE", options->league, "the league: its number, file name or name")
        ->required();
    command->add_option("WHAT", options->what, "matches, teams or table")
        ->required()
        ->check(CLI::IsMember({"matches", "teams", "table"}));
    add_format_options(*command, options->format);
    command->callback([&global, options] {
        const Session session(global.folder, Access::read);
        const LajinTiedot league = session.league(options->league);
        if (options->what == "matches") {
            // The layout import reads, unless JSON is asked for.
            const Format format = options->format.format();
            export_matches(league, format == Format::json ? format : Format::csv);
        } else if (options->what == "teams") {
            export_teams(league, options->format.format());
        } else {
            // The table as the table command gives it without options.
            const LeagueTable table = compute_table(league, {});
            note_unknown_teams(table);
            print(table_text(table), table_json(table), options->format.format());
        }
    });
}

} // namespace ravelo_data
