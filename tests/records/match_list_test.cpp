// The match list's format: the one reading of a record, the order of
// dates and the date headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/match_list.h"
#include "tests/records/folder.h"
#include "tests/records/varied_lists.h"

// Checks how the text of a match list is read and where a date belongs in it. LUE_OTTELU takes one
// record from the text after its "*", LUE_OTTELUT finds the records of a whole list with their
// dates, and TIETUE_KOHDASSA must agree with it on where a record starts. AIEMPI gives the order
// of dates, and PAIVAN_PAIKKA and PAIVIEN_PAIKAT find places in bytes, which are held against what
// AVAA_AJO finds in a file with the same content.
TEST(MatchList, TheRecordReaderTakesEachRecordToItsLineEnd) {
    const std::string long_remarks(419, 'R');
    struct Case {
        std::string line; // after the "*"
        const char *home, *away;
        int hg, ag, overtime;
        std::string remarks;
    };
    // The remarks keep the line feed that ends them. Goals are read as numbers, so "03" gives 3,
    // and a side without digits gives 0. A line with no "-" yields no fields at all.
    const Case cases[] = {
        {"KOTKAT-SUDET(3-2)j{HYV\x8E\n", "KOTKAT", "SUDET", 3, 2, 1, "HYV\x8E\n"},
        {"KOTKAT-SUDET(03-12){\n", "KOTKAT", "SUDET", 3, 12, 0, "\n"},
        {"KOTKAT-SUDET(-){X\n", "KOTKAT", "SUDET", 0, 0, 0, "X\n"},
        {"A-B(1-0){" + long_remarks + "\n", "A", "B", 1, 0, 0, long_remarks + "\n"},
        {"-B(1-0){\n", "", "B", 1, 0, 0, "\n"},
        // A damaged line never reaches into the next record.
        {"KOTKAT SUDET 3 2\n", "", "", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 30));
        // The list goes on with the next record: only the line is read.
        const std::string list = c.line + "*SEURAAVA-X(1-1){\n";
        const OttelunKentat k = LUE_OTTELU(list);
        EXPECT_EQ(k.koti, c.home);
        EXPECT_EQ(k.vieras, c.away);
        EXPECT_EQ(k.kotitulos, c.hg);
        EXPECT_EQ(k.vierastulos, c.ag);
        EXPECT_EQ(k.jatkoaika, c.overtime);
        EXPECT_EQ(k.huomautukset, c.remarks);
        // The length counts the line feed too, even for the damaged line, so a reader can step on
        // from any record.
        EXPECT_EQ(k.pituus, c.line.size());
        // One more than the length skips the "*" of the next record, as the reader expects the
        // text after it.
        EXPECT_EQ(LUE_OTTELU(std::string_view(list).substr(k.pituus + 1)).koti, "SEURAAVA");
    }
}

TEST(MatchList, DatesAreOrderedByYearMonthDay) {
    // Dates are written day, month, year, so comparing the texts as they stand would put 010196
    // before 311295.
    EXPECT_TRUE(AIEMPI("311295", "010196"));
    // The two-digit year is compared as a plain number: 00 comes before 99, with no turn of the
    // century.
    EXPECT_TRUE(AIEMPI("010100", "311299"));
    EXPECT_TRUE(AIEMPI("010995", "020995"));
    EXPECT_TRUE(AIEMPI("300995", "011095"));
    // Equal dates are not earlier than each other, which std::sort requires of AIEMPI where it is
    // used as the ordering below.
    EXPECT_FALSE(AIEMPI("010995", "010995"));
    EXPECT_FALSE(AIEMPI("020995", "010995"));
}

