// Fuzz target: the match list, its records and its date headers, read and
// then written by a run of match entry. The input is
//   byte  what is done: 1 the match went to overtime, 2 the home team has
//         9998 points (a win would not fit), 4 the away team is not in the
//         team file, 8 the list is read-only, 16 the match is confirmed,
//         32 the date is that of a header of the list, when one is valid
//   three bytes  the day, the month and the year of the date otherwise,
//         or which header's date it is
//   two bytes  the goals, as texts of up to three digits or empty
//   three texts  each a length byte and its bytes: home, away and remarks
//         as entry would take them (the remarks typed twice over, so that
//         they can be longer than a record keeps)
//   the rest  the match list
// Every record and header is read as the model says, one record at a time
// and the whole list with each record's date; the run puts its
// match at the date's place, every other byte stays, the match and the
// headers read back, and a refusal writes nothing but the run's opening.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/match_commit.h"
#include "records/match_list.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/team_model.h"

namespace {

using namespace fuzz;

const std::string LIST_PATH = ".\\DATA\\FUZZ.LST";
const std::string TEAMS_PATH = ".\\DATA\\FUZZ.JOU";
const std::string LIST = "DATA/FUZZ.LST";
const std::string TEAMS = "DATA/FUZZ.JOU";

std::int16_t goals(std::string_view text) {
    return static_cast<std::int16_t>(std::clamp(number(text), -32768L, 32767L));
}

// A record's fields as they stand on its line, the text starting after its
// "*": home up to "-", away up to "(", the goals up to "-" and ")", an
// overtime "j", one byte, and the remarks with the line feed.
struct Fields {
    std::string_view home, away, home_goals_text, away_goals_text, remarks;
    std::int16_t home_goals = 0, away_goals = 0, overtime = 0;
    std::size_t length = 0;
};
Fields fields_of(std::string_view text) {
    Fields f;
    const std::size_t lf = text.find('\n');
    f.length = lf == none ? text.size() : lf + 1;
    const std::string_view part = text.substr(0, lf);
    std::size_t at = 0;
    auto field = [&](char separator, std::string_view& value) {
        const std::size_t end = part.find(separator, at);
        if (end == none)
            return false;
        value = part.substr(at, end - at);
        at = end + 1;
        return true;
    };
    const bool whole = field('-', f.home) && field('(', f.away) && field('-', f.home_goals_text) &&
                       field(')', f.away_goals_text);
    f.home_goals = goals(f.home_goals_text);
    f.away_goals = goals(f.away_goals_text);
    if (whole) {
        if (at < part.size() && part[at] == 'j') {
            f.overtime = 1;
            ++at;
        }
        if (at < part.size())
            f.remarks = text.substr(at + 1, f.length - at - 1);
    }
    return f;
}

bool is_header(std::string_view t) {
    if (t.size() < 8 || t[0] != '[' || t[7] != ']' || t.substr(1, 6).find('\n') != none)
        return false;
    const std::string_view rest = t.substr(8);
    return rest.empty() || rest[0] == '\n' || rest == "\r" || rest.starts_with("\r\n");
}

struct Header {
    std::size_t at;
    std::string date;
    bool operator==(const Header&) const = default;
};
std::vector<Header> headers_of(std::string_view list) {
    std::vector<Header> headers;
    for (std::size_t at = 0; at < list.size(); at = list.find('\n', at) + 1) {
        if (is_header(list.substr(at)))
            headers.push_back({at, std::string(list.substr(at + 1, 6))});
        if (list.find('\n', at) == none)
            break;
    }
    return headers;
}

// A date entry takes: six digits, a day 01-31 and a month 01-12.
bool entry_date(std::string_view d) {
    if (d.size() != 6 ||
        !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int day = (d[0] - '0') * 10 + d[1] - '0';
    const int month = (d[2] - '0') * 10 + d[3] - '0';
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

// Every record of the list where it stands, with the date of the header
// line before it: a "*" outside a record's line starts one.
void check_records(std::string_view list, const std::vector<ListanOttelu>& read) {
    std::string date;
    std::size_t n = 0;
    std::vector<bool> starts(list.size() + 1, false);
    for (std::size_t at = 0; at < list.size();) {
        if (list[at] == '[' && (at == 0 || list[at - 1] == '\n') && is_header(list.substr(at))) {
            date = list.substr(at + 1, 6);
            at += 8;
        } else if (list[at] == '*') {
            const Fields f = fields_of(list.substr(at + 1));
            FUZZ_CHECK(n < read.size());
            const ListanOttelu& o = read[n++];
            std::string_view line = list.substr(at + 1, f.length);
            if (line.ends_with('\n'))
                line.remove_suffix(1);
            std::string_view remarks = f.remarks;
            if (remarks.ends_with('\n'))
                remarks.remove_suffix(1);
            FUZZ_CHECK_EQ(o.kohta, at);
            FUZZ_CHECK_EQ(o.pvm, date);
            FUZZ_CHECK_EQ(o.rivi, line);
            FUZZ_CHECK(o.koti == f.home && o.vieras == f.away && o.huomautukset == remarks);
            FUZZ_CHECK(o.kotimaalit == f.home_goals_text && o.vierasmaalit == f.away_goals_text);
            FUZZ_CHECK(o.kotitulos == f.home_goals && o.vierastulos == f.away_goals);
            FUZZ_CHECK_EQ(o.jatkoaika, f.overtime == 1);
            starts[at] = true;
            at += 1 + f.length;
        } else {
            ++at;
        }
    }
    FUZZ_CHECK_EQ(n, read.size());
    // Each "*" tells by its own line whether it starts a record.
    for (std::size_t at = 0; at <= list.size(); ++at)
        if (at == list.size() || list[at] == '*')
            FUZZ_CHECK_EQ(TIETUE_KOHDASSA(list, at), starts[at]);
}

// Holds the program's reading of every record (the text after each "*")
// and of every line's start against the model.
void check_reading(std::string_view list) {
    for (std::size_t star = 0; star < list.size(); ++star) {
        if (list[star] != '*')
            continue;
        const std::string_view text = list.substr(star + 1);
        const OttelunKentat k = LUE_OTTELU(text);
        const Fields f = fields_of(text);
        FUZZ_CHECK(k.koti == f.home && k.vieras == f.away && k.huomautukset == f.remarks);
        FUZZ_CHECK(k.kotimaalit == f.home_goals_text && k.vierasmaalit == f.away_goals_text);
        // A goal text entry could have stored.
        FUZZ_CHECK_EQ(KELPO_MAALIMAARA(k.kotimaalit),
                      k.kotimaalit.size() <= 3 &&
                          k.kotimaalit.find_first_not_of("0123456789") == none);
        FUZZ_CHECK(k.kotitulos == f.home_goals && k.vierastulos == f.away_goals);
        FUZZ_CHECK(k.jatkoaika == f.overtime && k.pituus == f.length);
        // Every field lies on the record's line.
        for (std::string_view v : {k.koti, k.vieras, k.huomautukset})
            FUZZ_CHECK(v.empty() ||
                       (v.data() >= text.data() && v.data() + v.size() <= text.data() + k.pituus));
    }
    std::size_t headers = 0;
    for (std::size_t at = 0; at < list.size(); ++at) {
        if (at != 0 && list[at - 1] != '\n')
            continue;
        const bool header = ON_PAIVAOTSIKKO(list.substr(at));
        FUZZ_CHECK(header == is_header(list.substr(at)));
        // The first ten bytes tell.
        FUZZ_CHECK(ON_PAIVAOTSIKKO(list.substr(at, 10)) == header);
        // The line's first six bytes as a typed date.
        FUZZ_CHECK_EQ(KELPO_PAIVAMAARA(list.substr(at, 6)), entry_date(list.substr(at, 6)));
        headers += header;
    }
    FUZZ_CHECK(headers == headers_of(list).size());
    check_records(list, LUE_OTTELUT(list));
}

// Year, month, day, by the bytes.
bool earlier(std::string_view a, std::string_view b) {
    const std::string x{a[4], a[5], a[2], a[3], a[0], a[1]};
    const std::string y{b[4], b[5], b[2], b[3], b[0], b[1]};
    return x < y;
}

std::string two_digits(int n) {
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string goal_text(std::uint8_t b) {
    if (b < 100)
        return std::to_string(b);
    if (b < 200)
        return "0" + std::to_string(b - 100);
    if (b < 250)
        return std::to_string(b * 4);
    return "";
}

// A name as the team file and the picker give it: no byte the files use
// for their structure, no control character.
std::string team_name(std::string_view typed, const char* otherwise) {
    std::string name;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && std::string_view("*<>-[](").find(c) == none &&
            name.size() < 13)
            name += c;
    return name.empty() ? otherwise : name;
}

// Remarks as they can be typed (no line feed, no zero byte), then as entry
// stores them: "+" for "*", "(" for "[", cut to 398 characters, and whether
// either was done.
std::string remarks_of(std::string_view typed) {
    std::string t;
    for (char c : typed)
        if (c != '\n' && c != '\0')
            t += c;
    std::string r;
    for (char c : t)
        r += c == '*' ? '+' : c == '[' ? '(' : c;
    const Huomautukset h = KORJATUT_HUOMAUTUKSET(t);
    FUZZ_CHECK_EQ(h.teksti, r.substr(0, 398));
    FUZZ_CHECK_EQ(h.merkit_vaihdettu, r != t);
    FUZZ_CHECK_EQ(h.lyhennetty, r.size() > 398);
    return h.teksti;
}

std::string team_record(const std::string& name, long points) {
    return "*" + name + "<" + std::to_string(points) + " 0 0 0 0 0 0 0 0 0 0 >\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    const std::uint8_t day = in.byte(), month = in.byte(), year = in.byte();
    const std::string home_goals = goal_text(in.byte());
    const std::string away_goals = goal_text(in.byte());
    const std::string home = team_name(in.text(), "KOTI");
    const std::string away = team_name(in.text(), "VIERAS");
    const std::string typed_remarks(in.text());
    const std::string list(in.rest());
    const std::string remarks = remarks_of(typed_remarks + typed_remarks);

    check_reading(list);
    const std::vector<Header> headers = headers_of(list);
    for (const Header& h : headers)
        FUZZ_CHECK_EQ(KELPO_PAIVAMAARA(h.date), entry_date(h.date));

    const Folder folder;
    std::string date =
        two_digits(day % 31 + 1) + two_digits(month % 12 + 1) + two_digits(year % 100);
    if ((flags & 32) && !headers.empty() && entry_date(headers[day % headers.size()].date))
        date = headers[day % headers.size()].date;
    FUZZ_CHECK(KELPO_PAIVAMAARA(date));
    const std::string teams_file = "VOITTO:2,\nTASAPELI:1,\nHAVIO:0,\nJATKOAIKA:1,\n"
                                   "PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n" +
                                   team_record(home, flags & 2 ? 9998 : 0) +
                                   (flags & 4 ? "" : team_record(away, 0));
    write(LIST, list);
    write(TEAMS, teams_file);
    if (flags & 8)
        make_read_only(LIST);

    // The place: after the header of the date, before the block of the
    // first later date, or at the end in a new block.
    std::size_t place = list.size();
    bool new_block = true;
    for (const Header& h : headers) {
        if (h.date == date) {
            place = h.at + 8;
            new_block = false;
            break;
        }
        if (earlier(date, h.date)) {
            place = h.at == 0 ? 0 : h.at - 1;
            break;
        }
    }
    const Paikka p = PAIVAN_PAIKKA(list, date);
    FUZZ_CHECK(p.kohta == place && p.uusi_lohko == new_block);
    const std::string opening = new_block ? "\n[" + date + "]\n" : "\n";
    FUZZ_CHECK_EQ(AVAUS(p, date), opening);
    const std::optional<std::vector<ListanOttelu>> listed =
        LUE_OTTELULISTA(kansio().polku(LIST_PATH));
    FUZZ_CHECK(listed.has_value());
    check_records(list, *listed);
    std::optional<Syottoajo> run = AVAA_AJO(kansio().polku(LIST_PATH), date);
    if (flags & 8) {
        FUZZ_CHECK(!run);
        FUZZ_CHECK(read(LIST) == list);
        return 0;
    }
    FUZZ_CHECK(run && run->paikka == place && run->uusi_lohko == new_block &&
               run->alkukoko == list.size());

    const std::string record = OTTELURIVI(home, away, home_goals, away_goals, flags & 1, remarks);
    FUZZ_CHECK(record == "*" + home + "-" + away + "(" + home_goals + "-" + away_goals + ")" +
                             (flags & 1 ? "j" : "") + "{" + remarks);
    std::string added = opening; // what the list holds at the place in the end
    bool recorded = false;
    std::string teams_after = teams_file;
    if (flags & 16) {
        const Ottelu match{home,   away, home_goals, away_goals, static_cast<bool>(flags & 1),
                           remarks};
        // The changes the match makes, from the home team's side.
        const long hg = std::clamp(number(home_goals), 0L, 999L);
        const long ag = std::clamp(number(away_goals), 0L, 999L);
        FUZZ_CHECK(KELPO_MAALIMAARA(home_goals) && KELPO_MAALIMAARA(away_goals));
        // In a league with overtime a draw goes to it, a one-goal win is
        // asked; without, never.
        FUZZ_CHECK(JATKOAIKA(false, hg, ag) == Jatkoaika::ei);
        FUZZ_CHECK_EQ(JATKOAIKA(true, hg, ag), hg == ag                       ? Jatkoaika::aina
                                               : hg - ag == 1 || ag - hg == 1 ? Jatkoaika::kysytaan
                                                                              : Jatkoaika::ei);
        const std::int16_t result[3] = {hg > ag, hg == ag, hg < ag};
        const std::int16_t home_change[10] = {result[0], result[1], result[2],
                                              static_cast<std::int16_t>(hg),
                                              static_cast<std::int16_t>(ag)};
        const std::int16_t away_change[10] = {0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              result[2],
                                              result[1],
                                              result[0],
                                              static_cast<std::int16_t>(ag),
                                              static_cast<std::int16_t>(hg)};
        const std::vector<Record> records = records_of(teams_file);
        const Record* h = record_named(records, home);
        const Record* a = record_named(records, away);
        const int points[3] = {2, 1, 0};
        long home_after[11], away_after[11];
        // Each team in turn: there, and its change fits.
        Kirjaus expected = Kirjaus::kirjattu;
        if (h == nullptr)
            expected = Kirjaus::joukkue_puuttuu;
        else if (!changed(h->numbers, points, home_change, home_after))
            expected = Kirjaus::ei_mahdu;
        else if (a == nullptr)
            expected = Kirjaus::joukkue_puuttuu;
        else if (!changed(h == a ? home_after : a->numbers, points, away_change, away_after))
            expected = Kirjaus::ei_mahdu;
        FUZZ_CHECK_EQ(KIRJAA_OTTELU(kansio(), *run, kansio().polku(TEAMS_PATH), match), expected);
        if (expected == Kirjaus::kirjattu) {
            recorded = true;
            added += record + "\n";
            // The later record first, so that the earlier one stays where
            // it stood.
            if (h == a) {
                teams_after = with_numbers(teams_file, *h, away_after);
            } else {
                teams_after = with_numbers(teams_file, *a, away_after);
                teams_after = with_numbers(teams_after, *h, home_after);
            }
        } else {
            FUZZ_CHECK(read(LIST) == list);
        }
    } else {
        FUZZ_CHECK(LISAA_AJOON(kansio(), *run, record, false) == Kirjaus::kirjattu);
        if (new_block)
            added += "\n";
    }
    FUZZ_CHECK(SULJE_AJO(kansio(), *run) == Kirjaus::kirjattu);

    const std::string now = read(LIST);
    FUZZ_CHECK(now == list.substr(0, place) + added + list.substr(place));
    FUZZ_CHECK(read(TEAMS) == teams_after);
    FUZZ_CHECK(names_in("DATA") == (std::vector<std::string>{"FUZZ.JOU", "FUZZ.LST"}));

    // What was written reads back: every header as it stood (the later ones
    // moved on by what came in), the run's own, and its match.
    check_reading(now);
    std::vector<Header> expected_headers;
    for (Header h : headers) {
        if (h.at >= place)
            h.at += added.size();
        expected_headers.push_back(h);
    }
    if (new_block)
        expected_headers.push_back({place + 1, date});
    std::sort(expected_headers.begin(), expected_headers.end(),
              [](const Header& a, const Header& b) { return a.at < b.at; });
    FUZZ_CHECK(headers_of(now) == expected_headers);
    if (recorded) {
        const OttelunKentat k =
            LUE_OTTELU(std::string_view(now).substr(place + opening.size() + 1));
        FUZZ_CHECK(k.koti == home && k.vieras == away && k.huomautukset == remarks + "\n");
        FUZZ_CHECK(k.kotitulos == goals(home_goals) && k.vierastulos == goals(away_goals));
        FUZZ_CHECK(k.jatkoaika == (flags & 1 ? 1 : 0) && k.pituus == record.size());
    }
    return 0;
}
