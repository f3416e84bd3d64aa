#!/bin/bash
# Drives the real ravelo window under Xvfb with xdotool, as a user would.
#   window_test.sh RAVELO X11_PROBE SCENARIO
# SCENARIO:
#   about      the main menu, ABOUT opens the about box, OK closes it,
#              POISTU ends the program with its goodbye line
#   close      closing the window ends the program the same way
#   letterbox  a window resized to another aspect keeps the picture in
#              proportion, and a pointer in the black border is held at the
#              screen's edge; the system cursor is hidden over the window
#   print      the league table printed through a CUPS server of the test's
#              own (cups-daemon, cups-client): no queue and a disabled queue
#              give the info lines ravelo-script draws for status 0 and 200;
#              a ready queue gets one raw job, titled, of the table's bytes;
#              a job its backend fails is told of with the backend's reason;
#              a job held in its queue holds neither the window nor its
#              close
#   kill       a balance and a league changed in the window are in the
#              settings file at once, and stay there when the window is
#              killed outright
#   keys       RAVELO is key_reader: keys typed while the mouse is polled
#              wait in a buffer of 15; text becomes code page 437 bytes,
#              Enter, Backspace, Escape and Tab their codes, other keys
#              nothing
#   frame      under a window manager (openbox) the window's frame, title
#              bar and borders included, lies on the screen, and the picture
#              is the largest whole multiple of 640x480 that lets it
# Needs Xvfb (xvfb) and xdotool; frame also openbox, xprop and xwininfo
# (x11-utils). Every wait is bounded; Xvfb and the program
# are stopped on every way out. With WINDOW_TEST_SHOT=FILE.png set, a failed
# check leaves a picture of the whole X screen there.
set -u

RAVELO=$(realpath "$1")
PROBE=$(realpath "$2")
SCENARIO=$3

# shellcheck source=xvfb_display.sh
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_display.sh"

fail() {
    echo "FAIL ($SCENARIO): $*" >&2
    if [ -n "$WINDOW" ] && [ -n "${WINDOW_TEST_SHOT:-}" ]; then
        "$PROBE" png root "$WINDOW_TEST_SHOT" && echo "screen saved in $WINDOW_TEST_SHOT" >&2
    fi
    if [ -s "$WORK/err.txt" ]; then
        echo "the program's standard error:" >&2
        cat "$WORK/err.txt" >&2
    fi
    # What the X server holds, for a window that never showed.
    if [ -n "${DISPLAY:-}" ]; then
        echo "the windows on the display:" >&2
        xwininfo -root -tree 2>&1 | grep -v '^ *$' | head -n 40 >&2
    fi
    if [ -n "$WM_PID" ] && [ -s "$WORK/openbox.log" ]; then
        echo "the window manager's output:" >&2
        head -n 40 "$WORK/openbox.log" >&2
    fi
    exit 1
}

# The window's size, and the picture's place and scale in it the way SDL
# letterboxes it: the largest scale that fits, centred.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    WIN_W=$WIDTH
    WIN_H=$HEIGHT
    if [ $((WIN_W * 480)) -le $((WIN_H * 640)) ]; then
        PIC_W=$WIN_W
        PIC_H=$((WIN_W * 480 / 640))
    else
        PIC_H=$WIN_H
        PIC_W=$((WIN_H * 640 / 480))
    fi
    PIC_X=$(((WIN_W - PIC_W) / 2))
    PIC_Y=$(((WIN_H - PIC_H) / 2))
}

# Window coordinates of the centre of screen pixel (X, Y).
win_x() { echo $((PIC_X + (2 * $1 + 1) * PIC_W / 1280)); }
win_y() { echo $((PIC_Y + (2 * $1 + 1) * PIC_H / 960)); }

colour_at() { "$PROBE" pixel "$WINDOW" "$(win_x "$1")" "$(win_y "$2")"; }

