#!/usr/bin/env bash
# Prints how much memory entering one match takes in a long match list: a
# league of MATCHES matches (default 7,400,000, a list of some 200 MB) is
# written by bench/make_league, one match is entered through ravelo-script as
# a user enters it, and bench/peak_memory prints the program's peak resident
# memory. The list is streamed into its new file, so the figure does not grow
# with the list; run it with a smaller MATCHES to compare.
#   scripts/entry-memory.sh BUILD [MATCHES]
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD [MATCHES]}" && pwd)
matches=${2:-7400000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/make_league" "$work" "$matches" >/dev/null
before=$(stat -c %s "$work/DATA/ELITSER.LST")
# OTTELU, LISÄÄ OTTELU, the date 15.1.2000, the first two teams 3-2 not in
# overtime, no remarks, confirmed, no more matches; back to the main menu and
# POISTU.
cat >"$work/entry.txt" <<'SCRIPT'
date 2000-01-15
click 316 200
click 316 210
type 150100
key Enter
click 316 90
click 316 115
type 3
key Enter
type 2
key Enter
key e
key Enter
key Enter
key e
click 316 240
click 316 350
SCRIPT
(cd "$work" && "$build/bench/peak_memory" "$build/ravelo-script" entry.txt)
after=$(stat -c %s "$work/DATA/ELITSER.LST")
echo "match list: $before bytes before the entry, $after after it"
[ "$after" -gt "$before" ] || { echo "the match was not entered" >&2; exit 1; }
