#!/bin/bash
# Prints what the window costs: ravelo's resident memory once its main menu
# shows, the time from the start of the process until the window shows the
# finished main menu, and then the idle CPU as scripts/idle-cpu.sh measures
# it. Ravelo runs in a window on Xvfb (1280x1024, no window manager).
#   scripts/window-figures.sh [RAVELO]      (default build/ravelo)
# The time is taken from outside the program: x11_probe, built with the
# tests in the build tree's tests/xvfb/ (X11_PROBE overrides where), looks at
# the window's pixels every millisecond. Builds nothing. Needs Xvfb (xvfb)
# and xdotool.
set -u

RAVELO=$(realpath -e "${1:-build/ravelo}" 2>/dev/null) || {
    echo "window-figures: no ravelo at ${1:-build/ravelo}" >&2
    exit 1
}
# The build tree lays its programs out as an installation does, in bin/:
# build/ravelo is a link to build/bin/ravelo, and the tree is the folder
# above bin/.
PROBE=$(realpath -m "${X11_PROBE:-$(dirname "$(dirname "$RAVELO")")/tests/xvfb/x11_probe}")
HERE=$(dirname "${BASH_SOURCE[0]}")
[ -x "$RAVELO" ] || {
    echo "window-figures: no ravelo at $RAVELO" >&2
    exit 1
}
[ -x "$PROBE" ] && [ -f "$PROBE" ] || {
    echo "window-figures: no x11_probe at $PROBE (build the tests, or set X11_PROBE)" >&2
    exit 1
}

# shellcheck source=../tests/xvfb/xvfb_display.sh
. "$HERE/../tests/xvfb/xvfb_display.sh"

fail() {
    echo "window-figures: $*" >&2
    exit 1
}

# The finished main menu: the faces of JOUKKUEET and POISTU, its first and
# last buttons (colour 3), and the work area between TILINPITO and HELPPI
# (colour 4), which is still black in a window with nothing drawn yet.
FACE="61 61 0"
WORK_AREA="81 81 0"

start_xvfb
launch_ravelo
read -r WINDOW shown_ms menu_ms < <("$PROBE" first-frame "$RAVELO_STARTED" 10000 \
    245 140 "$FACE" 245 350 "$FACE" 275 245 "$WORK_AREA")
[ -n "${menu_ms:-}" ] || fail "the main menu did not show within 10 s"
read -r rss_kb < <(awk '/^VmRSS:/ {print $2}' "/proc/$RAVELO_PID/status")
read -r peak_kb < <(awk '/^VmHWM:/ {print $2}' "/proc/$RAVELO_PID/status")
[ -n "${rss_kb:-}" ] || fail "ravelo ended at its main menu"
# Whether the process mapped any GL library: the renderer SDL chose, seen
# from outside.
gl=$(grep -o -E 'lib(GL|GLX|EGL|gallium|LLVM)[^/ ]*\.so[^/ ]*$' "/proc/$RAVELO_PID/maps" |
    sort -u | paste -s -d ' ')
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
echo "window: ${WIDTH}x${HEIGHT}; GL libraries loaded: ${gl:-none}"
awk -v r="$rss_kb" -v p="$peak_kb" 'BEGIN {
    printf "resident memory at the main menu: %.1f MiB (peak %.1f MiB)\n", r / 1024, p / 1024 }'
echo "time to the first frame: ${menu_ms} ms (window viewable after ${shown_ms} ms)"

stop_ravelo

"$HERE/idle-cpu.sh" "$RAVELO"
