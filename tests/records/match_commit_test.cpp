// A match is whole or absent whatever fails: each file step of recording a
// match failed in turn, as a full disk fails it (the steps after it work
// again) and as a power loss does (nothing after it reaches the disk), and
// what a second change does after the failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "records/match_commit.h"
#include "records/match_list.h"
#include "records/recovery.h"
#include "tests/records/folder.h"

namespace {

using records_test::kansio;

namespace fs = std::filesystem;
namespace fault = platform::files::fault;
using records_test::FaultOff;
using records_test::step_name;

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
Files now() {
    return {records_test::read("DATA/ELITSER.LST"), records_test::read("DATA/ELITSER.JOU")};
}

// The league's files, by their host paths in the folder of the test.
std::string lista() { return records_test::at("DATA/ELITSER.LST"); }
std::string joukkueet() { return records_test::at("DATA/ELITSER.JOU"); }

// The files as they were, and a run of 020995 opened on them.
Syottoajo put_back() {
    records_test::write("DATA/ELITSER.LST", LIST);
    records_test::write("DATA/ELITSER.JOU", HEADER + TEAMS);
    std::optional<Syottoajo> ajo = AVAA_AJO(lista(), "020995");
    EXPECT_TRUE(ajo.has_value());
    return ajo.value_or(Syottoajo{});
}

Kirjaus record(Syottoajo& ajo, const Ottelu& o) {
    return KIRJAA_OTTELU(kansio(), ajo, joukkueet(), o);
}

bool note_left() { return fs::exists(records_test::at("DATA/OTTELU.KES")); }

std::vector<std::string> temporaries() {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(records_test::at("DATA")))
        if (platform::files::is_temporary_name(e.path().filename().string()))
            left.push_back(e.path().filename().string());
    return left;
}

// The files after a run of 020995 that records the given matches, with no
// failure.
Files reference(const std::vector<Ottelu>& matches) {
    Syottoajo ajo = put_back();
    for (const Ottelu& o : matches)
        EXPECT_TRUE(record(ajo, o) == Kirjaus::kirjattu);
    EXPECT_TRUE(SULJE_AJO(kansio(), ajo) == Kirjaus::kirjattu);
    return now();
}

// The steps of the first match of a run of 020995, counted without failing
// any.
std::vector<fault::Entry> steps_of(const Ottelu& o) {
    Syottoajo ajo = put_back();
    fault::inject(0, fault::Mode::off);
    EXPECT_TRUE(record(ajo, o) == Kirjaus::kirjattu);
    std::vector<fault::Entry> steps = fault::steps();
    fault::clear();
    return steps;
}

// The step (from 1) that renames the team file into place.
std::size_t team_rename(const std::vector<fault::Entry>& steps) {
    for (std::size_t n = 0; n < steps.size(); ++n)
        if (steps[n].step == fault::Step::rename && steps[n].path.ends_with("ELITSER.JOU"))
            return n + 1;
    return 0;
}

} // namespace

TEST(MatchCommit, EveryFailingStepLeavesTheMatchWholeOrAbsentAndTheNextMatchGoesIn) {
    records_test::Folder folder;
    FaultOff off;
    const Files before = BEFORE;
    const Files both = reference({EKA, TOKA});
    const Files second_only = reference({TOKA});
    const std::vector<fault::Entry> steps = steps_of(EKA);
    const Files first = now();
    // The list's and the team file's writes, flushes and renames, the
    // note's, and the note's removal, at the least.
    ASSERT_GE(steps.size(), 9u);

    for (std::size_t n = 1; n <= steps.size(); ++n) {
        const fault::Entry& s = steps[n - 1];
        SCOPED_TRACE("step " + std::to_string(n) + ": " + step_name(s.step) + " " + s.path);
        Syottoajo ajo = put_back();
        fault::inject(static_cast<long long>(n), fault::Mode::once);
        const Kirjaus k = record(ajo, EKA);
        fault::clear();
        const bool recorded = k == Kirjaus::kirjattu;
        // Whole, or absent and said so; never in between, never a note or a
        // temporary file left behind.
        EXPECT_EQ(now(), recorded ? first : before) << static_cast<int>(k);
        // Only the removal of the note, once the match is whole, may fail
        // without a word: the note then says nothing is left to do.
        EXPECT_TRUE(!note_left() || (recorded && s.step == fault::Step::remove));
        EXPECT_TRUE(temporaries().empty());

        // Room was made: the next match of the run goes in, and the first
        // stands whole beside it or not at all.
        EXPECT_TRUE(record(ajo, TOKA) == Kirjaus::kirjattu);
        EXPECT_TRUE(SULJE_AJO(kansio(), ajo) == Kirjaus::kirjattu);
        EXPECT_EQ(now(), recorded ? both : second_only);
        EXPECT_FALSE(note_left());
    }
}

