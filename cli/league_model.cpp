/*
 * Turns a league's files into the model's matches, asks the model about one of them and words its
 * refusals. read_league_matches goes through the team file, the match list and the ledger in that
 * order: the teams' indices come from the first, the matches from the second, and the ledger's
 * rows are joined to those matches by a sorted key of date and teams. predict_match works on the
 * matches so read, and market_probability goes through it. A refusal travels up as a value until
 * refusal_message makes text of it.
 */
#include "cli/league_model.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "cli/ledger.h"
#include "cli/output.h"
#include "cli/results_layout.h"
#include "cli/session.h"
#include "model/fit.h"
#include "platform/cp437.h"
#include "records/match_list.h"
#include "records/team_file.h"

namespace ravelo_data {

namespace {

// Both characters must be digits inside the text, which nothing here tests: list_day checks the
// date first. From 310295, at 4 gives 95.
int two_digits(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Writes to the refusal when the name is not found and leaves it alone otherwise. The detail is a
// whole message in UTF-8, which refusal_message returns as it is.
std::optional<std::size_t> team_of(const model::Matches& matches, std::string_view name,
                                   model::Refusal& refusal) {
    if (const std::optional<std::size_t> team = matches.find(name))
        return team;
    refusal = {model::Refusal::Reason::unknown_team,
               platform::cp437::to_utf8(name) + " is not a team of the league"};
    return std::nullopt;
}

double decimal_odds(Thousandths odds) { return static_cast<double>(odds) / 1000.0; }

// Odds out of range become 0, the mark for none. The assertion keeps the cast from cutting a
// value, should ODDS_MAX ever be raised past 32 bits.
std::uint32_t kept(Thousandths odds) {
    static_assert(ODDS_MAX <= UINT32_MAX);
    return odds > 0 && odds <= ODDS_MAX ? static_cast<std::uint32_t>(odds) : 0;
}

} // namespace

std::optional<int> list_day(std::string_view ppkkvv) {
    if (!KELPO_PAIVAMAARA(ppkkvv))
        return std::nullopt;
    return model::day_number(full_year(two_digits(ppkkvv, 4)), two_digits(ppkkvv, 2),
                             two_digits(ppkkvv, 0));
}

std::string iso_date(int day) {
    // The inverse of model::day_number, counted in eras of 400 years from
    // 1 March of year 0 so that the leap day ends a year.
    const int z = day + 719468;
    // Division truncates towards zero, so a negative z is moved down first: z = -1 gives era -1
    // and day_of_era 146096, the last day of the era before. Day 0 gives z = 719468, era 4 and
    // day_of_era 135080.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int day_of_era = z - era * 146097;
    // Takes the leap days out so that 365 divides the rest: one for each 1460 days, given back for
    // each 36524, and one for the era's last day. For 135080 that is (135080 - 92 + 3 - 0) / 365 =
    // 369.
    const int year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // From March on the months repeat 31, 30, 31, 30, 31 days, 153 in five, which this fraction
    // follows. Day 306 gives month 10, counted from March as 0, and so 1 January.
    const int shifted_month = (5 * day_of_year + 2) / 153;
    const int d = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    const int m = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    // January and February end a year that began in March, so they belong to the next calendar
    // year: 369 + 4 * 400 + 1 = 1970.
    const int y = year_of_era + era * 400 + (m <= 2 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

std::optional<model::Odds> LeagueMatches::odds_of(std::size_t match) const {
    if (match >= odds.size() || odds[match].home == 0)
        return std::nullopt;
    const KeptOdds& o = odds[match];
    return model::Odds{decimal_odds(o.home), decimal_odds(o.draw), decimal_odds(o.away)};
}

// The function holds a pointer to this object, which must stay alive and in place while the
// function is used.
model::OddsOf LeagueMatches::odds_lookup() const {
    if (odds.empty())
        return {};
    return [this](std::size_t match) { return odds_of(match); };
}

LeagueReading read_league_matches(const LajinTiedot& league, bool with_odds) {
    LeagueReading result;
    const std::optional<std::string> team_file = LUE_JOUKKUETIEDOSTO(league.joukkuetiedosto);
    if (!team_file) {
        result.reading = Reading::no_team_file;
        return result;
    }
    std::optional<std::string> list = LUE_LISTA(league.otteluluettelo);
    if (!list) {
        result.reading = Reading::no_match_list;
        return result;
    }
    LeagueMatches& l = result.league;
    l.overtime = LUE_OTSIKKO(*team_file).jatkoaika_mahdollinen();
    // Every team of the file, even one without a match, so that the teams'
    // indices follow the file; a repeated name is the first record's, as
    // every reading of the file takes it.
    for (const Joukkuetietue& t : LUE_JOUKKUETIETUEET(*team_file))
        if (!t.nimi.empty())
            l.matches.team(t.nimi);
    // Each match the model takes, and what the ledger finds it by: its
    // date's six digits as a number and its teams. Room for a match a
    // record, a "*" at least each.
    struct Key {
        // The members' order is the sort order: matches of one date and pair of teams lie side by
        // side, in list order.
        std::uint32_t date, home, away, match;
        auto operator<=>(const Key&) const = default;
    };
    std::vector<Key> keys;
    l.matches.reserve(static_cast<std::size_t>(std::count(list->begin(), list->end(), '*')));
    KAY_OTTELUT(*list, [&](const TavattuOttelu& t) {
        const OttelunKentat& o = t.kentat;
        const std::optional<std::uint32_t> home = l.matches.find(o.koti);
        const std::optional<std::uint32_t> away = l.matches.find(o.vieras);
        const std::optional<int> day = list_day(t.pvm);
        // Each record takes one branch, so left_out counts it at most once: one with an unknown
        // team and a damaged date goes under other_teams.
        if (!home || !away)
            ++l.other_teams;
        else if (!day || o.kotitulos < 0 || o.vierastulos < 0)
            ++l.damaged;
        else if (*home == *away)
            ++l.against_itself;
        else {
            // The key must be made before the match is added, as the list's size is then the index
            // the match will get. The date is a number for matching alone: 010214 becomes 10214,
            // here and for the ledger's rows alike, and does not sort by time.
            keys.push_back({static_cast<std::uint32_t>(std::stoul(std::string(t.pvm))), *home,
                            *away, static_cast<std::uint32_t>(l.matches.list().size())});
            l.matches.add(
                model::Match{*day, *home, *away, o.kotitulos, o.vierastulos, o.jatkoaika == 1});
        }
    });
    list.reset();

    // What the ledger has of them, its rows met in turn: a row gives its
    // shots and odds to every match of its date and teams. Nothing of the
    // ledger counts when a row of it cannot be read.
    std::sort(keys.begin(), keys.end());
    std::vector<KeptOdds>& odds = l.odds;
    // Rows may have been joined before the failing one, so what they gave is taken back from every
    // match.
    const auto forget = [&] {
        for (std::size_t m = 0; m < l.matches.list().size(); ++m)
            l.matches.set_shots_on_target(m, std::nullopt);
        odds.clear();
    };
    try {
        // A null ledger means that there is none in the folder: that is no problem, and the
        // matches stay without odds and shots.
        const std::unique_ptr<Ledger> ledger = open_ledger(league.kansio, false);
        if (ledger)
            ledger->each_match_data(league.tiedostonimi, [&](const MatchData& d) {
                const std::optional<std::uint32_t> home =
                    l.matches.find(platform::cp437::from_utf8(d.key.home));
                const std::optional<std::uint32_t> away =
                    l.matches.find(platform::cp437::from_utf8(d.key.away));
                if (!home || !away)
                    return;
                // Match 0 is the lowest index, so lower_bound lands on the first match of that
                // date and teams, if there is one.
                const Key first{static_cast<std::uint32_t>(std::stoul(d.key.date)), *home, *away,
                                0};
                for (auto k = std::lower_bound(keys.begin(), keys.end(), first);
                     k != keys.end() && k->date == first.date && k->home == first.home &&
                     k->away == first.away;
                     ++k) {
                    l.matches.set_shots_on_target(k->match, d.shots);
                    if (with_odds && d.odds) {
                        // Sized at the first odds met: odds_lookup takes an empty vector to mean
                        // that there are none, and the other entries start at 0.
                        if (odds.empty())
                            odds.resize(l.matches.list().size());
                        odds[k->match] =
                            KeptOdds{kept(d.odds->home), kept(d.odds->draw), kept(d.odds->away)};
                    }
                }
            });
    } catch (const Failure& f) {
        forget();
        l.ledger_problem = f.what();
    }
    return result;
}

model::Result<model::Prediction> predict_match(const model::Matches& matches, std::string_view home,
                                               std::string_view away, int day,
                                               const model::FitOptions& options) {
    model::Refusal unknown{model::Refusal::Reason::unknown_team, ""};
    const std::optional<std::size_t> h = team_of(matches, home, unknown);
    if (!h)
        return unknown;
    const std::optional<std::size_t> a = team_of(matches, away, unknown);
    if (!a)
        return unknown;
    return model::predict_on(matches.list(), matches.team_count(), day, *h, *a, options);
}

model::Result<double> market_probability(const model::Matches& matches, std::string_view home,
                                         std::string_view away, int day,
                                         const model::Market& market,
                                         const model::FitOptions& options) {
    const model::Result<model::Prediction> p = predict_match(matches, home, away, day, options);
    if (!p)
        return p.refusal();
    return model::probability(*p, market);
}

std::string refusal_message(const model::Refusal& refusal, std::optional<int> day) {
    const std::string before = day ? " before " + iso_date(*day) : "";
    switch (refusal.reason) {
    case model::Refusal::Reason::unknown_team:
        return refusal.detail;
    case model::Refusal::Reason::no_matches:
        return "no match is recorded" + before + ": there is nothing to fit the model to";
    case model::Refusal::Reason::weights_underflow:
        return "the weights underflow: the half-life is too short for the matches' ages, and "
               "every match recorded" +
               before + " weighs nothing, the newest too (" +
               count_of(static_cast<std::size_t>(refusal.newest_age_days), "day", "days") +
               " old); give a longer --half-life";
    case model::Refusal::Reason::not_converged: {
        char norm[32];
        std::snprintf(norm, sizeof norm, "%.1e", refusal.gradient_norm);
        return "the model's fit" + (day ? " on the matches" + before : std::string()) +
               " did not converge (its gradient stayed at " + norm + ")";
    }
    case model::Refusal::Reason::invalid_odds:
        return "the odds must be decimal odds above 1, such as 2.10";
    case model::Refusal::Reason::no_start_date:
        return "no date to start the walk-forward from";
    }
    return refusal.detail;
}

} // namespace ravelo_data