# Waits up to 10 s until screen pixel (X, Y) shows colour "R G B", at
# whatever size the window has by then.
wait_colour() {
    local x=$1 y=$2 want=$3 what=$4 got=
    for _ in $(seq 100); do
        geometry
        got=$(colour_at "$x" "$y" 2>/dev/null)
        [ "$got" = "$want" ] && return
        # A window that cannot be read (not viewable, not on the screen yet
        # under a window manager that is still placing it) is looked for
        # again.
        if [ -z "$got" ]; then
            found=$(find_window)
            [ -n "$found" ] && WINDOW=$found
        fi
        kill -0 "$RAVELO_PID" 2>/dev/null || fail "the program ended while waiting for $what"
        sleep 0.1
    done
    fail "$what: screen pixel ($x, $y) is '$got', expected '$want'"
}

# What tells the two screens apart: the JOUKKUEET button face stands at
# (300, 140) on the main menu, and the about box has its OK button at
# (275, 245), where the menu has bare work area between two buttons.
FACE="61 61 0"  # colour 3, button faces
WORK_AREA="81 81 0"  # colour 4, the work area
wait_main_menu() {
    wait_colour 300 140 "$FACE" "the main menu (JOUKKUEET)"
    wait_colour 275 245 "$WORK_AREA" "the main menu (work area below TILINPITO)"
}
wait_about_box() {
    wait_colour 300 140 "$WORK_AREA" "the about box (JOUKKUEET gone)"
    wait_colour 275 245 "$FACE" "the about box (OK button)"
}

click() {
    xdotool mousemove --window "$WINDOW" "$(win_x "$1")" "$(win_y "$2")" click 1
}

# Waits up to 10 s for a line in the program's standard output.
wait_output() {
    for _ in $(seq 100); do
        grep -qx "$1" "$WORK/out.txt" && return
        kill -0 "$RAVELO_PID" 2>/dev/null || fail "the program ended before it printed '$1'"
        sleep 0.1
    done
    fail "the program did not print '$1' within 10 s"
}

# Waits up to 10 s for the program to end; checks status 0.
wait_end() {
    local status=
    for _ in $(seq 100); do
        kill -0 "$RAVELO_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$RAVELO_PID" 2>/dev/null && fail "the program still runs 10 s after $1"
    wait "$RAVELO_PID"
    status=$?
    RAVELO_PID=
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
}

# Waits for ravelo to end after $1; checks status 0 and the goodbye line.
expect_goodbye() {
    wait_end "$1"
    local out
    out=$(cat "$WORK/out.txt")
    [ "$out" = "Kiitos, että käytit Raveloa" ] ||
        fail "standard output after $1 is '$out', expected the goodbye line"
}

# The frame's extents around the window as "LEFT RIGHT TOP BOTTOM", and the
# window's inside on the screen as "X Y WIDTH HEIGHT". (xdotool's geometry
# counts the frame's offset twice under a reparenting window manager.)
frame_extents() {
    xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.* = *//p' | tr -d ,
}
inside() {
    xwininfo -id "$WINDOW" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}

# print: a CUPS server of the test's own, and the league the table comes
# from, before the program starts.
if [ "$SCENARIO" = print ]; then
    RAVELO_SCRIPT=$(dirname "$RAVELO")/ravelo-script
    CUPS_WORK=$WORK/cups
    mkdir -p "$CUPS_WORK"
    # shellcheck source=../cups/cupsd.sh
    . "$(dirname "${BASH_SOURCE[0]}")/../cups/cupsd.sh"
    eval "$(declare -f cleanup | sed '1s/^cleanup/display_cleanup/')"
    cleanup() {
        stop_cupsd
        display_cleanup
    }
    start_cupsd
    mkdir -p "$WORK/run"
    (cd "$WORK/run" && printf 'close\n' >setup.txt && "$RAVELO_SCRIPT" setup.txt >/dev/null) ||
        fail "ravelo-script could not make the data folder"
    printf '%s' 'VOITTO:2,
