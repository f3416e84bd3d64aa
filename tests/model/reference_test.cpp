// The model against the values of an independent fit of a small league
// (make_reference.py beside this file computed them).
#include "league_file.h"

#include "model/fit.h"
#include "model/prediction.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Reference {
    std::map<std::string, double> values;
    // By "CASE HOME AWAY": the five likeliest scores.
    std::map<std::string, std::vector<model::Score>> scores;
};

Reference read_reference() {
    Reference r;
    std::ifstream in(model_test::data_path("reference.txt"));
    EXPECT_TRUE(in) << "no reference values";
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        if (fields.size() < 4) {
            ADD_FAILURE() << "a bad reference line: " << line;
            continue;
        }
        if (fields[0] == "score") {
            const std::string key = fields[1] + " " + fields[2] + " " + fields[3];
            r.scores[key].push_back(
                {std::stoi(fields[5]), std::stoi(fields[6]), std::stod(fields[7])});
            continue;
        }
        std::string key = fields[0];
        for (std::size_t i = 1; i + 1 < fields.size(); ++i)
            key += " " + fields[i];
        r.values[key] = std::stod(fields.back());
    }
    return r;
}

struct Case {
    const char* name;
    const char* league;
    std::optional<double> half_life;
    std::vector<std::pair<std::string, std::string>> pairs;
};
const Case cases[] = {
    {"none",
     "fixture.csv",
     std::nullopt,
     {{"KOTKAT", "SUDET"}, {"HAUKAT", "KETUT"}, {"ILVEKSET", "KARHUT"}}},
    {"half-life-30",
     "fixture.csv",
     30.0,
     {{"KOTKAT", "SUDET"}, {"HAUKAT", "KETUT"}, {"ILVEKSET", "KARHUT"}}},
    // rho close to where tau(0,0) of the league's 0-0 turns negative.
    {"rho", "fixture-rho.csv", std::nullopt, {{"AHMAT", "HIRVET"}, {"MAJAVAT", "SAUKOT"}}},
    {"season",
     "premier-league-2013-14.csv",
     90.0,
     {{"Liverpool FC", "Manchester City FC"}, {"Fulham FC", "Chelsea FC"}}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ReferenceFit : public testing::TestWithParam<Case> {
  protected:
    static void SetUpTestSuite() { reference = new Reference(read_reference()); }
    static void TearDownTestSuite() { delete reference; }
    void SetUp() override {
        league = model_test::read_league(model_test::data_path(GetParam().league));
    }
    double expected(const std::string& key) {
        const auto found = reference->values.find(key);
        EXPECT_NE(found, reference->values.end()) << key;
        return found == reference->values.end() ? 0 : found->second;
    }
    model::Fit fitted() {
        model::FitOptions options;
        options.half_life_days = GetParam().half_life;
        const model::Result<model::Fit> f = model::fit(league, options);
        EXPECT_TRUE(f) << f.refusal().detail;
        return f ? *f : model::Fit{};
    }
    std::size_t team(const std::string& name) { return league.find(name).value(); }

    model::Matches league;
    static Reference* reference;
};
Reference* ReferenceFit::reference = nullptr;

TEST_P(ReferenceFit, ParametersAgree) {
    const model::Fit f = fitted();
    const std::string c = GetParam().name;
    EXPECT_NEAR(f.parameters.home, expected("param " + c + " home"), 1e-4);
    EXPECT_NEAR(f.parameters.rho, expected("param " + c + " rho"), 1e-4);
    EXPECT_NEAR(f.log_likelihood, expected("param " + c + " log_likelihood"), 1e-6);
    for (std::size_t t = 0; t < league.team_count(); ++t) {
        const std::string& name = league.name(t);
        // The reference fits the same teams.
        ASSERT_EQ(f.is_fitted(t), reference->values.count("param " + c + " attack " + name) == 1)
            << name;
        if (!f.is_fitted(t))
            continue;
        EXPECT_NEAR(f.parameters.attack[t], expected("param " + c + " attack " + name), 1e-4)
            << name;
        EXPECT_NEAR(f.parameters.defence[t], expected("param " + c + " defence " + name), 1e-4)
            << name;
    }
    EXPECT_LE(f.gradient_norm, 1e-6);
}

TEST_P(ReferenceFit, ProbabilitiesAgree) {
    const model::Fit f = fitted();
    const std::string c = GetParam().name;
    for (const auto& [home, away] : GetParam().pairs) {
        const std::string key = c + " " + home + " " + away;
        SCOPED_TRACE(key);
        const model::Result<model::Prediction> p = model::predict(f, team(home), team(away));
        ASSERT_TRUE(p);
        const auto near = [&](const char* what, double value) {
            EXPECT_NEAR(value, expected("predict " + key + " " + what), 1e-4) << what;
        };
        near("expected_home_goals", p->expected_home_goals);
        near("expected_away_goals", p->expected_away_goals);
        near("home_win", p->home_win);
        near("draw", p->draw);
        near("away_win", p->away_win);
        near("btts", p->btts);
        for (int line = 0; line < model::over_lines; ++line) {
            const std::string name = "over_" + std::to_string(line) + "_5";
            near(name.c_str(), p->over[static_cast<std::size_t>(line)]);
        }
        const std::vector<model::Score>& scores = reference->scores[key];
        ASSERT_EQ(scores.size(), 5u);
        for (std::size_t rank = 0; rank < 5; ++rank) {
            EXPECT_EQ(p->likeliest[rank].home, scores[rank].home) << rank;
            EXPECT_EQ(p->likeliest[rank].away, scores[rank].away) << rank;
            EXPECT_NEAR(p->likeliest[rank].p, scores[rank].p, 1e-4) << rank;
        }
    }
}

TEST(Fitting, RejectedStepsStillReachTheMaximum) {
    // The optimiser's path in this league passes a step with tau(0,0) of
    // the 0-0 negative; ParametersAgree/Rho shows the fit still ends where
    // the reference's does.
    const model::Result<model::Fit> f =
        model::fit(model_test::read_league(model_test::data_path("fixture-rho.csv")));
    ASSERT_TRUE(f);
    EXPECT_GT(f->rejected_steps, 0);
}

TEST(Fitting, TeamWithTooFewMatchesIsLeftOutAndRefused) {
    const model::Matches league = model_test::read_league(model_test::data_path("fixture.csv"));
    const model::Result<model::Fit> fitted = model::fit(league);
    ASSERT_TRUE(fitted);
    const model::Fit& f = *fitted;
    const auto team = [&](const char* name) { return league.find(name).value(); };
    EXPECT_EQ(f.matches_used, 30u);
    const std::size_t peikot = team("PEIKOT");
    EXPECT_FALSE(f.is_fitted(peikot));
    EXPECT_EQ(f.match_count[peikot], 2);
    for (const auto& [home, away] : {std::pair{peikot, team("KOTKAT")}, {team("SUDET"), peikot}}) {
        const model::Result<model::Prediction> p = model::predict(f, home, away);
        ASSERT_FALSE(p);
        EXPECT_EQ(p.refusal().reason, model::Refusal::Reason::too_few_matches);
        EXPECT_EQ(p.refusal().team, peikot);
        EXPECT_EQ(p.refusal().matches, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Weights, ReferenceFit, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             const std::string name = info.param.name;
                             return name == "none"     ? std::string("Unweighted")
                                    : name == "rho"    ? std::string("Rho")
                                    : name == "season" ? std::string("Season")
                                                       : std::string("HalfLife30");
                         });

} // namespace
