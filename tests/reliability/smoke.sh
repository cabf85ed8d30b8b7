#!/usr/bin/env bash
# Starts the real program on a virtual display, waits for the main window and the splash, takes
# a screenshot and checks that something was drawn, quits through "&Archivo" > "&Salir" and
# checks that the program ended cleanly.
#   bash smoke.sh KV4 OUTDIR      (the screenshot is OUTDIR/smoke.png)
set -euo pipefail

if [ "${1:-}" != --inner ]; then
    # The server picks a free display itself: xvfb-run -a can hand two runs started together
    # the same display number.
    dir=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb=$!
    for _ in $(seq 1 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    [ -s "$dir/display" ] || { echo "smoke: Xvfb did not start" >&2; cat "$dir/xvfb.log" >&2; exit 1; }
    status=0
    DISPLAY=":$(head -1 "$dir/display")" bash "$0" --inner "$@" || status=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$dir"
    exit "$status"
fi
kv4=$2
out=$3
mkdir -p "$out"

fail() {
    echo "smoke: $*" >&2
    [ -f "$out/kv4.log" ] && sed 's/^/kv4: /' "$out/kv4.log" >&2
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

# Polls a condition every 0.1 s for at most $1 seconds.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq 1 $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
both_shown() {
    main=$(window '^KORVALE[+]i4$')
    splash=$(window '^Simulador de Computadora$')
    [ -n "$main" ] && [ -n "$splash" ]
}
ended() { ! kill -0 "$pid" 2>/dev/null; }

QT_QPA_PLATFORM=xcb "$kv4" >"$out/kv4.log" 2>&1 &
pid=$!

wait_for 30 both_shown || fail "the main window and the splash did not appear"
import -window root "$out/smoke.png"
colours=$(identify -format '%k' "$out/smoke.png")
[ "$colours" -ge 8 ] || fail "the screen is blank ($colours colours)"
# The splash stands at 154,81 with a picture in it.
splash_colours=$(identify -format '%k' "$out/smoke.png[398x295+154+81]")
[ "$splash_colours" -ge 8 ] || fail "the splash is blank ($splash_colours colours)"

xdotool windowfocus --sync "$main"
xdotool key --delay 100 alt+a
sleep 0.5
xdotool key s
wait_for 30 ended || fail "the program did not end after \"&Salir\""
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/kv4.log"; then
    fail "the sanitizers reported an error"
fi
echo "smoke: main window and splash shown ($colours colours), quit through the menu, exit 0"
