/*
 * Turns a league's two files into a table of teams and a list of matches, then puts questions
 * about one pairing to the goals model. Team names are registered first, and each match record is
 * then either added or counted as left out. Prediction looks names up in that same table, because
 * the fit works on team indices. A problem comes back as a value, a Reading or a Refusal, which
 * refusal_message can word.
 */
#include "cli/league_model.h"

#include <cstdio>
#include <vector>

#include "cli/results_layout.h"
#include "model/fit.h"
#include "platform/cp437.h"
#include "records/match_list.h"
#include "records/team_file.h"

namespace ravelo_data {

namespace {

// Checks nothing: the two characters must exist and be digits, which list_day makes sure of first.
// "07" gives 0 * 10 + 7 = 7.
int two_digits(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Writes to refusal only when the name is missing, and sets just its reason and detail there, so
// refusal_message can hand the detail on unchanged.
std::optional<std::size_t> team_of(const model::Matches& matches, std::string_view name,
                                   model::Refusal& refusal) {
    if (const std::optional<std::size_t> team = matches.find(name))
        return team;
    refusal = {model::Refusal::Reason::too_few_matches,
               platform::cp437::to_utf8(name) + " is not a team of the league"};
    return std::nullopt;
}

std::string team_name(const model::Matches& matches, std::size_t team) {
    return team < matches.team_count() ? platform::cp437::to_utf8(matches.name(team))
                                       : std::string("a team");
}

} // namespace

std::optional<int> list_day(std::string_view ppkkvv) {
    if (!KELPO_PAIVAMAARA(ppkkvv))
        return std::nullopt;
    // Day, month and year stand at 0, 2 and 4, so 310295 is passed on as 1995, 2, 31.
    return model::day_number(full_year(two_digits(ppkkvv, 4)), two_digits(ppkkvv, 2),
                             two_digits(ppkkvv, 0));
}

// Day 0 traces as z = 719468, era 4, day_of_era 135080, year_of_era 369, day_of_year 306 and
// shifted_month 10, which gives 1970-01-01.
std::string iso_date(int day) {
    // The inverse of model::day_number, counted in eras of 400 years from
    // 1 March of year 0 so that the leap day ends a year.
    const int z = day + 719468;
    // C++ division rounds towards zero, so a negative z is moved down first to reach the era
    // below: z = -1 gives era -1 and day_of_era 146096, not era 0 and a negative day.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int day_of_era = z - era * 146097;
    // The terms take out the leap days before dividing by 365. The last one matters on day 146096
    // alone: without it 146000 / 365 would give year 400 of an era whose years end at 399.
    const int year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months from March run in groups of five with 153 days, so this linear formula finds the
    // month with no table; March is 0 and February 11.
    const int shifted_month = (5 * day_of_year + 2) / 153;
    const int d = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    const int m = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    const int y = year_of_era + era * 400 + (m <= 2 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

LeagueReading read_league_matches(const LajinTiedot& league) {
    LeagueReading result;
    const std::optional<std::string> team_file = LUE_JOUKKUETIEDOSTO(league.joukkuetiedosto);
    if (!team_file) {
        result.reading = Reading::no_team_file;
        return result;
    }
    const std::optional<std::vector<ListanOttelu>> list = LUE_OTTELULISTA(league.otteluluettelo);
    if (!list) {
        result.reading = Reading::no_match_list;
        return result;
    }
    LeagueMatches& l = result.league;
    // Every team of the file, even one without a match, so that the teams'
    // indices follow the file; a repeated name is the first record's, as
    // every reading of the file takes it.
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(*team_file))
        if (!t.nimi.empty())
            l.matches.team(t.nimi);
    // Each record ends in exactly one place, the list or one counter. The team test comes first,
    // so an unknown team with a damaged date counts under other_teams, and the later tests can
    // dereference home and away.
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
    return result;
}

model::Result<model::Prediction> predict_match(const model::Matches& matches, std::string_view home,
                                               std::string_view away, int day,
                                               std::optional<double> half_life_days) {
    model::Refusal unknown{model::Refusal::Reason::too_few_matches, ""};
    // Home is looked up first, so when neither name is known the refusal names the home team.
    const std::optional<std::size_t> h = team_of(matches, home, unknown);
    if (!h)
        return unknown;
    const std::optional<std::size_t> a = team_of(matches, away, unknown);
    if (!a)
        return unknown;
    return model::predict_on(matches.list(), matches.team_count(), day, *h, *a, half_life_days);
}

model::Result<double> market_probability(const model::Matches& matches, std::string_view home,
                                         std::string_view away, int day,
                                         const model::Market& market,
                                         std::optional<double> half_life_days) {
    const model::Result<model::Prediction> p =
        predict_match(matches, home, away, day, half_life_days);
    if (!p)
        return p.refusal();
    return model::probability(*p, market);
}

// matches must be the table the refused request was made on, since refusal.team is an index into
// it.
std::string refusal_message(const model::Refusal& refusal, const model::Matches& matches,
                            std::optional<int> day) {
    const std::string before = day ? " before " + iso_date(*day) : "";
    const std::string needed = std::to_string(model::min_matches);
    switch (refusal.reason) {
    case model::Refusal::Reason::too_few_matches: {
        if (refusal.team == model::no_team)
            return refusal.detail;
        const std::string name = team_name(matches, refusal.team);
        if (refusal.matches >= model::min_matches)
            return name + "'s " + std::to_string(refusal.matches) + " matches" + before +
                   " are all against teams with fewer than " + needed +
                   ": the model cannot rate it";
        const std::string count = refusal.matches == 0 ? "no matches"
                                  : refusal.matches == 1
                                      ? "only 1 match"
                                      : "only " + std::to_string(refusal.matches) + " matches";
        return name + " has " + count + before + "; the model needs " + needed + " to rate a team";
    }
    case model::Refusal::Reason::no_matches:
        return "no two teams have " + needed + " matches each" + before +
               ": there is nothing to fit the model to";
    case model::Refusal::Reason::not_converged: {
        char norm[32];
        std::snprintf(norm, sizeof norm, "%.1e", refusal.gradient_norm);
        return "the model's fit" + (day ? " on the matches" + before : std::string()) +
               " did not converge (its gradient stayed at " + norm +
               "): too few or too one-sided results to predict from";
    }
    case model::Refusal::Reason::invalid_odds:
        return "the odds must be decimal odds above 1, such as 2.10";
    case model::Refusal::Reason::no_start_date:
        return "no date to start the walk-forward from";
    }
    return refusal.detail;
}

} // namespace ravelo_data
