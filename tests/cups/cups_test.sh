#!/bin/bash
# The CUPS printer against a cupsd of the test's own, through cups_probe.
#   cups_test.sh CUPS_PROBE SCENARIO
# SCENARIO:
#   ports        port 0 is the default queue, ports 1 to 4 the others in name
#                order; idle queues report 144, disabled or rejecting ones
#                200, a port with no queue 0; the five ports of one test are
#                one question to cupsd
#   none         no queue at all, and queues with no default
#   job          a run's bytes arrive exactly, device bytes and port bytes
#                in the order sent, as one job with the run's title, on the
#                queue of the run's port; two runs make two jobs
#   stopped      a queue disabled or rejecting after the status test, or a
#                server gone: the run is refused and leaves no job
#   unreachable  no server: all five ports report 0 (the time the five
#                queries took is printed)
#   pages        a queue with a PDF driver gets the report as pages: the
#                league table's rows in order, letters of code page 437
#                spelled right, under the running title and the page's
#                number; a search of 90 lines over two pages, its heading
#                on top; the queue's media (A4, Letter) is the sheet; a raw
#                queue still gets the exact bytes; the option ravelo-output
#                (lpoptions) turns either queue into the other
#   failed       a queue whose backend fails the job: the job's fate with
#                the backend's own reason, aborted or still held in its
#                queue
# The queues print through a capture backend of the test's own, which keeps
# each job in capture/QUEUE/job-ID.bin and its title in job-ID.title. Needs
# cupsd (cups-daemon) and lpadmin, lpstat, cupsdisable, cupsenable,
# cupsreject, cupsaccept, lpoptions (cups-client), and for the pages
# pdftotext and pdfinfo (poppler-utils). Runs as root or as an ordinary user.
# Every wait is bounded; cupsd is stopped on every way out. With
# CUPS_TEST_KEEP=DIR set, the test's folder is left in DIR/SCENARIO.
set -u

PROBE=$(realpath "$1")
SCENARIO=$2

WORK=$(mktemp -d)

cleanup() {
    stop_cupsd
    [ -n "${CUPS_TEST_KEEP:-}" ] && cp -r "$WORK" "$CUPS_TEST_KEEP/$SCENARIO"
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL ($SCENARIO): $*" >&2
    if [ -s "$WORK/log/error_log" ]; then
        echo "the end of cupsd's error log:" >&2
        tail -n 20 "$WORK/log/error_log" >&2
    fi
    exit 1
}

CUPS_WORK=$WORK
# shellcheck source=cupsd.sh
. "$(dirname "${BASH_SOURCE[0]}")/cupsd.sh"

# probe ARGS...: runs cups_probe; its standard error goes to probe.err.
probe() {
    "$PROBE" "$@" 2>"$WORK/probe.err" || fail "cups_probe $* failed: $(cat "$WORK/probe.err")"
}

expect_status() {
    local got
    got=$(probe status)
    [ "$got" = "$1" ] || fail "$2: the ports report '$got', expected '$1'"
}

# What cups_probe sends in one run: a heading, LF CR LF CR to the port,
# three lines each followed by CR, then LF CR.
printf 'JOUKKUEEN K\216RP\216T KAIKKI OTTELUT:\n\r\n\r' >"$WORK/expected.bin"
printf 'KOTKAT         35   10  5   3   40-30\n\r' >>"$WORK/expected.bin"
for _ in $(seq 40); do printf '\304'; done >>"$WORK/expected.bin"
printf '\n\r050396 HIFK - K\216RP\216T 3-2\n\r\n\r' >>"$WORK/expected.bin"

