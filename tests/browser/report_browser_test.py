#!/usr/bin/env python3
"""The report page in a real browser, as a user opens it.

    report_browser_test.py RAVELO-SCRIPT RAVELO-DATA SOURCE-FOLDER OUTPUT-FOLDER

In a fresh folder, a league of its own whose name is markup ("<b>X</b>
</script><!--") gets the Premier League 2014-15 and 2015-16
(tests/data/football-data/) by ravelo-data import, and twenty bets on
2015-16's matches, one with a note of markup, settled by bet settle. Then
ravelo-data report makes the page of 2015-16, and headless Chromium
(page_check.py, the network blocked) opens it at a desktop's width and at
a phone's. The page must draw every chart (no canvas blank), make no
request but for itself, throw no error, show the markup of the name and
the note as text (no element made of it, no script of it run), lay its
table out with the rows of `table --json`, fit the phone's width, and
pick a team's line out of the race when its name is pointed at. The
screenshots are left in OUTPUT-FOLDER: report-desktop.png and
report-phone.png of the whole page, report-desktop-overview.png of it
smaller and report-phone-screen.png of the phone's first screen.
"""
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LEAGUE = "<b>X</b> </script><!--"
NOTE = "<b>X</b>"
# A note that would load an address and set a variable if it became markup.
TRAP = '<img src="x" onerror="window.injected = 1">'
CHARTS = {"race-chart", "goals-chart", "lines-chart", "ratings-chart", "expected-chart",
          "calibration-chart", "rps-chart", "bankroll-chart", "markets-chart", "favoured-chart"}
MARKETS = ["1", "X", "2", "over-2.5", "btts-yes", "1X", "under-2.5", "12", "X2", "btts-no"]

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def run(program, arguments, folder):
    done = subprocess.run([program] + arguments, cwd=folder, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit("%s %s ended with %d:\n%s%s" % (os.path.basename(program),
                         " ".join(arguments), done.returncode, done.stdout, done.stderr))
    return done.stdout


def make_folder(folder, script, data, source):
    with open(os.path.join(folder, "first.txt"), "w") as f:
        f.write("close\n")
    run(script, ["first.txt"], folder)
    # A league added by hand, as the catalogue holds one: its team file a
    # copy of the empty ENGLIIGA's, header and all.
    with open(os.path.join(folder, "DATA", "LAJIT.CFG"), "w", encoding="utf-8") as f:
        f.write("5\tXLIIGA\t" + LEAGUE + "\n")
    shutil.copy(os.path.join(folder, "DATA", "ENGLIIGA.JOU"), os.path.join(folder, "DATA", "XLIIGA.JOU"))
    open(os.path.join(folder, "DATA", "XLIIGA.LST"), "wb").close()
    seasons = os.path.join(source, "tests", "data", "football-data")
    for season in ("E0-2014-2015.csv", "E0-2015-2016.csv"):
        run(data, ["import", "XLIIGA", os.path.join(seasons, season)], folder)
    with open(os.path.join(seasons, "E0-2015-2016.csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    for k, row in enumerate(rows[::19]):
        day, month, year = row["Date"].split("/")
        market = MARKETS[k % len(MARKETS)]
        odds = {"1": row["B365H"], "X": row["B365D"], "2": row["B365A"]}.get(market, "1.90")
        bet = ["bet", "add", "XLIIGA", day + month + year[-2:], row["HomeTeam"], row["AwayTeam"],
               market, odds, str(10 + k)]
        if k == 3:
            bet += ["--note", NOTE]
        if k == 7:
            bet += ["--note", TRAP]
        run(data, bet, folder)
    run(data, ["bet", "settle"], folder)


def main():
    script, data, source, output = (os.path.abspath(a) for a in sys.argv[1:5])
    # Nothing here may follow the caller's locale or time zone.
    os.environ.update({"LC_ALL": "C.UTF-8", "TZ": "UTC"})
    os.makedirs(output, exist_ok=True)
    env_folder = tempfile.mkdtemp(prefix="report-browser-")
    try:
        make_folder(env_folder, script, data, source)
        printed = run(data, ["report", "XLIIGA", "--from", "080815", "-o", "report.html"], env_folder)
        check(printed == "report.html\n", "report prints the page's path")
        table = json.loads(run(data, ["table", "XLIIGA", "--from", "080815", "--json"], env_folder))
        page = os.path.join(env_folder, "report.html")
        shots = os.path.join(env_folder, "shots")
        # The race's last team in the legend: pointing at it picks its line out.
        looked = subprocess.run([sys.executable, os.path.join(HERE, "page_check.py"), page, shots,
                                 "--hover", "#race .legend li:last-child", "race-chart"],
                                capture_output=True, text=True, timeout=120)
        if looked.returncode != 0:
            raise SystemExit("page_check.py ended with %d:\n%s" % (looked.returncode, looked.stderr))
        views = [json.loads(line) for line in looked.stdout.splitlines()]
        check([v["view"] for v in views] == ["desktop", "phone"], "the page was looked at twice")
        title = LEAGUE + ", 2015-08-08 to 2016-05-17"
        for v in views:
            name = v["view"] + ": "
            check(v["state"] == "drawn", name + "the page's script ran to its end")
            check(v["errors"] == [], name + "no error in the page: %s" % v["errors"])
            check(v["requests"] == ["file://" + page],
                  name + "the page asked for nothing but itself: %s" % v["requests"])
            ids = {c["id"] for c in v["canvases"]}
            check(ids == CHARTS, name + "every chart has its canvas: %s" % sorted(ids))
            for c in v["canvases"]:
                check(c["drawn"] and c["inked"] > 0,
                      name + "%s (%dx%d) is not blank: %d pixels inked" % (c["id"], c["width"],
                                                                     c["height"], c["inked"]))
            check(v["title"] == title and v["heading"] == title,
                  name + "the title and the heading name the league and the dates as text: %r"
                  % v["title"])
            check("b" not in v["elements"] and "img" not in v["elements"] and not v["injected"],
                  name + "no element was made of the name or the notes, and nothing of them ran")
            check(len(v["headings"]) == 6 and all(h.endswith(": " + title) for h in v["headings"]),
                  name + "each of the six sections' headings names the league and the dates as "
                  "text: %s" % v["headings"])
            notes = [cells[-1] for t in v["tables"] if t["id"] == "bets-table" for cells in t["rows"]]
            check(NOTE in notes and TRAP in notes, name + "the notes of markup show as text")
            check(v["width"] <= v["viewport"],
                  name + "nothing is wider than the window (%d of %d)" % (v["width"], v["viewport"]))
            pointed = v["hover"]
            check(pointed["changed"] and "active" in pointed["classes"].split(),
                  name + "pointing at the last team's name picks its line out of the race")
            shown = next((t["rows"] for t in v["tables"] if t["id"] == "league-table"), [])
            rows = [[str(i + 1), r["team"]] + [str(r[k]) for k in (
                "played", "won", "drawn", "lost", "goals_for", "goals_against", "goal_difference",
                "points")] for i, r in enumerate(table)]
            check([cells[:10] for cells in shown[2:]] == rows,
                  name + "the table's rows are table --json's (%d rows)" % len(rows))
        for shot in ("desktop", "phone", "desktop-overview", "phone-screen"):
            shutil.copy(os.path.join(shots, shot + ".png"), os.path.join(output, "report-" + shot + ".png"))
    finally:
        shutil.rmtree(env_folder, ignore_errors=True)
    if failures:
        print("%d of the checks failed" % len(failures))
        return 1
    print("every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
