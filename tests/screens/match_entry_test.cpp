// The match list and match entry: the list's bytes after runs of entry, the
// checks of what is typed, a match applied whole or not at all, a run killed
// in the middle, and the record reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "league/active_league.h"
#include "league/team_file.h"
#include "matches/match_entry.h"
#include "matches/match_list.h"
#include "platform/backend/script/script.h"
#include "platform/cp437.h"
#include "platform/screen/text_watch.h"
#include "records/match_commit.h"
#include "tests/screens/in_folder.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

std::string header(char overtime) {
    return std::string("VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:") + overtime +
           ",\nPUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n";
}
const std::string ZEROS = "0 0 0 0 0 0 0 0 0 0 0 ";
std::string record(const std::string& name, const std::string& numbers = ZEROS) {
    return "*" + name + "<" + numbers + ">\n";
}
const std::string TEAMS = record("KOTKAT") + record("SUDET") + record("KARHUT");

// Main menu OTTELU, the match menu's LISÄÄ OTTELU, and back out.
const std::string LISAA = "click 316 200\nclick 316 210\n";
const std::string POIS = "click 316 240\nclick 316 350\n";
// The picker's places: KOTKAT, SUDET, KARHUT.
const char* const PLACE[] = {"click 316 90\n", "click 316 115\n", "click 316 140\n"};

std::string typed(const std::string& text) { return "type " + text + "\nkey Enter\n"; }

// One match: home and away place, goal texts, then what follows the goals
// (an overtime answer where asked), remarks and the confirmation.
std::string match(int home, int away, const std::string& hg, const std::string& ag,
                  const std::string& then = "", const std::string& remarks = "",
                  const char* confirm = "key Enter\n") {
    return std::string(PLACE[home]) + PLACE[away] + typed(hg) + typed(ag) + then + typed(remarks) +
           confirm;
}
const std::string MORE = "key k\n";
const std::string DONE = "key e\n";

struct League {
    test::TempDir dir;
    League(const std::string& teams, const std::string& list, char overtime = '1') {
        EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0);
        test::write_file(dir / "DATA/ELITSER.JOU", header(overtime) + teams);
        test::write_file(dir / "DATA/ELITSER.LST", list);
    }
    std::string list() const { return test::read_file(dir / "DATA/ELITSER.LST"); }
    std::string teams() const { return test::read_file(dir / "DATA/ELITSER.JOU"); }
    test::Run run(const std::string& script) {
        return test::run_script(dir.path, "date 1996-03-07\n" + script);
    }
};

TEST(MatchList, RunsOfEntryPlaceTheirMatchesByDate) {
    const std::string a = "*KOTKAT-SUDET(3-2)j{EKA\n";
    const std::string b = "*SUDET-KARHUT(1-1)j{\n";
    const std::string old = "\n[010995]\n" + a + "\n[030995]\n" + b;
    struct Case {
        const char* what;
        std::string before, script, after;
    };
    const Case cases[] = {
        {"the first match of an empty list", "",
         typed("010995") + match(0, 1, "3", "2", "key k\n", "eka") + DONE, "\n[010995]\n" + a},
        {"a date before every other", old, typed("310895") + match(1, 2, "1", "1") + DONE,
         "\n[310895]\n" + b + old},
        {"a date between two others", old, typed("020995") + match(1, 2, "1", "1") + DONE,
         "\n[010995]\n" + a + "\n[020995]\n" + b + "\n[030995]\n" + b},
        {"a date after every other", old, typed("040995") + match(1, 2, "1", "1") + DONE,
         old + "\n[040995]\n" + b},
        {"an existing date: the new matches first, an empty line, the older ones", old,
         typed("010995") + match(1, 2, "1", "1") + MORE + match(0, 1, "3", "2", "key k\n", "eka") +
             DONE,
         "\n[010995]\n" + b + a + "\n" + a + "\n[030995]\n" + b},
        {"a new block with one confirmed and one unconfirmed match", old,
         typed("020995") + match(1, 2, "1", "1") + MORE + match(0, 1, "5", "0", "", "", "key n\n") +
             DONE,
         "\n[010995]\n" + a + "\n[020995]\n" + b + "\n" + "\n[030995]\n" + b},
        {"an existing date and nothing confirmed", old,
         typed("030995") + match(0, 1, "5", "0", "", "", "key n\n") + DONE,
         "\n[010995]\n" + a + "\n[030995]\n\n" + b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League l(TEAMS, c.before);
        auto run = l.run(LISAA + c.script + POIS);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(l.list(), c.after);
    }
}

TEST(MatchEntry, AnEmptyDateIsTodaysAndTheStatisticsFollow) {
    League l(TEAMS, "");
    auto run = l.run(LISAA + typed("") + match(0, 1, "3", "2", "key k\n") + DONE + POIS);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.list(), "\n[070396]\n*KOTKAT-SUDET(3-2)j{\n");
    // A home win 3-2: one home win, 3 scored and 2 conceded at home, 2
    // points; one away loss, 2 scored and 3 conceded away, no points.
    EXPECT_EQ(l.teams(), header('1') + record("KOTKAT", "2 1 0 0 3 2 0 0 0 0 0 ") +
                             record("SUDET", "0 0 0 0 0 0 0 0 1 2 3 ") + record("KARHUT"));
}