TEST(MatchCommit, APowerLossAtAnyStepLeavesWhatTheStartTurnsIntoTheOldOrTheNewFiles) {
    records_test::Folder folder;
    FaultOff off;
    const Files before = BEFORE;
    const std::size_t count = steps_of(EKA).size();
    const Files first = now();

    for (std::size_t n = 1; n <= count; ++n) {
        SCOPED_TRACE("power lost at step " + std::to_string(n));
        Syottoajo ajo = put_back();
        fault::inject(static_cast<long long>(n), fault::Mode::from);
        (void)record(ajo, EKA);
        fault::clear();
        // The next start: the temporary files go, the note is completed.
        (void)KORJAA_KESKENERAISET(kansio());
        const Files after = now();
        EXPECT_TRUE(after == before || after == first);
        EXPECT_FALSE(note_left());
        EXPECT_TRUE(temporaries().empty());
    }
}

TEST(MatchCommit, AnUnfinishedMatchIsCompletedBeforeTheNextChangeOrRefusesIt) {
    records_test::Folder folder;
    FaultOff off;
    const Files both = reference({EKA, TOKA});
    const std::size_t rename = team_rename(steps_of(EKA));
    ASSERT_NE(rename, 0u);

    // The disk fills up between the list and the team file: the match is in
    // the list, its statistics are not, and the note says so.
    Syottoajo ajo = put_back();
    fault::inject(static_cast<long long>(rename), fault::Mode::from);
    EXPECT_TRUE(record(ajo, EKA) == Kirjaus::tilastot_kesken);
    EXPECT_TRUE(note_left());
    const Files pending = now();
    EXPECT_EQ(pending.teams, HEADER + TEAMS);

    // While the disk is still full, the next match and a change of a team
    // are refused, and nothing changes.
    EXPECT_TRUE(record(ajo, TOKA) == Kirjaus::ottelu_kesken);
    // An unconfirmed match's line feed in the new block would change the
    // list's size under the note.
    EXPECT_TRUE(LISAA_AJOON(kansio(), ajo, "", false) == Kirjaus::ottelu_kesken);
    EXPECT_TRUE((VIE_KESKEN_JAANYT_LOPPUUN(kansio(), joukkueet()) == Jatko::estetty));
    EXPECT_FALSE((VIE_KESKEN_JAANYT_LOPPUUN(kansio(), records_test::at("DATA/BUNLIIGA.JOU")) ==
                  Jatko::estetty));
    EXPECT_EQ(now(), pending);
    EXPECT_TRUE(note_left());

    // Room is made: the next match completes the first one and goes in,
    // with no restart.
    fault::clear();
    EXPECT_TRUE(record(ajo, TOKA) == Kirjaus::kirjattu);
    EXPECT_TRUE(SULJE_AJO(kansio(), ajo) == Kirjaus::kirjattu);
    EXPECT_EQ(now(), both);
    EXPECT_FALSE(note_left());
}

TEST(MatchCommit, TheStartCompletesAMatchOfATeamAgainstItselfWithoutAWord) {
    records_test::Folder folder;
    FaultOff off;
    const Ottelu itself{"KOTKAT", "KOTKAT", "2", "1", true, ""};
    const Files whole = reference({itself});
    const std::size_t rename = team_rename(steps_of(itself));
    ASSERT_NE(rename, 0u);

    for (bool teams_written : {false, true}) {
        SCOPED_TRACE(teams_written ? "the team file written too" : "the list alone");
        Syottoajo ajo = put_back();
        // Power lost before the team file's rename, or before the note went.
        fault::inject(static_cast<long long>(rename + (teams_written ? 1 : 0)), fault::Mode::from);
        (void)record(ajo, itself);
        fault::clear();
        ASSERT_TRUE(note_left());
        EXPECT_TRUE(VIE_OTTELU_LOPPUUN(kansio()) == Loppuunvienti::vietiin_loppuun);
        EXPECT_EQ(now().teams, whole.teams);
        EXPECT_FALSE(note_left());
    }
}
