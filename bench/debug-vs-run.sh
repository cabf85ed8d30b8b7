#!/usr/bin/env bash
# `kv4cli debug FILE continue` beside `kv4cli run FILE`, whole processes run in turn, on three
# programs of about 10^9 instructions (a countdown, a printing loop, a memory copy). Needs
# farm-bench; KV4CLI names the program (default: the default preset's build).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
kv4cli="${KV4CLI:-$here/../build/default/bin/kv4cli}"
for program in cuenta-larga escribe-larga copia-larga; do
    file="$here/programs/$program.kv4"
    echo "== $program: debug ... continue (A) beside run (B)"
    farm-bench -n 9 --timeout 300 --vs "$kv4cli run $file" -- "$kv4cli" debug "$file" continue
done
