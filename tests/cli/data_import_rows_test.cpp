// The rows of a results file read as the matches to import (read_rows),
// apart from the files: what each row gives, and the problems of those
// that cannot be matches.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/import_rows.h"
#include "cli/session.h"

namespace {

using ravelo_data::ImportRows;
using ravelo_data::Problems;

// A match as the import holds it, in one line: "line date home-away h-a
// [OT] remarks".
std::string shown(const Tuotavat& matches, std::size_t i) {
    Tuotavat::Puskuri buffer;
    const Tuotavat::Kentat k = matches.kentat(i, buffer);
    return std::to_string(k.rivi) + " " + std::string(k.pvm) + " " + std::string(k.koti) + "-" +
           std::string(k.vieras) + " " + std::string(k.kotimaalit) + "-" +
           std::string(k.vierasmaalit) + (k.jatkoajalla ? " OT" : "") +
           (k.huomautukset.empty() ? "" : " " + std::string(k.huomautukset));
}

// What each match's row says beyond its score as the ledger gets it, from
// the rows read again.
std::vector<ravelo_data::RowFacts> facts_of(const std::string& text, const ImportRows& rows) {
    ravelo_data::CsvReader reader(text, "f.csv");
    ravelo_data::CsvRow row;
    std::vector<ravelo_data::RowFacts> facts;
    reader.next(row);
    while (reader.next(row))
        facts.push_back(ravelo_data::row_facts(row, rows));
    return facts;
}

std::vector<std::string> all(const Tuotavat& matches) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < matches.size(); ++i)
        out.push_back(shown(matches, i));
    return out;
}

TEST(ImportRows, ReadsEachRowAsItsMatch) {
    // Columns in their own order and letter case, a mapped team, a long
    // name cut, dates in each form, an overtime mark and remarks in capitals
    // of code page 437 (TUO_OTTELUT mends their "*" as entry does).
    const std::string text = "hometeam;Date;AwayTeam;FTHG;FTAG;OT;Remarks\n"
                             "Arsenal;01/02/03;Crystal Palace;2;1;;hyvä peli*\n"
                             "\n"
                             "Spurs;1969-08-09;Arsenal; 0 ;0;SO;\n";
    const std::map<std::string, std::string> mapped = {{"Spurs", "TOTTENHAM"}};
    Problems problems;
    const ImportRows rows = ravelo_data::read_rows(text, "f.csv", "", mapped, problems);
    EXPECT_TRUE(problems.empty()) << problems.lines().front();
    EXPECT_EQ(all(rows.matches), (std::vector<std::string>{
                                     "2 010203 ARSENAL-CRYSTAL PALAC 2-1 HYV\x8E PELI*",
                                     "4 090869 TOTTENHAM-ARSENAL 0-0 OT",
                                 }));
    EXPECT_FALSE(rows.with_facts);
    ASSERT_EQ(rows.sources.size(), 3u);
    EXPECT_EQ(rows.sources.at("Spurs").name, "TOTTENHAM");
    EXPECT_TRUE(rows.sources.at("Spurs").mapped);
    EXPECT_EQ(rows.sources.at("Arsenal").line, 2u);
}

TEST(ImportRows, KeepsOddsAndShotsOfEachMatch) {
    const std::string text = "Date,HomeTeam,AwayTeam,FTHG,FTAG,HST,AST,B365H,B365D,B365A\n"
                             "01/02/03,A,B,1,0,5,3,2.10,3.4,3.75\n"
                             "02/02/03,B,A,1,1,x,2,,3.4,3.75\n";
    Problems problems;
    const ImportRows rows = ravelo_data::read_rows(text, "f.csv", "", {}, problems);
    ASSERT_TRUE(problems.empty());
    ASSERT_TRUE(rows.with_facts);
    const std::vector<ravelo_data::RowFacts> facts = facts_of(text, rows);
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[0].odds, (std::array<std::int32_t, 3>{2100, 3400, 3750}));
    EXPECT_EQ(rows.odds_columns.names.at(facts[0].odds_source), "B365H,B365D,B365A");
    EXPECT_TRUE(facts[0].has_shots);
    EXPECT_EQ(facts[0].shots, (std::array<std::int16_t, 2>{5, 3}));
    // A row without all three odds, or with shots that are no number,
    // keeps neither.
    EXPECT_EQ(facts[1].odds_source, ravelo_data::RowFacts::NO_ODDS);
    EXPECT_FALSE(facts[1].has_shots);
    // What is held of each row while the list is made: the kinds of its
    // facts, as the row read again has them.
    ASSERT_EQ(rows.kinds.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rows.kinds[i].odds_source, facts[i].odds_source);
        EXPECT_EQ(rows.kinds[i].has_totals, facts[i].has_totals);
        EXPECT_EQ(rows.kinds[i].has_shots, facts[i].has_shots);
    }
}

