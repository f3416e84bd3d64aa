// A match is whole or absent whatever fails: each file step of recording a
// match failed in turn, as a full disk fails it (the steps after it work
// again) and as a power loss does (nothing after it reaches the disk), and
// what a second change does after the failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "league/match_note.h"
#include "matches/match_entry.h"
#include "matches/match_list.h"
#include "platform/files.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
namespace fault = platform::files::fault;

const std::string HEADER = "VOITTO:2,\nTASAPELI:1,\nH\x8EVI\x99:0,\nJATKOAIKA:1,\nPUDOTUSPELI "
                           "VIIVA:8,\nKARSINTA VIIVA:11,\n";
const std::string TEAMS = "*KOTKAT<0 0 0 0 0 0 0 0 0 0 0 >\n*SUDET<0 0 0 0 0 0 0 0 0 0 0 >\n";
const std::string LIST = "\n[010995]\n*SUDET-KOTKAT(1-1)j{\n";

const Ottelu EKA{"KOTKAT", "SUDET", "3", "2", true, "eka"};
const Ottelu TOKA{"SUDET", "KOTKAT", "0", "4", false, "toka"};

struct Files {
    std::string list, teams;
    bool operator==(const Files&) const = default;
};
void PrintTo(const Files& f, std::ostream* os) {
    *os << "list:\n" << f.list << "teams:\n" << f.teams;
}
// The files before the run, and as long as it has recorded nothing.
const Files BEFORE{LIST, HEADER + TEAMS};
Files now() { return {test::read_file("DATA/ELITSER.LST"), test::read_file("DATA/ELITSER.JOU")}; }

void put_back() {
    test::write_file("DATA/ELITSER.LST", LIST);
    test::write_file("DATA/ELITSER.JOU", HEADER + TEAMS);
}

bool note_left() { return fs::exists("DATA/OTTELU.KES"); }

std::vector<std::string> temporaries() {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator("DATA"))
        if (platform::files::is_temporary_name(e.path().filename().string()))
            left.push_back(e.path().filename().string());
    return left;
}

// The files after a run of 020995 that records the given matches, with no
// failure.
Files reference(const std::vector<Ottelu>& matches) {
    put_back();
    EXPECT_TRUE(AVAA_AJO("020995"));
    for (const Ottelu& o : matches)
        EXPECT_EQ(KIRJAA_OTTELU(o), nullptr);
    EXPECT_EQ(SULJE_AJO(), nullptr);
    return now();
}

const char* step_name(fault::Step s) {
    switch (s) {
    case fault::Step::write:
        return "write";
    case fault::Step::flush:
        return "flush";
    case fault::Step::rename:
        return "rename";
    case fault::Step::remove:
        return "remove";
    }
    return "?";
}

struct FaultOff {
    ~FaultOff() { fault::clear(); }
};

} // namespace

TEST(MatchCommit, EveryFailingStepLeavesTheMatchWholeOrAbsentAndTheNextMatchGoesIn) {
    test::InFolder folder;
    FaultOff off;
    const Files before = BEFORE;
    const Files both = reference({EKA, TOKA});
    const Files second_only = reference({TOKA});
    put_back();
    ASSERT_TRUE(AVAA_AJO("020995"));
    ASSERT_EQ(KIRJAA_OTTELU(EKA), nullptr);
    const Files first = now();
    ASSERT_EQ(SULJE_AJO(), nullptr);

    // The steps of the first match of a run, counted without failing any.
    put_back();
    ASSERT_TRUE(AVAA_AJO("020995"));
    fault::inject(0, fault::Mode::off);
    ASSERT_EQ(KIRJAA_OTTELU(EKA), nullptr);
    const std::vector<fault::Entry> steps = fault::steps();
    fault::clear();
    ASSERT_EQ(SULJE_AJO(), nullptr);
    // The list's and the team file's writes, flushes and renames, the
    // note's, and the note's removal, at the least.
    ASSERT_GE(steps.size(), 9u);

    for (std::size_t n = 1; n <= steps.size(); ++n) {
        const fault::Entry& s = steps[n - 1];
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step_name(s.step) + " " + s.path);
        put_back();
        ASSERT_TRUE(AVAA_AJO("020995"));
        fault::inject(static_cast<long long>(n), fault::Mode::once);
        const char* syy = KIRJAA_OTTELU(EKA);
        fault::clear();
        const bool recorded = syy == nullptr;
        // Whole, or absent with a message that says so; never in between,
        // never a note or a temporary file left behind.
        if (recorded) {
            EXPECT_EQ(now(), first);
        } else {
            EXPECT_EQ(now(), before) << syy;
            EXPECT_NE(std::string(syy).find("ottelua ei kirjattu"), std::string::npos) << syy;
        }
        // Only the removal of the note, once the match is whole, may fail
        // without a word: the note then says nothing is left to do.
        EXPECT_TRUE(!note_left() || (recorded && s.step == fault::Step::remove));
        EXPECT_TRUE(temporaries().empty());

        // Room was made: the next match of the run goes in, and the first
        // stands whole beside it or not at all.
        EXPECT_EQ(KIRJAA_OTTELU(TOKA), nullptr);
        EXPECT_EQ(SULJE_AJO(), nullptr);
        EXPECT_EQ(now(), recorded ? both : second_only);
        EXPECT_FALSE(note_left());
    }
}

