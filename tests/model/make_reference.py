#!/usr/bin/python3
"""Reference values of the goals model, from a fit of its own.

Fits the Dixon-Coles model to the small leagues tests/model/data/fixture.csv
and fixture-rho.csv, and to the real season premier-league-2013-14.csv, with
SciPy, in a
parametrisation other than the library's (the first team's attack fixed at
0, the level moved afterwards so that the attacks sum to 0), with numerical
gradients and SciPy's own Poisson probabilities, and writes the parameters
and the predictions of a few matches to tests/model/data/reference.txt,
which the model's tests compare with.

Run from the repository's top folder, with Debian's python3-scipy installed
(apt-get install python3-scipy):

    /usr/bin/python3 tests/model/make_reference.py

Each case is fitted from two starting points; the script stops if the two
fits disagree, so the values it writes are the fit's and not the optimiser's
stopping place.
"""
import csv
import datetime
import math
import os
import sys

import numpy as np
from scipy.optimize import minimize
from scipy.stats import poisson

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = os.path.join(HERE, "data", "reference.txt")

# (case name, league file, half-life in days or None, matches to predict);
# ages count from the day after the last match.
PAIRS = [("KOTKAT", "SUDET"), ("HAUKAT", "KETUT"), ("ILVEKSET", "KARHUT")]
CASES = [
    ("none", "fixture.csv", None, PAIRS),
    ("half-life-30", "fixture.csv", 30.0, PAIRS),
    ("rho", "fixture-rho.csv", None, [("AHMAT", "HIRVET"), ("MAJAVAT", "SAUKOT")]),
    ("season", "premier-league-2013-14.csv", 90.0,
     [("Liverpool FC", "Manchester City FC"), ("Fulham FC", "Chelsea FC")]),
]
GOALS = 10


def read_matches(name):
    with open(os.path.join(HERE, "data", name), newline="") as f:
        rows = [line for line in f if not line.startswith("#")]
    matches = []
    for row in csv.DictReader(rows):
        day = datetime.date.fromisoformat(row["date"]).toordinal()
        matches.append((day, row["home"], row["away"], int(row["home_goals"]),
                        int(row["away_goals"])))
    return matches


def eligible(matches):
    """The teams with three matches or more, among themselves."""
    teams = {t for m in matches for t in (m[1], m[2])}
    while True:
        count = {t: 0 for t in teams}
        for m in matches:
            if m[1] in teams and m[2] in teams:
                count[m[1]] += 1
                count[m[2]] += 1
        keep = {t for t in teams if count[t] >= 3}
        if keep == teams:
            return sorted(teams)
        teams = keep


def low_score_factor(x, y, lam, mu, rho):
    if x == 0 and y == 0:
        return 1 - lam * mu * rho
    if x == 0 and y == 1:
        return 1 + lam * rho
    if x == 1 and y == 0:
        return 1 + mu * rho
    if x == 1 and y == 1:
        return 1 - rho
    return 1.0


