#!/usr/bin/env bash
# Times ravelo-data's commands, each against a yardstick run on the same
# files in the same run, and prints the figures and their ratios.
#   scripts/benchmark-data.sh [BUILD] [REPEATS]     (default build, 5)
# Builds nothing: BUILD must hold ravelo-data and the programs under bench/
# that a build with the tests makes. Every figure is the fastest of REPEATS
# runs, in milliseconds. Each command has a function of its own below. The
# league of 100,000 matches comes from bench/make_league (30 teams, remarks
# on a tenth of the matches, a list of 2.7 MB), as scripts/benchmark-
# matches.sh uses it; the functions make_list, fastest_ms and
# need_programs come from there.
set -u

SCRIPTS=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/benchmark-matches.sh
source "$SCRIPTS/benchmark-matches.sh"

# The fastest of REPEATS runs of CMD, in milliseconds, with SETUP run
# before each (not timed).
#   fastest_ms_after SETUP REPEATS CMD...
fastest_ms_after() {
    local setup=$1 repeats=$2 best='' start end took
    shift 2
    for ((r = 0; r < repeats; ++r)); do
        $setup
        start=$EPOCHREALTIME
        "$@" >/dev/null || return 1
        end=$EPOCHREALTIME
        took=$((${end/./} - ${start/./}))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    awk -v us="$best" 'BEGIN { printf "%.3f\n", us / 1000 }'
}

# import: a season of 380 matches (20 teams) into an empty league. Inside
# the program (bench/import_bench: the records part of the import, from
# reading both files to both new files in place under their note) against
# the yardstick of entering the same matches through the records routines
# one by one, a run of entry a date, each match with its list, team file
# and note flushed to disk, as match entry writes them; then the whole
# command, `ravelo-data import` of the season's CSV with the process start,
# against the same yardstick. Both must leave the same bytes as entering.
benchmark_import() {
    local bench=$BUILD/bench/import_bench folder=$WORK/import enter import same command
    {
        read -r _ enter
        read -r _ import
        read -r _ same
    } < <("$bench" "$folder" "$REPEATS") || return 1
    # The bench leaves the league empty: its files are put back from these
    # before each run of the command.
    cp "$folder/DATA/ENGLIIGA.JOU" "$folder/empty.JOU"
    empty_league() {
        : >"$folder/DATA/ENGLIIGA.LST"
        cp "$folder/empty.JOU" "$folder/DATA/ENGLIIGA.JOU"
    }
    command=$(fastest_ms_after empty_league "$REPEATS" "$DATA" --dir "$folder" import \
        ENGLIIGA "$folder/season.csv") || {
        echo "benchmark-data: ravelo-data import failed" >&2
        return 1
    }
    local command_same=no
    cmp -s "$folder/DATA/ENGLIIGA.LST" "$folder/entered.LST" &&
        cmp -s "$folder/DATA/ENGLIIGA.JOU" "$folder/entered.JOU" && command_same=yes
    echo "import of a season: 380 matches, 20 teams, $(grep -c '^\[' "$folder/entered.LST") dates;" \
        "season.csv $(stat -c %s "$folder/season.csv") bytes"
    printf '  %-44s %10s ms\n' "entering the matches one by one (yardstick)" "$enter"
    printf '  %-44s %10s ms  %6.1f times faster, same bytes: %s\n' "the import inside the program" \
        "$import" "$(awk -v a="$enter" -v b="$import" 'BEGIN { print a / b }')" "$same"
    printf '  %-44s %10s ms  %6.1f times faster, same bytes: %s\n' "ravelo-data import, the whole command" \
        "$command" "$(awk -v a="$enter" -v b="$command" 'BEGIN { print a / b }')" "$command_same"
}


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
DATA=$BUILD/ravelo-data
need_programs benchmark-data "$BUILD/bench/make_league" "$BUILD/bench/import_bench" "$DATA"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C

benchmark_import || exit 1
echo
bench_tables || exit 1
