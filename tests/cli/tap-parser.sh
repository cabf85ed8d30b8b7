#!/usr/bin/env bash
# npm's tap-parser (pinned in tests/cli/tap) reads kv4cli grade's TAP reports without a parse
# error, in strict mode: the worked example, each subtest with its passes, and one submission
# that passes everything.
#   tap-parser.sh KV4CLI EXAMPLES_DIR NODE_MODULES
set -euo pipefail
kv4cli=$1
curso=$2/curso
export NODE_PATH=$3
reader=$(dirname "$0")/tap/read.cjs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$kv4cli" grade --tests "$curso/eco.toml" "$curso/entregas" --format tap >"$work/clase.tap" || true
"$kv4cli" grade --tests "$curso/eco.toml" "$curso/entregas/ana.kv4" --format tap >"$work/ana.tap"

check() { # FILE EXPECTED
    local got
    if ! got=$(node "$reader" <"$1"); then
        echo "tap-parser could not read $(basename "$1"):"; echo "$got"; exit 1
    fi
    if [ "$got" != "$2" ]; then
        printf 'tap-parser read %s as:\n%s\nnot as:\n%s\n' "$(basename "$1")" "$got" "$2"
        exit 1
    fi
}
check "$work/clase.tap" "ana ok 4/4
benito not ok 1/4
carla not ok 0/4
total not ok 1/3"
check "$work/ana.tap" "ana ok 4/4
total ok 1/1"
echo "tap-parser reads both reports"
