#!/usr/bin/env bash
# Debian's TAP harness, prove, reads kv4cli grade's TAP reports without a parse error: the worked
# example (some tests fail: prove fails, for that reason only) and one submission that passes
# everything (prove passes).
#   prove.sh KV4CLI EXAMPLES_DIR
set -euo pipefail
kv4cli=$1
curso=$2/curso
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$kv4cli" grade --tests "$curso/eco.toml" "$curso/entregas" --format tap >"$work/clase.tap" || true
"$kv4cli" grade --tests "$curso/eco.toml" "$curso/entregas/ana.kv4" --format tap >"$work/ana.tap"

if prove -e cat "$work/clase.tap" >"$work/clase.out" 2>&1; then
    echo "prove passed a class where tests fail:"; cat "$work/clase.out"; exit 1
fi
if grep -q "Parse errors" "$work/clase.out" ||
    ! grep -q "Failed tests:  2-3" "$work/clase.out"; then
    echo "prove did not read the class's report as it is:"; cat "$work/clase.out"; exit 1
fi
if ! prove -e cat "$work/ana.tap" >"$work/ana.out" 2>&1 || ! grep -q "^Result: PASS" "$work/ana.out"; then
    echo "prove refused a report where everything passed:"; cat "$work/ana.out"; exit 1
fi
echo "prove reads both reports"