# jobs_done QUEUE N: waits up to 10 s until the queue has printed N jobs and
# has none left waiting; checks that it printed no more than N.
jobs_done() {
    local dir="$WORK/capture/$1" count=
    for _ in $(seq 100); do
        count=$(find "$dir" -name 'job-*.bin' | wc -l)
        [ "$count" -ge "$2" ] && [ -z "$(lpstat -o "$1")" ] && break
        sleep 0.1
    done
    [ "$count" -eq "$2" ] || fail "queue $1 printed $count jobs, expected $2"
    count=$(lpstat -W completed -o "$1" | wc -l)
    [ "$count" -eq "$2" ] || fail "cupsd lists $count completed jobs on $1, expected $2"
}

# check_job QUEUE ID TITLE: the job's bytes are exactly what one run sends.
check_job() {
    local file="$WORK/capture/$1/job-$2"
    cmp "$file.bin" "$WORK/expected.bin" >&2 ||
        fail "job $2 on $1 is not the run's bytes in the order sent: $(od -An -c "$file.bin" | head -n 5)"
    [ "$(cat "$file.title")" = "$3" ] || fail "job $2 on $1 is titled '$(cat "$file.title")', expected '$3'"
}

# no_job QUEUE WHAT: the queue has no job, waiting or done.
no_job() {
    [ -z "$(lpstat -o "$1")" ] || fail "$2: a job waits on $1: $(lpstat -o "$1")"
    [ -z "$(lpstat -W completed -o "$1")" ] || fail "$2: $1 printed a job"
    [ -z "$(ls -A "$WORK/capture/$1")" ] || fail "$2: $1 captured a job"
}


# The league table and a search, as their print files hold them (CP437).
printf 'K\216RP\216T         35   10  5   3   40-30\n' >"$WORK/table.prn"
printf 'MALM\231 FF       20    4  2   1   12-10\n' >>"$WORK/table.prn"
for _ in $(seq 40); do printf '\304'; done >>"$WORK/table.prn"
printf '\n\217TVIDABERG     10    2  2   2    9-9\n' >>"$WORK/table.prn"
for i in $(seq 90); do
    printf '%02d0396 K\216RP\216T - MALM\231 FF %d-%d\n' $((i % 28 + 1)) $((i % 5)) $((i % 3))
done >"$WORK/search.tmp"
# The bytes of the table's run: each line and a carriage return, one more.
while IFS= read -r line; do printf '%s\n\r' "$line"; done <"$WORK/table.prn" >"$WORK/table.bin"
printf '\r' >>"$WORK/table.bin"

# report PORT FILE VARIANT NAME: prints FILE on PORT; checks that the job was
# taken and what became of it: WANT (default "printed").
report() {
    local got want=${5:-printed}
    got=$(probe report "$1" "$WORK/$2" "$3" "$4" "SM-LIIGA" | tail -n +2)
    [ "$got" = "$(printf 'taken\n%s' "$want")" ] ||
        fail "printing $2 on port $1: cups_probe says '$got', expected taken and '$want'"
}

# last_job QUEUE: the file of the queue's newest job.
last_job() { find "$WORK/capture/$1" -name 'job-*.bin' | sort -t- -k2 -n | tail -n 1; }

# page_text JOB: the PDF's text lines, each run of blanks one blank, the
# empty lines and page breaks left out.
page_text() {
    command -v pdftotext >/dev/null || fail "pdftotext is not installed (poppler-utils)"
    LC_ALL=C.UTF-8 pdftotext -layout "$1" - | tr -d '\f' | tr -s ' ' | sed 's/ *$//' | grep -v '^$'
}

# is_pdf JOB PAGES SIZE: the job is a PDF of PAGES pages of SIZE (A4, letter).
is_pdf() {
    local info
    info=$(LC_ALL=C.UTF-8 pdfinfo "$1" 2>&1) || fail "$1 is no PDF: $(head -c 60 "$1" | od -An -c | head -n 2)"
    echo "$info" | grep -qx "Pages: *$2" || fail "$1 has $(echo "$info" | grep Pages), expected $2"
    echo "$info" | grep -q "^Page size:.*($3)" || fail "$1 is not $3: $(echo "$info" | grep 'Page size')"
}

