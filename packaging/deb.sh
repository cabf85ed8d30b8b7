#!/usr/bin/env bash
# Builds the Debian package of this source tree, as a distribution would, in a folder of its own.
#   bash packaging/deb.sh OUTDIR
# OUTDIR/korvale4-VERSION/ gets a copy of the tree's files (the ones git tracks or would track,
# or every file but build/ where there is no git); dpkg-buildpackage -us -uc -b builds it there
# and leaves korvale4_VERSION_ARCH.deb, korvale4-dbgsym_VERSION_ARCH.deb, the .buildinfo and the
# .changes in OUTDIR. DEB_BUILD_OPTIONS passes through (nocheck skips the tests).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$1
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
tree=$out/korvale4-$version
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$tree"
rm -f "$out"/korvale4_"$version"_* "$out"/korvale4-dbgsym_"$version"_*
mkdir -p "$tree"

if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$src" && git ls-files -z --cached --others --exclude-standard) |
        while IFS= read -r -d '' f; do
            [ -e "$src/$f" ] && printf '%s\0' "$f"
        done | (cd "$src" && tar --null -T - -cf -) | tar -xf - -C "$tree"
else
    (cd "$src" && tar --exclude=./build -cf - .) | tar -xf - -C "$tree"
fi

# Compiled without a compiler cache: ccache hands the compiler relative paths (its base_dir),
# which changes the debugging information, so the package would differ from a plain build's.
(cd "$tree" && env -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
    dpkg-buildpackage -us -uc -b -Jauto)
echo "deb.sh: $(cd "$out" && ls korvale4_"$version"_*.deb)"
