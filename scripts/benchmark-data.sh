#!/usr/bin/env bash
# Times ravelo-data's commands, each against a yardstick run on the same
# files in the same run, and prints the figures and their ratios; then the
# import of long results files against sqlite3's .import of the same rows,
# and the peak memory of every command against the goal for its list.
#   scripts/benchmark-data.sh [BUILD] [REPEATS]     (default build, 5)
# Builds nothing: BUILD must hold ravelo-data and the programs under bench/
# that a build with the tests makes. Every time is the fastest of REPEATS
# runs, in milliseconds, but the import's against sqlite3, which is the
# median of REPEATS pairs run in turn. Each measurement has a function of
# its own below. The leagues of 100,000 and 1,000,000 matches come from
# bench/make_league (30 teams, remarks on a tenth of the matches, lists of
# 2.7 MB and 26.6 MB), as scripts/benchmark-matches.sh uses them; the
# functions make_list, fastest_ms and need_programs come from there. The
# sizes of the import and of the memory are SIZES (default "100000
# 1000000"). sqlite3 (Debian's package sqlite3) is the import's yardstick
# alone: without it the script says so and times the import by itself.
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
    empty_season() {
        : >"$folder/DATA/ENGLIIGA.LST"
        cp "$folder/empty.JOU" "$folder/DATA/ENGLIIGA.JOU"
    }
    command=$(fastest_ms_after empty_season "$REPEATS" "$DATA" --dir "$folder" import \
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

# The results file of N matches for the import at scale: a league of 39
# teams whose every figure stays within what a team file holds (-999 to
# 9999) however many matches there are, up to 1,000,000: each team plays
# the others in turn at home and away, the results 1-0, 0-0 and 0-1 in
# turn, 30 matches a date on dates from 1969 to 2068, remarks on a tenth
# of the matches (in UTF-8, with a comma, so quoted). The same N gives the
# same bytes.
import_rows() {
    awk -v n="$1" 'BEGIN {
        split("KOTKAT SUDET KARHUT ILVEKSET HAUKAT KETUT PEURAT HIRVET MAJAVAT SAUKOT " \
              "NAADAT AHMAT KURJET JOUTSENET KONDORIT POROT HUUHKAJAT VARIKSET LOKIT " \
              "TIIKERIT LEIJONAT PANTTERIT KOBRAT HAIT DELFIINIT PINGVIINIT KIISKIT " \
              "HAUET AHVENET LOHET ORAVAT SIILIT KYYT HYLKEET SAMMAKOT KUOVIT TEERET " \
              "METSOT KIVIKOT", team, " ")
        printf "Date,HomeTeam,AwayTeam,FTHG,FTAG,Remarks\r\n"
        for (i = 0; i < n; ++i) {
            d = int(i / 30)
            h = i % 39; k = int(i / 39); a = (h + 1 + k % 38) % 39; r = k % 3
            remarks = i % 10 == 0 ? sprintf("\"Yleisöä %d, tuomari Virtanen\"", 2000 + i % 8000) : ""
            printf "%02d/%02d/%04d,%s,%s,%d,%d,%s\r\n", d % 28 + 1, int(d / 28) % 12 + 1,
                1969 + int(d / 336), team[h + 1], team[a + 1], r == 0, r == 2, remarks
        }
    }'
}

# A team file without teams whose header gives every result 0 points, so
# that the points too stay in range.
EMPTY_TEAMS=$(printf 'VOITTO:0,\nTASAPELI:0,\nH\216VI\231:0,\nJATKOAIKA:0,\nPUDOTUSPELI VIIVA:8,\nKARSINTA VIIVA:11,\nx')
EMPTY_TEAMS=${EMPTY_TEAMS%x}
empty_league() {
    printf '%s' "$EMPTY_TEAMS" >"$1/DATA/ELITSER.JOU"
    : >"$1/DATA/ELITSER.LST"
}

