#!/bin/bash
# Measures the CPU time ravelo uses while its main menu is left alone with the
# pointer resting on an entry, in a window on Xvfb.
#   scripts/idle-cpu.sh [RAVELO]      (default build/ravelo)
# Builds nothing. Needs Xvfb (xvfb) and xdotool.
set -u

RAVELO=$(realpath "${1:-build/ravelo}")
# IDLE_SECONDS shortens the measurement for a check that the script runs.
SECONDS_MEASURED=${IDLE_SECONDS:-10}
[ -x "$RAVELO" ] || {
    echo "idle-cpu: no ravelo at $RAVELO" >&2
    exit 1
}

# shellcheck source=../tests/xvfb/xvfb_display.sh
. "$(dirname "${BASH_SOURCE[0]}")/../tests/xvfb/xvfb_display.sh"

fail() {
    echo "idle-cpu: $*" >&2
    exit 1
}

start_xvfb
start_ravelo
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
FACTOR=$((WIDTH / 640))

# Onto JOUKKUEET: the menu draws its help line, then waits.
xdotool mousemove --window "$WINDOW" $((316 * FACTOR)) $((140 * FACTOR))
sleep 2

cpu_ticks() { awk '{print $14 + $15}' "/proc/$RAVELO_PID/stat"; }
TICK=$(getconf CLK_TCK)
start=$(cpu_ticks) || fail "ravelo is not running"
sleep "$SECONDS_MEASURED"
end=$(cpu_ticks) || fail "ravelo ended during the measurement"
awk -v t=$((end - start)) -v hz="$TICK" -v s="$SECONDS_MEASURED" \
    'BEGIN { printf "idle CPU: %.1f%% of one core over %d s (%d ticks of 1/%d s)\n",
                    100 * t / hz / s, s, t, hz }'

stop_ravelo