TEST(MatchCommit, APowerLossAtAnyStepLeavesWhatTheStartTurnsIntoTheOldOrTheNewFiles) {
    test::InFolder folder;
    FaultOff off;
    const Files before = BEFORE;
    put_back();
    ASSERT_TRUE(AVAA_AJO("020995"));
    fault::inject(0, fault::Mode::off);
    ASSERT_EQ(KIRJAA_OTTELU(EKA), nullptr);
    const std::size_t count = fault::steps().size();
    fault::clear();
    const Files first = now();
    ASSERT_EQ(SULJE_AJO(), nullptr);

    for (std::size_t n = 1; n <= count; ++n) {
        SCOPED_TRACE("power lost at step " + std::to_string(n));
        put_back();
        ASSERT_TRUE(AVAA_AJO("020995"));
        fault::inject(static_cast<long long>(n), fault::Mode::from);
        (void)KIRJAA_OTTELU(EKA);
        fault::clear();
        // The next start: the temporary files go, the note is completed.
        platform::files::remove_leftovers(".\\DATA");
        (void)SAATA_OTTELU_LOPPUUN();
        const Files after = now();
        EXPECT_TRUE(after == before || after == first);
        EXPECT_FALSE(note_left());
        EXPECT_TRUE(temporaries().empty());
    }
}

TEST(MatchCommit, AnUnfinishedMatchIsCompletedBeforeTheNextChangeOrRefusesIt) {
    test::InFolder folder;
    FaultOff off;
    const Files both = reference({EKA, TOKA});
    put_back();
    ASSERT_TRUE(AVAA_AJO("020995"));
    fault::inject(0, fault::Mode::off);
    ASSERT_EQ(KIRJAA_OTTELU(EKA), nullptr);
    std::size_t team_rename = 0;
    for (std::size_t n = 0; n < fault::steps().size(); ++n)
        if (fault::steps()[n].step == fault::Step::rename &&
            fault::steps()[n].path.ends_with("ELITSER.JOU"))
            team_rename = n + 1;
    fault::clear();
    ASSERT_EQ(SULJE_AJO(), nullptr);
    ASSERT_NE(team_rename, 0u);

    // The disk fills up between the list and the team file: the match is in
    // the list, its statistics are not, and the note says so.
    put_back();
    ASSERT_TRUE(AVAA_AJO("020995"));
    fault::inject(static_cast<long long>(team_rename), fault::Mode::from);
    const char* syy = KIRJAA_OTTELU(EKA);
    ASSERT_NE(syy, nullptr);
    EXPECT_NE(std::string(syy).find("Ottelu on listassa"), std::string::npos) << syy;
    EXPECT_TRUE(note_left());
    const Files pending = now();
    EXPECT_EQ(pending.teams, HEADER + TEAMS);

    // While the disk is still full, the next match and a change of a team
    // are refused, and nothing changes.
    syy = KIRJAA_OTTELU(TOKA);
    ASSERT_NE(syy, nullptr);
    EXPECT_NE(std::string(syy).find("ottelua ei kirjattu"), std::string::npos) << syy;
    EXPECT_NE(KESKEN_JAANYT_OTTELU(".\\DATA\\ELITSER.JOU", "muutosta ei tehty"), nullptr);
    EXPECT_EQ(KESKEN_JAANYT_OTTELU(".\\DATA\\BUNLIIGA.JOU", "muutosta ei tehty"), nullptr);
    EXPECT_EQ(now(), pending);
    EXPECT_TRUE(note_left());

    // Room is made: the next match completes the first one and goes in,
    // with no restart.
    fault::clear();
    EXPECT_EQ(KIRJAA_OTTELU(TOKA), nullptr);
    EXPECT_EQ(SULJE_AJO(), nullptr);
    EXPECT_EQ(now(), both);
    EXPECT_FALSE(note_left());
}

TEST(MatchCommit, TheStartCompletesAMatchOfATeamAgainstItselfWithoutAWord) {
    test::InFolder folder;
    FaultOff off;
    const Ottelu itself{"KOTKAT", "KOTKAT", "2", "1", true, ""};
    const Files whole = reference({itself});
    // Killed once the list has the match: the team still has its old numbers.
    put_back();
    ASSERT_TRUE(AVAA_AJO("020995"));
    fault::inject(0, fault::Mode::off);
    ASSERT_EQ(KIRJAA_OTTELU(itself), nullptr);
    std::size_t team_rename = 0;
    for (std::size_t n = 0; n < fault::steps().size(); ++n)
        if (fault::steps()[n].step == fault::Step::rename &&
            fault::steps()[n].path.ends_with("ELITSER.JOU"))
            team_rename = n + 1;
    fault::clear();
    ASSERT_EQ(SULJE_AJO(), nullptr);

    for (bool teams_written : {false, true}) {
        SCOPED_TRACE(teams_written ? "the team file written too" : "the list alone");
        put_back();
        ASSERT_TRUE(AVAA_AJO("020995"));
        // Power lost before the team file's rename, or before the note went.
        fault::inject(static_cast<long long>(team_rename + (teams_written ? 1 : 0)),
                      fault::Mode::from);
        (void)KIRJAA_OTTELU(itself);
        fault::clear();
        ASSERT_TRUE(note_left());
        EXPECT_TRUE(VIE_OTTELU_LOPPUUN() == Loppuunvienti::vietiin_loppuun);
        EXPECT_EQ(now().teams, whole.teams);
        EXPECT_FALSE(note_left());
    }
}