TEST(MatchEntry, OvertimeIsAskedOnlyWhereItCanBe) {
    struct Case {
        char overtime;
        std::string goals_and_answer; // after the goals: an answer where asked
        const char* record;
    };
    const Case cases[] = {
        {'1', typed("3") + typed("2") + "key k\n", "*KOTKAT-SUDET(3-2)j{"},
        {'1', typed("2") + typed("3") + "key e\n", "*KOTKAT-SUDET(2-3){"},
        {'1', typed("2") + typed("2"), "*KOTKAT-SUDET(2-2)j{"},
        {'1', typed("4") + typed("2"), "*KOTKAT-SUDET(4-2){"},
        {'0', typed("3") + typed("2"), "*KOTKAT-SUDET(3-2){"},
        {'0', typed("2") + typed("2"), "*KOTKAT-SUDET(2-2){"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        League l(TEAMS, "", c.overtime);
        // A question that was not asked would take the remarks' Enter and
        // leave the script out of step.
        auto run = l.run(LISAA + typed("010995") + PLACE[0] + PLACE[1] + c.goals_and_answer +
                         typed("") + "key Enter\n" + DONE + POIS);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(l.list(), std::string("\n[010995]\n") + c.record + "\n");
    }
}

TEST(MatchEntry, TheSameTeamPickedTwiceTakesBothChanges) {
    League l(TEAMS, "");
    auto run = l.run(LISAA + typed("010995") + match(0, 0, "2", "1", "key e\n") + DONE + POIS);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.list(), "\n[010995]\n*KOTKAT-KOTKAT(2-1){\n");
    EXPECT_EQ(l.teams(), header('1') + record("KOTKAT", "2 1 0 0 2 1 0 0 1 1 2 ") +
                             record("SUDET") + record("KARHUT"));
}

TEST(MatchEntry, BadDatesAndGoalsAreAskedAgain) {
    // Every bad answer is refused and asked again; the good one that
    // follows is the one stored.
    const std::vector<std::string> dates = {"1995",   "0109955", "320995", "001095",
                                            "011395", "010095",  "01O995"};
    const std::vector<std::string> goals = {"1234", "-1", "3x", " 3"};
    std::string script = LISAA;
    for (const std::string& d : dates)
        script += typed(d);
    script += typed("010995") + PLACE[0] + PLACE[1];
    for (const std::string& g : goals)
        script += typed(g);
    script += typed("12");
    for (const std::string& g : goals)
        script += typed(g);
    script += typed("") + typed("") + "key Enter\n" + DONE + POIS;
    League l(TEAMS, "");
    auto run = l.run(script);
    ASSERT_EQ(run.status, 0) << run.err;
    // An empty goal text counts as 0 and is stored empty.
    EXPECT_EQ(l.list(), "\n[010995]\n*KOTKAT-SUDET(12-){\n");
    EXPECT_EQ(l.teams(), header('1') + record("KOTKAT", "2 1 0 0 12 0 0 0 0 0 0 ") +
                             record("SUDET", "0 0 0 0 0 0 0 0 1 0 12 ") + record("KARHUT"));
}

