// leagues: every league with its settings, what its files hold and which of
// them are missing.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/session.h"
#include "platform/files.h"
#include "records/catalogue.h"
#include "records/match_list.h"
#include "records/team_file.h"

namespace ravelo_data {

// The flags are looked up by name to exclude each other, so both must be added first. The option
// is written when the command line is parsed, so it must live until then.
void add_format_options(CLI::App& command, FormatOption& option) {
    command.add_flag("--csv", option.csv, "CSV, the first row the column names");
    command.add_flag("--json", option.json, "JSON");
    command.get_option("--csv")->excludes(command.get_option("--json"));
}

void add_leagues(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "leagues", "every league: its number, name, file name, points for a win, a draw and a "
                   "loss, whether matches go to overtime, its teams and matches, and which of its "
                   "files are missing");
    // Shared with the callback, which runs after this function has returned: the flags write into
    // it and the callback reads it.
    auto format = std::make_shared<FormatOption>();
    add_format_options(*command, *format);
    command->callback([&global, format] {
        const Session session(global.folder, Access::read);
        // Ten names and ten marks, true for the columns of numbers; a row below must give its
        // cells in the same order.
        Table table{{"Number", "Name", "File", "Win", "Draw", "Loss", "Overtime", "Teams",
                     "Matches", "Missing"},
                    {},
                    {true, false, false, true, true, true, false, true, true, false}};
        nlohmann::json json = nlohmann::json::array();
        for (const LajinTiedot& l : session.all_leagues()) {
            // A catalogue line may name files that are not there: the
            // screens say so when the league is chosen, and so does this.
            const Tiedostovika vika = LAJIN_TIEDOSTOVIKA(
                session.folder(), *ETSI_LAJI(session.folder().luettelo, l.numero));
            const bool no_teams = vika == Tiedostovika::molemmat_puuttuvat ||
                                  vika == Tiedostovika::joukkuetiedosto_puuttuu;
            std::vector<std::string> missing;
            if (no_teams)
                missing.push_back(l.kerrottu(l.joukkuetiedosto));
            if (vika == Tiedostovika::molemmat_puuttuvat ||
                vika == Tiedostovika::otteluluettelo_puuttuu)
                missing.push_back(l.kerrottu(l.otteluluettelo));
            // no_teams, not this count, decides what is shown: a missing file gives a dash or
            // null, one without teams gives 0.
            const std::size_t teams = LUE_JOUKKUEET(l.joukkuetiedosto).size();
            // Counted as read, without a copy of each record.
            std::optional<std::size_t> matches;
            // Left empty when the list cannot be read, which shows as a dash or null; a list
            // without records counts 0. Every record met is counted, also those
            // read_league_matches leaves out.
            if (const std::optional<std::string> list = LUE_LISTA(l.otteluluettelo)) {
                matches = 0;
                KAY_OTTELUT(*list, [&](const TavattuOttelu&) { ++*matches; });
            }
            const bool overtime = l.otsikko.jatkoaika_mahdollinen();
            const std::string count = matches ? std::to_string(*matches) : "-";
            table.rows.push_back({std::to_string(l.numero), utf8(l.nimi), l.tiedostonimi,
                                  std::to_string(l.otsikko.pisteet[0]),
                                  std::to_string(l.otsikko.pisteet[1]),
                                  std::to_string(l.otsikko.pisteet[2]), overtime ? "yes" : "no",
                                  no_teams ? "-" : std::to_string(teams), count, joined(missing)});
            // The same facts with their types kept: numbers, a boolean, null where the table has a
            // dash, and an array of the missing files, empty when none is.
            json.push_back(
                {{"number", l.numero},
                 {"name", utf8(l.nimi)},
                 {"file", l.tiedostonimi},
                 {"points", {l.otsikko.pisteet[0], l.otsikko.pisteet[1], l.otsikko.pisteet[2]}},
                 {"overtime", overtime},
                 {"teams", no_teams ? nlohmann::json() : nlohmann::json(teams)},
                 {"matches", matches ? nlohmann::json(*matches) : nlohmann::json()},
                 {"missing", missing}});
        }
        // Printed once, after the last league, so a Failure on the way leaves no part of a table.
        print(table, json, format->format());
    });
}

} // namespace ravelo_data
