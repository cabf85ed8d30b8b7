#!/usr/bin/env bash
# A class graded in shards by GNU parallel, as on several machines, then merged: every format
# is byte for byte the report of one unsharded run, and so is the exit code.
#   parallel-merge.sh KV4CLI EXAMPLES_DIR
set -euo pipefail
kv4cli=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/clase"
for i in $(seq 10 39); do
    case $((i % 3)) in
    0) cp "$examples/eco.kv4" "$work/clase/alumno$i.kv4" ;;
    1) sed 's#(/PPANT)#/PPANT#' "$examples/eco.kv4" >"$work/clase/alumno$i.kv4" ;;
    2) sed 's#BR /ESPERA#BR /ESPRA#' "$examples/eco.kv4" >"$work/clase/alumno$i.kv4" ;;
    esac
done
tests=$examples/curso/eco.toml

# Five shards of 30 submissions, one of them left with nothing by a sixth: it exits 0.
parallel --will-cite --halt now,fail=1 \
    "$kv4cli grade --tests $tests $work/clase --shard {}/6 --format json -o $work/parte{}.json; \
     test \$? -le 1" ::: 1 2 3 4 5 6
for format in table json junit tap gradescope csv html; do
    whole=0 merged=0
    "$kv4cli" grade --tests "$tests" "$work/clase" --format "$format" >"$work/whole" || whole=$?
    "$kv4cli" grade merge "$work"/parte*.json --format "$format" >"$work/merged" || merged=$?
    if ! cmp -s "$work/whole" "$work/merged" || [ "$whole" != "$merged" ]; then
        echo "$format: the merge differs from the unsharded report (exit $merged, not $whole)"
        diff "$work/whole" "$work/merged" | head -20
        exit 1
    fi
done
echo "the merge of six shards graded by parallel is the unsharded report in every format"