TEST(MatchList, OnlyAHeaderLineIsADateHeader) {
    // A "[" in an older remark, or a header cut short or damaged, is no
    // header: a new match goes where the real headers put it, and the
    // records around stay whole.
    const std::string b = "*SUDET-KARHUT(1-1)j{\n";
    struct Case {
        const char* what;
        std::string before, date, after;
    };
    const std::string remark = "\n[010995]\n*KOTKAT-SUDET(1-0){KERROIN [1.85] HYVA\n";
    const Case cases[] = {
        {"a \"[\" in a remark", remark + "\n[030995]\n" + b, "020995",
         remark + "\n[020995]\n" + b + "\n[030995]\n" + b},
        {"a damaged header before a record", "\n[890501[0309-KOTKAT(1-0){\n", "010189",
         "\n[890501[0309-KOTKAT(1-0){\n\n[010189]\n" + b},
        {"a line feed among the six", "\n[01\n995]\n" + b, "010995",
         "\n[01\n995]\n" + b + "\n[010995]\n" + b},
        {"a header cut short at the end", "\n[010995]\n" + b + "[02{", "020995",
         "\n[010995]\n" + b + "[02{\n[020995]\n" + b},
        {"a header line ending in CR LF", "\r\n[030995]\r\n" + b, "020995",
         "\r\n[020995]\n" + b + "\n[030995]\r\n" + b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League l(TEAMS, c.before);
        auto run = l.run(LISAA + typed(c.date) + match(1, 2, "1", "1") + DONE + POIS);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(l.list(), c.after);
    }
}

TEST(MatchEntry, RemarksAreMendedAndCut) {
    const std::string long_remarks(500, 'A');
    struct Case {
        std::string typed, stored;
    };
    const Case cases[] = {
        {"ERÄ*2 [JATKO]", "ER\x8E+2 (JATKO]"},
        {long_remarks, std::string(398, 'A')},
    };
    for (const Case& c : cases) {
        League l(TEAMS, "");
        auto run = l.run(LISAA + typed("010995") +
                         match(0, 1, "1", "4", "", c.typed, "shot s.png\nkey Enter\n") +
                         "shot recorded.png\n" + DONE + POIS);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(l.list(), "\n[010995]\n*KOTKAT-SUDET(1-4){" + c.stored + "\n");
        // The info line tells what was done to the remarks while the match
        // is confirmed, and is clear once it is recorded.
        const auto p = test::read_png(l.dir / "s.png");
        EXPECT_GT(test::ink(p, 40, 424, 599, 438), 50);
        EXPECT_FALSE(test::info_line_has_text(test::read_png(l.dir / "recorded.png")));
    }
}

TEST(MatchEntry, AMatchATeamCannotTakeIsRefusedWithNothingWritten) {
    // SUDET's away wins stand at 9999: an away win more does not fit, and
    // neither the list nor KOTKAT changes. The next match is taken.
    const std::string full = "0 0 0 0 0 0 9999 0 0 0 0 ";
    League l(record("KOTKAT") + record("SUDET", full) + record("KARHUT"), "");
    auto run = l.run(LISAA + typed("010995") + match(0, 1, "1", "4") + "shot s.png\n" + MORE +
                     match(0, 2, "1", "1") + DONE + POIS);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.list(), "\n[010995]\n*KOTKAT-KARHUT(1-1)j{\n");
    EXPECT_EQ(l.teams(), header('1') + record("KOTKAT", "1 0 1 0 1 1 0 0 0 0 0 ") +
                             record("SUDET", full) + record("KARHUT", "1 0 0 0 0 0 0 1 0 1 1 "));
    // A list the user made read-only takes no match either.
    League ro(TEAMS, "\n[010995]\n");
    fs::permissions(ro.dir / "DATA/ELITSER.LST", fs::perms::owner_read);
    auto r = ro.run(LISAA + typed("010995") + "shot s.png\nkey Enter\n" + POIS);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ro.list(), "\n[010995]\n");
    EXPECT_EQ(ro.teams(), header('1') + TEAMS);
}

// A match whose statistics could not be completed (its team file became
// read-only) keeps entry closed, and the message says so in the screen's
// own letters.
TEST(MatchEntry, AnUnfinishedMatchThatCannotBeCompletedKeepsEntryClosed) {
    test::InFolder in;
    const std::string list = "\n[010396]\n*KOTKAT-SUDET(2-1){\n";
    const std::string teams = header('1') + TEAMS;
    test::write_file(test::in_folder("DATA/ELITSER.LST"), list);
    test::write_file(test::in_folder("DATA/ELITSER.JOU"), teams);
    OttelunMuistiinpano note;
    note.lista = ".\\DATA\\ELITSER.LST";
    note.koko = list.size();
    note.joukkueet = ".\\DATA\\ELITSER.JOU";
    note.nimi[0] = "KOTKAT";
    note.nimi[1] = "SUDET";
    note.jalkeen[0][0] = 2;
    ASSERT_TRUE(KIRJOITA_OTTELUN_MUISTIINPANO(KANSIO, note));
    const std::string note_bytes = test::read_file(test::in_folder("DATA/OTTELU.KES"));
    fs::permissions(test::in_folder("DATA/ELITSER.JOU"), fs::perms::owner_read);

    static std::vector<std::string> texts;
    texts.clear();
    platform::screen::watch_text(
        [](int, int, int, std::string_view text) { texts.emplace_back(text); });
    ASSERT_EQ(platform::script::load("key Enter\n"), "");
    LISAA_OTTELU();
    platform::screen::watch_text(nullptr);
    platform::script::load("");
    fs::permissions(test::in_folder("DATA/ELITSER.JOU"), fs::perms::owner_write,
                    fs::perm_options::add);

    const std::string message = OTTELU_KESKEN_JA("otteluita ei voi lisätä."_cp);
    EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end())
        << platform::cp437::to_utf8(message);
    EXPECT_EQ(test::read_file(test::in_folder("DATA/ELITSER.LST")), list);
    EXPECT_EQ(test::read_file(test::in_folder("DATA/ELITSER.JOU")), teams);
    EXPECT_EQ(test::read_file(test::in_folder("DATA/OTTELU.KES")), note_bytes);
}

