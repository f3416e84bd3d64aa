#!/usr/bin/env bash
# Makes the README's pictures of Ravelo's screens anew with ravelo-script,
# in a folder of sample data: a league of twelve teams with their
# statistics and a few rounds of recorded matches; and takes those of
# ravelo-data report's page from the browser test's run in the same build.
#
#   docs/pictures/make-pictures.sh [RAVELO-SCRIPT]    (default build/ravelo-script)
#
# The pictures go into docs/pictures/ beside this script. Look at them
# before committing.
set -euo pipefail

pictures=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$pictures/../.." && pwd)
given=${1:-$root/build/ravelo-script}
program=$(realpath "$given")
build=$(cd "$(dirname "$given")" && pwd)
[ -x "$program" ] || { echo "make-pictures: no ravelo-script at $program" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The ELITSER league as its team file holds it: the header, then for each
# team its points and its home and away wins, draws, losses, goals scored
# and goals conceded. Names are code page 437 (\x8e is Ä, \x99 is Ö, \x8f
# is Å).
mkdir "$work/DATA"
{
    printf 'VOITTO:2,\nTASAPELI:1,\nH\x8eVI\x99:0,\nJATKOAIKA:1,\n'
    printf 'PUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\n'
    team() { printf '*%b<%s >\n' "$1" "$2"; }
    team 'F\x8eRJESTAD'   '43 12 2 3 71 38 8 1 6 52 44'
    team 'DJURG\x8fRDEN'  '40 10 3 4 62 40 8 1 6 49 45'
    team 'LULE\x8f'       '38 11 1 5 58 41 7 1 7 44 47'
    team 'MALM\x99'       '36 9 4 4 55 43 6 4 5 47 46'
    team 'HV71'           '35 10 1 6 60 48 6 2 7 45 50'
    team 'BRYN\x8eS'      '34 9 2 6 57 47 6 2 7 41 49'
    team 'FR\x99LUNDA'    '32 8 3 6 50 46 6 1 8 42 52'
    team 'MODO'           '31 9 1 7 49 45 5 2 8 40 51'
    team 'LEKSAND'        '29 7 3 7 47 48 5 2 8 39 53'
    team 'AIK'            '27 7 1 9 44 50 5 1 9 38 55'
    team 'V\x8eSTER\x8fS' '24 6 2 9 40 52 4 2 9 35 58'
    team '\x99REBRO'      '19 5 1 11 36 57 3 1 11 31 63'
} >"$work/DATA/ELITSER.JOU"
{
    printf '\n[200296]\n'
    printf '*F\x8eRJESTAD-MALM\x99(3-1){KERROIN 1.70\n'
    printf '*LEKSAND-V\x8eSTER\x8fS(2-2)j{\n'
    printf '\n[230296]\n'
    printf '*HV71-F\x8eRJESTAD(4-3)j{\n'
    printf '*FR\x99LUNDA-\x99REBRO(5-2){\n'
    printf '\n[270296]\n'
    printf '*F\x8eRJESTAD-AIK(6-0){\n'
    printf '*MODO-BRYN\x8eS(1-3){\n'
    printf '\n[010396]\n'
    printf '*F\x8eRJESTAD-LULE\x8f(4-2){KERROIN 1.85\n'
    printf '*MODO-HV71(3-2)j{\n'
    printf '\n[050396]\n'
    printf '*DJURG\x8fRDEN-F\x8eRJESTAD(2-2)j{\n'
    printf '*BRYN\x8eS-AIK(5-1){\n'
} >"$work/DATA/ELITSER.LST"
printf 'LAJI:1,\nTILINPIDON SALDO:-150,' >"$work/RVLO110.CFG"

# shot NAME SCRIPT: runs the script from a copy of the sample data and saves
# the screen it ends on as NAME.png.
shot() {
    local name=$1 script=$2 run status=0
    run=$(mktemp -d)
    cp -r "$work/DATA" "$work/RVLO110.CFG" "$run/"
    printf 'date 1996-03-07\n%s\nshot %s.png\n' "$script" "$name" >"$run/script.txt"
    (cd "$run" && "$program" script.txt >/dev/null) || status=$?
    # 2: the script ran out on the screen shown, as it should.
    [ "$status" -eq 2 ] || { echo "make-pictures: $name: ravelo-script ended with $status" >&2; exit 1; }
    cp "$run/$name.png" "$pictures/"
    rm -rf "$run"
    echo "$pictures/$name.png"
}

shot main-menu 'move 384 234'
shot leagues $'click 316 170\nclick 316 180\nmove 620 20'
shot team-menu $'click 316 140\nmove 316 210'
shot league-table $'click 316 140\nclick 316 210\nmove 620 20'
shot team-statistics $'click 316 140\nclick 316 150\nclick 316 90\nmove 620 20'
shot match-menu $'click 316 200\nmove 316 180'
shot balance $'click 316 230\ntype -50'
shot help $'click 316 260\nmove 620 470'
# A team added: JOUKKUEET, LISÄÄ JOUKKUE LISTAAN, the name, K.
shot team-add $'click 316 140\nclick 316 270\ntype Linköping\nkey Enter\nkey K'
# A round entered: OTTELU, LISÄÄ OTTELU, the date, the home team picked
# from the league's teams, the away team, the goals and a remark, then the
# question before the match is saved.
shot team-picker $'click 316 200\nclick 316 210\ntype 070396\nkey Enter\nmove 330 268'
shot match-entry $'click 316 200\nclick 316 210\ntype 070396\nkey Enter\nclick 316 265
click 316 240\ntype 4\nkey Enter\ntype 2\nkey Enter\ntype kerroin 2.10\nkey Enter'
# A search of FÄRJESTAD's matches: OTTELU, ETSI OTTELU, JOUKKUEEN KAIKKI
# OTTELUT, the team; then its statistics from the results.
shot search-results $'click 316 200\nclick 316 180\nclick 316 150\nclick 316 90\nmove 620 20'
shot search-statistics $'click 316 200\nclick 316 180\nclick 316 150\nclick 316 90\nclick 95 393
move 620 20'

# The league table as a printer that takes pages prints it: the print file
# the table's screen writes, made into pages as Ravelo makes them
# (ravelo_print_page, beside the build's links to the programs), and the
# page drawn at 72 dpi by pdftoppm (poppler-utils).
printed=$(mktemp -d)
cp -r "$work/DATA" "$work/RVLO110.CFG" "$printed/"
printf 'date 1996-03-07\nclick 316 140\nclick 316 210\n' >"$printed/script.txt"
status=0
(cd "$printed" && "$program" script.txt >/dev/null) || status=$?
[ "$status" -eq 2 ] || { echo "make-pictures: printed-page: ravelo-script ended with $status" >&2; exit 1; }
"$(dirname "$(dirname "$program")")/ravelo_print_page" "$printed/~RVLO110.PRN" sarjataulukko \
    "JÄÄKIEKON ELITSERIEN" 07.03.96 "$printed/page.pdf"
pdftoppm -r 72 -singlefile -png "$printed/page.pdf" "$pictures/printed-page"
rm -rf "$printed"
echo "$pictures/printed-page.png"

# The report page's pictures are the browser test's screenshots: ctest -R
# report.browser leaves them in the build folder's tests/browser/.
for shot in desktop-overview phone-screen; do
    made=$build/tests/browser/report-$shot.png
    [ -f "$made" ] || {
        echo "make-pictures: no $made: run ctest --test-dir $build -R report.browser first" >&2
        exit 1
    }
    cp "$made" "$pictures/report-$shot.png"
    echo "$pictures/report-$shot.png"
done