# The median of the numbers on standard input, each on a line.
median() {
    sort -g | awk '{ v[NR] = $1 } END {
        printf "%.3f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# import at scale: a results file of N rows (import_rows) into an empty
# league, the whole ravelo-data import command with its start, its files on
# disk, against sqlite3 .import of the same file into a new database, as
# SQLite's shell reads a CSV (the header row its columns, each row one
# INSERT in one transaction, the database on disk). The two run in turn,
# REPEATS pairs, and the median of each pair's ratio is the figure; the
# medians of each command's times are shown beside it. Every run of the
# import must leave the same bytes.
benchmark_import_at_scale() {
    local n folder csv db sqlite=yes start end a b first bytes
    command -v sqlite3 >/dev/null || {
        sqlite=no
        echo "benchmark-data: no sqlite3 (Debian's package sqlite3): the import is timed" \
            "without its yardstick" >&2
    }
    echo "import of N rows into an empty league, against sqlite3 .import of the same file;" \
        "the median of $REPEATS pairs"
    printf '  %-9s %8s %8s %11s %11s %7s  %s\n' rows "csv MB" "list MB" "import ms" \
        "sqlite3 ms" ratio "goal: at most 1.5"
    for n in $SIZES; do
        folder=$WORK/import-$n
        csv=$folder/rows.csv
        db=$folder/sqlite.db
        mkdir -p "$folder/DATA"
        import_rows "$n" >"$csv"
        : >"$WORK/import-times"
        for ((r = 0; r < REPEATS; ++r)); do
            empty_league "$folder"
            rm -f "$db"
            start=$EPOCHREALTIME
            "$DATA" --dir "$folder" import 1 "$csv" >/dev/null || {
                echo "benchmark-data: the import of $n rows failed" >&2
                return 1
            }
            end=$EPOCHREALTIME
            a=$((${end/./} - ${start/./}))
            bytes=$(cksum <"$folder/DATA/ELITSER.LST")
            [ "$r" -eq 0 ] && first=$bytes
            [ "$bytes" = "$first" ] || {
                echo "benchmark-data: the import of $n rows left other bytes in run $((r + 1))" >&2
                return 1
            }
            b=0
            if [ "$sqlite" = yes ]; then
                start=$EPOCHREALTIME
                sqlite3 "$db" ".import --csv $csv matches" || return 1
                end=$EPOCHREALTIME
                b=$((${end/./} - ${start/./}))
            fi
            echo "$a $b" >>"$WORK/import-times"
        done
        local ratio="-" sqlite_ms="-" verdict="no yardstick"
        if [ "$sqlite" = yes ]; then
            sqlite_ms=$(awk '{ print $2 / 1000 }' "$WORK/import-times" | median)
            ratio=$(awk '{ print $1 / $2 }' "$WORK/import-times" | median)
            verdict=$(awk -v r="$ratio" 'BEGIN { print r <= 1.5 ? "met" : "MISSED" }')
        fi
        printf '  %-9s %8.1f %8.1f %11s %11s %7.2f  %s\n' "$n" \
            "$(awk -v b="$(stat -c %s "$csv")" 'BEGIN { print b / 1e6 }')" \
            "$(awk -v b="$(stat -c %s "$folder/DATA/ELITSER.LST")" 'BEGIN { print b / 1e6 }')" \
            "$(awk '{ print $1 / 1000 }' "$WORK/import-times" | median)" "$sqlite_ms" \
            "$ratio" "$verdict"
    done
}

# The peak resident memory of ravelo-data with the arguments in the folder,
# in MB of 1,000,000 bytes (bench/peak_memory prints MiB), its output thrown
# away; it must succeed.
#   peak_mb FOLDER ARGUMENT...
peak_mb() {
    local folder=$1 out
    shift
    # shellcheck disable=SC2016
    out=$("$BUILD/bench/peak_memory" sh -c 'exec "$@" >/dev/null 2>"$0"' "$WORK/peak-err" \
        "$DATA" --dir "$folder" "$@") || return 1
    case $out in
    *"exit status 0") ;;
    *)
        echo "benchmark-data: ravelo-data $* failed: $(head -1 "$WORK/peak-err")" >&2
        return 1
        ;;
    esac
    out=${out#peak resident memory: }
    awk -v m="${out%% MiB*}" 'BEGIN { printf "%.1f\n", m * 1.048576 }'
}

# A list's size in MB.
list_mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1e6 }'; }

