#!/usr/bin/env bash
# Installs the pinned tap-parser of package-lock.json with npm ci into DEST (in the build
# folder, never the source tree). The registry is asked only when DEST's lock file is not
# this one: a second test run installs nothing.
#   npm-ci.sh SOURCE_DIR DEST
set -euo pipefail
src=$1
dest=$2
mkdir -p "$dest"
if cmp -s "$src/package-lock.json" "$dest/package-lock.json" &&
    [ -f "$dest/node_modules/tap-parser/package.json" ]; then
    exit 0
fi
rm -f "$dest/package-lock.json"
cp "$src/package.json" "$dest/package.json"
cp "$src/package-lock.json" "$dest/package-lock.json.new"
mv "$dest/package-lock.json.new" "$dest/package-lock.json"
cd "$dest"
# --ignore-scripts: nothing downloaded runs here but the parser the test calls.
if ! npm ci --ignore-scripts --no-audit --no-fund --loglevel=error; then
    rm -f "$dest/package-lock.json" # the next run tries again
    exit 1
fi
