#!/usr/bin/env bash
# Times ravelo-data report, the whole command from its start to the page
# written, and tells the page's size.
#   scripts/benchmark-report.sh [BUILD] [REPEATS]     (default build, 5)
# Builds nothing: BUILD must hold ravelo-script and ravelo-data. In a fresh
# folder it imports the Premier League 2015-16 (380 matches,
# tests/data/football-data/) into ENGLIIGA, records 100 bets on its
# matches with bet add (markets in turn, a note on every tenth) and settles
# them; then times the report of that season. Then the same league with
# the five seasons before it imported first, its report of 2015-16 alone
# (--from 080815), whose walk-forward fits on up to 2,279 matches. Each
# figure is the fastest and the median of REPEATS runs, in milliseconds.
set -euo pipefail

BUILD=$(realpath "${1:-build}")
REPEATS=${2:-5}
SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SCRIPT=$BUILD/ravelo-script
DATA=$BUILD/ravelo-data
SEASONS=$SOURCE/tests/data/football-data
for program in "$SCRIPT" "$DATA"; do
    [ -x "$program" ] || { echo "benchmark-report: no $program: build with the tests first" >&2; exit 1; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C.UTF-8 TZ=UTC

# A folder where Ravelo has run once, with these seasons imported.
folder() {
    local dir=$1
    shift
    mkdir -p "$dir"
    printf 'close\n' >"$dir/first.txt"
    (cd "$dir" && "$SCRIPT" first.txt >/dev/null)
    for season in "$@"; do
        "$DATA" --dir "$dir" import ENGLIIGA "$SEASONS/$season" >/dev/null
    done
}

# 100 bets on the 2015-16 season's matches, five of every nineteen rows of
# its file, each market in turn, then settled.
bets() {
    local dir=$1 markets=(1 X 2 over-2.5 under-2.5 btts-yes btts-no 1X X2 12) k=0
    local date home away h d a odds note
    while IFS=, read -r _ date home away _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ h d a _; do
        if [ $((k % 10)) -eq 0 ]; then note=(--note "bet $k"); else note=(); fi
        case ${markets[k % 10]} in
        1) odds=$h ;;
        X) odds=$d ;;
        2) odds=$a ;;
        *) odds=1.90 ;;
        esac
        "$DATA" --dir "$dir" bet add ENGLIIGA "${date:0:2}${date:3:2}${date:6:2}" "$home" "$away" \
            "${markets[k % 10]}" "$odds" "$((10 + k % 7))" "${note[@]}" >/dev/null
        k=$((k + 1))
        [ "$k" -lt 100 ] || break
    done < <(tail -n +2 "$SEASONS/E0-2015-2016.csv" | awk 'NR % 19 < 5')
    "$DATA" --dir "$dir" bet settle >/dev/null
    echo "$k"
}

# The fastest and the median of REPEATS runs of the command, in ms.
times_ms() {
    local took=() start end
    for ((r = 0; r < REPEATS; ++r)); do
        start=$EPOCHREALTIME
        "$@" >/dev/null
        end=$EPOCHREALTIME
        took+=($((${end/./} - ${start/./})))
    done
    printf '%s\n' "${took[@]}" | sort -n |
        awk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
                                  printf "%.1f %.1f\n", t[1] / 1000, m / 1000 }'
}

report() {
    local dir=$1 what=$2 fastest median size library
    shift 2
    read -r fastest median < <(times_ms "$DATA" --dir "$dir" report ENGLIIGA -o "$dir/report.html" "$@")
    size=$(stat -c %s "$dir/report.html")
    library=$(stat -L -c %s /usr/share/javascript/chart.js/chart.min.js 2>/dev/null || echo 0)
    printf '  %-52s fastest %7s ms, median %7s ms; the page %d bytes (%d of them Chart.js)\n' \
        "$what" "$fastest" "$median" "$size" "$library"
}

folder "$WORK/one" E0-2015-2016.csv
count=$(bets "$WORK/one")
echo "ravelo-data report ENGLIIGA, $REPEATS runs each, $count bets on 2015-16 in the ledger:"
report "$WORK/one" "the 2015-16 season alone (380 matches)"
folder "$WORK/six" E0-2010-2011.csv E0-2011-2012.csv E0-2012-2013.csv E0-2013-2014.csv \
    E0-2014-2015.csv E0-2015-2016.csv
bets "$WORK/six" >/dev/null
report "$WORK/six" "2015-16 with the five seasons before it (--from)" --from 080815
