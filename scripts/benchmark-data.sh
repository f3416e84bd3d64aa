#!/bin/bash
# Times ravelo-data's commands against yardsticks run in the same script,
# and prints the figures and their ratios.
#   scripts/benchmark-data.sh [BUILD] [REPEATS]     (default build, 5)
# Builds nothing: BUILD must hold ravelo-data and the programs under bench/
# that a build with the tests makes. Every figure is the fastest of REPEATS
# runs, in milliseconds. Each command has a function of its own below.
set -u

BUILD=$(realpath "${1:-build}")
REPEATS=${2:-5}
DATA_TOOL=$BUILD/ravelo-data
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C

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
    for program in "$bench" "$DATA_TOOL"; do
        [ -x "$program" ] || {
            echo "benchmark-data: no $program (build with the tests first)" >&2
            return 1
        }
    done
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
    command=$(fastest_ms_after empty_league "$REPEATS" "$DATA_TOOL" --dir "$folder" import \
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

benchmark_import
