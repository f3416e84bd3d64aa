// matches, correct and remove: the recorded matches with an id each, and a
// match's score put right or the match taken out.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/ledger.h"
#include "cli/results_layout.h"
#include "cli/session.h"
#include "cli/table.h"
#include "platform/files.h"
#include "platform/number.h"
#include "records/match_correction.h"
#include "records/match_list.h"

namespace ravelo_data {

namespace {

// A match's id: the offset of its record's "*" in the list, and a checksum
// (FNV-1a, 32 bits) of its date and its line. A change of the record, or of
// the list before it, makes its id name nothing.
std::string id(std::uintmax_t offset, std::string_view date, std::string_view line) {
    // The sum must be a 32-bit unsigned type: the multiplication overflows on nearly every byte,
    // and FNV-1a counts on it wrapping modulo 2^32. The three add calls below continue one running
    // sum, so their order is part of the id's format.
    std::uint32_t h = 0x811c9dc5u;
    auto add = [&](std::string_view bytes) {
        for (const char c : bytes) {
            // Without the cast a byte above 0x7f would be sign-extended where char is signed: 0xE4
            // would enter as 0xFFFFFFE4 and flip the upper 24 bits too, giving another id for the
            // same record on another platform.
            h ^= static_cast<unsigned char>(c);
            h *= 0x01000193u;
        }
    };
    add(date);
    // The separator marks where the date ends. Without it "ab" followed by "c" would give the same
    // sum as "a" followed by "bc".
    add("\n");
    add(line);
    // Eight hex digits and the closing null. The zero padding matters, since named_match takes a
    // checksum of exactly eight characters: a sum of 0x2a has to print as 0000002a.
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08" PRIx32, h);
    return std::to_string(offset) + "-" + sum;
}
// Both overloads must take the same three fields. The listing makes its ids from a TavattuOttelu
// and correct prints the new one from a ListanOttelu, and named_match has to recognise either.
std::string id(const ListanOttelu& m) { return id(m.kohta, m.pvm, m.rivi); }
std::string id(const TavattuOttelu& m) { return id(m.kohta, m.pvm, m.rivi); }

// The match an ID argument names in the list as it is now.
ListanOttelu named_match(const LajinTiedot& league, const std::string& argument) {
    // The offset is plain digits, so the first dash ends it. In "1234-9f3a2b1c" the offset is 1234
    // and the checksum 9f3a2b1c; any later dash falls into the checksum and fails the hex test
    // below.
    const std::size_t dash = argument.find('-');
    // The lower bound of 0 keeps the later cast to std::uintmax_t from turning a negative number
    // into a huge offset.
    const std::optional<long long> offset =
        dash == std::string::npos
            ? std::nullopt
            : platform::parse_integer(std::string_view(argument).substr(0, dash), 0, (1LL << 62));
    const std::string sum = dash == std::string::npos ? "" : argument.substr(dash + 1);
    // Capital hex digits are refused, because ids are printed in lower case and compared as text.
    // A malformed id is a USAGE error; one that is well formed but names nothing gets FILES_REFUSE
    // at the end.
    if (!offset || sum.size() != 8 ||
        sum.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw Failure(USAGE, "\"" + argument +
                                 "\" is no match id: ravelo-data matches lists the ids, such "
                                 "as 1234-9f3a2b1c");
    std::optional<ListanOttelu> named;
    KAY_OTTELUT(read_list(league), [&](const TavattuOttelu& m) {
        // The offset is compared first, so a checksum is worked out just for a record that starts
        // there. Comparing the whole text then tells whether the record and its date are those
        // that were listed, and it also turns down an offset written another way, such as with a
        // leading zero.
        if (!named && m.kohta == static_cast<std::uintmax_t>(*offset) && id(m) == argument)
            named = LISTAN_OTTELU(m);
    });
    if (named)
        return std::move(*named);
    throw Failure(FILES_REFUSE, "no match of " + utf8(league.nimi) + " has the id " + argument +
                                    ": the list has changed since it was listed, or the id is "
                                    "mistyped; nothing was changed (ravelo-data matches lists "
                                    "the ids)");
}

std::string score_text(const ListanOttelu& m) {
    const Score s = score(m);
    return std::to_string(s.home) + "-" + std::to_string(s.away) +
           (m.jatkoaika ? " in overtime" : "");
}

// A match without a date is described without one, and without the space that would follow it.
// With one the text reads like "010224 Home-Away 3-2 in overtime".
std::string described(const ListanOttelu& m) {
    return (m.pvm.empty() ? std::string() : m.pvm + " ") + utf8(m.koti) + "-" + utf8(m.vieras) +
           " " + score_text(m);
}

// What a correction or removal that could not be made says.
[[noreturn]] void refused(const Korjauksen& k, const LajinTiedot& league) {
    const std::string list = league.kerrottu(league.otteluluettelo);
    const std::string teams = league.kerrottu(league.joukkuetiedosto);
    // Some outcomes name no team; the messages that need one then fall back on general words.
    const std::string team = k.joukkue.empty() ? "a team of the match" : utf8(k.joukkue);
    // Two results are told apart here: syy says whether the change could be worked out, kirjaus
    // whether it was written. tehty therefore leaves the switch instead of returning, for a change
    // that was worked out but not written is explained by the check after it.
    switch (k.syy) {
    case Korjaus::tehty:
        break;
    case Korjaus::ottelu_kesken:
        throw Failure(FILES_REFUSE, UNFINISHED_CHANGE);
    case Korjaus::lista_ei_luettu:
        throw unreadable(league, league.otteluluettelo, ": nothing was changed");
    case Korjaus::joukkueet_ei_luettu:
        throw unreadable(league, league.joukkuetiedosto, ": nothing was changed");
    case Korjaus::ei_listalla:
        throw Failure(FILES_REFUSE, "the match is no longer in " + list +
                                        " as it was listed: nothing was changed");
    case Korjaus::joukkue_puuttuu:
        throw Failure(FILES_REFUSE, team + " is not in " + teams +
                                        ", so its statistics cannot be changed back: nothing "
                                        "was changed");
    case Korjaus::ei_mahdu:
        throw Failure(FILES_REFUSE, "the change would take a statistic of " + team +
                                        " out of -999...9999: nothing was changed");
    }
    if (k.kirjaus != Kirjaus::kirjattu)
        throw Failure(FILES_REFUSE, refusal(k.kirjaus, league, "nothing was changed"));
    // This last throw keeps the [[noreturn]] promise, as returning from such a function is
    // undefined behaviour. A syy without a case of its own would end here as well.
    throw Failure(FILES_REFUSE, "nothing was changed");
}

// After a match is removed, what the ledger kept of it goes too, unless the
// list still has a match of its date and teams.
void forget_facts(const LajinTiedot& league, const ListanOttelu& removed) {
    bool still = false;
    // The list is read afresh, so this must run after the removal has been written; earlier, the
    // record being removed would itself count as still there. Two records of the same date and
    // teams share one ledger key, which has no offset or score in it, so the facts stay until the
    // last of them goes.
    KAY_OTTELUT(read_list(league), [&](const TavattuOttelu& m) {
        still = still || (m.pvm == removed.pvm && m.kentat.koti == removed.koti &&
                          m.kentat.vieras == removed.vieras);
    });
    if (still)
        return;
    // Names are compared above as the list has them, but the ledger key takes them in UTF-8. The
    // date goes in unconverted.
    const MatchKey key{league.tiedostonimi, removed.pvm, utf8(removed.koti), utf8(removed.vieras)};
    try {
        // No ledger means nothing was kept of the match, and the removal is complete as it is.
        const std::unique_ptr<Ledger> ledger = open_ledger(league.kansio, false);
        if (!ledger)
            return;
        // The key is looked for before a change is begun, so that removing a match the ledger
        // knows nothing of leaves the ledger unwritten.
        bool known = false;
        ledger->each_match_data(key.league,
                                [&](const MatchData& d) { known = known || d.key == key; });
        if (!known)
            return;
        Ledger::Change change(*ledger);
        change.forget(key);
        change.commit();
    } catch (const Failure& f) {
        // By now the match is gone from the list and its removal has been printed. The failure is
        // therefore reworded to say which half was done; the ledger's own cause alone would read
        // as if the whole command had failed.
        throw Failure(FILES_REFUSE, ledger_cause(f) +
                                        ": the match is removed from the list, but its odds "
                                        "and shots are still in " +
                                        LEDGER_PATH);
    }
}

// HG-AG: each side one to three digits, kept as typed.
UusiTulos parse_score(const std::string& text) {
    // "3-2" becomes "3" and "2". With a second dash, as in "3--2", the away side is "-2", which is
    // left for KELPO_MAALIMAARA to judge. The overtime mark is not set here: add_correct decides
    // it once it knows the league and the old match.
    const std::size_t dash = text.find('-');
    UusiTulos t;
    if (dash != std::string::npos) {
        t.kotimaalit = text.substr(0, dash);
        t.vierasmaalit = text.substr(dash + 1);
    }
    if (dash == std::string::npos || t.kotimaalit.empty() || t.vierasmaalit.empty() ||
        !KELPO_MAALIMAARA(t.kotimaalit) || !KELPO_MAALIMAARA(t.vierasmaalit))
        throw Failure(USAGE, "\"" + text +
                                 "\" is no score: give the home and the away goals, 0 to 999 "
                                 "each, as HG-AG (for example 3-2)");
    return t;
}

} // namespace

void add_matches(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "matches", "the recorded matches in the list's order, each with the id that correct "
                   "and remove take: date, home and away team, goals, whether the match went to "
                   "overtime, and remarks");
    struct Options {
        std::string league, team, date;
        FormatOption format;
    };
    // The options live in a shared_ptr because CLI11 stores references to the fields and writes
    // them while parsing, after this function has returned. The callback's copy of the pointer
    // keeps them alive; global is captured by reference and must outlive the parse, as it does in
    // main.
    auto o = std::make_shared<Options>();
    command->add_option("LEAGUE", o->league, "the league: its number, file name or name")
        ->required();
    command->add_option("--team", o->team, "only the matches of this team, home or away")
        ->type_name("NAME");
    command->add_option("--date", o->date, "only the matches of this date")->type_name("DDMMYY");
    add_format_options(*command, o->format);
    // CLI11 runs the callback from within app.parse, so a Failure thrown in here reaches the
    // handlers in main and becomes the exit status.
    command->callback([&global, o] {
        const Session session(global.folder, Access::read);
        const LajinTiedot league = session.league(o->league);
        const std::string team = o->team.empty() ? "" : session.team(league, o->team);
        // A date of the wrong form is refused, since it would otherwise match no record and look
        // like a day without matches.
        if (!o->date.empty() && !KELPO_PAIVAMAARA(o->date))
            throw Failure(USAGE, "\"" + o->date +
                                     "\" is no date: give six digits DDMMYY, a day 01-31 and "
                                     "a month 01-12");
        const bool csv = o->format.format() == Format::csv;
        std::vector<std::string> columns = {"Id", "Date", "Home", "Away"};
        // CSV gets the goals in two columns, the terminal one score. The rows built below must
        // have the same number of cells in the same order: eight for CSV, seven otherwise.
        if (csv)
            columns.insert(columns.end(), {"Home goals", "Away goals", "Overtime", "Remarks"});
        else
            columns.insert(columns.end(), {"Score", "Overtime", "Remarks"});
        const std::vector<bool> numeric = {false, false, false, false, true, true, false, false};
        // The list's records the options keep, met in its order each time
        // the output goes over them.
        const std::string list = read_list(league);
        // The list's text is read once and outlives both outputs, so repeated passes see the same
        // records even if the file changes meanwhile.
        const auto each = [&](const std::function<void(const TavattuOttelu&)>& take) {
            KAY_OTTELUT(list, [&](const TavattuOttelu& m) {
                // A match is dropped when neither side is the team asked for, so home and away
                // matches both stay. With both options given, a match has to satisfy both.
                if ((!team.empty() && m.kentat.koti != team && m.kentat.vieras != team) ||
                    (!o->date.empty() && m.pvm != o->date))
                    return;
                take(m);
            });
        };
        const Rows table{
            columns, numeric, [&](const RowSink& sink) {
                std::vector<std::string> row;
                each([&](const TavattuOttelu& m) {
                    const OttelunKentat& k = m.kentat;
                    // The mark is compared with 1, so a record with any other value counts as one
                    // without overtime.
                    const Score s = score(k.kotimaalit, k.vierasmaalit, k.jatkoaika == 1);
                    row = {id(m), std::string(m.pvm), utf8(k.koti), utf8(k.vieras)};
                    if (csv)
                        row.insert(row.end(),
                                   {std::to_string(s.home), std::to_string(s.away),
                                    k.jatkoaika == 1 ? "yes" : "no", utf8(k.huomautukset)});
                    else
                        row.insert(row.end(),
                                   {std::to_string(s.home) + "-" + std::to_string(s.away),
                                    k.jatkoaika == 1 ? "yes" : "", utf8(k.huomautukset)});
                    sink(row);
                });
            }};
        const JsonElements json = [&](const JsonSink& sink) {
            each([&](const TavattuOttelu& m) {
                const OttelunKentat& k = m.kentat;
                const Score s = score(k.kotimaalit, k.vierasmaalit, k.jatkoaika == 1);
                // JSON has the date in ISO form, goals as numbers and overtime as a boolean,
                // whereas the table keeps the list's own date and writes words.
                sink({{"id", id(m)},
                      {"date", iso_date(m.pvm)},
                      {"home", utf8(k.koti)},
                      {"away", utf8(k.vieras)},
                      {"home_goals", s.home},
                      {"away_goals", s.away},
                      {"overtime", k.jatkoaika == 1},
                      {"remarks", utf8(k.huomautukset)}});
            });
        };
        print(table, json, o->format.format());
    });
}

void add_correct(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "correct",
        "puts right the score of a recorded match: its record gets the new score, and both "
        "teams' statistics are changed back by what the old score added and forward by what "
        "the new one adds, with the league's points as they are now; the list and the team "
        "file change together or not at all");
    struct Options {
        std::string league, id, score, overtime;
    };
    auto o = std::make_shared<Options>();
    command->add_option("LEAGUE", o->league, "the league: its number, file name or name")
        ->required();
    command->add_option("ID", o->id, "the match's id, as ravelo-data matches lists it")->required();
    command->add_option("SCORE", o->score, "the new score, home goals first (for example 3-2)")
        ->required()
        ->type_name("HG-AG");
    command
        ->add_option("--overtime", o->overtime,
                     "whether the match went to overtime; without it the old mark stays unless "
                     "the new score decides it as match entry does (in a league with overtime "
                     "a draw always goes to overtime, and only a one-goal difference can)")
        ->check(CLI::IsMember({"yes", "no"}))
        ->type_name("yes|no");
    command->callback([&global, o] {
        // The session is opened for writing before the match is looked up, so the lookup and the
        // change belong to the same session.
        const Session session(global.folder, Access::write);
        const LajinTiedot league = session.league(o->league);
        UusiTulos uusi = parse_score(o->score);
        const ListanOttelu old = named_match(league, o->id);
        // std::stol can neither fail nor overflow here, because parse_score lets through just one
        // to three digits a side. The text itself goes to the record; these numbers serve the
        // overtime rule.
        const long hg = std::stol(uusi.kotimaalit), ag = std::stol(uusi.vierasmaalit);
        // yes is false both for "no" and for an option left out, so given is needed to tell the
        // two apart.
        const bool given = !o->overtime.empty(), yes = o->overtime == "yes";
        // In a league with overtime 2-2 is aina, 4-1 is ei and 3-2 is kysytaan. An --overtime that
        // contradicts the first two is refused, while one that agrees with them passes.
        switch (JATKOAIKA(league.otsikko.jatkoaika_mahdollinen(), hg, ag)) {
        case Jatkoaika::aina:
            if (given && !yes)
                throw Failure(USAGE, "a draw in " + utf8(league.nimi) +
                                         " always goes to overtime: leave --overtime out");
            uusi.jatkoajalla = true;
            break;
        case Jatkoaika::ei:
            if (given && yes)
                throw Failure(USAGE, "a score of " + o->score + " in " + utf8(league.nimi) +
                                         " cannot have gone to overtime: leave --overtime out");
            uusi.jatkoajalla = false;
            break;
        case Jatkoaika::kysytaan:
            // Without the option the old mark carries over: a match marked as overtime and
            // corrected to 3-2 stays an overtime match.
            uusi.jatkoajalla = given ? yes : old.jatkoaika;
            break;
        }
        // The offset and the old line go along so that the record can be recognised as the one
        // listed; if it is not there any more, the outcome is ei_listalla and refused says so.
        const Korjauksen k = KORJAA_OTTELU(session.folder(), league.otteluluettelo,
                                           league.joukkuetiedosto, {old.kohta, old.rivi}, uusi);
        if (k.syy != Korjaus::tehty || k.kirjaus != Kirjaus::kirjattu)
            refused(k, league);
        // The new id is made from the old offset and date and the line as now written. The part
        // before the dash stays the same and the checksum follows the new line; the user needs
        // this id for a further correction, as the old one no longer names the match.
        ListanOttelu now = old;
        now.kotimaalit = uusi.kotimaalit;
        now.vierasmaalit = uusi.vierasmaalit;
        now.jatkoaika = uusi.jatkoajalla;
        now.rivi = k.rivi;
        std::printf("corrected %s: now %s, its id %s\n", described(old).c_str(),
                    score_text(now).c_str(), id(now).c_str());
    });
}

