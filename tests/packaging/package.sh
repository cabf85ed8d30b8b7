#!/usr/bin/env bash
# Builds the Debian package twice, in two folders of different names, with dpkg-buildpackage
# (packaging/deb.sh, tests left to ctest) and checks that the two builds are byte for byte the
# same and that lintian finds nothing. Then unpacks it into a temporary root with dpkg -x and runs
# what it installed: kv4cli on an installed example, and kv4 on the offscreen platform opening an
# installed example from its command line (the editor shows it) and showing the installed
# manual. A probe loaded into kv4 (LD_PRELOAD) reports what its windows show and ends it
# through its menu.
#   bash package.sh SOURCE_DIR VERSION PROBE_LIBRARY EXAMPLES_DIR OUTDIR
set -euo pipefail
src=$1
version=$2
probe=$3
examples=$4
out=$5
rm -rf "$out"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "package: $*" >&2
    [ -f "$out/kv4.log" ] && sed 's/^/kv4: /' "$out/kv4.log" >&2
    exit 1
}

# Two builds of the same tree, each compiled afresh (deb.sh uses no compiler cache).
arch=$(dpkg --print-architecture)
builds=("$out/build-one" "$out/second-build/of/the/package")
for b in "${builds[@]}"; do
    mkdir -p "$(dirname "$b")"
    DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
        bash "$src/packaging/deb.sh" "$b" >"$b.log" 2>&1 ||
        { tail -40 "$b.log" >&2; fail "dpkg-buildpackage failed in $b (log: $b.log)"; }
done
for name in korvale4_"$version"_"$arch".deb korvale4-dbgsym_"$version"_"$arch".deb; do
    [ -f "${builds[0]}/$name" ] || fail "no $name"
    if ! cmp -s "${builds[0]}/$name" "${builds[1]}/$name"; then
        for i in 0 1; do
            mkdir -p "$tmp/differ/$i"
            dpkg-deb -R "${builds[$i]}/$name" "$tmp/differ/$i"
        done
        fail "two builds of one tree gave two $name: $(diff -rq "$tmp/differ/0" "$tmp/differ/1" || true)"
    fi
done
deb=${builds[0]}/korvale4_${version}_$arch.deb
cp "$deb" "$out/"
echo "package: two builds in two folders gave byte-identical packages: $(sha256sum "$deb" | cut -c1-16)"

# lintian, pedantic: no error, no warning; what it says is kept in lintian.txt.
lintian --pedantic --fail-on error,warning "${builds[0]}/korvale4_${version}_$arch.changes" \
    >"$out/lintian.txt" 2>&1 || { cat "$out/lintian.txt" >&2; fail "lintian"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvale4 ] || fail "package name $(field Package)"