TEST(ImportRows, ReadsARowAgainWhereItStarts) {
    // The first row's separator holds after a move, and a move to before a
    // blank line reads the row after it.
    const std::string text = "Date;HomeTeam;AwayTeam\n"
                             "01/02/03;A,1;B\n"
                             "\n"
                             "02/02/03;\"B;2\";A\n";
    ravelo_data::CsvReader reader(text, "f.csv");
    ravelo_data::CsvRow row;
    reader.next(row);
    std::vector<std::size_t> starts;
    std::vector<std::vector<std::string>> first;
    for (std::size_t at = reader.offset(); reader.next(row); at = reader.offset()) {
        starts.push_back(at);
        first.push_back(row.fields);
    }
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1], (std::vector<std::string>{"02/02/03", "B;2", "A"}));
    for (std::size_t i = 2; i-- > 0;) {
        reader.seek(starts[i]);
        ASSERT_TRUE(reader.next(row));
        EXPECT_EQ(row.fields, first[i]);
    }
}

TEST(ImportRows, TellsEveryRowThatCannotBeAMatchAndKeepsNone) {
    struct Case {
        std::string row;
        std::string problem;
    };
    const Case cases[] = {
        {"01/02/03,A", "f.csv line 2: no AwayTeam (the row ends after 2 fields)"},
        {"31/02/03,A,B,1,0", ""}, // a date the list can hold: TUO_OTTELUT tells it
        {"1.2.03,A,B,1,0", "f.csv line 2: the date \"1.2.03\" is not dd/mm/yy, dd/mm/yyyy or "
                           "yyyy-mm-dd"},
        {"01/02/2069,A,B,1,0", "f.csv line 2: the date \"01/02/2069\" is outside 1969-2068"},
        {"01/02/03,,B,1,0", "f.csv line 2: no HomeTeam"},
        {"01/02/03,A,a,1,0", "f.csv line 2: \"A\" and \"a\" are both A: a match is between two "
                             "teams"},
        {"01/02/03,***,B,1,0", "f.csv line 2: the team \"***\" has nothing Ravelo's names can "
                               "hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A good row after the bad one is read but not kept.
        const std::string text =
            "Date,HomeTeam,AwayTeam,FTHG,FTAG\n" + c.row + "\n02/02/03,C,D,1,1\n";
        Problems problems;
        const ImportRows rows = ravelo_data::read_rows(text, "f.csv", "", {}, problems);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty());
            EXPECT_EQ(rows.matches.size(), 2u);
            continue;
        }
        ASSERT_EQ(problems.lines().size(), 1u);
        EXPECT_EQ(problems.lines()[0].substr(0, c.problem.size()), c.problem);
        EXPECT_EQ(rows.matches.size(), 0u);
    }
}

TEST(ImportRows, RefusesAHeaderWithoutTheColumnsOfAMatch) {
    Problems problems;
    EXPECT_THROW(ravelo_data::read_rows("", "f.csv", "", {}, problems), ravelo_data::Failure);
    EXPECT_THROW(ravelo_data::read_rows("Date,HomeTeam,AwayTeam,FTHG\n", "f.csv", "", {}, problems),
                 ravelo_data::Failure);
    EXPECT_THROW(ravelo_data::read_rows("Date,HomeTeam,AwayTeam,FTHG,FTAG\n", "f.csv", "X,Y,Z", {},
                                        problems),
                 ravelo_data::Failure);
}

} // namespace
