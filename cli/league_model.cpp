#include "cli/league_model.h"

#include "cli/session.h"
#include "records/match_list.h"
#include "records/team_file.h"

namespace ravelo_data {

int full_year(int two_digits) { return two_digits < 69 ? 2000 + two_digits : 1900 + two_digits; }

std::optional<int> day_of(std::string_view d) {
    if (!KELPO_PAIVAMAARA(d))
        return std::nullopt;
    auto pair = [&](std::size_t i) { return (d[i] - '0') * 10 + (d[i + 1] - '0'); };
    return model::day_number(full_year(pair(4)), pair(2), pair(0));
}

model::Matches league_matches(const LajinTiedot& league) {
    model::Matches matches;
    for (const Joukkue& j : LUE_JOUKKUEET(league.joukkuetiedosto))
        matches.team(j.nimi);
    const std::optional<std::vector<ListanOttelu>> list = LUE_OTTELULISTA(league.otteluluettelo);
    if (!list)
        throw Failure(FILES_REFUSE,
                      "cannot read " + platform::files::host_path(league.otteluluettelo));
    for (const ListanOttelu& o : *list) {
        const std::optional<int> day = day_of(o.pvm);
        const std::optional<std::size_t> home = matches.find(o.koti);
        const std::optional<std::size_t> away = matches.find(o.vieras);
        if (!day || !home || !away || *home == *away || o.kotitulos < 0 || o.vierastulos < 0)
            continue;
        matches.add(model::Match{*day, *home, *away, o.kotitulos, o.vierastulos, o.jatkoaika});
    }
    return matches;
}

} // namespace ravelo_data
