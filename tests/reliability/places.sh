#!/usr/bin/env bash
# Where the windows open, under a window manager (openbox) on a virtual screen of the given
# size: opens, as a student does, the editor, the listing, REGISTROS, the console of a slow
# "continuar" with the screen window, "&Ver", the help and the datapath, then checks from the
# window manager's frames that no window covers the main menu bar (the datapath has its own
# place at the top left) or REGISTROS, and that no two of the windows the program places
# overlap. Screenshots go to OUTDIR.
#   bash places.sh KV4 OUTDIR WIDTHxHEIGHT
set -euo pipefail

if [ "${1:-}" != --inner ]; then
    KV4_XVFB_SCREEN=${3:-1366x768} exec bash "$(dirname "$0")/../support/with-xvfb.sh" \
        bash "$0" --inner "$@"
fi
kv4=$2
out=$3
mkdir -p "$out"
rm -f "$out/frames.txt"

fail() {
    echo "places ${KV4_XVFB_SCREEN}: $*" >&2
    [ -f "$out/kv4.log" ] && sed 's/^/kv4: /' "$out/kv4.log" >&2
    import -window root "$out/failed.png" 2>/dev/null || true
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

source "$(dirname "$0")/../support/x11.sh"

shown() { [ -n "$(window "$1")" ]; }

openbox --sm-disable >"$out/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "openbox did not start"

export XDG_CONFIG_HOME="$out/config" XDG_STATE_HOME="$out/state"
rm -rf "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
# A program that writes to the screen for ever, one character a step.
cat >"$out/bucle.kv4" <<'KV4'
INICIO: LD A,#33;
BUCLE:  ST A,(/PPANT);
        BR /BUCLE;
        HALT;
PPANT   .DATA 4095;
        .END;
KV4
QT_QPA_PLATFORM=xcb "$kv4" "$out/bucle.kv4" >"$out/kv4.log" 2>&1 &
pid=$!

main_shown() { main=$(window '^KORVALE[+]i4'); [ -n "$main" ]; }
wait_for 30 main_shown || fail "the main window did not appear"
# The splash goes by itself.
wait_for 20 bash -c "! xdotool search --onlyvisible --name '^Simulador de Computadora\$' >/dev/null" ||
    fail "the splash stayed"
wait_for 10 shown '^Programa Fuente' || fail "the source file did not open in the editor"

key_in() { # key_in WINDOW KEYS...: keys typed into a window
    local id=$1
    shift
    xdotool windowactivate --sync "$id"
    xdotool key --delay 250 "$@"
}

# The editor: assemble; the report's OK closes the editor, "E&ditar" brings it back.
key_in "$(window '^Programa Fuente')" ctrl+F2
wait_for 10 shown '^Informa' || fail "assembling reported nothing"
xdotool key Return
sleep 0.5
key_in "$main" alt+f d
wait_for 10 shown '^Programa Fuente' || fail "\"E&ditar\" showed no editor"
# The listing, centred.
key_in "$main" alt+f l
wait_for 10 shown '^LISTADO DE ENSAMBLADOR$' || fail "\"&Listado\" showed no listing"
# REGISTROS, then "continuar" at one instruction a second: the console comes up, and with the
# first character the screen window.
key_in "$main" alt+e s
wait_for 10 shown '^REGISTROS$' || fail "\"Pa&so a paso\" showed no REGISTROS"
reg=$(window '^REGISTROS$')
key_in "$reg" alt+v Home shift+Tab space
wait_for 10 shown '^Ejecutando' || fail "\"continuar\" showed no console"
wait_for 10 shown '^PANTALLA' || fail "the program's characters showed no screen window"
sleep 1
import -window root "$out/run.png"
# "&Ver", the help and the datapath while the run goes on.
key_in "$main" alt+m v
wait_for 10 shown '^Memoria$' || fail "\"&Ver\" showed no memory view"
key_in "$main" alt+y c
wait_for 10 shown '^Ayuda de KORVALE' || fail "\"&Contenido\" showed no help"
sleep 1
key_in "$main" alt+r
wait_for 10 shown '^RUTA DE DATOS$' || fail "\"&Ruta de Datos\" did not open its window"
sleep 1
import -window root "$out/all.png"

# Frames as the window manager drew them: x y width height.
frame() {
    local id=$1 info x y w h l r t b
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
overlap() { # overlap "x y w h" "x y w h"
    local a b
    read -ra a <<<"$1"
    read -ra b <<<"$2"
    [ $((a[0])) -lt $((b[0] + b[2])) ] && [ $((b[0])) -lt $((a[0] + a[2])) ] &&
        [ $((a[1])) -lt $((b[1] + b[3])) ] && [ $((b[1])) -lt $((a[1] + a[3])) ]
}

# The menu bar: the top 19 pixels of the main window's client area (its height in this style).
read -ra m <<<"$(xwininfo -id "$main" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' ')"
menu="0 ${m[1]} 100000 ${KV4_MENU_HEIGHT:-19}"
echo "places ${KV4_XVFB_SCREEN}: menu bar at $menu" >>"$out/frames.txt"

declare -A frames
placed=()
for name in '^Programa Fuente' '^LISTADO DE ENSAMBLADOR$' '^REGISTROS$' '^Ejecutando' \
    '^PANTALLA' '^Memoria$' '^RUTA DE DATOS$' '^Ayuda de KORVALE'; do
    id=$(window "$name")
    [ -n "$id" ] || continue
    frames[$name]=$(frame "$id")
    echo "places ${KV4_XVFB_SCREEN}: $name at ${frames[$name]}" >>"$out/frames.txt"
done
cat "$out/frames.txt"
problems=0
for name in "${!frames[@]}"; do
    if [ "$name" != '^RUTA DE DATOS$' ] && overlap "${frames[$name]}" "$menu"; then
        echo "places ${KV4_XVFB_SCREEN}: $name covers the menu bar" >&2
        problems=1
    fi
    if [ "$name" != '^REGISTROS$' ] && [ -n "${frames['^REGISTROS$']:-}" ] &&
        overlap "${frames[$name]}" "${frames['^REGISTROS$']}"; then
        echo "places ${KV4_XVFB_SCREEN}: $name covers REGISTROS" >&2
        problems=1
    fi
done
tools=('^REGISTROS$' '^Ejecutando' '^PANTALLA' '^Memoria$')
for i in "${!tools[@]}"; do
    for j in "${!tools[@]}"; do
        [ "$i" -lt "$j" ] || continue
        a=${frames[${tools[i]}]:-}
        b=${frames[${tools[j]}]:-}
        if [ -n "$a" ] && [ -n "$b" ] && overlap "$a" "$b"; then
            echo "places ${KV4_XVFB_SCREEN}: ${tools[i]} and ${tools[j]} overlap" >&2
            problems=1
        fi
    done
done
kill "$pid" 2>/dev/null || true
[ "$problems" -eq 0 ] || fail "windows in each other's way"
echo "places ${KV4_XVFB_SCREEN}: no window over the menu bar or REGISTROS, no two tool windows overlap"
