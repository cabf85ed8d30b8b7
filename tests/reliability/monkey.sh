#!/usr/bin/env bash
# Starts the real program on a virtual display under a window manager (openbox) and sends it a
# stream of random clicks, keys and typed text for SECONDS seconds. Fails when the program ends
# by a signal or with a status other than 0, or when its main window stops answering (a
# _NET_WM_PING that does not come back, as a window manager would find a program that hangs).
# A program that ended through its own menus, with status 0, is started again.
# The stream follows from a seed, printed first; the same seed replays it:
#   bash monkey.sh KV4 KV4-WINDOW-PING OUTDIR SECONDS [SEED]    (or KV4_MONKEY_SEED=SEED)
# OUTDIR gets the program's output (kv4.log), the actions sent (actions.log) and, on a failure,
# a screenshot (failure.png).
set -euo pipefail

if [ "${1:-}" != --inner ]; then
    exec bash "$(dirname "$0")/../support/with-xvfb.sh" bash "$0" --inner "$@"
fi
kv4=$2
ping=$3
out=$4
seconds=$5
seed=${6:-${KV4_MONKEY_SEED:-$(($(date +%s%N) % 1000000000))}}
mkdir -p "$out"
rm -rf "$out/home"
mkdir -p "$out/home"
: >"$out/actions.log"
echo "monkey: seed $seed ($seconds s); replay with KV4_MONKEY_SEED=$seed"
RANDOM=$seed

fail() {
    echo "monkey: $* (seed $seed)" >&2
    import -window root "$out/failure.png" 2>/dev/null || true
    echo "monkey: the last actions:" >&2
    tail -n 30 "$out/actions.log" | sed 's/^/  /' >&2
    [ -f "$out/kv4.log" ] && tail -n 40 "$out/kv4.log" | sed 's/^/kv4: /' >&2
    [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
    exit 1
}

source "$(dirname "$0")/../support/x11.sh"

# openbox as it comes, less its menus and bindings on the desktop: a click that misses every
# window would open the window manager's own menu, whose items end the window manager.
sed '/<context name="Root">/,/<\/context>/d; /<context name="Desktop">/,/<\/context>/d' \
    /etc/xdg/openbox/rc.xml >"$out/openbox-rc.xml"
openbox --sm-disable --config-file "$out/openbox-rc.xml" >"$out/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "openbox did not start"

# Everything the program writes stays in OUTDIR: settings, recovery files, saved files (the
# file dialogs start in the home folder).
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/config" XDG_STATE_HOME="$out/home/state"
cd "$out/home"

main=
# The program's main window: of its windows named so, the one that takes pings (Qt names its
# hidden group leader alike).
main_window() {
    local w
    main=
    for w in $(xdotool search --pid "$pid" --name '^KORVALE[+]i4' 2>/dev/null); do
        if xprop -id "$w" WM_PROTOCOLS 2>/dev/null | grep -q _NET_WM_PING; then
            main=$w
            return 0
        fi
    done
    return 1
}
starts=0
start() {
    QT_QPA_PLATFORM=xcb "$kv4" >>"$out/kv4.log" 2>&1 &
    pid=$!
    starts=$((starts + 1))
    wait_for 60 main_window || fail "the main window did not appear"
}

# Ends the run when the program ended; starts it again when it ended through its menus.
check_alive() {
    kill -0 "$pid" 2>/dev/null && return 0
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status$([ "$status" -gt 128 ] &&
        echo " (signal $((status - 128)))")"
    echo "ended with status 0: started again" >>"$out/actions.log"
    start
}

check_answers() {
    "$ping" "$main" 10000 && return 0
    # A window being mapped or closed at that moment: once more before the verdict.
    kill -0 "$pid" 2>/dev/null || return 0
    main_window || return 0
    "$ping" "$main" 10000 || fail "the main window stopped answering"
}

keys=(Return Return Escape Escape Tab shift+Tab space BackSpace Delete Up Down Left Right Home
    End Page_Up Page_Down Insert F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 ctrl+F2 ctrl+v ctrl+c
    ctrl+x ctrl+z ctrl+a ctrl+plus ctrl+minus ctrl+0 shift+Insert alt+a alt+f alt+e alt+m alt+r
    alt+y alt+u alt+g alt+s alt+o alt+c alt+d alt+F4 a b c e g l m n o s u x y 0 1 7 9)
texts=('LD A,#1;' 'HALT;' '.END;' '.ORG 10;' 'ST A,/20;' 'BR /0;' 'IN A;' 'OUT A;' '99999'
    '-1' '0x7FFF' 'ñandú' '?' ';;' '        ')
buttons=(1 1 1 1 1 1 3 2)

start
began=$(date +%s)
actions=0
last_check=$began
while [ $(($(date +%s) - began)) -lt "$seconds" ]; do
    choice=$((RANDOM % 10))
    if [ "$choice" -lt 5 ]; then
        x=$((RANDOM % 1280))
        y=$((RANDOM % 1024))
        b=${buttons[$((RANDOM % ${#buttons[@]}))]}
        action="click $b at $x,$y"
        xdotool mousemove "$x" "$y" click "$b" 2>/dev/null || true
    elif [ "$choice" -lt 9 ]; then
        k=${keys[$((RANDOM % ${#keys[@]}))]}
        action="key $k"
        xdotool key "$k" 2>/dev/null || true
    else
        t=${texts[$((RANDOM % ${#texts[@]}))]}
        action="type '$t'"
        xdotool type --delay 5 "$t" 2>/dev/null || true
    fi
    actions=$((actions + 1))
    echo "$action" >>"$out/actions.log"
    sleep "0.0$((RANDOM % 8 + 2))"
    now=$(date +%s)
    if [ $((now - last_check)) -ge 2 ]; then
        last_check=$now
        check_alive
        check_answers
    fi
done
check_alive
check_answers
echo "monkey: $actions actions in $seconds s, $starts start(s), the program always answered"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
