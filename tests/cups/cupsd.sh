# A CUPS server of the test's own, for the scripts that print through CUPS:
# sourced after CUPS_WORK names an empty folder and fail MESSAGE is defined
# (it must not return). The client side (CUPS_SERVER, CUPS_SERVERROOT, HOME)
# is pointed at this server only. The queues print through a capture backend
# of the test's own, which keeps each job in CUPS_WORK/capture/QUEUE/job-ID.bin
# and its title in job-ID.title. The sourcing script calls stop_cupsd on
# every way out.

CUPSD_PID=

# Stops the server, if it runs, and waits for it.
stop_cupsd() {
    [ -n "$CUPSD_PID" ] || return 0
    "$CUPS_WORK/stop-cupsd" "$CUPSD_PID"
    wait "$CUPSD_PID" 2>/dev/null
    CUPSD_PID=
}

command -v cupsd >/dev/null || PATH=$PATH:/usr/sbin
for tool in cupsd lpadmin lpstat cupsdisable cupsenable cupsreject cupsaccept; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (cups-daemon, cups-client)"
done

# The client side sees only this server and no one's own settings.
export CUPS_SERVER=$CUPS_WORK/socket
export CUPS_SERVERROOT=$CUPS_WORK/client
export HOME=$CUPS_WORK/home
unset LPDEST PRINTER
mkdir -p "$CUPS_WORK"/{server,bin/backend,bin/daemon,spool/tmp,cache,state,log,client,home,capture}

# stop-cupsd PID: asks cupsd to end and waits up to 5 s until it has (an
# ended child may stay a zombie until it is waited for); then kills it.
cat >"$CUPS_WORK/stop-cupsd" <<'EOF'
#!/bin/sh
kill -TERM "$1" 2>/dev/null
for _ in $(seq 50); do
    state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ] || exit 0
    sleep 0.1
done
kill -KILL "$1" 2>/dev/null
EOF
chmod +x "$CUPS_WORK/stop-cupsd"

# cupsd runs the backend through its helper; the helper stays Debian's.
ln -s /usr/lib/cups/daemon/cups-exec "$CUPS_WORK/bin/daemon/cups-exec"
cat >"$CUPS_WORK/bin/backend/capture" <<'EOF'
#!/bin/sh
# capture:DIR keeps each job in DIR/job-ID.bin and its title in DIR/job-ID.title.
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
dir=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$dir/.job-$1" || exit 1
printf '%s' "$3" >"$dir/job-$1.title" || exit 1
mv "$dir/.job-$1" "$dir/job-$1.bin"
EOF
# failing: takes a job and fails it, saying why as a backend does.
cat >"$CUPS_WORK/bin/backend/failing" <<'EOF'
#!/bin/sh
[ $# -eq 0 ] && { echo 'direct failing "Unknown" "Failing"'; exit 0; }
[ $# -ge 6 ] || cat >/dev/null
echo 'ERROR: the test printer refuses every job' >&2
exit 1
EOF
# Owner-only, so that a cupsd running as root runs them as root too.
chmod 700 "$CUPS_WORK/bin/backend/capture" "$CUPS_WORK/bin/backend/failing"

cat >"$CUPS_WORK/cupsd.conf" <<EOF
Listen $CUPS_WORK/socket
Browsing No
WebInterface No
LogLevel info
AccessLogLevel all
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$CUPS_WORK/cups-files.conf" <<EOF
ServerRoot $CUPS_WORK/server
ServerBin $CUPS_WORK/bin
DataDir /usr/share/cups
RequestRoot $CUPS_WORK/spool
TempDir $CUPS_WORK/spool/tmp
CacheDir $CUPS_WORK/cache
StateDir $CUPS_WORK/state
Printcap $CUPS_WORK/printcap
AccessLog $CUPS_WORK/log/access_log
ErrorLog $CUPS_WORK/log/error_log
PageLog $CUPS_WORK/log/page_log
EOF

# Debian's AppArmor profile for /usr/sbin/cupsd keeps it from running
# backends in a temporary folder; a copy of the program is not confined.
cp "$(command -v cupsd)" "$CUPS_WORK/cupsd"

# Should this script be killed outright, cupsd goes with it.
TIED_TO_SCRIPT=()
command -v setpriv >/dev/null && TIED_TO_SCRIPT=(setpriv --pdeathsig TERM)

start_cupsd() {
    "${TIED_TO_SCRIPT[@]}" "$CUPS_WORK/cupsd" -f -c "$CUPS_WORK/cupsd.conf" -s "$CUPS_WORK/cups-files.conf" \
        >"$CUPS_WORK/log/cupsd.out" 2>&1 &
    CUPSD_PID=$!
    for _ in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q 'is running' && return
        kill -0 "$CUPSD_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$CUPS_WORK/log/cupsd.out" >&2
    fail "cupsd did not start within 10 s"
}

# queue NAME [LPADMIN-OPTION...]: an enabled queue that accepts jobs,
# printing to capture/NAME; a raw queue unless the options give it a driver.
queue() {
    local name=$1
    shift
    mkdir -p "$CUPS_WORK/capture/$name"
    lpadmin -p "$name" -E -v "capture:$CUPS_WORK/capture/$name" "$@" 2>"$CUPS_WORK/lpadmin.err" ||
        fail "lpadmin could not make queue $name: $(cat "$CUPS_WORK/lpadmin.err")"
}

# pdf_queue NAME [LPADMIN-OPTION...]: a queue whose driver takes PDF as it
# is (pdf-printer.ppd, A4 unless the options choose otherwise), so that
# capture/NAME keeps the PDF Ravelo made.
CUPS_TEST_FOLDER=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
pdf_queue() {
    local name=$1
    shift
    queue "$name" -P "$CUPS_TEST_FOLDER/pdf-printer.ppd" "$@"
}

# failing_queue NAME: a queue whose backend fails every job.
failing_queue() {
    lpadmin -p "$1" -E -v failing:/ || fail "lpadmin could not make queue $1"
}

