#include "cli/league_model.h"

#include <cstdio>
#include <vector>

#include "records/match_list.h"
#include "records/team_file.h"

namespace ravelo_data {

namespace {

int pair_at(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

} // namespace

std::optional<int> list_day(std::string_view d) {
    if (!KELPO_PAIVAMAARA(d))
        return std::nullopt;
    const int year = pair_at(d, 4);
    return model::day_number(year < 69 ? 2000 + year : 1900 + year, pair_at(d, 2), pair_at(d, 0));
}

std::string iso_date(int day) {
    // model::day_number backwards: days from 1 March of year 0 in eras of
    // 400 years, so that the leap day ends a year.
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int of_era = z - era * 146097;
    const int year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
    const int of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int month_from_march = (5 * of_year + 2) / 153;
    const int d = of_year - (153 * month_from_march + 2) / 5 + 1;
    const int m = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
    const int y = year_of_era + era * 400 + (m <= 2 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

LeagueReading read_league_matches(const LajinTiedot& league) {
    LeagueReading r;
    const std::optional<std::string> team_file = LUE_JOUKKUETIEDOSTO(league.joukkuetiedosto);
    if (!team_file) {
        r.reading = Reading::no_team_file;
        return r;
    }
    const std::optional<std::vector<ListanOttelu>> list = LUE_OTTELULISTA(league.otteluluettelo);
    if (!list) {
        r.reading = Reading::no_match_list;
        return r;
    }
    LeagueMatches& l = r.league;
    // Every team of the file, one without a match too, so that the indices
    // follow the file; a repeated name is its first record's.
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(*team_file))
        if (!t.nimi.empty())
            l.matches.team(t.nimi);
    for (const ListanOttelu& o : *list) {
        const std::optional<std::size_t> home = l.matches.find(o.koti);
        const std::optional<std::size_t> away = l.matches.find(o.vieras);
        const std::optional<int> day = list_day(o.pvm);
        if (!home || !away)
            ++l.other_teams;
        else if (!day || o.kotitulos < 0 || o.vierastulos < 0)
            ++l.damaged;
        else if (*home == *away)
            ++l.against_itself;
        else
            l.matches.add(
                model::Match{*day, *home, *away, o.kotitulos, o.vierastulos, o.jatkoaika});
    }
    return r;
}

model::Result<double> market_probability(const model::Matches& matches, std::string_view home,
                                         std::string_view away, int day,
                                         const model::Market& market,
                                         std::optional<double> half_life_days) {
    const std::optional<std::size_t> h = matches.find(home);
    const std::optional<std::size_t> a = matches.find(away);
    if (!h || !a)
        return model::Refusal{model::Refusal::Reason::too_few_matches,
                              "a team that is not one of the league's"};
    const model::Result<model::Prediction> p =
        model::predict_on(matches.list(), matches.team_count(), day, *h, *a, half_life_days);
    if (!p)
        return p.refusal();
    return model::probability(*p, market);
}

} // namespace ravelo_data
