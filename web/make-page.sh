#!/usr/bin/env bash
# Puts the browser edition together: make-page.sh WASM_BUILD OUT
#   the module of WASM_BUILD/bin, the page bundled from web/src with the npm packages of
#   web/package-lock.json, the manual and the examples, all in OUT (any static server serves it).
set -euo pipefail
wasm=$(realpath "$1")
out=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cd "$here"
# The packages are those the lock names, installed only when the lock changed.
if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.kv4-lock; then
    npm ci --no-audit --no-fund --ignore-scripts
    cp package-lock.json node_modules/.kv4-lock
fi
mkdir -p "$root/$out"
out=$(realpath "$root/$out")
./node_modules/.bin/esbuild src/main.js --bundle --format=esm --minify --target=es2022 \
    --external:./kv4web.js --outfile="$out/main.js" --log-level=warning
cp index.html style.css src/panels.css "$out/"
cp "$wasm/bin/kv4web.js" "$wasm/bin/kv4web.wasm" "$out/"
rm -rf "$out/help" "$out/examples"
cp -r "$root/resources/help" "$out/help"
mkdir -p "$out/examples"
cp "$root"/examples/*.kv4 "$out/examples/"
# The examples menu lists what is there.
(cd "$out/examples" && ls *.kv4 | node -e '
    const names = require("fs").readFileSync(0, "utf8").split("\n").filter(Boolean);
    process.stdout.write(JSON.stringify(names));' > index.json)
# Installable and usable offline: the manifest, the icons and the service worker, last.
bash "$here/pwa/make-pwa.sh" "$out"
echo "the page is in $out"
