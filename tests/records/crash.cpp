#include "tests/records/crash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "records/catalogue.h"
#include "records/match_list.h"
#include "records/recovery.h"
#include "records/settings.h"
#include "records/team_file.h"
#include "tests/records/folder.h"

namespace records_test::crash {

namespace {

namespace fs = std::filesystem;
namespace fault = platform::files::fault;

// "4" or "-12" followed by a blank, eleven times: a record's numbers as
// every writer leaves them.
bool whole_numbers(std::string_view s) {
    for (int n = 0; n < 11; ++n) {
        std::size_t i = s.starts_with('-') ? 1 : 0;
        const std::size_t digits = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        if (i == digits || i >= s.size() || s[i] != ' ')
            return false;
        s.remove_prefix(i + 1);
    }
    return s.empty();
}

std::string team_file_fault(std::string_view bytes) {
    if (!bytes.ends_with('\n'))
        return "does not end with a line feed";
    // The header: six "KEY:value," lines, and the empty lines a deleted
    // first team leaves.
    int lines = 0;
    std::string_view header = bytes.substr(0, bytes.find('*'));
    while (!header.empty()) {
        const std::size_t end = header.find('\n');
        const std::string_view line = header.substr(0, end);
        if (!line.empty() && (line.find(':') == std::string_view::npos || !line.ends_with(',')))
            return "header line torn: " + std::string(line);
        lines += !line.empty();
        header.remove_prefix(end == std::string_view::npos ? header.size() : end + 1);
    }
    if (lines != 6)
        return "header of " + std::to_string(lines) + " lines";
    const std::vector<Joukkuetietue> records = LUE_JOUKKUETIETUEET(bytes);
    if (records.size() != static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '*')))
        return "a \"*\" that starts no record";
    for (const Joukkuetietue& r : records) {
        if (r.nimi.empty() || r.kiinni == std::string_view::npos ||
            !whole_numbers(bytes.substr(r.auki + 1, r.kiinni - r.auki - 1)))
            return "record torn: " + std::string(bytes.substr(r.tahti, 40));
        if (r.kiinni + 1 >= bytes.size() || bytes[r.kiinni + 1] != '\n')
            return "record without its line feed: " + std::string(r.nimi);
    }
    return {};
}

std::string match_list_fault(std::string_view list) {
    if (!list.empty() && !list.ends_with('\n'))
        return "does not end with a line feed";
    std::string last_date;
    for (std::size_t at = 0; at < list.size();) {
        const std::string_view rest = list.substr(at);
        const std::string_view line = rest.substr(0, rest.find('\n'));
        if (line.starts_with('*')) {
            const OttelunKentat k = LUE_OTTELU(rest.substr(1));
            // Both names, both goals and the "{" before the remarks.
            if (k.koti.empty() || k.vieras.empty() || k.huomautukset.empty())
                return "record torn: " + std::string(line);
        } else if (ON_PAIVAOTSIKKO(rest)) {
            const std::string date(line.substr(1, 6));
            if (!last_date.empty() && !AIEMPI(last_date, date))
                return "dates out of order: " + date;
            last_date = date;
        } else if (!line.empty()) {
            return "a line that is no record: " + std::string(line);
        }
        at += line.size() + 1;
    }
    return {};
}

bool is_league_file(const std::string& path) {
    return path.starts_with("DATA/") && (path.ends_with(".JOU") || path.ends_with(".LST"));
}

} // namespace

Files snapshot() {
    Files files;
    const fs::path root = kansio().juuri();
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] = read(e.path());
    return files;
}

std::string unreadable() {
    const Files files = snapshot();
    const int skipped = LUE_LAJILUETTELO(kansio());
    for (const auto& [path, bytes] : files) {
        std::string wrong;
        if (path == "RVLO110.CFG") {
            const Asetukset a = LUE_ASETUKSET(kansio());
            if (!a.laji || !a.saldo)
                wrong = "a value missing";
        } else if (path == "DATA/LAJIT.CFG") {
            if (skipped != 0)
                wrong = std::to_string(skipped) + " lines not taken";
        } else if (path.starts_with("DATA/") && path.ends_with(".JOU")) {
            wrong = team_file_fault(bytes);
        } else if (path.starts_with("DATA/") && path.ends_with(".LST")) {
            wrong = match_list_fault(bytes);
        } else {
            wrong = "no file of the program's";
        }
        if (!wrong.empty())
            return path + ": " + wrong;
    }
    // Every league the user added has its two files, and every league file
    // a league.
    std::vector<std::string> owned;
    for (const Laji* l : KAIKKI_LAJIT(kansio().luettelo)) {
        const std::string team_file = "DATA/" + l->tiedostonimi + ".JOU";
        const std::string list = "DATA/" + l->tiedostonimi + ".LST";
        if (l->numero >= 5 && !(files.contains(team_file) && files.contains(list)))
            return "the league " + l->tiedostonimi + " lacks a file";
        owned.push_back(team_file);
        owned.push_back(list);
    }
    for (const auto& [path, bytes] : files)
        if (is_league_file(path) && std::find(owned.begin(), owned.end(), path) == owned.end())
            return path + ": no league has it";
    return {};
}