case $SCENARIO in
pages)
    start_cupsd
    # Name order: kirje, raportit (the default, raw), sivut.
    queue raportit
    pdf_queue sivut
    pdf_queue kirje -o PageSize=Letter
    lpadmin -d raportit || fail "lpadmin could not set the default"
    # The raw queue: the very bytes.
    report 0 table.prn table sarjataulukko
    cmp "$(last_job raportit)" "$WORK/table.bin" >&2 || fail "the raw queue did not get the table's bytes"
    # The PDF queue: one A4 page, the rows in order, the title on top.
    report 2 table.prn table sarjataulukko
    job=$(last_job sivut)
    is_pdf "$job" 1 A4
    [ "$(cat "${job%.bin}.title")" = "Ravelo: sarjataulukko" ] || fail "the page's job is titled '$(cat "${job%.bin}.title")'"
    printf '%s\n' "Ravelo – sarjataulukko – SM-LIIGA – 24.05.96 Sivu 1/1" \
        "KÄRPÄT 35 10 5 3 40-30" "MALMÖ FF 20 4 2 1 12-10" \
        "────────────────────────────────────────" "ÅTVIDABERG 10 2 2 2 9-9" >"$WORK/table.txt"
    page_text "$job" >"$WORK/got.txt"
    diff "$WORK/table.txt" "$WORK/got.txt" >&2 || fail "the league table's page does not read as its rows"
    # The search: its heading on top of the first of two pages, then every
    # line in order, broken between the pages.
    report 2 search.tmp "heading:JOUKKUEEN KÄRPÄT KAIKKI OTTELUT:" "JOUKKUEEN KÄRPÄT KAIKKI OTTELUT"
    job=$(last_job sivut)
    is_pdf "$job" 2 A4
    page_text "$job" >"$WORK/got.txt"
    [ "$(sed -n 2p "$WORK/got.txt")" = "JOUKKUEEN KÄRPÄT KAIKKI OTTELUT:" ] ||
        fail "the search's page does not start with its heading: $(head -n 4 "$WORK/got.txt")"
    grep -c "Sivu [12]/2" "$WORK/got.txt" | grep -qx 2 || fail "the search's pages are not numbered 1/2 and 2/2"
    iconv -f CP437 -t UTF-8 "$WORK/search.tmp" >"$WORK/search.txt"
    grep ' - ' "$WORK/got.txt" | diff "$WORK/search.txt" - >&2 || fail "the search's lines are not all there in order"
    # The queue's media: Letter.
    report 1 table.prn table sarjataulukko
    is_pdf "$(last_job kirje)" 1 letter
    # The user's choice: the raw queue gets a page, the PDF queue the bytes.
    lpoptions -p raportit -o ravelo-output=pdf >/dev/null || fail "lpoptions failed"
    lpoptions -p sivut -o ravelo-output=raw >/dev/null || fail "lpoptions failed"
    report 0 table.prn table sarjataulukko
    is_pdf "$(last_job raportit)" 1 A4
    report 2 table.prn table sarjataulukko
    cmp "$(last_job sivut)" "$WORK/table.bin" >&2 || fail "ravelo-output=raw did not send the bytes"
    ;;
failed)
    start_cupsd
    # The backend's ERROR line is the reason. Aborted under the error
    # policy abort-job; held in its queue under CUPS's default.
    failing_queue keskeyttaa
    lpadmin -p keskeyttaa -o printer-error-policy=abort-job || fail "lpadmin could not set the policy"
    failing_queue pitaa
    report 1 table.prn table sarjataulukko "aborted: the test printer refuses every job"
    report 2 table.prn table sarjataulukko "queued: pitaa (the test printer refuses every job)"
    ;;
