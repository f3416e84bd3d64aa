# Shared by the scripts that run ravelo in a window on Xvfb: a work folder,
# Xvfb on a display of its own, a window manager when asked for, ravelo with
# its window found, and clean-up on every way out. The sourcing script sets
# RAVELO and defines fail MESSAGE, which must not return.

# Nothing here depends on the caller's locale, which a container or CI often
# leaves unset. The tools run in C.UTF-8: xdotool types text through the
# locale's multi-byte conversion, and the checks compare UTF-8 output. The
# program runs with no locale at all (launch_ravelo), as it would there.
unset LANG LANGUAGE LC_CTYPE LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY LC_MESSAGES \
    LC_PAPER LC_NAME LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION
export LC_ALL=C.UTF-8

WORK=$(mktemp -d)
XVFB_PID=
WM_PID=
RAVELO_PID=
RAVELO_STARTED=
WINDOW=

cleanup() {
    [ -n "$RAVELO_PID" ] && kill -KILL "$RAVELO_PID" 2>/dev/null && wait "$RAVELO_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Starts Xvfb on a display number it picks itself, so that tests running at
# the same time never meet. -noreset: by default the server resets when its
# last client leaves, and a client that connects meanwhile (the program just
# after xdotool looked for its window) finds no display.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" \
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

# Starts openbox with its own settings, not the caller's, and waits until it
# manages the screen with its theme loaded (it names the theme on the root
# window then; loading the theme's fonts can take seconds on a system that
# has not used them yet, and until then it maps no window).
start_openbox() {
    mkdir -p "$WORK/home"
    HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_CACHE_HOME="$WORK/home/.cache" \
        openbox >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 300); do
        xprop -root _OB_THEME 2>/dev/null | grep -q '"' && return
        kill -0 "$WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$WORK/openbox.log" >&2
    fail "openbox did not start managing the screen within 30 s"
}

# Starts ravelo in a folder of its own; RAVELO_STARTED is the moment, in
# seconds since the epoch, just before.
launch_ravelo() {
    mkdir -p "$WORK/run"
    RAVELO_STARTED=$EPOCHREALTIME
    (cd "$WORK/run" && exec env -u LC_ALL "$RAVELO" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    RAVELO_PID=$!
}

# The program's window as it shows now: the visible window titled Ravelo.
# (A window of that name that is not, or not yet, mapped cannot be read.)
find_window() {
    xdotool search --onlyvisible --name '^Ravelo$' 2>/dev/null | head -n1
}

start_ravelo() {
    launch_ravelo
    # A first start on a cold system (no font cache yet for the window
    # manager, libraries not yet read from disk) can take seconds.
    for _ in $(seq 300); do
        WINDOW=$(find_window)
        [ -n "$WINDOW" ] && break
        kill -0 "$RAVELO_PID" 2>/dev/null || fail "the program ended before its window appeared"
        sleep 0.1
    done
    [ -n "$WINDOW" ] || fail "no window titled Ravelo appeared within 30 s"
}

# SIGTERM reaches the program as a closed window: it shuts down normally.
# Waits up to 5 s for it to end.
stop_ravelo() {
    kill -TERM "$RAVELO_PID"
    for _ in $(seq 50); do
        kill -0 "$RAVELO_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$RAVELO_PID" 2>/dev/null && fail "ravelo did not end within 5 s of SIGTERM"
    wait "$RAVELO_PID"
    RAVELO_PID=
}
