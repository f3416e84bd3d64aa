# Shared by the scripts that run ravelo in a window on Xvfb: a work folder,
# Xvfb on a display of its own, ravelo with its window found, and clean-up on
# every way out. The sourcing script sets RAVELO and defines fail MESSAGE,
# which must not return.

WORK=$(mktemp -d)
XVFB_PID=
RAVELO_PID=
WINDOW=

cleanup() {
    [ -n "$RAVELO_PID" ] && kill -KILL "$RAVELO_PID" 2>/dev/null && wait "$RAVELO_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Starts Xvfb on a display number it picks itself, so that tests running at
# the same time never meet.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        if [ -s "$WORK/display" ]; then
            DISPLAY=":$(head -n1 "$WORK/display")"
            export DISPLAY
            return
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$WORK/xvfb.log" >&2
    fail "Xvfb did not start"
}

start_ravelo() {
    mkdir "$WORK/run"
    (cd "$WORK/run" && exec "$RAVELO" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    RAVELO_PID=$!
    for _ in $(seq 100); do
        WINDOW=$(xdotool search --name '^Ravelo$' 2>/dev/null | head -n1)
        [ -n "$WINDOW" ] && break
        kill -0 "$RAVELO_PID" 2>/dev/null || fail "the program ended before its window appeared"
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "no window titled Ravelo appeared within 10 s"
}