[ "$(field Section)" = education ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
# Each text is read whole before it is matched: a "grep -q" at the end of a pipe may stop reading
# early, and under pipefail the writer's broken pipe would fail the check.
description=$(field Description)
[[ $description == *KORVALE* ]] || fail "no description"
# dpkg-shlibdeps found the libraries both programs link.
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    [[ $depends == *"$lib (>="* ]] || fail "Depends lacks $lib: $depends"
done
# No maintainer scripts: dpkg's triggers refresh the menu, icon and media-type caches, and a
# removal leaves nothing behind.
dpkg-deb -e "$deb" "$tmp/control"
scripts=$(ls "$tmp/control" | grep -vx -e control -e md5sums || true)
[ -z "$scripts" ] || fail "the package has control files $scripts"
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

root=$tmp/root
dpkg -x "$deb" "$root"
# No installed file names a folder of the builds or of the source tree, in UTF-8 or, in the
# programs, as UTF-16 (how a Qt string literal is stored).
paths=("${builds[@]}" "$src")
found=$(grep -rlaF "${paths[@]/#/-e}" "$root" || true)
for f in "$root"/usr/bin/*; do
    wide=$(strings -a -el "$f")
    ! grep -qF "${paths[@]/#/-e}" <<<"$wide" || found+=" $f (UTF-16)"
done
[ -z "$found" ] || fail "installed files name a build folder: $found"
id=org.korvale.kv4
for f in bin/kv4 bin/kv4cli share/korvale4/help/KORVALE4.html share/korvale4/help/estilo.css \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png share/man/man1/kv4.1.gz share/man/man1/kv4cli.1.gz \
    share/doc/korvale4/copyright share/doc/korvale4/changelog.gz; do
    [ -f "$root/usr/$f" ] || fail "the package lacks /usr/$f"
done
for example in "$examples"/*.kv4; do
    cmp -s "$example" "$root/usr/share/korvale4/examples/$(basename "$example")" ||
        fail "the package lacks the example $(basename "$example")"
done
# The manual's examples page names the folder the examples are installed in.
grep -q '/usr/share/korvale4/examples' "$root/usr/share/korvale4/help/ejemplos.html" ||
    fail "the examples page does not name /usr/share/korvale4/examples"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "installed desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "installed metainfo"
page=$(MANPAGER=cat man -l "$root/usr/share/man/man1/kv4cli.1.gz" 2>&1)
grep -q '^NAME' <<<"$page" || fail "the kv4cli man page does not render"

# The installed terminal tool on an installed example.
cuenta=$root/usr/share/korvale4/examples/cuenta.kv4
run=$("$root/usr/bin/kv4cli" run "$cuenta") || fail "kv4cli run failed"
grep -qx 'SCREEN=9876543210' <<<"$run" || fail "kv4cli run printed: $run"
kv4_version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/kv4" --version) || fail "kv4 --version failed"
[ "${kv4_version%%$'\n'*}" = "KORVALE+i4 $version" ] || fail "kv4 --version: $kv4_version"
[[ $kv4_version == *"Licencia Pública General de GNU"* ]] || fail "kv4 --version has no licence"
[ "$("$root/usr/bin/kv4cli" --version)" = "$kv4_version" ] || fail "kv4cli --version differs"

# The installed program, with a home of its own; a mark in the installed manual shows that it is
# the one found.
mark="manual-instalado-$$"
sed -i "s|<body>|<body><p>$mark</p>|" "$root/usr/share/korvale4/help/KORVALE4.html"
home=$tmp/home
mkdir -p "$home" "$tmp/run" "$out/probe"
chmod 700 "$tmp/run"
status=0
(cd "$tmp" && HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state \
    XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$tmp/run \
    QT_QPA_PLATFORM=offscreen KV4_PROBE_OUT=$out/probe LD_PRELOAD=$probe \
    timeout 90 "$root/usr/bin/kv4" "$cuenta") >"$out/kv4.log" 2>&1 || status=$?
[ ! -f "$out/probe/failed.txt" ] || fail "kv4 did not show $(cat "$out/probe/failed.txt")"
[ "$status" -eq 0 ] || fail "kv4 ended with status $status"
[ "$(cat "$out/probe/title.txt")" = "KORVALE+i4 - cuenta.kv4" ] ||
    fail "the main window's caption is $(cat "$out/probe/title.txt")"
cmp -s "$out/probe/editor.txt" <(tr -d '\r' <"$cuenta") ||
    fail "the editor shows: $(cat "$out/probe/editor.txt")"
[ "$(head -1 "$out/probe/help.txt")" = "$root/usr/share/korvale4/help/KORVALE4.html" ] ||
    fail "the help window shows $(head -1 "$out/probe/help.txt")"
grep -q "$mark" "$out/probe/help.txt" || fail "the help window does not show the installed manual"

# Whatever the program kept lies under its own id in the XDG folders.
stray=$(cd "$home" && find . -type f | grep -v -e '^\./\.config/org\.korvale\.kv4/' \
    -e '^\./\.local/state/org\.korvale\.kv4/' || true)
[ -z "$stray" ] || fail "kv4 wrote outside its XDG folders: $stray"
echo "package: $(basename "$deb") installs kv4 and kv4cli; the installed kv4 opened cuenta.kv4 and its manual"