ports)
    start_cupsd
    # Name order: arkisto, matriisi, raportit (the default), vanha.
    for q in vanha raportit matriisi arkisto; do queue "$q"; done
    lpadmin -d raportit || fail "lpadmin could not set the default"
    cupsdisable matriisi || fail "cupsdisable failed"
    cupsreject vanha || fail "cupsreject failed"
    expect_status "144 144 200 200 0" "default raportit, then arkisto, matriisi disabled, vanha rejecting"
    cupsdisable raportit || fail "cupsdisable failed"
    expect_status "200 144 200 200 0" "the default disabled"
    cupsenable raportit && cupsenable matriisi && cupsaccept vanha || fail "enabling failed"
    expect_status "144 144 144 144 0" "every queue enabled and accepting"
    # One look at the destinations for the five ports of each test.
    stop_cupsd
    asked=$(grep -c CUPS-Get-Printers "$WORK/log/access_log")
    [ "$asked" -eq 3 ] || fail "three status tests asked cupsd for its printers $asked times, expected 3"
    ;;
none)
    start_cupsd
    expect_status "0 0 0 0 0" "no queue"
    queue arkisto
    queue vanha
    expect_status "0 144 144 0 0" "two queues and no default"
    ;;
job)
    start_cupsd
    queue raportit
    queue arkisto
    lpadmin -d raportit || fail "lpadmin could not set the default"
    [ "$(probe print 0 'sarjataulukko' 1)" = "$(printf '144 144 0 0 0\ntaken')" ] ||
        fail "a run on port 0 was not taken"
    jobs_done raportit 1
    check_job raportit 1 "Ravelo: sarjataulukko"
    # Two runs on port 1: two jobs on the second queue, a title in Finnish.
    [ "$(probe print 1 'Kärpät' 2 | grep -c taken)" -eq 2 ] || fail "two runs on port 1 were not taken"
    jobs_done arkisto 2
    check_job arkisto 2 "Ravelo: Kärpät"
    check_job arkisto 3 "Ravelo: Kärpät"
    jobs_done raportit 1
    ;;
stopped)
    start_cupsd
    queue raportit
    lpadmin -d raportit || fail "lpadmin could not set the default"
    [ "$(probe print 0 'sarjataulukko' 1 'cupsdisable raportit')" = "$(printf '144 0 0 0 0\nrefused')" ] ||
        fail "a run after the queue was disabled was not refused"
    no_job raportit "the queue disabled after the test"
    cupsenable raportit || fail "cupsenable failed"
    [ "$(probe print 0 'sarjataulukko' 1 'cupsreject raportit')" = "$(printf '144 0 0 0 0\nrefused')" ] ||
        fail "a run after the queue began to reject jobs was not refused"
    no_job raportit "the queue rejecting after the test"
    cupsaccept raportit || fail "cupsaccept failed"
    [ "$(probe print 0 'sarjataulukko' 1 true)" = "$(printf '144 0 0 0 0\ntaken')" ] ||
        fail "a run on the queue enabled again was not taken"
    jobs_done raportit 1
    # The server goes away between the status test and the run.
    [ "$(probe print 0 'sarjataulukko' 1 "$WORK/stop-cupsd $CUPSD_PID")" = "$(printf '144 0 0 0 0\nrefused')" ] ||
        fail "a run after the server went away was not refused"
    stop_cupsd
    ;;
unreachable)
    expect_status "0 0 0 0 0" "no server on the socket"
    echo "no server: $(cat "$WORK/probe.err")"
    start_cupsd
    queue raportit
    lpadmin -d raportit || fail "lpadmin could not set the default"
    expect_status "144 0 0 0 0" "the server up"
    stop_cupsd
    expect_status "0 0 0 0 0" "the server stopped"
    echo "server stopped: $(cat "$WORK/probe.err")"
    [ "$(probe print 0 'sarjataulukko' 1)" = "$(printf '0 0 0 0 0\nrefused')" ] ||
        fail "a run with no server was not refused"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
exit 0
