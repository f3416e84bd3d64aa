#!/bin/bash
# Times the match searches and the entry of one match against yardsticks on
# the same list in the same run, and prints the figures and their ratios.
#   scripts/benchmark-matches.sh [BUILD] [REPEATS]     (default build, 5)
# For lists of 1,000, 10,000 and 100,000 matches (a league of 30 teams,
# remarks on a tenth of the matches) it times each kind of search inside
# the program (search_bench: the search routine from opening the list to the
# result file in place; no process start, no screen) and the entry of one
# match at a date in the middle of the list with both teams' statistics
# changed (insert_bench: from opening the run to its end, everything on
# disk), and, as yardsticks, whole commands: grep -c of the team's name
# (kinds 1 to 4), grep -c of the date header (kind 5), cp of the list (kind
# 6) and cp of the list followed by sync of the copy (the entry, which makes
# its files as durable). Every figure is the
# fastest of REPEATS runs, in milliseconds. The goals at 100,000 matches:
# every search within 3 times its yardstick, and costs that grow linearly
# with the list (the cost per match about the same at every size).
#
# Builds nothing: BUILD must hold bench/make_league, bench/search_bench and
# bench/insert_bench, which a build with the tests makes. Another benchmark of the same lists
# can source this file for its functions (nothing else runs then):
#   make_list FOLDER MATCHES   writes the league into FOLDER/DATA with
#                              $BUILD/bench/make_league; prints "TEAM TEAM2
#                              DATE": two teams' names and the last date
#   fastest_ms REPEATS CMD...  the fastest of REPEATS runs of CMD, in ms
#   need_programs NAME PROG... ends the script NAME with a message unless
#                              every PROG can be run
set -u

make_list() {
    "$BUILD/bench/make_league" "$1" "$2"
}

fastest_ms() {
    local repeats=$1 best='' start end took out
    shift
    # Not into /dev/null: GNU grep stops at the first match when it sees
    # that nobody reads its output.
    out=$(mktemp)
    for ((r = 0; r < repeats; ++r)); do
        start=$EPOCHREALTIME
        "$@" >"$out"
        end=$EPOCHREALTIME
        took=$((${end/./} - ${start/./}))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    rm -f "$out"
    awk -v us="$best" 'BEGIN { printf "%.3f\n", us / 1000 }'
}

need_programs() {
    local name=$1 program
    shift
    for program in "$@"; do
        [ -x "$program" ] || {
            echo "$name: no $program (build with the tests first)" >&2
            exit 1
        }
    done
}

# Sourced: the functions alone.
[ "${BASH_SOURCE[0]}" != "$0" ] && return 0

BUILD=$(realpath "${1:-build}")
REPEATS=${2:-5}
SEARCH_BENCH=$BUILD/bench/search_bench
INSERT_BENCH=$BUILD/bench/insert_bench
need_programs benchmark-matches "$BUILD/bench/make_league" "$SEARCH_BENCH" "$INSERT_BENCH"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C

KINDS=("" "all matches of a team" "home matches" "away matches" "two teams"
    "one date" "the whole list" "entering one match")
RESULTS=$WORK/results.txt
: >"$RESULTS"

for matches in 1000 10000 100000; do
    folder=$WORK/list-$matches
    read -r team team2 date < <(make_list "$folder" "$matches") || exit 1
    list=$folder/DATA/ELITSER.LST
    grep_team=$(fastest_ms "$REPEATS" grep -c -F -- "$team" "$list")
    grep_date=$(fastest_ms "$REPEATS" grep -c -F -- "[$date]" "$list")
    copy=$(fastest_ms "$REPEATS" cp "$list" "$folder/copy.lst")
    # shellcheck disable=SC2016
    durable_copy=$(fastest_ms "$REPEATS" sh -c 'cp "$1" "$2" && sync "$2"' sh "$list" \
        "$folder/copy.lst")
    "$SEARCH_BENCH" "$folder" "$team" "$team2" "$date" "$REPEATS" >"$WORK/searches.txt" || exit 1
    while read -r _ kind ms lines; do
        case $kind in
        5) yardstick=$grep_date name="grep -c [$date]" ;;
        6) yardstick=$copy name="cp" ;;
        *) yardstick=$grep_team name="grep -c $team" ;;
        esac
        echo "$matches $kind $ms $lines $yardstick $name" >>"$RESULTS"
    done <"$WORK/searches.txt"
    read -r _ ms _ < <("$INSERT_BENCH" "$folder" "$REPEATS") || exit 1
    echo "$matches 7 $ms 1 $durable_copy cp+sync" >>"$RESULTS"
    echo "list of $matches matches: $(stat -c %s "$list") bytes, searching $team," \
        "$team and $team2, $date"
done

echo
printf '%-8s %-22s %10s %9s %12s %-18s %7s %12s\n' matches search "search ms" lines \
    "yardstick ms" yardstick ratio "ns per match"
while read -r matches kind ms lines yardstick name; do
    printf '%-8s %-22s %10s %9s %12s %-18s %7s %12s\n' "$matches" "${KINDS[$kind]}" "$ms" \
        "$lines" "$yardstick" "$name" \
        "$(awk -v a="$ms" -v b="$yardstick" 'BEGIN { printf "%.2f", a / b }')" \
        "$(awk -v a="$ms" -v n="$matches" 'BEGIN { printf "%.1f", a * 1e6 / n }')"
done <"$RESULTS"

echo
echo "Goals at 100000 matches (within 3 times the yardstick; the cost per match at"
echo "100000 against 10000, where fixed costs no longer count):"
for kind in 1 2 3 4 5 6 7; do
    read -r ms yardstick < <(awk -v k="$kind" '$1 == 100000 && $2 == k { print $3, $5 }' "$RESULTS")
    read -r small < <(awk -v k="$kind" '$1 == 10000 && $2 == k { print $3 }' "$RESULTS")
    awk -v name="${KINDS[$kind]}" -v ms="$ms" -v y="$yardstick" -v small="$small" 'BEGIN {
        ratio = ms / y; growth = (ms / 100000) / (small / 10000)
        printf "  %-22s %5.2f times the yardstick: %-4s per match %5.2f times the cost at 10000\n",
            name, ratio, ratio <= 3 ? "met" : "MISSED", growth
    }'
done