TEST(MatchEntry, NoTeamsNoEntry) {
    League l("", "\n[010995]\n");
    auto run = l.run(LISAA + "shot s.png\nkey Enter\n" + POIS);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(l.list(), "\n[010995]\n");
}

TEST(MatchEntry, AKilledRunLeavesAWholeListAndTheNextStartFinishesItsMatch) {
    // The crash tests (tests/records) fail every step of every change in
    // turn through the fault hook; this one kills a real process, so that
    // what the hook cannot model is tested too: a process stopped between
    // any two instructions, inside a step, and any write that does not go
    // through the hook.
    //
    // A list with matches of other dates around the run's; the writer
    // records KOTKAT-SUDET 3-2 on 010995 match after match until it is
    // killed at a random moment of one.
    const std::string before = "\n[310895]\n*SUDET-KOTKAT(0-1){VANHA\n";
    const std::string after = "\n[050995]\n*KARHUT-SUDET(2-2)j{\n";
    std::mt19937 random(7031996);
    std::uniform_int_distribution<int> matches_first(1, 8);
    std::uniform_real_distribution<double> into_match(0.0, 1.2);
    std::chrono::nanoseconds step{std::chrono::milliseconds(3)};
    int finished = 0, dropped = 0;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        League l(TEAMS, before + after);
        const int n = matches_first(random);
        const auto k = test::run_and_kill(
            l.dir.path, RAVELO_MATCH_WRITER, n,
            std::chrono::duration_cast<std::chrono::microseconds>(step * into_match(random)));
        ASSERT_TRUE(k.by_signal);
        const int confirmed = static_cast<int>(k.lines.size());
        ASSERT_GE(confirmed, n);
        step = k.until_lines / n;

        // The list is whole at every moment: the old blocks around the run's,
        // every confirmed match in it, at most one more.
        const std::string list = l.list();
        ASSERT_TRUE(list.starts_with(before + "\n[010995]\n") && list.ends_with(after)) << list;
        const std::string block =
            list.substr(before.size() + 10, list.size() - before.size() - 10 - after.size());
        int in_list = 0;
        std::string expected;
        while (expected.size() < block.size())
            expected += "*KOTKAT-SUDET(3-2){ottelu " + std::to_string(++in_list) + "\n";
        ASSERT_EQ(block, expected);
        ASSERT_GE(in_list, confirmed);
        ASSERT_LE(in_list, confirmed + 1);

        // The next start completes the statistics of a match that reached
        // the list, and says so.
        auto start = test::run_script(l.dir.path, "close\n");
        ASSERT_EQ(start.status, 0) << start.err;
        const std::string w = std::to_string(in_list), g3 = std::to_string(3 * in_list),
                          g2 = std::to_string(2 * in_list);
        EXPECT_EQ(l.teams(),
                  header('1') +
                      record("KOTKAT", std::to_string(2 * in_list) + " " + w + " 0 0 " + g3 + " " +
                                           g2 + " 0 0 0 0 0 ") +
                      record("SUDET", "0 0 0 0 0 0 0 0 " + w + " " + g2 + " " + g3 + " ") +
                      record("KARHUT"));
        EXPECT_FALSE(fs::exists(l.dir / "DATA/OTTELU.KES"));
        finished += in_list > confirmed;
        dropped += in_list == confirmed;
    }
    std::printf("[ killed ] 40 runs: %d killed between the list and the teams, %d elsewhere\n",
                finished, dropped);
}

} // namespace
