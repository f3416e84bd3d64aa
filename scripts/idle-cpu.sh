#!/bin/bash
# Measures the CPU time ravelo uses while its main menu is left alone with the
# pointer resting on an entry, in a window on Xvfb.
#   scripts/idle-cpu.sh [RAVELO]      (default build/ravelo)
# Builds nothing. Needs Xvfb (xvfb) and xdotool.
set -u

RAVELO=$(realpath "${1:-build/ravelo}")
SECONDS_MEASURED=10
[ -x "$RAVELO" ] || {
    echo "idle-cpu: no ravelo at $RAVELO" >&2
    exit 1
}

WORK=$(mktemp -d)
XVFB_PID=
RAVELO_PID=
cleanup() {
    [ -n "$RAVELO_PID" ] && kill -KILL "$RAVELO_PID" 2>/dev/null && wait "$RAVELO_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
die() {
    echo "idle-cpu: $*" >&2
    exit 1
}

# Xvfb picks a free display number itself and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || die "Xvfb did not start"
DISPLAY=":$(head -n1 "$WORK/display")"
export DISPLAY

mkdir "$WORK/run"
(cd "$WORK/run" && exec "$RAVELO" >/dev/null 2>"$WORK/err.txt") &
RAVELO_PID=$!
WINDOW=
for _ in $(seq 100); do
    WINDOW=$(xdotool search --name '^Ravelo$' 2>/dev/null | head -n1)
    [ -n "$WINDOW" ] && break
    kill -0 "$RAVELO_PID" 2>/dev/null || die "ravelo ended before its window appeared: $(cat "$WORK/err.txt")"
    sleep 0.1
done
[ -n "$WINDOW" ] || die "no ravelo window within 10 s"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
FACTOR=$((WIDTH / 640))

# Onto JOUKKUEET: the menu draws its help line, then waits.
xdotool mousemove --window "$WINDOW" $((316 * FACTOR)) $((140 * FACTOR))
sleep 2

cpu_ticks() { awk '{print $14 + $15}' "/proc/$RAVELO_PID/stat"; }
TICK=$(getconf CLK_TCK)
start=$(cpu_ticks) || die "ravelo is not running"
sleep "$SECONDS_MEASURED"
end=$(cpu_ticks) || die "ravelo ended during the measurement"
awk -v t=$((end - start)) -v hz="$TICK" -v s="$SECONDS_MEASURED" \
    'BEGIN { printf "idle CPU: %.1f%% of one core over %d s (%d ticks of 1/%d s)\n",
                    100 * t / hz / s, s, t, hz }'

# SIGTERM reaches the program as a closed window: it shuts down normally.
kill -TERM "$RAVELO_PID"
for _ in $(seq 50); do
    kill -0 "$RAVELO_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$RAVELO_PID" 2>/dev/null; then
    die "ravelo did not end within 5 s of SIGTERM"
fi
wait "$RAVELO_PID"
RAVELO_PID=
