#!/usr/bin/env bash
# Builds the libFuzzer targets and runs them side by side.
#   bash fuzz/run.sh [SECONDS] [TARGET...]
# SECONDS per target (default 30); TARGET is a name such as machine or asm (default: all).
# Each target grows its corpus in build/fuzz/corpus/TARGET, starting from fuzz/corpus/TARGET;
# a finding is kept in build/fuzz/findings/TARGET/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

# The file readers write a scratch file per input: keep it in memory where possible.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# Longest input worth trying for each target.
declare -A max_len=([machine]=8400 [asm]=12200 [object]=17000 [source]=34000 [sequencer]=1024
    [tests]=16384)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for bin in build/fuzz/bin/fuzz-*; do
        [ -x "$bin" ] && targets+=("${bin#build/fuzz/bin/fuzz-}")
    done
fi

pids=()
for t in "${targets[@]}"; do
    bin=build/fuzz/bin/fuzz-$t
    [ -x "$bin" ] || { echo "fuzz: no target '$t'" >&2; exit 2; }
    mkdir -p "build/fuzz/corpus/$t" "build/fuzz/findings/$t" build/fuzz/logs
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -max_len="${max_len[$t]:-4096}" -artifact_prefix="build/fuzz/findings/$t/")
    [ -f "fuzz/$t.dict" ] && args+=(-dict="fuzz/$t.dict")
    seeds=()
    [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
    "$bin" "${args[@]}" "build/fuzz/corpus/$t" "${seeds[@]}" >"build/fuzz/logs/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/logs/$t.log")
        echo "fuzz $t: ${seconds}s, ${runs:-?} executions, no finding"
    else
        failed=1
        echo "fuzz $t: FINDING (build/fuzz/findings/$t/, log build/fuzz/logs/$t.log)"
        grep -A40 -m1 -E '^(==[0-9]+==ERROR|\*\*\* fuzz check failed|.*runtime error)' \
            "build/fuzz/logs/$t.log" || tail -40 "build/fuzz/logs/$t.log"
    fi
done
exit $failed
