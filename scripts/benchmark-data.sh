#!/bin/bash
# Times ravelo-data's commands over a league of 100,000 matches, each
# against a yardstick run on the same files in the same run, and prints the
# figures and their ratios.
#   scripts/benchmark-data.sh [BUILD] [REPEATS]     (default build, 5)
# Every figure is the fastest of REPEATS runs of the whole command, in
# milliseconds, its process start included. The league comes from
# bench/make_league (30 teams, remarks on a tenth of the matches, a list of
# 2.7 MB), which a build with the tests makes, as scripts/benchmark-matches.sh
# uses it; the functions make_list and fastest_ms come from there.
set -u

SCRIPTS=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/benchmark-matches.sh
source "$SCRIPTS/benchmark-matches.sh"

# table and team, each against an awk program that does the same work over
# the same list: it reads every record, splits out both teams and both
# goals, and counts each team's wins, draws, losses and goals (the table,
# then ranked by sort) or one team's figures with an over/under line. That
# is the least a table from the list costs in a lean interpreter, without
# the checks, the ranking rule and the text of code page 437 that
# ravelo-data adds; so a ratio near 1 means ravelo-data costs what the
# least such program costs. `wc -l` of the list shows the floor: the list
# read once.
bench_tables() {
    local folder=$WORK/tables list team table awk_table team_ms awk_team lines
    read -r team _ _ < <(make_list "$folder" 100000) || return 1
    list=$folder/DATA/ELITSER.LST
    table=$(fastest_ms "$REPEATS" "$DATA" --dir "$folder" table 1)
    # shellcheck disable=SC2016
    awk_table=$(fastest_ms "$REPEATS" sh -c 'awk -F "[-(){]" '\''/^\*/ {
            h = substr($1, 2); a = $2; hg = $3 + 0; ag = $4 + 0
            p[h]++; p[a]++; f[h] += hg; g[h] += ag; f[a] += ag; g[a] += hg
            if (hg > ag) { w[h]++; l[a]++ } else if (hg == ag) { d[h]++; d[a]++ }
            else { l[h]++; w[a]++ }
        } END {
            for (t in p) print t, p[t], w[t] + 0, d[t] + 0, l[t] + 0, f[t], g[t], 2 * w[t] + d[t]
        }'\'' "$1" | sort -k8,8nr' sh "$list")
    team_ms=$(fastest_ms "$REPEATS" "$DATA" --dir "$folder" team 1 "$team")
    # shellcheck disable=SC2016
    awk_team=$(fastest_ms "$REPEATS" awk -F "[-(){]" -v t="$team" '/^\*/ {
            h = substr($1, 2); a = $2; hg = $3 + 0; ag = $4 + 0
            if (h != t && a != t) next
            n++; s = (h == t) ? hg : ag; c = (h == t) ? ag : hg
            if (s > c) w++; else if (s == c) d++; else l++
            f += s; g += c; o += (hg + ag > 2.5)
        } END { print n, w, d, l, f, g, o }' "$list")
    # The floor: the list read once and its lines counted.
    lines=$(fastest_ms "$REPEATS" wc -l "$list")
    echo "league of 100000 matches: a list of $(stat -c %s "$list") bytes, 30 teams;" \
        "the team $team"
    printf '%-30s %10s %12s  %s\n' command ms "yardstick ms" ratio
    printf '%-30s %10s %12s  %s\n' "table 1" "$table" "$awk_table" \
        "$(awk -v a="$table" -v b="$awk_table" 'BEGIN { printf "%.2f", a / b }') (awk + sort)"
    printf '%-30s %10s %12s  %s\n' "team 1 $team" "$team_ms" "$awk_team" \
        "$(awk -v a="$team_ms" -v b="$awk_team" 'BEGIN { printf "%.2f", a / b }') (awk)"
    printf '%-30s %10s %12s  %s\n' "(reading the list: wc -l)" "" "$lines" ""
}

BUILD=$(realpath "${1:-build}")
REPEATS=${2:-5}
DATA=$BUILD/bin/ravelo-data
[ -x "$DATA" ] || DATA=$BUILD/ravelo-data
for program in "$BUILD/bench/make_league" "$DATA"; do
    [ -x "$program" ] || {
        echo "benchmark-data: no $program (build with the tests first)" >&2
        exit 1
    }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C

bench_tables || exit 1
