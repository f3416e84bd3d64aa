// import: the matches of a results file into a league, as match entry would
// have entered them, whole or not at all.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/csv_input.h"
#include "cli/import_rows.h"
#include "cli/ledger.h"
#include "cli/results_layout.h"
#include "cli/session.h"
#include "cli/transliteration.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/textscreen.h"
#include "records/import.h"
#include "records/match_commit.h"
#include "records/team_file.h"
#include "records/typed_text.h"

namespace ravelo_data {

namespace {

// An empty map, odds_columns or encoding stands for an option that was not given; the code below
// tests for that instead of a separate flag.
struct ImportOptions {
    std::string league, file, map, odds_columns, encoding;
    bool dry_run = false;
};

// What standard input is called in messages, given as "-".
constexpr const char* STANDARD_INPUT = "standard input";
std::string shown_name(const std::string& given) { return given == "-" ? STANDARD_INPUT : given; }

// The bytes of a file given on the command line, standard input for "-",
// read in pieces into one string.
std::string read_whole(const std::string& given) {
    const std::string shown = shown_name(given);
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    if (given == "-") {
        // fread gives 0 both at the end of the input and on an error, so ferror has to tell the
        // two apart after the loop.
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), stdin)) > 0;)
            bytes.append(buffer.data(), n);
        if (std::ferror(stdin))
            throw Failure(FILES_REFUSE, "cannot read " + shown + ": nothing was imported");
        return bytes;
    }
    const std::filesystem::path path = std::filesystem::absolute(given);
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        throw Failure(FILES_REFUSE, "there is no file " + shown + ": nothing was imported");
    if (std::filesystem::is_directory(path, error))
        throw Failure(FILES_REFUSE, shown + " is a folder: nothing was imported");
    std::ifstream in(path, std::ios::binary);
    // The size is just a hint that spares regrowing the string; where it cannot be had, the error
    // is ignored and the loop below still reads to the end.
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error)
        bytes.reserve(static_cast<std::size_t>(size));
    // The last read usually falls short and sets eofbit and failbit together, yet gcount still
    // tells how many bytes came, so they are appended before the stream is tested again.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // A file that could not be opened skips the loop with failbit but no eofbit, and so ends here
    // as well as a read that broke off.
    if (!in.eof() || in.bad())
        throw Failure(FILES_REFUSE, "cannot read " + shown + ": nothing was imported");
    return bytes;
}

std::string in_quotes(std::string_view text) { return "\"" + visible(text) + "\""; }

