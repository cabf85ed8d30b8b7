#!/usr/bin/env bash
# Runs a command on a virtual display of its own: bash with-xvfb.sh COMMAND [ARGS...]
# KV4_XVFB_SCREEN gives the screen's size (1280x1024 unless told).
# The server picks a free display itself: xvfb-run -a can hand two runs started together the
# same display number.
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${KV4_XVFB_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
done
if [ ! -s "$dir/display" ]; then
    echo "with-xvfb: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
status=0
DISPLAY=":$(head -1 "$dir/display")" "$@" || status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null || true
rm -rf "$dir"
exit "$status"