def fit(matches, half_life):
    teams = eligible(matches)
    index = {t: i for i, t in enumerate(teams)}
    used = [m for m in matches if m[1] in index and m[2] in index]
    target = max(m[0] for m in used) + 1
    weights = [1.0 if half_life is None else math.exp(-math.log(2) * (target - m[0]) / half_life)
               for m in used]
    n = len(teams)

    def unpack(v):
        attack = np.concatenate(([0.0], v[:n - 1]))
        defence = v[n - 1:2 * n - 1]
        return attack, defence, v[2 * n - 1], v[2 * n]

    home_team = np.array([index[m[1]] for m in used])
    away_team = np.array([index[m[2]] for m in used])
    x = np.array([m[3] for m in used])
    y = np.array([m[4] for m in used])
    w = np.array(weights)

    def minus_log_likelihood(v):
        attack, defence, home, rho = unpack(v)
        lam = np.exp(attack[home_team] + defence[away_team] + home)
        mu = np.exp(attack[away_team] + defence[home_team])
        t = np.ones(len(used))
        t = np.where((x == 0) & (y == 0), 1 - lam * mu * rho, t)
        t = np.where((x == 0) & (y == 1), 1 + lam * rho, t)
        t = np.where((x == 1) & (y == 0), 1 + mu * rho, t)
        t = np.where((x == 1) & (y == 1), 1 - rho, t)
        if np.any(t <= 0):
            return 1e10
        return -np.sum(w * (np.log(t) + poisson.logpmf(x, lam) + poisson.logpmf(y, mu)))

    fits = []
    for start in (np.zeros(2 * n + 1), np.linspace(-0.3, 0.3, 2 * n + 1)):
        result = minimize(minus_log_likelihood, start, method="BFGS",
                          options={"gtol": 1e-10, "maxiter": 10000})
        attack, defence, home, rho = unpack(result.x)
        shift = attack.mean()
        fits.append((attack - shift, defence + shift, home, rho, -result.fun))
    for k in range(4):
        if np.max(np.abs(np.asarray(fits[0][k]) - np.asarray(fits[1][k]))) > 1e-6:
            sys.exit("the two fits disagree: %s" % (fits,))
    attack, defence, home, rho, log_likelihood = fits[0]
    return teams, attack, defence, home, rho, log_likelihood


def predict(lam, mu, rho):
    grid = np.zeros((GOALS + 1, GOALS + 1))
    for x in range(GOALS + 1):
        for y in range(GOALS + 1):
            t = max(0.0, low_score_factor(x, y, lam, mu, rho))
            grid[x, y] = t * poisson.pmf(x, lam) * poisson.pmf(y, mu)
    grid /= grid.sum()
    values = {
        "expected_home_goals": lam,
        "expected_away_goals": mu,
        "home_win": sum(grid[x, y] for x in range(GOALS + 1) for y in range(x)),
        "draw": sum(grid[x, x] for x in range(GOALS + 1)),
        "away_win": sum(grid[x, y] for x in range(GOALS + 1) for y in range(x + 1, GOALS + 1)),
        "btts": grid[1:, 1:].sum(),
    }
    for line in range(7):
        values["over_%d_5" % line] = sum(grid[x, y] for x in range(GOALS + 1)
                                         for y in range(GOALS + 1) if x + y > line)
    # Likeliest first; equal ones with fewer home, then away goals first.
    cells = sorted(((-grid[x, y], x, y) for x in range(GOALS + 1) for y in range(GOALS + 1)))
    return values, [(x, y, -p) for p, x, y in cells[:5]]


def main():
    out = ["# Written by make_reference.py; see there. Do not edit. Fields by tabs:",
           "# param CASE home|rho|log_likelihood VALUE",
           "# param CASE attack|defence TEAM VALUE",
           "# predict CASE HOME AWAY KEY VALUE",
           "# score CASE HOME AWAY RANK HOME_GOALS AWAY_GOALS P"]

    def line(*fields):
        out.append("\t".join(str(f) for f in fields))

    for case, league, half_life, pairs in CASES:
        matches = read_matches(league)
        teams, attack, defence, home, rho, log_likelihood = fit(matches, half_life)
        index = {t: i for i, t in enumerate(teams)}
        line("param", case, "home", "%.12f" % home)
        line("param", case, "rho", "%.12f" % rho)
        line("param", case, "log_likelihood", "%.12f" % log_likelihood)
        for t in teams:
            line("param", case, "attack", t, "%.12f" % attack[index[t]])
            line("param", case, "defence", t, "%.12f" % defence[index[t]])
        for h, a in pairs:
            i, j = index[h], index[a]
            lam = math.exp(attack[i] + defence[j] + home)
            mu = math.exp(attack[j] + defence[i])
            values, scores = predict(lam, mu, rho)
            for key, value in values.items():
                line("predict", case, h, a, key, "%.12f" % value)
            for rank, (x, y, p) in enumerate(scores):
                line("score", case, h, a, rank, x, y, "%.12f" % p)
    with open(OUTPUT, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