TASAPELI:1,
H'$'\x8e''VI'$'\x99'':0,
JATKOAIKA:1,
PUDOTUSPELI VIIVA:2,
KARSINTA VIIVA:0,
*KOTKAT<35 10 0 0 25 10 0 5 3 15 20 >
*SUDET<20 4 2 1 12 10 4 2 2 9 9 >
*ILVES<30 8 1 0 20 5 5 1 2 14 12 >
' >"$WORK/run/DATA/ELITSER.JOU"
fi

start_xvfb
[ "$SCENARIO" = frame ] && start_openbox
start_ravelo
geometry

case $SCENARIO in
about)
    [ $((PIC_W % 640)) -eq 0 ] && [ "$PIC_X" -eq 0 ] && [ "$PIC_Y" -eq 0 ] ||
        fail "window is ${WIN_W}x${WIN_H}, not a whole multiple of 640x480"
    [ "$WIN_W" -eq 1280 ] ||
        fail "window is ${WIN_W}x${WIN_H}; on a 1280x1024 screen the largest that fits is 1280x960"
    wait_main_menu
    click 316 320
    wait_about_box
    click 318 240
    wait_main_menu
    click 316 350
    expect_goodbye "a click on POISTU"
    ;;
close)
    wait_main_menu
    "$PROBE" close "$WINDOW" || fail "could not ask the window to close"
    expect_goodbye "the window was closed"
    ;;
letterbox)
    wait_main_menu
    xdotool windowsize --sync "$WINDOW" 1280 600 || fail "could not resize the window"
    geometry
    [ "$WIN_W" -eq 1280 ] && [ "$WIN_H" -eq 600 ] || fail "window did not become 1280x600"
    # The picture is 800x600 in the middle; black bars to both sides.
    wait_colour 300 140 "$FACE" "the main menu after the resize"
    [ "$("$PROBE" pixel "$WINDOW" 100 300)" = "0 0 0" ] || fail "no black bar left of the picture"
    [ "$("$PROBE" pixel "$WINDOW" 1180 300)" = "0 0 0" ] || fail "no black bar right of the picture"
    # The pointer in the left bar, at the height of screen row 200: the
    # arrow's tip is held at x 0, and it shows white from one pixel right of
    # and below the tip.
    edge_left=$(colour_at 2 205)
    edge_right=$(colour_at 639 205)
    xdotool mousemove --window "$WINDOW" 20 "$(win_y 200)"
    wait_colour 2 205 "255 255 255" "the pointer held at the left edge"
    [ "$("$PROBE" cursor)" = "hidden" ] || fail "the system cursor shows over the window"
    # In the right bar the tip is held at x 639; the arrow's outline (colour
    # 0, shown as colour 3) is all of it that stays on the screen.
    xdotool mousemove --window "$WINDOW" 1260 "$(win_y 200)"
    wait_colour 639 205 "$FACE" "the pointer held at the right edge"
    wait_colour 2 205 "$edge_left" "the left edge without the pointer"
    [ "$edge_right" != "$FACE" ] || fail "the right edge shows colour 3 without the pointer"
    ;;