TEST(MatchList, TheFieldsOfARecordStayOnItsLine) {
    // The text after a record's "*" runs on to the end of the list; only its
    // first line is read, however its fields stand.
    struct Case {
        std::string text;
        std::string home, away;
        int hg, ag, overtime;
        std::string remarks;
        std::size_t length;
    };
    // This record has every mark a field could end at, so a reader that ran past the line feed
    // would pick up C, D, 4 or 5 and fail the case.
    const std::string next = "*C-D(4-5)j{seuraava\n";
    // A field counts only once the mark that closes it is found on the line: in "A-B(1" the home
    // goals stay 0 because no "-" follows, and in "A-B(1-2" the 1 is taken but the 2 is not, as
    // the ")" is missing. The home name needs its "-" and the away name its "(". Spaces and a plus
    // sign before the digits are accepted, and without a line feed the record runs to the end of
    // the text.
    const Case cases[] = {
        {"A-B(1-2){x\n" + next, "A", "B", 1, 2, 0, "x\n", 11},
        {"KOTKATX-SUDETXYZ(10-3)j{" + std::string(300, 'h') + "\n" + next, "KOTKATX", "SUDETXYZ",
         10, 3, 1, std::string(300, 'h') + "\n", 325},
        {"AB\n" + next, "", "", 0, 0, 0, "", 3},
        {"A-B\n" + next, "A", "", 0, 0, 0, "", 4},
        {"A-B(1\n" + next, "A", "B", 0, 0, 0, "", 6},
        {"A-B(1-2\n" + next, "A", "B", 1, 0, 0, "", 8},
        {"A-B(1-2)\n" + next, "A", "B", 1, 2, 0, "", 9},
        {"A-B(1-2)j\n" + next, "A", "B", 1, 2, 1, "", 10},
        {"A-B(1-2){\n" + next, "A", "B", 1, 2, 0, "\n", 10},
        {"A-B( 7-+2){\n", "A", "B", 7, 2, 0, "\n", 12},
        {"A-B(1-2){end", "A", "B", 1, 2, 0, "end", 12},
        {"", "", "", 0, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        const OttelunKentat k = LUE_OTTELU(c.text);
        EXPECT_EQ(k.koti, c.home) << c.text;
        EXPECT_EQ(k.vieras, c.away) << c.text;
        EXPECT_EQ(k.kotitulos, c.hg) << c.text;
        EXPECT_EQ(k.vierastulos, c.ag) << c.text;
        EXPECT_EQ(k.jatkoaika, c.overtime) << c.text;
        EXPECT_EQ(k.huomautukset, c.remarks) << c.text;
        EXPECT_EQ(k.pituus, c.length) << c.text;
    }
}

TEST(MatchList, ThePlaceOfADateIsTheSameInAFileAndInItsBytes) {
    // The run of entry reads the list a line at a time; an import places
    // its runs in the list's bytes. Both find every date's place alike.
    records_test::Folder folder;
    const std::string b = "*SUDET-KARHUT(1-1)j{\n";
    // Besides an empty and an ordinary list, these have brackets that are no plain date header: in
    // remarks, unclosed, or split by a line feed. Others have carriage returns, or a header on the
    // very first line.
    const std::string lists[] = {
        "",
        "\n[010995]\n" + b + "\n[030995]\n" + b,
        "\n[010995]\n*KOTKAT-SUDET(1-0){KERROIN [1.85] HYVA\n\n[030995]\n" + b,
        "\n[890501[0309-KOTKAT(1-0){\n",
        "\n[01\n995]\n" + b + "[02{",
        "\r\n[030995]\r\n" + b,
        "[010995]\n" + b,
    };
    for (const std::string& list : lists) {
        records_test::write("DATA/L.LST", list);
        // The dates fall before, on, between and after the headers of the ordinary list. The file
        // is written once for all six, so the comparison holds only while opening a run leaves the
        // list unchanged.
        for (const char* date : {"010995", "020995", "030995", "040995", "311294", "010189"}) {
            SCOPED_TRACE(::testing::PrintToString(list) + " " + date);
            const std::optional<Syottoajo> ajo = AVAA_AJO(records_test::at("DATA/L.LST"), date);
            ASSERT_TRUE(ajo.has_value());
            const Paikka paikka = PAIVAN_PAIKKA(list, date);
            EXPECT_EQ(ajo->paikka, paikka.kohta);
            EXPECT_EQ(ajo->uusi_lohko, paikka.uusi_lohko);
            // No match has been recorded yet, so lisatty must be just the opening text that AVAUS
            // makes for this place and date.
            EXPECT_EQ(ajo->lisatty, AVAUS(paikka, date));
        }
    }
}

TEST(MatchList, ThePlacesOfManyDatesInOneReadingAreThoseEntryFinds) {
    // Each date's place as a run of entry opened on the list finds it.
    records_test::Folder folder;
    records_test::Arpa arpa(2024);
    // Each round draws a new list and its own selection of dates, which may be empty; the answer
    // must then be empty too.
    for (int c = 0; c < 300; ++c) {
        const std::string list = records_test::vaihteleva_lista(arpa);
        records_test::write("DATA/L.LST", list);
        std::vector<std::string_view> dates;
        for (const char* d : records_test::PAIVAT)
            if (arpa(2) == 0)
                dates.emplace_back(d);
        // The dates go in from earliest to latest, so this test says nothing about unsorted dates.
        std::sort(dates.begin(), dates.end(), AIEMPI);
        SCOPED_TRACE(::testing::PrintToString(list));
        const std::vector<Paikka> places = PAIVIEN_PAIKAT(list, dates);
        // Places are matched to dates by index, so a differing count has to stop the test before
        // the loop reads past the end.
        ASSERT_EQ(places.size(), dates.size());
        for (std::size_t d = 0; d < dates.size(); ++d) {
            const std::optional<Syottoajo> ajo = AVAA_AJO(records_test::at("DATA/L.LST"), dates[d]);
            ASSERT_TRUE(ajo.has_value());
            EXPECT_EQ(places[d].kohta, ajo->paikka) << dates[d];
            EXPECT_EQ(places[d].uusi_lohko, ajo->uusi_lohko) << dates[d];
        }
    }
}

TEST(MatchList, EveryRecordWithItsDateAndPlace) {
    // As the whole-list search finds them: dates from header lines only,
    // records from any "*" outside a record's line.
    const std::string list = "*A-B(1-0){ennen\n\n[010995]\n*KOTKAT-SUDET(03-2)j{KERROIN [1.85]\n"
                             "\n[020995]\n*SUDET-KOTKAT(-){\nx*C-D(2-2)";
    const std::vector<ListanOttelu> o = LUE_OTTELUT(list);
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0].kohta, 0u);
    // A record ahead of the first header has an empty date.
    EXPECT_EQ(o[0].pvm, "");
    EXPECT_EQ(o[0].huomautukset, "ennen");
    EXPECT_EQ(o[1].pvm, "010995");
    EXPECT_EQ(list.substr(o[1].kohta, 7), "*KOTKAT");
    // The line is kept without its "*" and line feed, and the remarks end before the line feed
    // too, unlike those LUE_OTTELU returns.
    EXPECT_EQ(o[1].rivi, "KOTKAT-SUDET(03-2)j{KERROIN [1.85]");
    // The goals are kept both as typed and as a number, "03" beside 3; for "(-)" the text is
    // empty.
    EXPECT_EQ(o[1].kotimaalit, "03");
    EXPECT_EQ(o[1].kotitulos, 3);
    EXPECT_TRUE(o[1].jatkoaika);
    EXPECT_EQ(o[1].huomautukset, "KERROIN [1.85]");
    EXPECT_EQ(o[2].pvm, "020995");
    EXPECT_EQ(o[2].kotimaalit, "");
    // The last record follows an "x" on its line and has neither "{" nor a line feed, yet it is
    // found and its goals are read.
    EXPECT_EQ(o[3].koti, "C");
    EXPECT_EQ(o[3].vierastulos, 2);
}