std::string lower(std::string_view text) {
    // Changes ASCII letters and nothing else, so the bytes of a multi-byte UTF-8 character pass
    // through whole; an É and an é stay different.
    std::string l(text);
    std::transform(l.begin(), l.end(), l.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return l;
}

// The teams of the --map file: each name of the results file that is
// given there, and the league's team it stands for.
std::map<std::string, std::string> read_map(std::string bytes, const std::string& file,
                                            const LajinTiedot& league, std::string_view team_file,
                                            Problems& problems) {
    const std::vector<Joukkuetietue> teams = LUE_JOUKKUETIETUEET(team_file);
    std::map<std::string, std::string> names;
    std::map<std::string, std::size_t> lines;
    // The map goes through text_as_utf8 with the default guess: --encoding speaks of the results
    // file alone.
    const std::vector<CsvRow> rows = read_csv(text_as_utf8(std::move(bytes), file), file);
    for (const CsvRow& row : rows) {
        std::vector<std::string_view> f;
        for (const std::string& field : row.fields)
            f.push_back(trimmed(field));
        // Trailing empty fields do not count, so "A,B,," is still a row of two.
        while (!f.empty() && f.back().empty())
            f.pop_back();
        const std::string at = file + " line " + std::to_string(row.line) + ": ";
        // The FROM,TO heading is optional and recognised on the first row alone, by comparing
        // addresses, which works because the loop takes rows by reference. Further down the same
        // words are an ordinary mapping.
        if (&row == &rows.front() && f.size() == 2 && lower(f[0]) == "from" && lower(f[1]) == "to")
            continue;
        if (f.size() != 2 || f[0].empty() || f[1].empty()) {
            problems.add(at + "a row of the map is a name of the results file and the league's "
                              "team it stands for: FROM,TO");
            continue;
        }
        // The TO name is brought to the form in which it is looked up among the team records, and
        // that form is what the map stores, so read_rows can use it as a team name without
        // converting it again.
        const std::string team = KIRJOITETTUNA(platform::cp437::from_utf8(f[1]));
        if (!ETSI_TIETUE(teams, team)) {
            problems.add(at + "no team " + in_quotes(f[1]) + " in " + utf8(league.nimi));
            continue;
        }
        // try_emplace leaves an earlier entry as it is, so the iterator gives the line of the
        // first mention for the message. Names are compared exactly, letter case included, and a
        // repeat is refused even when it names the same team.
        const auto [earlier, added] = lines.try_emplace(std::string(f[0]), row.line);
        if (!added) {
            problems.add(at + in_quotes(f[0]) + " is in the map already, on line " +
                         std::to_string(earlier->second));
            continue;
        }
        names[std::string(f[0])] = team;
    }
    return names;
}

// The column of the header row with the name, in any letter case.
std::optional<std::size_t> column_of(const CsvRow& header, std::string_view name) {
    for (std::size_t i = 0; i < header.fields.size(); ++i)
        if (lower(trimmed(header.fields[i])) == lower(name))
            return i;
    return std::nullopt;
}

Columns find_columns(const CsvRow& header, const std::string& file) {
    auto find = [&](std::string_view name) { return column_of(header, name); };
    std::string missing;
    std::size_t found[5] = {};
    // Goes on past a missing column so that one message can list them all. The zeros left in found
    // for missing columns do no harm, since the Failure comes before they are used.
    for (int i = 0; i < 5; ++i) {
        if (const std::optional<std::size_t> c = find(RESULT_COLUMNS[i]))
            found[i] = *c;
        else
            missing += std::string(missing.empty() ? "" : ", ") + RESULT_COLUMNS[i];
    }
    if (!missing.empty())
        throw Failure(FILES_REFUSE,
                      file + " line " + std::to_string(header.line) + ": the header row lacks " +
                          missing +
                          " (it must name Date, HomeTeam, AwayTeam, FTHG and FTAG): nothing was "
                          "imported");
    // In the order of the fields of Columns; OT and Remarks may be absent and stay nullopt, which
    // read_rows takes as no overtime and no remarks.
    return {found[0], found[1], found[2], found[3], found[4], find("OT"), find("Remarks")};
}

// The default 1X2 columns: Pinnacle's closing odds, its odds at the time
// the file was written, the market's average (in two spellings), Bet365's.
constexpr std::array<std::array<const char*, 3>, 5> ODDS_1X2 = {{{"PSCH", "PSCD", "PSCA"},
                                                                 {"PSH", "PSD", "PSA"},
                                                                 {"AvgH", "AvgD", "AvgA"},
                                                                 {"BbAvH", "BbAvD", "BbAvA"},
                                                                 {"B365H", "B365D", "B365A"}}};
// And of over and under 2.5 goals, in the same order.
constexpr std::array<std::array<const char*, 2>, 4> ODDS_TOTALS = {
    {{"PC>2.5", "PC<2.5"}, {"P>2.5", "P<2.5"}, {"Avg>2.5", "Avg<2.5"}, {"BbAv>2.5", "BbAv<2.5"}}};

// The sets of columns the header has whole, of those given.
template <std::size_t N>
OddsColumns present(const CsvRow& header, std::span<const std::array<const char*, N>> sets) {
    // A set counts only when the header has each of its columns: PSH and PSD without PSA are
    // passed over. sets and names grow together, so one index serves both, and their order is the
    // order of preference row_odds follows.
    OddsColumns found;
    for (const auto& set : sets) {
        std::vector<std::size_t> columns;
        std::string names;
        for (const char* name : set)
            if (const std::optional<std::size_t> c = column_of(header, name)) {
                columns.push_back(*c);
                names += (names.empty() ? "" : ",") + std::string(name);
            }
        if (columns.size() == N) {
            found.sets.push_back(std::move(columns));
            found.names.push_back(std::move(names));
        }
    }
    return found;
}

// The 1X2 columns --odds-columns names, each of which the header must have.
OddsColumns chosen_odds_columns(const CsvRow& header, const std::string& given,
                                const std::string& file) {
    std::vector<std::string> names;
    std::string name;
    for (std::istringstream in(given); std::getline(in, name, ',');)
        names.emplace_back(trimmed(name));
    if (names.size() != 3 ||
        std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); }))
        throw Failure(USAGE, "--odds-columns takes the columns of the home win's, the draw's and "
                             "the away win's odds, such as PSCH,PSCD,PSCA");
    // A single set, so there is nothing to fall back on: a row without odds in these columns is
    // kept without 1X2 odds, even if it has others.
    OddsColumns chosen;
    chosen.sets.emplace_back();
    for (const std::string& n : names) {
        const std::optional<std::size_t> c = column_of(header, n);
        if (!c)
            throw Failure(FILES_REFUSE, file + " line " + std::to_string(header.line) +
                                            ": the header row has no column " + n +
                                            " (--odds-columns): nothing was imported");
        chosen.sets.back().push_back(*c);
    }
    chosen.names.push_back(names[0] + "," + names[1] + "," + names[2]);
    return chosen;
}