print)
    # The info line as ravelo-script draws it after TULOSTA with the
    # printer status given.
    # reference NAME STATUS [FATE]: the picture refNAME.png, with the job's
    # fate given by a printer-job line.
    reference() {
        cp -r "$WORK/run" "$WORK/ref$1"
        rm -f "$WORK/ref$1"/*.bin
        { printf 'printer 0 %s\n' "$2"
          [ -n "${3:-}" ] && printf 'printer-job %s\n' "$3"
          printf 'click 316 140\nclick 316 210\nclick 260 390\nmove 620 20\nshot ../ref%s.png\n' "$1"
        } >"$WORK/ref$1/script.txt"
        (cd "$WORK/ref$1" && "$RAVELO_SCRIPT" script.txt >/dev/null 2>&1)
        [ -s "$WORK/ref$1.png" ] || fail "ravelo-script made no picture $1"
    }
    # Waits up to 10 s until the info line reads as ravelo-script draws it.
    wait_info_line() {
        for _ in $(seq 100); do
            "$PROBE" same "$WINDOW" "$WORK/ref$1.png" 33 424 608 438 >/dev/null && return
            sleep 0.1
        done
        fail "$2: the info line is not the one of ref$1.png"
    }
    reference 0 0
    reference 200 200
    reference 144 144
    reference failed 144 "aborted the test printer refuses every job"
    reference queued 144 "queued pitaa the test printer refuses every job"
    wait_main_menu
    click 316 140
    wait_colour 215 150 "$FACE" "the team menu"
    click 316 210
    wait_colour 215 390 "$FACE" "the league table's TULOSTA"
    # No queue at all: no printer.
    click 260 390
    wait_info_line 0 "no queue"
    # The default queue stopped: a printer switched off.
    queue ravelo
    lpadmin -d ravelo || fail "lpadmin could not set the default"
    cupsdisable ravelo || fail "cupsdisable failed"
    click 260 390
    wait_info_line 200 "a disabled queue"
    # Ready: one raw job, the print file's lines each followed by the
    # carriage return sent to the port, and one carriage return more.
    cupsenable ravelo || fail "cupsenable failed"
    click 260 390
    wait_info_line 144 "a ready queue"
    for _ in $(seq 100); do
        [ -n "$(find "$CUPS_WORK/capture/ravelo" -name 'job-*.bin')" ] && break
        sleep 0.1
    done
    job=$(find "$CUPS_WORK/capture/ravelo" -name 'job-*.bin')
    [ "$(echo "$job" | wc -w)" -eq 1 ] || fail "the queue holds '$job', expected one job"
    while IFS= read -r line; do printf '%s\n\r' "$line"; done <"$WORK/run/~RVLO110.PRN" \
        >"$WORK/expected.bin"
    printf '\r' >>"$WORK/expected.bin"
    [ "$(head -c 15 "$WORK/expected.bin")" = "KOTKAT         " ] ||
        fail "the print file does not start with the first team: $(head -n 1 "$WORK/run/~RVLO110.PRN")"
    cmp "$job" "$WORK/expected.bin" >&2 || fail "the job is not the table's bytes: $(od -An -c "$job" | head -n 8)"
    title=$(cat "${job%.bin}.title")
    [ "$title" = "Ravelo: sarjataulukko" ] || fail "the job is titled '$title'"
    # A backend that fails the job: the info line tells it, with the
    # backend's reason, once the job is aborted.
    failing_queue rikki
    lpadmin -p rikki -o printer-error-policy=abort-job || fail "lpadmin could not set the policy"
    lpadmin -d rikki || fail "lpadmin could not set the default"
    click 260 390
    wait_info_line failed "a job the backend failed"
    # A job that stays held in its queue: while it is followed the window
    # answers (OK goes to the team menu), and the news comes to the info
    # line there when the following ends.
    failing_queue pitaa
    lpadmin -d pitaa || fail "lpadmin could not set the default"
    click 260 390
    click 370 390
    wait_colour 215 150 "$FACE" "the team menu while the job is followed"
    wait_info_line queued "a job held in its queue"
    # Once more, and the window closed while the job is followed: the
    # program ends as it always does.
    click 316 210
    wait_colour 215 390 "$FACE" "the league table's TULOSTA again"
    click 260 390
    "$PROBE" close "$WINDOW" || fail "could not ask the window to close"
    expect_goodbye "the window was closed while a job was followed"
    ;;
kill)
    # A changed balance and league are in the settings file at once: the
    # window killed outright (SIGKILL, no shut-down) loses neither.
    settings() { cat "$WORK/run/RVLO110.CFG" 2>/dev/null; }
    wait_settings() {
        for _ in $(seq 100); do
            [ "$(settings)" = "$1" ] && return
            sleep 0.1
        done
        fail "$2: the settings file holds '$(settings)', expected '$1'"
    }
    wait_main_menu
    click 316 230
    wait_colour 300 140 "$WORK_AREA" "the balance screen"
    xdotool type --delay 20 -- -150
    xdotool key Return
    wait_settings "$(printf 'LAJI:1,\nTILINPIDON SALDO:-150,')" "after the balance changed"
    wait_main_menu
    click 316 170
    wait_colour 300 185 "$FACE" "the league menu"
    click 316 180
    wait_colour 100 100 "$FACE" "the league selection"
    click 100 130
    wait_settings "$(printf 'LAJI:3,\nTILINPIDON SALDO:-150,')" "after league 3 was chosen"
    kill -KILL "$RAVELO_PID"
    wait "$RAVELO_PID" 2>/dev/null
    RAVELO_PID=
    [ "$(settings)" = "$(printf 'LAJI:3,\nTILINPIDON SALDO:-150,')" ] ||
        fail "after the kill the settings file holds '$(settings)'"
    ;;
keys)
    # Keys of their own for the letters that Xvfb's keyboard lacks.
    "$PROBE" keysyms adiaeresis EuroSign || fail "could not add keys for ä and €"
    wait_output polling
    xdotool mousemove --window "$WINDOW" 100 100
    # Twenty keys while the mouse is polled: the first fifteen are kept.
    xdotool type --delay 20 abcdefghijklmnopqrst
    xdotool click 1
    wait_output reading
    xdotool type --delay 20 'ä€'
    xdotool key --delay 20 Up Left F1 F11 alt+Return Home Return BackSpace Escape Tab
    xdotool type .
    wait_end "the keys"
    got=$(grep -v -e polling -e reading "$WORK/out.txt" | tr '\n' ' ')
    want="61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 84 0d 08 1b 09 2e "
    [ "$got" = "$want" ] || fail "key bytes read: '$got', expected '$want'"
    ;;
frame)
    eval "$(xdotool getdisplaygeometry --shell)"
    SCREEN_W=$WIDTH
    SCREEN_H=$HEIGHT
    wait_main_menu
    # The window manager places the window asynchronously; wait up to 10 s
    # for it to settle inside the screen.
    for _ in $(seq 100); do
        read -r left right top bottom < <(frame_extents)
        read -r x y w h < <(inside)
        [ -n "${bottom:-}" ] && [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
            [ $((x + w + right)) -le "$SCREEN_W" ] && [ $((y + h + bottom)) -le "$SCREEN_H" ] &&
            break
        sleep 0.1
    done
    [ -n "${bottom:-}" ] || fail "the window manager set no _NET_FRAME_EXTENTS on the window"
    [ $((left + right + top + bottom)) -gt 0 ] || fail "the window manager drew no frame"
    frame="frame from ($((x - left)), $((y - top))) to ($((x + w + right)), $((y + h + bottom)))"
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
        [ $((x + w + right)) -le "$SCREEN_W" ] && [ $((y + h + bottom)) -le "$SCREEN_H" ] ||
        fail "$frame is not all on the ${SCREEN_W}x${SCREEN_H} screen"
    factor=1
    while [ $((640 * (factor + 1) + left + right)) -le "$SCREEN_W" ] &&
        [ $((480 * (factor + 1) + top + bottom)) -le "$SCREEN_H" ]; do
        factor=$((factor + 1))
    done
    [ "$w" -eq $((640 * factor)) ] && [ "$h" -eq $((480 * factor)) ] ||
        fail "window is ${w}x${h} inside its frame (extents $left $right $top $bottom);" \
            "the largest that fits is $((640 * factor))x$((480 * factor))"
    wait_colour 300 140 "$FACE" "the main menu in its placed window"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
exit 0
