// ravelo-data report: the page's figures against those the text commands
// print (table, team, ratings, backtest, bet report), on the Premier League
// 2014-15 and 2015-16 with bets in the ledger; what the page does with text
// that is markup; and what the command refuses. The page in a browser is
// tests/browser/'s.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/report_page.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

std::string season(const char* name) {
    return std::string(RAVELO_SOURCE_DIR) + "/tests/data/football-data/" + name;
}

// A note that is markup, and would end the page's data if it were not
// escaped.
const char* const NOTE = "</script><b>X</b>";

// Both seasons in ENGLIIGA of a folder where Ravelo has run once, with
// bets on matches of each: markets of both kinds, with and without the
// model's edge, won and lost, and one still open.
struct Ledgered {
    test::TempDir dir;
    Ledgered() {
        EXPECT_EQ(test::run_script(dir.path, "close\n").status, 0);
        for (const char* file : {"E0-2014-2015.csv", "E0-2015-2016.csv"}) {
            const test::Run r = run({"import", "ENGLIIGA", season(file)});
            EXPECT_EQ(r.status, 0) << r.err;
        }
        const std::vector<std::vector<std::string>> bets = {
            {"160814", "Man United", "Swansea", "1", "1.50", "20"},
            {"080815", "Bournemouth", "Aston Villa", "2", "4.20", "10"},
            {"080815", "Chelsea", "Swansea", "X", "5.00", "5"},
            {"220815", "Man United", "Newcastle", "1", "1.45", "25"},
            {"120915", "Everton", "Chelsea", "over-2.5", "1.95", "12.50"},
            {"031015", "Sunderland", "West Ham", "btts-yes", "1.80", "10"},
            {"071115", "Stoke", "Chelsea", "2", "1.85", "15"},
            {"191215", "Chelsea", "Sunderland", "1", "1.30", "30"},
            {"020116", "Arsenal", "Newcastle", "under-2.5", "2.10", "10"},
            {"130216", "Bournemouth", "Stoke", "X", "3.40", "8"},
            {"020416", "Aston Villa", "Chelsea", "2", "1.60", "20"},
            {"070516", "Norwich", "Man United", "1X", "1.90", "10"},
            // Not played on that date: it stays open.
            {"300416", "Norwich", "Chelsea", "1", "3.00", "5"},
        };
        for (std::size_t k = 0; k < bets.size(); ++k) {
            std::vector<std::string> add = {"bet", "add", "ENGLIIGA"};
            add.insert(add.end(), bets[k].begin(), bets[k].end());
            if (k == 4)
                add.insert(add.end(), {"--note", NOTE});
            const test::Run r = run(add);
            EXPECT_EQ(r.status, 0) << r.err;
        }
        const test::Run settled = run({"bet", "settle"});
        EXPECT_EQ(settled.status, 0) << settled.err;
        EXPECT_NE(settled.out.find("12 settled"), std::string::npos) << settled.out;
    }
    test::Run run(const std::vector<std::string>& arguments) const {
        return test::run_data(dir.path, arguments);
    }
    nlohmann::json json(std::vector<std::string> arguments) const {
        arguments.push_back("--json");
        const test::Run r = run(arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
    }
};

// The data of a page: its one element of JSON.
nlohmann::json page_data(const std::string& page) {
    const std::string start = "<script type=\"application/json\" id=\"report-data\">";
    const std::size_t from = page.find(start);
    EXPECT_NE(from, std::string::npos);
    if (from == std::string::npos)
        return {};
    const std::size_t begin = from + start.size();
    return nlohmann::json::parse(page.substr(begin, page.find("</script>", begin) - begin));
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The calibration as the page must have it, recomputed from backtest's
// predictions: for each outcome the bins of a tenth of probability.
nlohmann::json calibration(const nlohmann::json& predictions) {
    nlohmann::json all;
    for (const auto& [key, outcome] :
         std::map<std::string, int>{{"home", 0}, {"draw", 1}, {"away", 2}}) {
        struct Bin {
            int n = 0;
            double p = 0, came = 0;
        } bins[10];
        const std::string probability = key == "home"   ? "home_win"
                                        : key == "draw" ? "draw"
                                                        : "away_win";
        for (const nlohmann::json& m : predictions) {
            const double p = m[probability];
            const int home = m["home_goals"], away = m["away_goals"];
            const int result = home > away ? 0 : home == away ? 1 : 2;
            Bin& b = bins[std::min(9, static_cast<int>(p * 10))];
            ++b.n;
            b.p += p;
            b.came += result == outcome;
        }
        all[key] = nlohmann::json::array();
        for (int i = 0; i < 10; ++i)
            if (bins[i].n > 0)
                all[key].push_back({{"bin", i},
                                    {"matches", bins[i].n},
                                    {"predicted", bins[i].p / bins[i].n},
                                    {"observed", bins[i].came / bins[i].n}});
    }
    return all;
}

} // namespace

TEST(DataReport, ThePagesFiguresAreThoseOfTheTextCommands) {
    const Ledgered l;
    struct Case {
        const char* what;
        std::vector<std::string> dates; // the report's, table's and backtest's
    };
    const Case cases[] = {{"both seasons", {}},
                          {"2015-16", {"--from", "080815"}},
                          {"its autumn", {"--from", "080815", "--to", "311215"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> report = {"report", "ENGLIIGA", "-o", "page.html"};
        report.insert(report.end(), c.dates.begin(), c.dates.end());
        const test::Run made = l.run(report);
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.out, "page.html\n");
        const std::string page = test::read_file(l.dir / "page.html");
        const nlohmann::json d = page_data(page);
        auto with_dates = [&](std::vector<std::string> arguments) {
            arguments.insert(arguments.end(), c.dates.begin(), c.dates.end());
            return l.json(arguments);
        };

        // The tables are table's, home and away too.
        const nlohmann::json table = with_dates({"table", "ENGLIIGA"});
        EXPECT_EQ(d["table"]["all"], table);
        EXPECT_EQ(d["table"]["home"], with_dates({"table", "ENGLIIGA", "--home"}));
        EXPECT_EQ(d["table"]["away"], with_dates({"table", "ENGLIIGA", "--away"}));
        // The race ends at the table's points.
        ASSERT_EQ(d["race"]["teams"].size(), table.size());
        for (std::size_t t = 0; t < table.size(); ++t) {
            EXPECT_EQ(d["race"]["teams"][t]["team"], table[t]["team"]);
            EXPECT_EQ(d["race"]["teams"][t]["points"].back(), table[t]["points"]);
        }
        EXPECT_EQ(d["race"]["dates"].front(), d["from"]);
        EXPECT_EQ(d["race"]["dates"].back(), d["to"]);

        // The walk-forward is backtest's: its calibration recomputed from
        // the predictions, its running RPS ending at backtest's.
        const nlohmann::json b = with_dates({"backtest", "ENGLIIGA"});
        const nlohmann::json& w = d["walk"];
        EXPECT_EQ(w["from"], b["from"]);
        EXPECT_EQ(w["to"], b["to"]);
        EXPECT_EQ(w["matches"], b["matches"]);
        EXPECT_EQ(w["calibration"], calibration(b["predictions"]));
        EXPECT_DOUBLE_EQ(w["running"]["model"].back().get<double>(), b["rps"].get<double>());
        EXPECT_DOUBLE_EQ(w["running"]["baseline"].back().get<double>(),
                         b["baseline_rps"].get<double>());
        EXPECT_DOUBLE_EQ(w["running"]["market"].back().get<double>(),
                         b["market_rps"].get<double>());
        // Each team's points and expected points from the same predictions.
        std::map<std::string, std::pair<long, double>> points;
        for (const nlohmann::json& m : b["predictions"]) {
            const int hg = m["home_goals"], ag = m["away_goals"];
            const double ph = m["home_win"], pd = m["draw"], pa = m["away_win"];
            auto& home = points[m["home"]];
            auto& away = points[m["away"]];
            home.first += hg > ag ? 3 : hg == ag ? 1 : 0;
            away.first += ag > hg ? 3 : hg == ag ? 1 : 0;
            home.second += 3 * ph + pd;
            away.second += 3 * pa + pd;
        }
        ASSERT_EQ(d["expected"]["teams"].size(), points.size());
        for (const nlohmann::json& t : d["expected"]["teams"]) {
            EXPECT_EQ(t["points"], points[t["team"]].first) << t["team"];
            EXPECT_NEAR(t["expected"].get<double>(), points[t["team"]].second, 1e-9) << t["team"];
        }

        // The ledger's figures are bet report's, by month for the months of
        // the dates, the bankroll ending at their profit.
        double profit = 0;
        for (const nlohmann::json& month : l.json({"bet", "report", "--by", "month"})) {
            const std::string m = month["month"];
            if (m >= d["from"].get<std::string>().substr(0, 7) &&
                m <= d["to"].get<std::string>().substr(0, 7))
                profit += month["profit"].get<double>();
        }
        EXPECT_NEAR(d["ledger"]["bankroll"]["profit"].back().get<double>(), profit, 1e-9);
        EXPECT_EQ(d["ledger"]["bankroll"]["profit"].front(), 0.0);
    }

    // Of the whole list: the ratings are ratings', the goals team's, the
    // ledger's sums bet report's and by market bet report --by market's.
    ASSERT_EQ(l.run({"report", "ENGLIIGA", "-o", "page.html"}).status, 0);
    const std::string page = test::read_file(l.dir / "page.html");
    const nlohmann::json d = page_data(page);
    const nlohmann::json ratings = l.json({"ratings", "ENGLIIGA"});
    std::map<std::string, nlohmann::json> rated;
    for (const nlohmann::json& t : ratings["teams"])
        rated[t["name"]] = t;
    ASSERT_EQ(d["ratings"]["teams"].size(), d["table"]["all"].size());
    for (const nlohmann::json& t : d["ratings"]["teams"]) {
        EXPECT_DOUBLE_EQ(t["attack"].get<double>(), rated[t["team"]]["attack"].get<double>());
        EXPECT_DOUBLE_EQ(t["defence"].get<double>(), rated[t["team"]]["defence"].get<double>());
    }
    for (const nlohmann::json& t : d["table"]["goals"]) {
        const nlohmann::json f = l.json({"team", "ENGLIIGA", t["team"], "--lines", "2.5"});
        EXPECT_EQ(t["form"], f["all"]["form"]);
        EXPECT_DOUBLE_EQ(t["home"]["scored"]["value"].get<double>(),
                         f["home"]["goals_scored_per_match"].get<double>());
        EXPECT_DOUBLE_EQ(t["away"]["conceded"]["value"].get<double>(),
                         f["away"]["goals_conceded_per_match"].get<double>());
        EXPECT_DOUBLE_EQ(100 * t["over"]["value"].get<double>(),
                         f["all"]["over_under"][0]["over_percent"].get<double>());
        EXPECT_DOUBLE_EQ(100 * t["both_scored"]["value"].get<double>(),
                         f["all"]["both_scored_percent"].get<double>());
    }
    const nlohmann::json report = l.json({"bet", "report"});
    const nlohmann::json& figures = d["ledger"]["figures"];
    EXPECT_EQ(figures[0]["selection"], "all");
    for (const char* key : {"bets", "settled", "stake", "returned", "profit", "roi", "hit_rate"}) {
        EXPECT_EQ(figures[0][key], report[key]) << key;
        EXPECT_EQ(figures[1][key], report["positive_edge"][key]) << key;
    }
    EXPECT_NEAR(d["ledger"]["bankroll"]["profit"].back().get<double>(),
                report["profit"].get<double>(), 1e-9);
    const nlohmann::json markets = l.json({"bet", "report", "--by", "market"});
    ASSERT_EQ(d["ledger"]["markets"].size(), markets.size());
    for (std::size_t m = 0; m < markets.size(); ++m) {
        EXPECT_EQ(d["ledger"]["markets"][m]["market"], markets[m]["market"]);
        EXPECT_EQ(d["ledger"]["markets"][m]["roi"], markets[m]["roi"]);
    }
    // The note of markup is in the data as it was given, and nowhere in the
    // page as markup: its only script ends are the three elements' own.
    EXPECT_EQ(d["ledger"]["bets"]["rows"][4].back(), NOTE);
    EXPECT_EQ(count(page, "</script>"), 3u);
    EXPECT_EQ(count(page, "<b>"), 0u);
}

TEST(DataReport, TextThatIsMarkupCannotEndTheElementItIsIn) {
    struct Case {
        std::string text, html, json;
    };
    const Case cases[] = {
        {"KOTKAT", "KOTKAT", "\"KOTKAT\""},
        {"<b>X</b>", "&lt;b&gt;X&lt;/b&gt;", "\"\\u003cb\\u003eX\\u003c/b\\u003e\""},
        {"</script><!--", "&lt;/script&gt;&lt;!--", "\"\\u003c/script\\u003e\\u003c!--\""},
        {"A & \"B\" 'C'", "A &amp; &quot;B&quot; &#39;C&#39;", "\"A \\u0026 \\\"B\\\" 'C'\""},
        {"\u2028\u2029", "\u2028\u2029", "\"\\u2028\\u2029\""},
        {"MALMÖ", "MALMÖ", "\"MALMÖ\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ravelo_data::html_text(c.text), c.html);
        const std::string json = ravelo_data::script_json(c.text);
        EXPECT_EQ(json, c.json);
        EXPECT_EQ(nlohmann::json::parse(json), c.text);
    }
    // Markup only inside the strings: the structure stays JSON.
    const nlohmann::json data = {{"<a>", {1, "&", nullptr}}};
    EXPECT_EQ(nlohmann::json::parse(ravelo_data::script_json(data)), data);

    for (const char* script : {"x = 1; /* </script> */", "a </SCRIPT", "<!-- b"})
        EXPECT_FALSE(ravelo_data::inlinable(script)) << script;
    for (const char* script : {"x = '<\\/script>'", "a < b && c > d", "<! -- b", ""})
        EXPECT_TRUE(ravelo_data::inlinable(script)) << script;
}

TEST(DataReport, WhereThePageGoesAndWhatIsRefused) {
    const Ledgered l;
    // By default REPORT-<file name>.html in the folder the command was
    // typed in, also with --dir.
    test::TempDir elsewhere;
    const test::Run made = test::run_program(RAVELO_DATA, elsewhere.path,
                                             {"--dir", l.dir.path.string(), "report", "4"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "REPORT-ENGLIIGA.html\n");
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "REPORT-ENGLIIGA.html"));
    EXPECT_FALSE(fs::exists(l.dir / "REPORT-ENGLIIGA.html"));
    // The page holds the library as Debian installs it.
    const std::string page = test::read_file(elsewhere / "REPORT-ENGLIIGA.html");
    EXPECT_NE(page.find(test::read_file(RAVELO_CHART_JS)), std::string::npos);

    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--chart-js", "missing.js"}, 1, "cannot read the charting library"},
        {{"--chart-js", "DATA"}, 1, "cannot read the charting library"},
        {{"--from", "320815"}, 2, "--from takes a date DDMMYY"},
        {{"--to", "08081"}, 2, "--to takes a date DDMMYY"},
        {{"--from", "080815", "--to", "070815"}, 2, "--to 070815 is before --from 080815"},
        {{"--from", "010616"}, 1, "no match recorded from 2016-06-01: there is nothing to report"},
        {{"--half-life", "-1"}, 2, "--half-life"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"report", "ENGLIIGA", "-o", "refused.html"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const test::Run r = l.run(arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(l.dir / "refused.html"));
    }
    // A league without a match, and a page that cannot be replaced.
    const test::Run empty = l.run({"report", "ELITSER"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("nothing to report"), std::string::npos) << empty.err;
    test::write_file(l.dir / "kept.html", "kept");
    fs::permissions(l.dir / "kept.html", fs::perms::owner_read);
    const test::Run kept = l.run({"report", "ENGLIIGA", "-o", "kept.html"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("kept.html is read-only"), std::string::npos) << kept.err;
    EXPECT_EQ(test::read_file(l.dir / "kept.html"), "kept");

    // A ledger that cannot be read: the page goes on without its bets (and
    // the model without its odds), and says so.
    test::write_file(l.dir / "DATA/VEDOT.DB", "not a database");
    const test::Run without = l.run({"report", "ENGLIIGA", "-o", "page.html"});
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_NE(without.err.find("the report goes on without its bets"), std::string::npos)
        << without.err;
    const nlohmann::json d = page_data(test::read_file(l.dir / "page.html"));
    EXPECT_TRUE(d["ledger"].is_null());
    EXPECT_TRUE(d["walk"]["market_rps"].is_null());
    EXPECT_EQ(test::read_file(l.dir / "DATA/VEDOT.DB"), "not a database");
}
