// leagues: every league with its settings and what its files hold.
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/session.h"
#include "records/match_list.h"
#include "records/team_file.h"

namespace ravelo_data {

// Both flags write straight into option, which therefore has to outlive the parsing of the command
// line. Given together they are refused by CLI11 before the callback runs.
void add_format_options(CLI::App& command, FormatOption& option) {
    command.add_flag("--csv", option.csv, "CSV, the first row the column names");
    command.add_flag("--json", option.json, "JSON");
    command.get_option("--csv")->excludes(command.get_option("--json"));
}

void add_leagues(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "leagues", "every league: its number, name, file name, points for a win, a draw and a "
                   "loss, whether matches go to overtime, and its teams and matches");
    // The callback runs after add_leagues has returned, so the options live in a shared_ptr that
    // the lambda holds by value. global is held by reference and must outlive the parsing.
    auto format = std::make_shared<FormatOption>();
    add_format_options(*command, *format);
    command->callback([&global, format] {
        const Session session(global.folder, Access::read);
        Table table{
            {"Number", "Name", "File", "Win", "Draw", "Loss", "Overtime", "Teams", "Matches"},
            {},
            {true, false, false, true, true, true, false, true, true}};
        nlohmann::json json = nlohmann::json::array();
        for (const LajinTiedot& l : all_leagues()) {
            const std::size_t teams = LUE_JOUKKUEET(l.joukkuetiedosto).size();
            // Counted as read, without a copy of each record.
            std::optional<std::size_t> matches;
            // When LUE_LISTA gives nothing, matches stays empty, while a list without records
            // gives 0. The table shows the first as a dash, the JSON as null.
            if (const std::optional<std::string> list = LUE_LISTA(l.otteluluettelo)) {
                matches = 0;
                KAY_OTTELUT(*list, [&](const TavattuOttelu&) { ++*matches; });
            }
            const bool overtime = l.otsikko.jatkoaika_mahdollinen();
            const std::string count = matches ? std::to_string(*matches) : "-";
            // The values follow the order of the nine headings above; a column added to one needs
            // its place in the other and in the list of flags.
            table.rows.push_back({std::to_string(l.numero), utf8(l.nimi), l.tiedostonimi,
                                  std::to_string(l.otsikko.pisteet[0]),
                                  std::to_string(l.otsikko.pisteet[1]),
                                  std::to_string(l.otsikko.pisteet[2]), overtime ? "yes" : "no",
                                  std::to_string(teams), count});
            // The numbers stay numbers here, and the three points become a JSON array, since their
            // braces hold no key and value pairs.
            json.push_back(
                {{"number", l.numero},
                 {"name", utf8(l.nimi)},
                 {"file", l.tiedostonimi},
                 {"points", {l.otsikko.pisteet[0], l.otsikko.pisteet[1], l.otsikko.pisteet[2]}},
                 {"overtime", overtime},
                 {"teams", teams},
                 {"matches", matches ? nlohmann::json(*matches) : nlohmann::json()}});
        }
        print(table, json, format->format());
    });
}

} // namespace ravelo_data