# memory: every command's peak resident memory on the league of N matches
# of make_list, with a ledger that holds odds and shots on target for all
# of them (put there by importing the league's own matches again with those
# columns, which adds nothing to the list and every row to the ledger) and
# three bets, against the goal: three times the list's size plus 20 MB. A
# command that changes files runs on a copy of the folder. backtest and
# report walk from the list's latest date alone: a walk over every date
# fits the model once a date over up to all the matches, and takes hours
# at 100,000. The import of N rows is the one timed above, its list the one
# it makes; so is its --dry-run.
# Each line goes to $WORK/memory as "N LIST_MB COMMAND PEAK_MB".
benchmark_memory() {
    local n folder list mb team team2 last next day id name arguments run peak
    for n in $SIZES; do
        folder=$WORK/memory-$n
        read -r team team2 _ < <(make_list "$folder" "$n") || return 1
        list=$folder/DATA/ELITSER.LST
        mb=$(list_mb "$list")
        # The latest date: past 100 years of dates (a list of 1,000,000)
        # make_league's two-digit years come round again, and its last date
        # is not the latest.
        last=$(awk '/^\[[0-9][0-9][0-9][0-9][0-9][0-9]\]$/ { y = substr($0, 6, 2) + 0
                d = (y < 69 ? 2000 + y : 1900 + y) substr($0, 4, 2) substr($0, 2, 2)
                if (d > latest) { latest = d; date = substr($0, 2, 6) } }
            END { print date }' "$list")
        # The day after the last date, for a bet on a match still to come
        # (make_league's days are 1 to 28).
        next=$(printf '%02d%s' $((10#${last:0:2} + 1)) "${last:2}")
        "$DATA" --dir "$folder" export 1 matches |
            awk -F, '{ sub(/\r$/, "") } NR == 1 { print $0 ",PSH,PSD,PSA,HST,AST\r"; next }
                { printf "%s,%.2f,%.2f,%.2f,%d,%d\r\n", $0, 1.5 + NR % 5 * 0.3,
                    3.1 + NR % 3 * 0.1, 2.2 + NR % 4 * 0.4, NR * 3 % 9, NR * 5 % 8 }' \
                >"$folder/odds.csv"
        peak=$(peak_mb "$folder" import 1 "$folder/odds.csv") || return 1
        echo "$n $mb import-again $peak" >>"$WORK/memory"
        # Two new matches on that day, as the CSV writes a date (the list's
        # two-digit years stand for 1969 to 2068).
        day=$(awk -v d="$next" 'BEGIN { y = substr(d, 5, 2) + 0
            printf "%s/%s/%d", substr(d, 1, 2), substr(d, 3, 2), y < 69 ? 2000 + y : 1900 + y }')
        printf 'Date,HomeTeam,AwayTeam,FTHG,FTAG\r\n%s,%s,%s,2,1\r\n%s,%s,%s,1,1\r\n' \
            "$day" "$team" "$team2" "$day" "$team2" "$team" >"$folder/two.csv"
        "$DATA" --dir "$folder" bet add 1 "$last" "$team" "$team2" 1 2.10 10 >/dev/null &&
            "$DATA" --dir "$folder" bet add 1 "$last" "$team2" "$team" X 3.40 5 >/dev/null &&
            "$DATA" --dir "$folder" bet add 1 "$next" "$team" "$team2" 2 3.00 5 >/dev/null ||
            return 1
        id=$("$DATA" --dir "$folder" matches 1 --date "$last" --csv | awk -F, 'NR == 2 { print $1 }')
        while IFS='|' read -r name arguments; do
            run=$folder
            case $name in
            import-two | correct | remove | bet-add | bet-settle | bet-remove)
                rm -rf "$WORK/scratch"
                cp -r "$folder" "$WORK/scratch"
                run=$WORK/scratch
                ;;
            esac
            # shellcheck disable=SC2086
            peak=$(peak_mb "$run" $arguments) || return 1
            echo "$n $mb $name $peak" >>"$WORK/memory"
        done <<COMMANDS
leagues|leagues
import-two|import 1 $folder/two.csv
import-dry|import 1 $folder/two.csv --dry-run
export-matches|export 1 matches
export-matches-csv|export 1 matches --csv
export-matches-json|export 1 matches --json
export-teams|export 1 teams
export-teams-json|export 1 teams --json
export-table|export 1 table
export-table-json|export 1 table --json
matches|matches 1
matches-csv|matches 1 --csv
matches-json|matches 1 --json
matches-team|matches 1 --team $team
correct|correct 1 $id 4-4
remove|remove 1 $id
table|table 1
table-rules|table 1 --rules premier-league --explain
table-hockey|table 1 --rules hockey
team|team 1 $team
h2h|h2h 1 $team $team2
predict|predict 1 $team $team2
ratings|ratings 1
backtest|backtest 1 --from $last
bet-add|bet add 1 $next $team $team2 1 2.10 10
bet-list|bet list
bet-settle|bet settle
bet-report|bet report
bet-remove|bet remove 1
report|report 1 --from $last -o $WORK/report.html
COMMANDS
        rm -rf "$WORK/scratch" "$folder"
        folder=$WORK/import-$n
        # Both against the list that the import makes.
        empty_league "$folder"
        peak=$(peak_mb "$folder" import 1 "$folder/rows.csv") || return 1
        mb=$(list_mb "$folder/DATA/ELITSER.LST")
        echo "$n $mb import-rows $peak" >>"$WORK/memory"
        empty_league "$folder"
        peak=$(peak_mb "$folder" import 1 "$folder/rows.csv" --dry-run) || return 1
        echo "$n $mb import-rows-dry $peak" >>"$WORK/memory"
    done
    print_memory
}

# The memory figures as a table: a command a line, for each size its peak,
# the list's size, the goal and whether the peak is within it.
print_memory() {
    local sizes
    read -r -a sizes <<<"$SIZES"
    echo "peak resident memory in MB against the goal of three times the list's size plus 20;"
    echo "each league's list with a ledger of odds and shots on target for all its matches"
    printf '  %-44s' command
    for n in "${sizes[@]}"; do
        printf ' | %9s %5s %6s %6s' "$n: peak" list goal ""
    done
    echo
    awk -v sizes="$SIZES" '
        BEGIN {
            split("leagues import-two import-dry import-rows import-rows-dry import-again " \
                  "export-matches export-matches-csv export-matches-json export-teams " \
                  "export-teams-json export-table export-table-json matches matches-csv " \
                  "matches-json matches-team correct remove table table-rules table-hockey " \
                  "team h2h predict ratings backtest bet-add bet-list bet-settle bet-report " \
                  "bet-remove report", order, " ")
            shown["leagues"] = "leagues"
            shown["import-two"] = "import (2 new matches)"
            shown["import-rows"] = "import (N rows, an empty league)"
            shown["import-dry"] = "import --dry-run (2 new matches)"
            shown["import-rows-dry"] = "import --dry-run (N rows, an empty league)"
            shown["import-again"] = "import (its N matches again, with odds)"
            shown["export-matches"] = "export matches"
            shown["export-matches-json"] = "export matches --json"
            shown["export-teams"] = "export teams"
            shown["export-table"] = "export table"
            shown["matches"] = "matches"
            shown["matches-json"] = "matches --json"
            shown["correct"] = "correct"
            shown["remove"] = "remove"
            shown["table"] = "table"
            shown["team"] = "team"
            shown["h2h"] = "h2h"
            shown["predict"] = "predict"
            shown["ratings"] = "ratings"
            shown["backtest"] = "backtest (from the last date)"
            shown["bet-add"] = "bet add"
            shown["bet-list"] = "bet list"
            shown["bet-settle"] = "bet settle"
            shown["bet-report"] = "bet report"
            shown["export-matches-csv"] = "export matches --csv"
            shown["export-teams-json"] = "export teams --json"
            shown["export-table-json"] = "export table --json"
            shown["matches-csv"] = "matches --csv"
            shown["matches-team"] = "matches --team"
            shown["table-rules"] = "table --rules premier-league --explain"
            shown["table-hockey"] = "table --rules hockey"
            shown["bet-remove"] = "bet remove"
            shown["report"] = "report (walk from the last date)"
            n = split(sizes, size, " ")
        }
        { list[$1, $3] = $2; peak[$1, $3] = $4 }
        END {
            for (c = 1; c in order; ++c) {
                printf "  %-44s", shown[order[c]]
                for (s = 1; s <= n; ++s) {
                    k = size[s] SUBSEP order[c]
                    goal = 3 * list[k] + 20
                    printf " | %9.1f %5.1f %6.1f %-6s", peak[k], list[k], goal,
                        peak[k] <= goal ? "met" : "MISSED"
                }
                printf "\n"
            }
        }' "$WORK/memory"
}

BUILD=$(realpath "${1:-build}")
REPEATS=${2:-5}
SIZES=${SIZES:-100000 1000000}
DATA=$BUILD/ravelo-data
need_programs benchmark-data "$BUILD/bench/make_league" "$BUILD/bench/import_bench" \
    "$BUILD/bench/peak_memory" "$DATA"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export LC_ALL=C

benchmark_import || exit 1
echo
bench_tables || exit 1
echo
benchmark_import_at_scale || exit 1
echo
benchmark_memory || exit 1