namespace {

// The reference run: the files in each state, and every step.
struct Reference {
    fs::path root; // the folder it ran in
    std::vector<Files> states;
    std::vector<fault::Entry> steps;
};

void reference(const Operation& op, Reference& r) {
    Folder folder;
    r.root = folder.path;
    // Each state reads whole where it stands. Reading the catalogue there
    // takes in what the operation holds of it already.
    auto take = [&] {
        r.states.push_back(snapshot());
        EXPECT_EQ(unreadable(), "") << op.states[r.states.size() - 1];
    };
    op.setup();
    take();
    fault::inject(0, fault::Mode::off);
    const bool done = op.action([&] {
        if (r.states.size() < op.states.size())
            take();
    });
    r.steps = fault::steps();
    fault::clear();
    EXPECT_TRUE(done) << "the operation failed with no fault";
    ASSERT_EQ(r.states.size(), op.states.size());
    ASSERT_FALSE(r.steps.empty());
    // Wholly done, it leaves the start nothing to do.
    (void)KORJAA_KESKENERAISET(kansio());
    EXPECT_EQ(snapshot(), r.states.back());
}

// The power lost at step n; `at` becomes the state the start left (it
// stays as it was when the files are in none).
void lose_power(const Operation& op, const Reference& r, std::size_t n, Outcome& outcome,
                std::size_t& at) {
    Folder folder;
    op.setup();
    fault::inject(static_cast<long long>(n), fault::Mode::from);
    const bool done = op.action([] {});
    const std::vector<fault::Entry> tried = fault::steps();
    fault::clear();
    // The same steps as the reference up to the failing one, so that step
    // n is the step counted.
    ASSERT_GE(tried.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_TRUE(tried[i].step == r.steps[i].step &&
                    fs::path(tried[i].path).lexically_relative(folder.path) ==
                        fs::path(r.steps[i].path).lexically_relative(r.root) &&
                    tried[i].failed == (i + 1 == n))
            << "step " << i + 1 << " differs: " << step_name(tried[i].step) << " " << tried[i].path;

    const Files left = snapshot();
    outcome.repaired += std::find(r.states.begin(), r.states.end(), left) == r.states.end();

    // The next start.
    (void)KORJAA_KESKENERAISET(kansio());
    const Files now = snapshot();
    const auto state = std::find(r.states.begin(), r.states.end(), now);
    ASSERT_TRUE(state != r.states.end()) << "the files are in no state the operation passes";
    at = static_cast<std::size_t>(state - r.states.begin());
    ++outcome.landed[at];
    // An operation that said it was done is wholly there.
    if (done) {
        EXPECT_EQ(at, r.states.size() - 1) << "said done, but is not";
    }
    EXPECT_EQ(unreadable(), "");
    if (op.consistent)
        op.consistent(r.states.front(), now);
    for (const char* dir : {".", "DATA"})
        for (const auto& e : fs::directory_iterator(kansio().juuri() / dir))
            EXPECT_FALSE(platform::files::is_temporary_name(e.path().filename().string()))
                << e.path();
}

} // namespace

void PrintTo(const Operation& operation, std::ostream* os) { *os << operation.name; }

Outcome run(const Operation& op) {
    FaultOff off;
    Outcome outcome;
    outcome.landed.assign(op.states.size(), 0);
    Reference r;
    reference(op, r);
    outcome.steps = r.steps.size();
    if (testing::Test::HasFatalFailure())
        return outcome;

    std::size_t furthest = 0;
    for (std::size_t n = 1; n <= r.steps.size(); ++n) {
        const fault::Entry& s = r.steps[n - 1];
        SCOPED_TRACE("power lost at step " + std::to_string(n) + " of " +
                     std::to_string(r.steps.size()) + ", " + step_name(s.step) + " " + s.path);
        std::size_t at = r.states.size();
        lose_power(op, r, n, outcome, at);
        if (at == r.states.size())
            continue;
        // A step that reached the disk is never undone by a later one's
        // failure.
        EXPECT_GE(at, furthest);
        furthest = std::max(furthest, at);
    }

    std::string states_named, tally;
    for (std::size_t i = 0; i < op.states.size(); ++i) {
        states_named += (i == 0 ? "" : i + 1 == op.states.size() ? " or " : ", ") + op.states[i];
        tally += (i == 0 ? "" : ", ") + std::to_string(outcome.landed[i]) + " " + op.states[i];
    }
    if (testing::Test::HasFailure())
        std::printf("[ crash ] %s: %zu steps, NOT each left the files %s\n", op.name.c_str(),
                    outcome.steps, states_named.c_str());
    else
        std::printf("[ crash ] %s: %zu steps, each left the files %s (%s; %d left work for the "
                    "start)\n",
                    op.name.c_str(), outcome.steps, states_named.c_str(), tally.c_str(),
                    outcome.repaired);
    std::fflush(stdout);
    return outcome;
}

} // namespace records_test::crash
