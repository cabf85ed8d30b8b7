#!/usr/bin/env bash
# Starts the real program on a virtual display under a window manager (openbox), waits for the
# main window and the splash, takes a screenshot and checks that something was drawn; assembles a
# line (pressing Ctrl+V on the way, with nothing in the clipboard), opens the listing and
# "&Guardar", and checks that the file-kind chooser is the active window, above the always-on-top
# listing; checks that Alt and a letter in the memory editor
# opens its own menu; checks that the datapath window's title bar is on the screen; quits
# through "&Archivo" > "&Salir" and checks that the program ended cleanly.
#   bash smoke.sh KV4 OUTDIR      (the screenshot is OUTDIR/smoke.png)
set -euo pipefail

if [ "${1:-}" != --inner ]; then
    exec bash "$(dirname "$0")/../support/with-xvfb.sh" bash "$0" --inner "$@"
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

source "$(dirname "$0")/../support/x11.sh"

both_shown() {
    main=$(window '^KORVALE[+]i4$')
    splash=$(window '^Simulador de Computadora$')
    [ -n "$main" ] && [ -n "$splash" ]
}
ended() { ! kill -0 "$pid" 2>/dev/null; }

# A window manager: stacking, focus and captions only show under one.
openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "openbox did not start"

# Settings of this run only.
export XDG_CONFIG_HOME="$out/config" XDG_STATE_HOME="$out/state"
rm -rf "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
# Enlarged text from the start, as a teacher leaves it: the windows get new sizes before they are
# first shown.
mkdir -p "$XDG_CONFIG_HOME/org.korvale.kv4"
printf '[zoom]\npercent=125\n' >"$XDG_CONFIG_HOME/org.korvale.kv4/kv4.conf"
QT_QPA_PLATFORM=xcb "$kv4" >"$out/kv4.log" 2>&1 &
pid=$!

wait_for 30 both_shown || fail "the main window and the splash did not appear"
import -window root "$out/smoke.png"
colours=$(identify -format '%k' "$out/smoke.png")
[ "$colours" -ge 8 ] || fail "the screen is blank ($colours colours)"
# The splash stands at 154,81 with a picture in it.
splash_colours=$(identify -format '%k' "$out/smoke.png[398x295+154+81]")
[ "$splash_colours" -ge 8 ] || fail "the splash is blank ($splash_colours colours)"

shown() { [ -n "$(window "$1")" ]; }
# Window ids bottom to top, as the window manager stacks them.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, / /g'; }
above() { # above LOWER UPPER: window UPPER stands higher than window LOWER
    local order i lower=-1 upper=-1
    read -ra order <<<"$(stacking)"
    for i in "${!order[@]}"; do
        [ $((order[i])) -eq "$1" ] && lower=$i
        [ $((order[i])) -eq "$2" ] && upper=$i
    done
    [ "$lower" -ge 0 ] && [ "$upper" -gt "$lower" ]
}

# "N&uevo", one line and the end, "&Ensamblar" and its report.
xdotool windowactivate --sync "$main"
xdotool key --delay 200 alt+a u
wait_for 10 shown '^Programa Fuente$' || fail "\"N&uevo\" showed no editor"
sleep 0.5
xdotool type --delay 20 '        HALT;'
# Nobody owns the clipboard on a fresh display: Ctrl+V pastes nothing, and the program goes on.
xdotool key ctrl+v
sleep 0.5
ended && fail "the program ended on Ctrl+V with an empty clipboard"
xdotool key Return
xdotool type --delay 20 '        .END;'
xdotool key Return ctrl+F2
wait_for 10 shown '^Informa' || fail "\"&Ensamblar\" reported nothing"
xdotool key Return
sleep 0.5

# "&Listado", then "&Guardar": the chooser comes up over the listing and has the keyboard.
xdotool windowactivate --sync "$main"
xdotool key --delay 200 alt+f l
wait_for 10 shown '^LISTADO DE ENSAMBLADOR$' || fail "\"&Listado\" showed no listing"
listing=$(window '^LISTADO DE ENSAMBLADOR$')
xdotool windowactivate --sync "$main"
xdotool key --delay 200 alt+a g
wait_for 10 shown '^GUARDAR$' || fail "\"&Guardar\" showed no chooser"
chooser=$(window '^GUARDAR$')
wait_for 5 test "$(xdotool getactivewindow 2>/dev/null)" = "$chooser" ||
    fail "the chooser is not the active window ($(xdotool getactivewindow getwindowname))"
above "$listing" "$chooser" || fail "the chooser stands below the listing: $(stacking)"
import -window root "$out/chooser.png"
xdotool key Escape
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^GUARDAR\$' >/dev/null" ||
    fail "Cancel left the chooser open"

# "&Memoria" > "&Modificar", then Alt+E in "MEMORIA": its own "&entrada de datos" opens, not the
# main menu's "&Ejecutar", and "&octal" shows the octal entry window.
xdotool windowactivate --sync "$main"
xdotool key --delay 200 alt+m m
wait_for 10 shown '^MEMORIA$' || fail "\"&Modificar\" showed no memory editor"
xdotool windowactivate --sync "$(window '^MEMORIA$')"
xdotool key --delay 300 alt+e o
wait_for 10 shown '^ENTRADA DE DATOS EN OCTAL$' ||
    fail "Alt+E O in MEMORIA did not open its own menu ($(xdotool getactivewindow getwindowname))"

# The datapath window has a place of its own at the screen's top edge: its title bar stays on the
# screen, where it can be grabbed.
xdotool windowactivate --sync "$main"
xdotool key --delay 200 alt+r
wait_for 10 shown '^RUTA DE DATOS$' || fail "\"&Ruta de Datos\" did not open its window"
grafo=$(window '^RUTA DE DATOS$')
frame_top() { # the top of a window's frame: its client area's less the title bar above it
    local info
    info=$(xwininfo -id "$1")
    echo $(($(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info") - \
        $(sed -n 's/.*Relative upper-left Y: *//p' <<<"$info")))
}
wait_for 5 test "$(frame_top "$grafo")" -ge 0 ||
    fail "the title bar of RUTA DE DATOS is above the screen (frame at $(frame_top "$grafo"))"

xdotool windowactivate --sync "$main"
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
echo "smoke: main window and splash shown ($colours colours), the chooser in front of the listing, quit through the menu, exit 0"