void add_remove(CLI::App& app, const Global& global) {
    auto* command = app.add_subcommand(
        "remove", "takes a recorded match out of the list, and what it added out of both teams' "
                  "statistics, with the league's points as they are now; the list and the team "
                  "file change together or not at all");
    struct Options {
        std::string league, id;
    };
    auto o = std::make_shared<Options>();
    command->add_option("LEAGUE", o->league, "the league: its number, file name or name")
        ->required();
    command->add_option("ID", o->id, "the match's id, as ravelo-data matches lists it")->required();
    command->callback([&global, o] {
        const Session session(global.folder, Access::write);
        const LajinTiedot league = session.league(o->league);
        const ListanOttelu old = named_match(league, o->id);
        // The same call as in correct, with std::nullopt in place of a new score to take the
        // record out.
        const Korjauksen k =
            KORJAA_OTTELU(session.folder(), league.otteluluettelo, league.joukkuetiedosto,
                          {old.kohta, old.rivi}, std::nullopt);
        if (k.syy != Korjaus::tehty || k.kirjaus != Kirjaus::kirjattu)
            refused(k, league);
        // Printed before the ledger is touched, so the removal is reported even when forget_facts
        // fails. That call has to come after the removal in any case, because it reads the list
        // again.
        std::printf("removed %s\n", described(old).c_str());
        forget_facts(league, old);
    });
}

} // namespace ravelo_data