TEST(MatchList, ARecordStartsAtTheFirstStarOfALineThatIsNoHeader) {
    const std::string list = "\n[01*995]\n*A-B(1-0){x*C-D(2-2){\nxx*E-F(0-1){\n*G-H(1-1){";
    struct Case {
        std::string from; // the text the "*" starts
        bool record;
    };
    // C-D stands inside the line of A-B, which runs to its line feed, so its "*" starts nothing.
    // The "xx" before E-F belongs to no record and does not hide the "*" after it.
    const Case cases[] = {
        {"*A-B", true}, {"*C-D", false}, {"*E-F", true}, {"*G-H", true}, {"*995", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const std::size_t at = list.find(c.from);
        ASSERT_NE(at, std::string::npos);
        // Both ways of finding records are held to the same answer, so a place taken from
        // LUE_OTTELUT is one that TIETUE_KOHDASSA accepts.
        EXPECT_EQ(TIETUE_KOHDASSA(list, at), c.record);
        // As the reading of the whole list finds its records.
        bool found = false;
        for (const ListanOttelu& m : LUE_OTTELUT(list))
            found = found || m.kohta == at;
        EXPECT_EQ(found, c.record);
    }
    // Offset 0 holds a line feed, not a "*", and the list's size is one past its last character;
    // both must give false.
    EXPECT_FALSE(TIETUE_KOHDASSA(list, 0));
    EXPECT_FALSE(TIETUE_KOHDASSA(list, list.size()));
}