// Decimal odds in a cell, such as 2.10, rounded to the thousandth; none when
// the cell is empty or holds no odds above 1.
std::optional<Thousandths> odds_cell(std::string_view cell) {
    cell = trimmed(cell);
    const std::size_t point = cell.find('.');
    const std::string_view whole = cell.substr(0, point);
    const std::string_view part =
        point == std::string_view::npos ? std::string_view() : cell.substr(point + 1);
    const auto digits = [](std::string_view d) {
        return !d.empty() &&
               std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Digits alone are taken: "2.", "+2", "2,10" and "1e3" give none. The limit of seven whole
    // digits bounds the value before the arithmetic, to at most 10,000,000,000 thousandths, ahead
    // of the test against ODDS_MAX.
    if (!digits(whole) || (point != std::string_view::npos && !digits(part)) || whole.size() > 7)
        return std::nullopt;
    Thousandths value = 0;
    for (const char c : whole)
        value = value * 10 + (c - '0');
    // Takes exactly three decimals, with zeros for those the cell lacks, then rounds on the
    // fourth: "2.1" becomes 2100, and "1.8756" first 1875 and then 1876.
    for (std::size_t i = 0; i < 3; ++i)
        value = value * 10 + (i < part.size() ? part[i] - '0' : 0);
    if (part.size() > 3 && part[3] >= '5')
        ++value;
    // Tested after the rounding: "1.0004" comes to 1000 and is refused, "1.0005" to 1001 and gets
    // past the lower bound.
    if (value <= 1000 || value > ODDS_MAX)
        return std::nullopt;
    return value;
}

// A row's odds of one kind: the first set of columns whose cells all hold
// odds, and that set's index.
std::optional<std::pair<std::vector<Thousandths>, std::size_t>>
row_odds(const CsvRow& row, const OddsColumns& columns) {
    // Odds from different sets are never mixed: a cell without odds breaks off the set, which
    // leaves values shorter than the set, and the next set starts afresh. A row that ends early is
    // treated as having empty cells there.
    for (std::size_t s = 0; s < columns.sets.size(); ++s) {
        std::vector<Thousandths> values;
        for (const std::size_t c : columns.sets[s]) {
            const std::optional<Thousandths> o =
                c < row.fields.size() ? odds_cell(row.fields[c]) : std::nullopt;
            if (!o)
                break;
            values.push_back(*o);
        }
        if (values.size() == columns.sets[s].size())
            return std::pair{std::move(values), s};
    }
    return std::nullopt;
}

// A count of shots on target in a cell: up to three digits.
std::optional<int> shots_cell(std::string_view cell) {
    cell = trimmed(cell);
    // The limit of three digits keeps stoi from overflowing and the result within the std::int16_t
    // that row_facts stores it in.
    if (cell.empty() || cell.size() > 3 ||
        !std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(std::string(cell));
}

// A match of the results file as it stands there, for what is told of it.
struct Given {
    std::string date, home, away, fthg, ftag;
};

// Shows the import's progress on a terminal, on one line of its own that
// it clears before anything else is told.
class Progress {
  public:
    Progress() : on_(platform::text_screen::is_terminal(stderr)) {}
    // Also runs when a Failure leaves run_import, so the message does not land behind a half-drawn
    // bar.
    ~Progress() { clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // So many runs of the import placed.
    void operator()(std::size_t done, std::size_t total) {
        if (!on_ || total == 0)
            return;
        const int percent = static_cast<int>(100 * done / total);
        // Redraws when the whole percentage changes, not at each call, which keeps a long import
        // from flooding the terminal.
        if (percent == percent_)
            return;
        percent_ = percent;
        // The bar has 30 places, rounded down: 1 of 3 is 33 percent, which gives 9 marks and 21
        // blanks. done must not exceed total, or the count of blanks could wrap around.
        const std::string bar(static_cast<std::size_t>(percent * 30 / 100), '#');
        show("importing [" + bar + std::string(30 - bar.size(), ' ') + "] " +
             std::to_string(percent) + "%");
    }
    // The files being written, which takes its own time on a slow disk.
    void writing(const std::string& files) { show("writing " + files + " ..."); }
    void clear() {
        if (shown_)
            std::fputs("\r\033[K", stderr);
        shown_ = false;
    }

  private:
    void show(const std::string& line) {
        if (!on_)
            return;
        // The carriage return goes back to the start of the line and ESC[K erases to its end, so a
        // shorter text leaves nothing of a longer one. Without a line feed, the flush makes sure
        // it shows.
        std::fprintf(stderr, "\r\033[K%s", line.c_str());
        std::fflush(stderr);
        shown_ = true;
    }
    bool on_;
    bool shown_ = false;
    // Below the range of percentages, so that 0% is drawn too.
    int percent_ = -1;
};

// A checksum of the bytes (FNV-1a), to know the same file when it is read
// again.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// What stands in the way of the import, as the problems of TUO_OTTELUT
// say it, the rows they name as the file has them.
void report_problems(const Tuonti& t, const std::map<std::size_t, Given>& by_line,
                     const std::string& file, const LajinTiedot& league,
                     const std::map<std::string, Source, std::less<>>& sources,
                     Problems& problems) {
    for (const Tuontiongelma& p : t.ongelmat) {
        const std::string at = file + " line " + std::to_string(p.rivi) + ": ";
        const Given* g = p.rivi != 0 ? &by_line.at(p.rivi) : nullptr;
        switch (p.virhe) {
        case Tuontivirhe::paivamaara:
            problems.add(at + "no such date: " + g->date);
            break;
        case Tuontivirhe::maalit:
            if (g->fthg.empty() || g->ftag.empty())
                problems.add(at + (g->fthg.empty() ? "FTHG" : "FTAG") +
                             " is empty: a match not played cannot be imported");
            else
                problems.add(at + "the goals " + in_quotes(g->fthg) + " and " + in_quotes(g->ftag) +
                             " are not both numbers of at most three digits");
            break;
        case Tuontivirhe::ei_jatkoaikaa:
            problems.add(at + "OT says overtime, but a match of " + g->fthg + "-" + g->ftag +
                         " cannot have gone to overtime (a draw or a one-goal difference can)");
            break;
        case Tuontivirhe::ristiriita:
            // A toinen_rivi of 0 says that the other score comes from the match list and not from
            // a second row of the file.
            problems.add(at + visible(g->home) + " - " + visible(g->away) + " on " + g->date +
                         " is " + g->fthg + "-" + g->ftag + " here, but " +
                         visible(utf8(p.kotimaalit)) + "-" + visible(utf8(p.vierasmaalit)) +
                         (p.toinen_rivi == 0 ? " in the match list"
                                             : " on line " + std::to_string(p.toinen_rivi)));
            break;
        case Tuontivirhe::nimi_ei_kelpaa:
            problems.add(at + "the team name " + in_quotes(utf8(p.joukkue)) +
                         " cannot be added: give the team a name with --map");
            break;
        case Tuontivirhe::liikaa_joukkueita: {
            // The names a --map must give teams the league has.
            std::string teams;
            for (const std::string& name : p.uudet) {
                teams += "\n  " + utf8(name);
                for (const auto& [raw, source] : sources)
                    if (source.name == name)
                        teams +=
                            ", from " + in_quotes(raw) + " on line " + std::to_string(source.line);
            }
            problems.add(utf8(league.nimi) + " would have " + std::to_string(t.joukkueita) +
                         " teams, and Ravelo has places for " +
                         std::to_string(JOUKKUEITA_ENINTAAN) + "; the " +
                         count_of(p.uudet.size(), "team", "teams") +
                         " it would add (a --map can name them as teams it has):" + teams);
            break;
        }
        case Tuontivirhe::ei_mahdu:
            problems.add(at + "a statistic of " + utf8(p.joukkue) +
                         " would leave the range -999...9999");
            break;
        case Tuontivirhe::tietue_rikki:
            problems.add("the record of " + utf8(p.joukkue) + " in " +
                         league.kerrottu(league.joukkuetiedosto) +
                         " is not closed by its \">\", and its statistics cannot be changed");
            break;
        }
    }
}

} // namespace

// Reads the whole text into matches and, where the header has columns for them, the kinds of facts
// each row holds, at the same index. A bad row is reported and left out while reading goes on, so
// one run shows as many problems as it can; the result is complete only if problems was empty on
// entry and still is on return.
ImportRows read_rows(std::string_view text, const std::string& file,
                     const std::string& odds_columns_given,
                     const std::map<std::string, std::string>& mapped, Problems& problems) {
    CsvReader reader(text, file);
    CsvRow row;
    if (!reader.next(row))
        throw Failure(FILES_REFUSE, file + " has no header row (it must name Date, "
                                           "HomeTeam, AwayTeam, FTHG and FTAG): nothing "
                                           "was imported");
    // Copied, because next reuses row for the rows that follow.
    const CsvRow header = row;
    const Columns c = find_columns(header, file);
    const OddsColumns odds_columns = odds_columns_given.empty()
                                         ? present<3>(header, ODDS_1X2)
                                         : chosen_odds_columns(header, odds_columns_given, file);
    const OddsColumns totals_columns = present<2>(header, ODDS_TOTALS);
    const std::optional<std::size_t> home_shots = column_of(header, "HST");
    const std::optional<std::size_t> away_shots = column_of(header, "AST");
    const bool with_facts =
        !odds_columns.sets.empty() || !totals_columns.sets.empty() || (home_shots && away_shots);

    // Every row read as a match, what else it says of the match, and the
    // teams it names. A row takes no more than a line, so the lines are
    // room enough for the matches.
    ImportRows rows{c, odds_columns, totals_columns, home_shots, away_shots, with_facts, {}, {},
                    {}};
    Tuotavat& matches = rows.matches;
    std::vector<FactKinds>& kinds = rows.kinds;
    const std::size_t lines =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    matches.varaa(lines);
    if (with_facts)
        kinds.reserve(lines);
    std::map<std::string, Source, std::less<>>& sources = rows.sources;
    // One object serves the whole loop, so that its strings keep their memory from row to row.
    // What a row may leave out, the overtime flag and the remarks, is therefore reset before the
    // row is stored.
    TuotavaOttelu m;
    while (reader.next(row)) {
        const auto at = [&] { return file + " line " + std::to_string(row.line) + ": "; };
        bool readable = true;
        auto field = [&](std::size_t i, const char* name) -> std::string_view {
            if (i >= row.fields.size()) {
                // The first missing column is reported and the others of the same row are not, as
                // one short row is one problem. The views returned point into row.fields and hold
                // until the next row is read.
                if (readable)
                    problems.add(at() + "no " + name + " (the row ends after " +
                                 std::to_string(row.fields.size()) + " fields)");
                readable = false;
                return {};
            }
            return trimmed(row.fields[i]);
        };
        const std::string_view date = field(c.date, "Date"), home = field(c.home, "HomeTeam"),
                               away = field(c.away, "AwayTeam"), fthg = field(c.fthg, "FTHG"),
                               ftag = field(c.ftag, "FTAG");
        if (!readable)
            continue;
        m.rivi = row.line;
        // A bad date does not end the row here: the names and OT are still checked, so that their
        // problems are told in the same run.
        switch (ListDate d = list_date(date); d.problem) {
        case DateProblem::none:
            m.pvm = std::move(d.pvm);
            break;
        case DateProblem::form:
            problems.add(at() + "the date " + in_quotes(date) +
                         " is not dd/mm/yy, dd/mm/yyyy or yyyy-mm-dd");
            readable = false;
            break;
        case DateProblem::year:
            problems.add(at() + "the date " + in_quotes(date) + " is outside " +
                         std::to_string(FIRST_YEAR) + "-" + std::to_string(LAST_YEAR) +
                         ": the match list keeps a year's last two digits, which stand for "
                         "those years, so it would come back a century off");
            readable = false;
            break;
        }
        for (const auto& [name, column, side] :
             {std::tuple{home, "HomeTeam", &m.koti}, {away, "AwayTeam", &m.vieras}}) {
            if (name.empty()) {
                problems.add(at() + "no " + column);
                readable = false;
                continue;
            }
            // The comparator std::less<> lets find take the string_view, so a string is built for
            // a name's first appearance and not for each row.
            auto s = sources.find(name);
            if (s == sources.end()) {
                s = sources.emplace(std::string(name), Source{}).first;
                s->second.line = row.line;
                // The map comes before as_team_name, so a mapped name is used as read_map stored
                // it. This block runs once for a spelling, which fixes its line to the first row
                // that has it and reports an unusable name once.
                if (const auto to = mapped.find(s->first); to != mapped.end()) {
                    s->second.name = to->second;
                    s->second.mapped = true;
                } else {
                    s->second.name = as_team_name(name);
                }
                if (s->second.name.empty())
                    problems.add(at() + "the team " + in_quotes(name) +
                                 " has nothing Ravelo's names can hold: give it a name with --map");
            }
            *side = s->second.name;
        }
        if (!m.koti.empty() && m.koti == m.vieras) {
            problems.add(at() +
                         (home == away ? in_quotes(home) + " plays itself"
                                       : in_quotes(home) + " and " + in_quotes(away) +
                                             " are both " + utf8(m.koti)) +
                         ": a match is between two teams");
            readable = false;
        }
        m.kotimaalit = fthg;
        m.vierasmaalit = ftag;
        m.jatkoajalla = false;
        if (c.ot) {
            const std::string ot =
                row.fields.size() > *c.ot ? lower(trimmed(row.fields[*c.ot])) : "";
            if (ot == "1" || ot == "ot" || ot == "so") {
                m.jatkoajalla = true;
            } else if (!ot.empty() && ot != "0") {
                problems.add(at() + "OT is " + in_quotes(trimmed(row.fields[*c.ot])) +
                             ": 1, OT or SO for a match decided after regulation time, else 0 or "
                             "nothing");
                readable = false;
            }
        }
        m.huomautukset.clear();
        if (c.remarks && row.fields.size() > *c.remarks)
            m.huomautukset = as_typed(row.fields[*c.remarks]);
        // Once there is a problem the import will be refused, so no further match is stored,
        // though the loop goes on to find more problems.
        if (!readable || !problems.empty())
            continue;
        matches.lisaa(m);
        // Pushed right after its match, which keeps kinds[i] with match i; keep_facts depends on
        // that. Of the RowFacts just the FactKinds part stays, and the values are read from the
        // text again later.
        if (with_facts)
            kinds.push_back(row_facts(row, rows));
    }
    return rows;
}

// Called twice for a row that goes to the ledger, first for the kinds in read_rows and then for
// the values in keep_facts, so it must depend on nothing but the row and the columns.
RowFacts row_facts(const CsvRow& row, const ImportRows& rows) {
    RowFacts d;
    if (const auto o = row_odds(row, rows.odds_columns)) {
        std::copy(o->first.begin(), o->first.end(), d.odds.begin());
        // An index into odds_columns.sets and names alike. There are at most five sets, so it fits
        // the byte.
        d.odds_source = static_cast<std::uint8_t>(o->second);
    }
    if (const auto o = row_odds(row, rows.totals_columns)) {
        std::copy(o->first.begin(), o->first.end(), d.totals.begin());
        d.has_totals = true;
    }
    if (rows.home_shots && rows.away_shots) {
        const auto cell = [&](std::size_t i) {
            return i < row.fields.size() ? shots_cell(row.fields[i]) : std::nullopt;
        };
        const std::optional<int> h = cell(*rows.home_shots), a = cell(*rows.away_shots);
        if (h && a) {
            d.shots = {static_cast<std::int16_t>(*h), static_cast<std::int16_t>(*a)};
            d.has_shots = true;
        }
    }
    return d;
}

namespace {

// Two teams of the file that would get one name, unless the map says so of
// both.
void name_clashes(const std::map<std::string, Source, std::less<>>& sources, Problems& problems) {
    // Groups the file's spellings by the team name they lead to. Spellings with an empty name are
    // left out, since read_rows has reported them already.
    std::map<std::string, std::vector<std::pair<std::string, const Source*>>> by_name;
    for (const auto& [name, source] : sources)
        if (!source.name.empty())
            by_name[source.name].emplace_back(name, &source);
    for (const auto& [name, from] : by_name) {
        // Two spellings for one team pass if both come from the map; one mapped and one not is
        // still a clash, since nobody has said that the unmapped one is the same team.
        if (from.size() < 2 ||
            std::all_of(from.begin(), from.end(), [](const auto& f) { return f.second->mapped; }))
            continue;
        std::vector<std::pair<std::string, const Source*>> in_order = from;
        std::sort(in_order.begin(), in_order.end(),
                  [](const auto& a, const auto& b) { return a.second->line < b.second->line; });
        std::vector<std::string> teams;
        for (const auto& [raw, source] : in_order)
            teams.push_back(in_quotes(raw) + " (line " + std::to_string(source->line) + ")");
        problems.add("the teams " + joined(teams) + " would all be " + utf8(name) +
                     ": give them names of their own with --map");
    }
}

// What the import added, or would add with --dry-run.
void report(const Tuonti& t, const ImportRows& rows, const LajinTiedot& league, bool dry_run) {
    const Tuotavat& matches = rows.matches;
    const std::map<std::string, Source, std::less<>>& sources = rows.sources;
    if (!t.uudet.empty()) {
        std::printf(dry_run ? "Teams to add:\n" : "Teams added:\n");
        for (const std::string& name : t.uudet) {
            std::string from;
            // Where the name is not just the file's name typed in.
            for (const auto& [raw, source] : sources)
                if (source.name == name && KIRJOITETTUNA(platform::cp437::from_utf8(raw)) != name)
                    from += (from.empty() ? " (from " : ", ") + in_quotes(raw);
            std::printf("  %s%s\n", utf8(name).c_str(), from.empty() ? "" : (from + ")").c_str());
        }
    }
    if (dry_run && !t.lisatyt.empty()) {
        std::printf("Matches to add:\n");
        const Rows table{{RESULT_COLUMNS, RESULT_COLUMNS + 7},
                         {false, false, false, true, true, false, false},
                         [&](const RowSink& sink) {
                             Tuotavat::Puskuri buffer;
                             std::vector<std::string> row;
                             // lisatyt holds indexes into matches, and jatkoajalla is indexed the
                             // same way; the overtime shown is taken from the import's result and
                             // not from matches.
                             for (const std::size_t i : t.lisatyt) {
                                 const Tuotavat::Kentat m = matches.kentat(i, buffer);
                                 row = {file_date(m.pvm),
                                        utf8(m.koti),
                                        utf8(m.vieras),
                                        std::string(m.kotimaalit),
                                        std::string(m.vierasmaalit),
                                        t.jatkoajalla[i] ? "1" : "0",
                                        utf8(KORJATUT_HUOMAUTUKSET(m.huomautukset).teksti)};
                                 sink(row);
                             }
                         }};
        print_text(table);
    }
    std::printf(
        "%s: %s %s, %s %s, %zu skipped as already in the list%s\n", utf8(league.nimi).c_str(),
        count_of(t.uudet.size(), "team", "teams").c_str(), dry_run ? "to add" : "added",
        count_of(t.lisatyt.size(), "match", "matches").c_str(), dry_run ? "to add" : "added",
        t.ohitetut.size(),
        t.toistetut.empty()
            ? ""
            : (", " + std::to_string(t.toistetut.size()) + " repeated in the file").c_str());
}

// What the file says beyond the scores goes to the ledger once the matches
// are in the list: for those added, and for those already there that the
// ledger knows less of. A row repeated in the file is the match of its
// first row, which speaks for it. Of each row no more than the kinds of
// its facts is held while the list is made: their values come from the
// file's text, which text_again gives once the list is made, read again.
void keep_facts(const Tuonti& t, const ImportRows& rows, const LajinTiedot& league, bool dry_run,
                const std::string& file, const std::function<std::string_view()>& text_again) {
    if (!rows.with_facts)
        return;
    const std::vector<FactKinds>& kinds = rows.kinds;
    // The matches in the list, those added first, with no copy of their
    // places.
    const auto each_in_list = [&](const auto& f) {
        for (const std::size_t i : t.lisatyt)
            f(i);
        for (const std::size_t i : t.ohitetut)
            f(i);
    };
    const std::size_t in_list = t.lisatyt.size() + t.ohitetut.size();
    std::map<std::string, std::size_t> by_source;
    std::size_t without = 0, totals = 0, shots = 0;
    bool anything = false;
    // Counts from the kinds alone, so --dry-run gets its figures without the text being read
    // again.
    each_in_list([&](std::size_t i) {
        const FactKinds& d = kinds[i];
        if (d.odds_source != FactKinds::NO_ODDS)
            ++by_source[rows.odds_columns.names[d.odds_source]];
        else
            ++without;
        totals += d.has_totals;
        shots += d.has_shots;
        anything = anything || d.anything();
    });
    std::string columns;
    for (const auto& [source, n] : by_source)
        columns += (columns.empty() ? "" : ", ") + source + " " + std::to_string(n);
    std::printf("%s: 1X2 odds of %s%s, %s without; over/under 2.5 odds of %zu; shots on target "
                "of %zu\n",
                dry_run ? "To keep" : "Kept",
                count_of(in_list - without, "match", "matches").c_str(),
                columns.empty() ? "" : (" (" + columns + ")").c_str(),
                count_of(without, "row", "rows").c_str(), totals, shots);
    // Nothing to keep means that the ledger is not opened and text_again not called.
    if (dry_run || !anything)
        return;

    // Where each match's row starts: every row after the header is a
    // match, since none had a problem.
    const std::string_view text = text_again();
    CsvReader reader(text, file);
    CsvRow row;
    // Skips the header, so that starts[0] is the first match's row.
    reader.next(row);
    std::vector<std::size_t> starts;
    starts.reserve(kinds.size());
    // The offset is taken before the row is read: if the header ends at byte 40, starts[0] is 40,
    // and the offset after that row becomes starts[1]. A place that begins with blank lines works
    // too, as next skips them again.
    for (std::size_t at = reader.offset(); reader.next(row); at = reader.offset())
        starts.push_back(at);
    // A match's key from its row, as read_rows made its match of it.
    const auto key = [&]() -> MatchKey {
        const auto team = [&](std::size_t i) {
            // find cannot miss: read_rows entered the trimmed names of these same rows, and
            // text_again gives the same text or throws.
            return utf8(rows.sources.find(trimmed(row.fields[i]))->second.name);
        };
        return {league.tiedostonimi, list_date(trimmed(row.fields[rows.columns.date])).pvm,
                team(rows.columns.home), team(rows.columns.away)};
    };
    std::size_t added = 0;
    try {
        const std::unique_ptr<Ledger> ledger = open_ledger(league.kansio, true);
        Ledger::Change change(*ledger);
        each_in_list([&](std::size_t i) {
            reader.seek(starts[i]);
            reader.next(row);
            added += change.fill_in(row_facts(row, rows).data(key(), rows.odds_columns));
        });
        // Reached once the whole loop has run; a Failure on the way goes past it to the handler.
        change.commit();
    } catch (const Failure& f) {
        // The match files are already up to date at this point, so the message must not say that
        // nothing was imported. Importing again helps because matches then skipped as present are
        // in ohitetut, which each_in_list visits too.
        throw Failure(FILES_REFUSE, ledger_cause(f) +
                                        ": the matches are in the list, but their odds and "
                                        "shots are not kept; import the file again to keep them");
    }
    std::printf("%s now has what it lacked of %s\n", LEDGER_PATH,
                count_of(added, "match", "matches").c_str());
}

// Works in a fixed order: inputs are read, the session opened, the map and the rows checked, the
// new files made in memory by TUO_OTTELUT, both written as one change, and the ledger filled last.
// Up to the write a refusal leaves the league as it was; after it the matches stay even if the
// ledger fails. Large strings are let go as soon as they are done with, so the order of the steps
// also sets how much memory is held.
void run_import(const Global& global, const ImportOptions& options) {
    if (options.file == "-" && options.map == "-")
        throw Failure(USAGE, "FILE and --map cannot both be standard input");
    const Encoding encoding = options.encoding.empty()             ? Encoding::guess
                              : lower(options.encoding) == "utf-8" ? Encoding::utf8
                                                                   : Encoding::windows_1252;
    // The files are named as the user sees them, read before the session
    // takes the lock of the folder of DATA.
    const std::string file = shown_name(options.file);
    // Empty marks standard input, which cannot be read again. The path is made absolute so that
    // the second read looks in the same place whatever the current folder is by then.
    const std::string where = options.file == "-" ? "" : std::filesystem::absolute(options.file);
    std::string text = text_as_utf8(read_whole(options.file), file, encoding);
    std::optional<std::string> map_bytes =
        options.map.empty() ? std::nullopt : std::optional(read_whole(options.map));

    // Lives to the end of the function, so the reading of the league, the write and the ledger's
    // change fall within one session. A dry run asks for read access, as it writes nothing.
    const Session session(global.folder, options.dry_run ? Access::read : Access::write);
    const LajinTiedot league = session.league(options.league);
    const std::string team_file = read_team_file(league, ": nothing was imported");

    Problems problems;
    const std::map<std::string, std::string> mapped =
        map_bytes
            ? read_map(std::move(*map_bytes), shown_name(options.map), league, team_file, problems)
            : std::map<std::string, std::string>();
    // Stops on a faulty map before the rows are read, since teams it failed to name would bring up
    // problems of their own, and read_rows stores no match while problems holds something.
    problems.refuse();

    ImportRows rows = read_rows(text, file, options.odds_columns, mapped, problems);
    name_clashes(rows.sources, problems);
    problems.refuse();
    const Columns& c = rows.columns;
    // A reference, not a copy: once rows.matches is replaced near the end of a real import, it
    // refers to an empty object and has no more matches to give.
    const Tuotavat& matches = rows.matches;
    const std::map<std::string, Source, std::less<>>& sources = rows.sources;
    CsvRow row;

    // The text is read again should a problem need a row's fields: a file
    // is, and the text goes now, since the new list takes its room;
    // standard input cannot be, and stays.
    const std::uint64_t checksum = fnv1a(text);
    if (!where.empty())
        std::string().swap(text);
    // The text again where it is needed: the same bytes, or none, since a
    // file that changed meanwhile is not the one whose rows were read.
    const auto read_again = [&](const std::string& otherwise) -> std::string_view {
        if (!where.empty()) {
            // Decoded just as the first time, since the checksum was taken of the decoded text and
            // not of the file's bytes.
            text = text_as_utf8(read_whole(where), file, encoding);
            if (fnv1a(text) != checksum)
                throw Failure(FILES_REFUSE, file + " changed while it was imported: " + otherwise);
        }
        return text;
    };
    // The list is read once the file's text is gone: a long file and a
    // long list are not held together.
    std::string list = read_list(league, ": nothing was imported");
    Progress progress;
    // The result holds the new list and team file as strings, the indexes of matches added and
    // skipped, and the problems; the files themselves are written further down.
    Tuonti t = TUO_OTTELUT(list, team_file, matches, std::ref(progress));
    progress.clear();
    // t is used from here on without list, so nothing in it may be a view into that string.
    std::string().swap(list);
    if (!t.ongelmat.empty()) {
        // The rows the problems name, as the file has them.
        read_again("nothing was imported");
        std::map<std::size_t, Given> by_line;
        // operator[] on its own makes an empty entry for the line, which the loop below fills when
        // it meets that row; other rows are not kept.
        for (const Tuontiongelma& p : t.ongelmat)
            if (p.rivi != 0)
                by_line[p.rivi];
        CsvReader again(text, file);
        // The first next passes over the header. The rows are read straight through without a
        // seek, so row.line matches the lines TUO_OTTELUT was given in m.rivi.
        for (again.next(row); again.next(row);)
            if (const auto g = by_line.find(row.line); g != by_line.end()) {
                const auto cell = [&](std::size_t i) {
                    return std::string(i < row.fields.size() ? trimmed(row.fields[i]) : "");
                };
                g->second = {cell(c.date), cell(c.home), cell(c.away), cell(c.fthg), cell(c.ftag)};
            }
        report_problems(t, by_line, file, league, sources, problems);
    }
    problems.refuse();

    // The whole import as one change of both files, and then what it did.
    if (!options.dry_run && !t.lisatyt.empty()) {
        progress.writing(league.kerrottu(league.otteluluettelo) + " and " +
                         league.kerrottu(league.joukkuetiedosto));
        // Both files go into one call, so that the list and the teams' statistics change together;
        // a result other than kirjattu is reported as a refusal.
        const Kirjaus k =
            KIRJAA_LIIGAMUUTOS(session.folder(), {league.otteluluettelo, t.uusi_lista,
                                                  league.joukkuetiedosto, t.uudet_joukkueet});
        progress.clear();
        if (k != Kirjaus::kirjattu)
            throw Failure(FILES_REFUSE, refusal(k, league, "nothing was imported"));
    }
    // The new files are written, and what is left to do needs neither them
    // nor, but for --dry-run's table, the matches: their room is the text's,
    // read again for the ledger.
    std::string().swap(t.uusi_lista);
    std::string().swap(t.uudet_joukkueet);
    report(t, rows, league, options.dry_run);
    if (!options.dry_run)
        rows.matches = Tuotavat();
    // Called even when no match was added, so that a second import of a file can fill in odds and
    // shots the ledger lacks. The text is handed over as a function, and so is read again just
    // when there is something to keep.
    keep_facts(t, rows, league, options.dry_run, file, [&] {
        return read_again("the matches are in the list, but their odds and shots are not kept; "
                          "import the file again to keep them");
    });
}

} // namespace

void add_import(CLI::App& app, const Global& global) {
    // Shared with the callback, which runs after add_import has returned. global is held by
    // reference and must outlive the app's parsing.
    auto options = std::make_shared<ImportOptions>();
    auto* command = app.add_subcommand(
        "import",
        "add the matches of a results CSV to a league as match entry would, whole or not at all: "
        "its header names Date, HomeTeam, AwayTeam, FTHG and FTAG (OT and Remarks where given); "
        "teams the league lacks are added, matches it has are skipped; the bookmakers' odds and "
        "the shots on target (HST, AST) it has are kept in DATA/VEDOT.DB");
    command->add_option("LEAGUE", options->league, "the league: its number, file name or name")
        ->required();
    command->add_option("FILE", options->file, "the results CSV; - reads standard input")
        ->required();
    command->add_flag("--dry-run", options->dry_run,
                      "change nothing: show the teams and matches that would be added");
    command
        ->add_option("--odds-columns", options->odds_columns,
                     "the columns of the home win's, the draw's and the away win's odds to keep, "
                     "such as B365H,B365D,B365A (default: the first of PSCH,PSCD,PSCA, "
                     "PSH,PSD,PSA, AvgH,AvgD,AvgA, BbAvH,BbAvD,BbAvA and B365H,B365D,B365A whose "
                     "cells hold odds in a row)")
        ->type_name("H,D,A");
    command
        ->add_option("--map", options->map,
                     "a CSV of FROM,TO rows: a team of the results file (FROM) is the league's "
                     "team TO; - reads standard input")
        ->type_name("FILE");
    command
        ->add_option("--encoding", options->encoding,
                     "the results file's encoding, utf-8 or windows-1252, where the guess would "
                     "be wrong (default: UTF-8 if it is valid UTF-8, Windows-1252 if it holds "
                     "no UTF-8 beyond ASCII; a file of both is refused)")
        ->check(CLI::IsMember({"utf-8", "windows-1252"}, CLI::ignore_case))
        ->type_name("ENCODING");
    command->callback([&global, options] { run_import(global, *options); });
}

} // namespace ravelo_data
