// The report page of ravelo-data: it lays out the data of the element
// report-data, as ravelo-data counted it, and has Chart.js draw the
// charts. Every text from the data is put in as text (textContent), never
// as markup, so that a name or a note shows as it is written and nothing
// in it can run.
(function () {
    "use strict";

    const data = JSON.parse(document.getElementById("report-data").textContent);
    const main = document.getElementById("report");

    // The Okabe-Ito palette, which people with the common colour
    // blindnesses tell apart; grey for what stands back.
    const colour = {
        black: "#000000",
        orange: "#E69F00",
        sky: "#56B4E9",
        green: "#009E73",
        blue: "#0072B2",
        vermillion: "#D55E00",
        purple: "#CC79A7",
        grey: "#BBBBBB",
    };
    const faded = (hex) => hex + "33";

    Chart.defaults.animation = false;
    Chart.defaults.maintainAspectRatio = false;
    Chart.defaults.font.family = 'system-ui, "DejaVu Sans", sans-serif';
    Chart.defaults.color = "#1a1a1a";
    // Each chart's legend is a list of the page's own beside it.
    Chart.defaults.plugins.legend.display = false;

    // --- building the page ---------------------------------------------

    function element(tag, className, text) {
        const e = document.createElement(tag);
        if (className) e.className = className;
        if (text !== undefined && text !== null) e.textContent = String(text);
        return e;
    }
    function add(parent, tag, className, text) {
        return parent.appendChild(element(tag, className, text));
    }

    const contents = document.getElementById("contents");
    // A section headed by what it shows, the league and the dates it shows
    // it of.
    function section(id, heading, when, short) {
        const s = add(main, "section");
        s.id = id;
        const h2 = add(s, "h2", null, heading + ": " + data.league + ", ");
        add(h2, "span", "dates", when);
        const link = add(contents, "a", null, short);
        link.href = "#" + id;
        return s;
    }

    // A legend: each item a swatch of how its colour is drawn (a line,
    // dashed or dotted, a box, a mark, a letter) and its label.
    function legend(parent, items) {
        const list = add(parent, "ul", "legend");
        return items.map((item) => {
            const li = add(list, "li");
            const swatch = add(li, "span", "swatch " + (item.kind || "line"));
            if (item.kind === "letter") {
                swatch.className = "swatch letter " + item.result;
                swatch.textContent = item.letter;
            } else if (/^(box|mark)/.test(item.kind || "")) {
                swatch.style.background = item.colour;
            } else {
                swatch.style.borderTopColor = item.colour;
            }
            add(li, "span", null, item.label);
            return li;
        });
    }

    function canvas(parent, id, label, className, height) {
        const box = add(parent, "div", className || "chart");
        if (height) box.style.height = height + "px";
        const c = add(box, "canvas");
        c.id = id;
        c.setAttribute("role", "img");
        c.setAttribute("aria-label", label);
        return c;
    }

    // A table of text cells under its columns; numeric columns on the
    // right.
    function textTable(parent, columns, rows, numeric, noteColumn) {
        const wrap = add(parent, "div", "scroll");
        const table = add(wrap, "table");
        const head = add(add(table, "thead"), "tr");
        columns.forEach((c, i) => add(head, "th", numeric && numeric[i] ? "number" : null, c));
        const body = add(table, "tbody");
        rows.forEach((row) => {
            const tr = add(body, "tr");
            row.forEach((cell, i) => {
                const cls = i === noteColumn ? "note-cell" : numeric && numeric[i] ? "number" : null;
                add(tr, "td", cls, cell);
            });
        });
        return table;
    }

    // Names beside the points of a scatter chart, drawn as text on the
    // canvas.
    const names = {
        id: "names",
        afterDatasetsDraw(chart) {
            const ctx = chart.ctx;
            ctx.save();
            ctx.font = "11px " + Chart.defaults.font.family;
            ctx.fillStyle = "#333333";
            chart.data.datasets.forEach((dataset, i) => {
                if (!dataset.names) return;
                chart.getDatasetMeta(i).data.forEach((point, k) => {
                    ctx.fillText(dataset.names[k], point.x + 6, point.y - 5);
                });
            });
            ctx.restore();
        },
    };

    // Dates along an axis, level, as many as fit.
    const dateTicks = { maxRotation: 0, autoSkip: true, autoSkipPadding: 24 };
    // Room for the names beside the points at the right and the top.
    const roomForNames = { padding: { right: 80, top: 14 } };
    const zeroLine = (ctx) => (ctx.tick && ctx.tick.value === 0 ? "#777777" : "#e6e6e6");
    const dates = data.from + " to " + data.to;
    const teamCount = data.table.all.length;

    const sub = document.getElementById("subtitle");
    sub.textContent = data.matches + " matches on " + data.dates + " dates, " + teamCount +
        " teams; the goals model with " + data.model + ". Made by ravelo-data report.";

    // --- 1. the table --------------------------------------------------

    (function table() {
        const s = section("table", "The table", dates, "Table");
        const wrap = add(s, "div", "scroll");
        const t = add(wrap, "table");
        t.id = "league-table";
        const head = add(t, "thead");
        const groups = add(head, "tr");
        add(groups, "th").colSpan = 2;
        [["All", 8], ["Home", 7], ["Away", 7]].forEach(([name, span]) => {
            const th = add(groups, "th", "group first-of-group", name);
            th.colSpan = span;
        });
        add(groups, "th", "group first-of-group", "Form");
        const columns = add(head, "tr");
        const all = ["P", "W", "D", "L", "GF", "GA", "GD", "Pts"];
        const venue = ["P", "W", "D", "L", "GF", "GA", "Pts"];
        add(columns, "th", "number", "Pos");
        add(columns, "th", null, "Team");
        [all, venue, venue].forEach((names) =>
            names.forEach((n, i) => add(columns, "th", "number" + (i === 0 ? " first-of-group" : ""), n)));
        add(columns, "th", "first-of-group", "last 6, newest first");

        const byTeam = (rows) => new Map(rows.map((r) => [r.team, r]));
        const home = byTeam(data.table.home), away = byTeam(data.table.away);
        const goals = byTeam(data.table.goals);
        const letters = { V: "won", T: "drawn", H: "lost" };
        const body = add(t, "tbody");
        data.table.all.forEach((row, place) => {
            const tr = add(body, "tr");
            add(tr, "td", "number", place + 1);
            add(tr, "td", null, row.team);
            const cells = (r, keys) =>
                keys.forEach((k, i) => add(tr, "td", "number" + (i === 0 ? " first-of-group" : ""), r ? r[k] : 0));
            cells(row, ["played", "won", "drawn", "lost", "goals_for", "goals_against", "goal_difference", "points"]);
            const venueKeys = ["played", "won", "drawn", "lost", "goals_for", "goals_against", "points"];
            cells(home.get(row.team), venueKeys);
            cells(away.get(row.team), venueKeys);
            const form = add(tr, "td", "form first-of-group");
            for (const letter of (goals.get(row.team) || {}).form || "") {
                const span = add(form, "span", letters[letter], letter);
                span.title = letters[letter];
            }
        });
        legend(s, [
            { kind: "letter", result: "won", letter: "V", label: "won (voitto)" },
            { kind: "letter", result: "drawn", letter: "T", label: "drawn (tasapeli)" },
            { kind: "letter", result: "lost", letter: "H", label: "lost (häviö)" },
        ]);
        add(s, "p", "note", "Ranked as ravelo-data table ranks: points, then goal difference, then the " +
            "later team in the team file. Points for a win, a draw and a loss: " + data.points.join("-") +
            (data.overtime ? "; a match decided in overtime counts as a win and a loss." : "."));
    })();

    // --- 2. the points race --------------------------------------------

    (function race() {
        const s = section("race", "The points race", dates, "Points race");
        const teams = data.race.teams;
        // The top four and the bottom three stand out; of a league of few
        // teams, the top half and the rest.
        const n = teams.length;
        const top = [colour.blue, colour.orange, colour.green, colour.purple].slice(0, Math.ceil(n / 2));
        const bottom = [colour.vermillion, colour.sky, colour.black].slice(0, n - top.length);
        const style = teams.map((t, i) => {
            if (i < top.length) return { colour: top[i], dash: [], width: 3, kind: "line" };
            const fromBottom = n - 1 - i;
            if (fromBottom < bottom.length)
                return { colour: bottom[fromBottom], dash: [7, 4], width: 3, kind: "dashed" };
            return { colour: colour.grey, dash: [], width: 1.5, kind: "line", plain: true };
        });
        const c = canvas(s, "race-chart", "The points of each team after each date", "chart tall");
        const chart = new Chart(c, {
            type: "line",
            data: {
                labels: data.race.dates,
                datasets: teams.map((t, i) => ({
                    label: t.team,
                    data: t.points,
                    borderColor: style[i].colour,
                    backgroundColor: style[i].colour,
                    borderDash: style[i].dash,
                    borderWidth: style[i].width,
                    pointRadius: 0,
                    pointHoverRadius: 4,
                    tension: 0,
                    order: style[i].plain ? 2 : 1,
                })),
            },
            options: {
                interaction: { mode: "nearest", intersect: false },
                plugins: {
                    tooltip: {
                        callbacks: {
                            title: (items) => "after " + items[0].label,
                            label: (item) => item.dataset.label + ": " + item.formattedValue + " points",
                        },
                    },
                },
                scales: {
                    x: { ticks: dateTicks },
                    y: { beginAtZero: true, title: { display: true, text: "points" } },
                },
                onHover: (event, elements) => highlight(elements.length ? elements[0].datasetIndex : null),
            },
        });
        const items = legend(s, teams.map((t, i) => ({ label: t.team, colour: style[i].colour, kind: style[i].kind })));
        let current = null;
        function highlight(index) {
            if (index === current) return;
            current = index;
            chart.data.datasets.forEach((d, i) => {
                const base = style[i];
                const picked = index === i;
                const shown = index === null ? base.colour : picked ? (base.plain ? colour.black : base.colour) : faded(base.colour);
                d.borderColor = shown;
                d.backgroundColor = shown;
                d.borderWidth = picked ? 4.5 : base.width;
                d.order = picked ? 0 : base.plain ? 2 : 1;
            });
            items.forEach((li, i) => li.classList.toggle("active", i === index));
            chart.update("none");
        }
        items.forEach((li, i) => {
            li.tabIndex = 0;
            li.addEventListener("mouseenter", () => highlight(i));
            li.addEventListener("focus", () => highlight(i));
            li.addEventListener("mouseleave", () => highlight(null));
            li.addEventListener("blur", () => highlight(null));
        });
        c.addEventListener("mouseleave", () => highlight(null));
        const count = (k) => ["", "one", "two", "three", "four"][k];
        add(s, "p", "note", "Each line is a team's points after each date. The top " + count(top.length) +
            " (solid) and the bottom " + count(bottom.length) + " (dashed) have colours of their own" +
            (top.length + bottom.length < n ? ", the rest are grey" : "") +
            "; point at a line or a name to pick that team out.");
    })();

    // --- 3. goals ------------------------------------------------------

    (function goals() {
        const s = section("goals", "Goals", dates, "Goals");
        const teams = data.table.goals;
        const labels = teams.map((t) => t.team);
        const value = (figure) => (figure ? figure.value : null);
        const text = (figure) => (figure ? figure.text : "-");
        const pair = add(s, "div", "pair");
        const left = add(pair, "div"), right = add(pair, "div");

        add(left, "h3", null, "Goals per match, home and away");
        const series = [
            { label: "scored at home", colour: colour.blue, get: (t) => t.home.scored },
            { label: "conceded at home", colour: colour.vermillion, get: (t) => t.home.conceded },
            { label: "scored away", colour: colour.sky, get: (t) => t.away.scored },
            { label: "conceded away", colour: colour.orange, get: (t) => t.away.conceded },
        ];
        legend(left, series.map((x) => ({ label: x.label, colour: x.colour, kind: "box" })));
        new Chart(canvas(left, "goals-chart", "Goals scored and conceded per match, home and away", "chart", 70 + 30 * teams.length), {
            type: "bar",
            data: {
                labels,
                datasets: series.map((x) => ({
                    label: x.label,
                    data: teams.map((t) => value(x.get(t))),
                    texts: teams.map((t) => text(x.get(t))),
                    backgroundColor: x.colour,
                })),
            },
            options: {
                indexAxis: "y",
                plugins: { tooltip: { callbacks: { label: (item) => item.dataset.label + ": " + item.dataset.texts[item.dataIndex] } } },
                scales: { x: { beginAtZero: true, title: { display: true, text: "goals per match" } }, y: { ticks: { autoSkip: false } } },
            },
        });

        add(right, "h3", null, "Matches over " + data.table.line + " goals and with both teams scoring");
        const shares = [
            { label: "over " + data.table.line + " goals", colour: colour.purple, get: (t) => t.over },
            { label: "both teams scored", colour: colour.green, get: (t) => t.both_scored },
        ];
        legend(right, shares.map((x) => ({ label: x.label, colour: x.colour, kind: "box" })));
        new Chart(canvas(right, "lines-chart", "The share of each team's matches over the line and with both teams scoring", "chart", 70 + 30 * teams.length), {
            type: "bar",
            data: {
                labels,
                datasets: shares.map((x) => ({
                    label: x.label,
                    data: teams.map((t) => (x.get(t) ? 100 * x.get(t).value : null)),
                    texts: teams.map((t) => text(x.get(t))),
                    backgroundColor: x.colour,
                })),
            },
            options: {
                indexAxis: "y",
                plugins: { tooltip: { callbacks: { label: (item) => item.dataset.label + ": " + item.dataset.texts[item.dataIndex] } } },
                scales: {
                    x: { min: 0, max: 100, title: { display: true, text: "% of the team's matches" } },
                    y: { ticks: { autoSkip: false } },
                },
            },
        });
        add(s, "p", "note", "As ravelo-data team counts them" +
            (data.overtime ? ", the goals as recorded, an overtime winner's included." : "."));
    })();

    // --- 4. the model's ratings ----------------------------------------

    (function ratings() {
        const s = section("model", "The model's ratings", dates, "Model");
        const pair = add(s, "div", "pair");
        const left = add(pair, "div"), right = add(pair, "div");
        add(left, "h3", null, "Attack against defence");
        const r = data.ratings;
        if (r.refused) {
            add(left, "p", null, "The model could not be fitted: " + r.refused + ".");
        } else {
            legend(left, [{ label: "a team, its name beside it", colour: colour.blue, kind: "mark circle" }]);
            new Chart(canvas(left, "ratings-chart", "Each team's attack against its defence", "chart tall"), {
                type: "scatter",
                data: {
                    datasets: [{
                        label: "teams",
                        data: r.teams.map((t) => ({ x: t.attack, y: t.defence })),
                        names: r.teams.map((t) => t.team),
                        texts: r.teams.map((t) => "attack " + t.attack_text + ", defence " + t.defence_text),
                        backgroundColor: colour.blue,
                        pointRadius: 5,
                    }],
                },
                options: {
                    layout: roomForNames,
                    plugins: { tooltip: { callbacks: { label: (item) => item.dataset.names[item.dataIndex] + ": " + item.dataset.texts[item.dataIndex] } } },
                    scales: {
                        x: { grid: { color: zeroLine }, title: { display: true, text: "attack: goals scored (right: more)" } },
                        y: { reverse: true, grid: { color: zeroLine }, title: { display: true, text: "defence: goals let in (up: fewer)" } },
                    },
                },
                plugins: [names],
            });
            add(left, "p", "note", "As ravelo-data ratings gives them, fitted on the " + r.matches +
                " matches up to " + data.to + ": a team's goals a match against the average team on " +
                "neutral ground, scored (attack) and let in (defence), above or below the " +
                r.average_goals_text + " the average team scores against itself; the home advantage " +
                "is " + r.home_advantage_text + " goals.");
        }

        add(right, "h3", null, "Points against the points the model expected");
        const e = data.expected;
        if (e.refused) {
            add(right, "p", null, "No match could be priced: " + e.refused + ".");
            return;
        }
        const over = e.teams.filter((t) => t.points >= t.expected);
        const under = e.teams.filter((t) => t.points < t.expected);
        const all = e.teams.map((t) => [t.points, t.expected]).flat();
        const low = Math.max(0, 10 * Math.floor((Math.min(...all) - 2) / 10));
        const high = 10 * Math.ceil((Math.max(...all) + 2) / 10);
        legend(right, [
            { label: "more points than expected", colour: colour.blue, kind: "mark circle" },
            { label: "fewer points than expected", colour: colour.vermillion, kind: "mark triangle" },
            { label: "points as expected", colour: colour.black, kind: "dashed" },
        ]);
        const points = (list, fill, shape) => ({
            label: shape,
            data: list.map((t) => ({ x: t.expected, y: t.points })),
            names: list.map((t) => t.team),
            texts: list.map((t) => t.points + " points, " + t.expected_text + " expected, of " + t.matches + " matches"),
            backgroundColor: fill,
            pointStyle: shape,
            pointRadius: 6,
        });
        new Chart(canvas(right, "expected-chart", "Each team's points against the points the model expected of its matches", "chart tall"), {
            data: {
                datasets: [
                    { type: "line", label: "as expected", data: [{ x: low, y: low }, { x: high, y: high }], borderColor: colour.black, borderDash: [6, 4], borderWidth: 1.5, pointRadius: 0 },
                    Object.assign({ type: "scatter" }, points(over, colour.blue, "circle")),
                    Object.assign({ type: "scatter" }, points(under, colour.vermillion, "triangle")),
                ],
            },
            options: {
                layout: roomForNames,
                plugins: {
                    tooltip: {
                        filter: (item) => !!item.dataset.names,
                        callbacks: { label: (item) => item.dataset.names[item.dataIndex] + ": " + item.dataset.texts[item.dataIndex] },
                    },
                },
                scales: {
                    x: { type: "linear", min: low, max: high, title: { display: true, text: "points the model expected" } },
                    y: { min: low, max: high, title: { display: true, text: "points" } },
                },
            },
            plugins: [names],
        });
        add(right, "p", "note", "Of the " + e.matches + " matches the walk-forward priced, each from the " +
            "model fitted on the matches before its date" +
            (e.regulation ? "; the points are those of the result after regulation time." : ".") +
            " Above the line a team did better than the model expected, below it worse.");
    })();

    // --- 5. the walk-forward -------------------------------------------

    (function walk() {
        const w = data.walk;
        const s = section("walk", "The walk-forward", (w.refused ? dates : w.from + " to " + w.to), "Walk-forward");
        if (w.refused) {
            add(s, "p", null, "The model could not be walked forward: " + w.refused + ".");
            return;
        }
        add(s, "p", null, "Date by date, the model fitted on every match before the date priced that " +
            "date's matches: " + w.matches + " matches on " + w.dates + " dates" +
            (w.unfitted ? ", " + w.unfitted + " left out whose fit was refused" : "") +
            (w.regulation ? ", in regulation time" : "") + ", as ravelo-data backtest walks.");
        textTable(s, w.scores.columns, w.scores.rows, w.scores.numeric);
        const pair = add(s, "div", "pair");
        const left = add(pair, "div"), right = add(pair, "div");

        add(left, "h3", null, "Calibration: the probabilities against what came in");
        const outcomes = [
            { key: "home", label: "home wins", colour: colour.blue, shape: "circle", kind: "mark circle" },
            { key: "draw", label: "draws", colour: colour.orange, shape: "triangle", kind: "mark triangle" },
            { key: "away", label: "away wins", colour: colour.purple, shape: "rectRot", kind: "mark diamond" },
        ];
        legend(left, outcomes.map((o) => ({ label: o.label, colour: o.colour, kind: o.kind }))
            .concat([{ label: "as often as predicted", colour: colour.black, kind: "dashed" }]));
        new Chart(canvas(left, "calibration-chart", "The predicted probability against the share of outcomes that came in, in ten bins", "chart tall"), {
            type: "scatter",
            data: {
                datasets: outcomes.map((o) => ({
                    label: o.label,
                    data: w.calibration[o.key].map((b) => ({ x: 100 * b.predicted, y: 100 * b.observed, n: b.matches })),
                    borderColor: o.colour,
                    backgroundColor: o.colour,
                    pointStyle: o.shape,
                    pointRadius: 6,
                    showLine: true,
                    borderWidth: 2,
                })).concat([{
                    label: "as predicted",
                    data: [{ x: 0, y: 0 }, { x: 100, y: 100 }],
                    borderColor: colour.black,
                    borderDash: [6, 4],
                    borderWidth: 1.5,
                    pointRadius: 0,
                    showLine: true,
                }]),
            },
            options: {
                plugins: {
                    tooltip: {
                        filter: (item) => item.raw.n !== undefined,
                        callbacks: {
                            label: (item) => item.dataset.label + ": predicted " + item.raw.x.toFixed(1) + "%, came in " +
                                item.raw.y.toFixed(1) + "% of " + item.raw.n + " matches",
                        },
                    },
                },
                scales: {
                    x: { min: 0, max: 100, title: { display: true, text: "predicted probability, % (bins of 10)" } },
                    y: { min: 0, max: 100, title: { display: true, text: "came in, % of the bin's matches" } },
                },
            },
        });
        add(left, "p", "note", "Each point is a bin of a tenth of probability: the mean of its predictions " +
            "against the share of its matches whose outcome it was. On the diagonal a 60% came in 60% of the time.");

        add(right, "h3", null, "The running mean RPS");
        const running = w.running;
        const lines = [
            { label: "the model", colour: colour.blue, dash: [], kind: "line", values: running.model },
            { label: "the baseline", colour: colour.black, dash: [6, 4], kind: "dashed", values: running.baseline },
        ];
        if (running.market.some((v) => v !== null))
            lines.push({ label: "the market", colour: colour.orange, dash: [2, 3], kind: "dotted", values: running.market });
        legend(right, lines.map((l) => ({ label: l.label, colour: l.colour, kind: l.kind })));
        new Chart(canvas(right, "rps-chart", "The mean ranked probability score so far, after each date", "chart tall"), {
            type: "line",
            data: {
                labels: running.dates,
                datasets: lines.map((l) => ({
                    label: l.label,
                    data: l.values,
                    borderColor: l.colour,
                    backgroundColor: l.colour,
                    borderDash: l.dash,
                    borderWidth: 2.5,
                    pointRadius: 0,
                    pointHoverRadius: 4,
                })),
            },
            options: {
                interaction: { mode: "index", intersect: false },
                plugins: { tooltip: { callbacks: { label: (item) => item.dataset.label + ": " + item.raw.toFixed(4) } } },
                scales: {
                    x: { ticks: dateTicks },
                    y: { title: { display: true, text: "mean RPS so far (lower is better)" } },
                },
            },
        });
        add(right, "p", "note", "The baseline predicts the shares of home wins, draws and away wins of the " +
            "matches before each date" + (lines.length > 2
                ? "; the market is the odds import kept, their margin taken out proportionally, on the " +
                  "matches that have them."
                : ". Import kept no odds of these matches: there is no market to show."));
    })();

    // --- 6. the ledger -------------------------------------------------

    (function ledger() {
        const s = section("ledger", "The ledger", dates, "Ledger");
        const l = data.ledger;
        if (!l) {
            add(s, "p", null, "DATA/VEDOT.DB holds no bets on this league's matches of these dates.");
            return;
        }
        add(s, "h3", null, "The bankroll: the profit of the settled bets so far");
        legend(s, [{ label: "the profit after each date with a settled bet, in currency units", colour: colour.blue, kind: "line" }]);
        new Chart(canvas(s, "bankroll-chart", "The cumulative profit of the settled bets after each date"), {
            type: "line",
            data: {
                labels: l.bankroll.dates,
                datasets: [{ label: "profit", data: l.bankroll.profit, borderColor: colour.blue, backgroundColor: colour.blue, stepped: true, borderWidth: 2.5, pointRadius: 2 }],
            },
            options: {
                plugins: { tooltip: { callbacks: { title: (items) => "after " + items[0].label, label: (item) => "profit " + item.raw.toFixed(2) } } },
                scales: { x: { ticks: dateTicks }, y: { grid: { color: zeroLine }, title: { display: true, text: "profit" } } },
            },
        });

        const pair = add(s, "div", "pair");
        const left = add(pair, "div"), right = add(pair, "div");
        add(left, "h3", null, "ROI by market");
        legend(left, [
            { label: "a profit", colour: colour.blue, kind: "box" },
            { label: "a loss", colour: colour.vermillion, kind: "box" },
        ]);
        const roi = (f) => (f.roi === null ? null : 100 * f.roi);
        const sign = (v) => (v !== null && v < 0 ? colour.vermillion : colour.blue);
        new Chart(canvas(left, "markets-chart", "The return on investment of the settled bets of each market"), {
            type: "bar",
            data: {
                labels: l.markets.map((m) => m.market),
                datasets: [{
                    label: "ROI",
                    data: l.markets.map(roi),
                    texts: l.markets.map((m) => m.roi_text + " of " + m.stake.toFixed(2) + " staked on " + m.settled + " settled bets"),
                    backgroundColor: l.markets.map((m) => sign(roi(m))),
                }],
            },
            options: {
                plugins: { tooltip: { callbacks: { label: (item) => "ROI " + item.dataset.texts[item.dataIndex] } } },
                scales: { y: { grid: { color: zeroLine }, title: { display: true, text: "ROI, %" } } },
            },
        });

        add(right, "h3", null, "The bets the model favoured against the rest");
        const chosen = l.figures.filter((f) => f.selection !== "all");
        // The ROI as bet report writes it: the selections' table's column.
        const roiText = (f) => l.selections.rows.find((row) => row[0] === f.selection)[6];
        const tones = { "model edge": colour.blue, "the rest": colour.orange };
        legend(right, chosen.map((f) => ({
            label: f.selection === "model edge" ? "the model favoured them: a positive edge at entry" : "the rest: no edge, or no probability",
            colour: tones[f.selection],
            kind: "box",
        })));
        new Chart(canvas(right, "favoured-chart", "The ROI of the bets the model favoured against that of the rest"), {
            type: "bar",
            data: {
                labels: chosen.map((f) => f.selection),
                datasets: [{
                    label: "ROI",
                    data: chosen.map(roi),
                    texts: chosen.map((f) => roiText(f) + ", profit " + f.profit.toFixed(2) + " of " + f.settled + " settled bets"),
                    backgroundColor: chosen.map((f) => tones[f.selection]),
                }],
            },
            options: {
                plugins: { tooltip: { callbacks: { label: (item) => "ROI " + item.dataset.texts[item.dataIndex] } } },
                scales: { y: { grid: { color: zeroLine }, title: { display: true, text: "ROI, %" } } },
            },
        });

        add(s, "p", "note", "The figures of ravelo-data bet report, of the bets on this league's matches of these dates:");
        textTable(s, l.selections.columns, l.selections.rows, l.selections.numeric);
        add(s, "h3", null, "The bets");
        textTable(s, l.bets.columns, l.bets.rows, l.bets.numeric, l.bets.columns.indexOf("Note")).id = "bets-table";
    })();

    document.documentElement.dataset.report = "drawn";
})();
