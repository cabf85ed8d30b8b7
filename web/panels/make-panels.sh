#!/usr/bin/env bash
# Puts the datapath and trace panels' page together: make-panels.sh WASM_BUILD OUT
#   the module kv4panels of WASM_BUILD/bin, the page and its scripts, all in OUT.
set -euo pipefail
wasm=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
web=$(dirname "$here")
# The browser tests' packages are those web/package-lock.json names, installed when it changed.
if [ ! -f "$web/node_modules/.package-lock.json" ] ||
    ! cmp -s "$web/package-lock.json" "$web/node_modules/.kv4-lock"; then
    (cd "$web" && npm ci --no-audit --no-fund --ignore-scripts &&
        cp package-lock.json node_modules/.kv4-lock)
fi
mkdir -p "$2"
out=$(realpath "$2")
cp "$here/index.html" "$here/panels.js" "$here/page.css" "$wasm/bin/kv4panels.js" "$wasm/bin/kv4panels.wasm" "$out/"
rm -rf "$out/src"
mkdir -p "$out/src"
cp -r "$web/src/datapath" "$web/src/trace" "$web/src/settings" "$web/src/help" "$web/src/panels.css" \
    "$web/src/panels.js" \
    "$out/src/"
root=$(dirname "$web")
rm -rf "$out/help" "$out/examples"
cp -r "$root/resources/help" "$out/help"
mkdir -p "$out/examples"
cp "$root"/examples/*.kv4 "$out/examples/"
bash "$web/pwa/make-pwa.sh" "$out"
echo "the panels' page is in $out"
