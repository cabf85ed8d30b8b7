#!/usr/bin/env bash
# Checks the files that join the program to the desktop with the tools Debian uses.
#   bash desktop-files.sh CHECK PACKAGING_SOURCE PACKAGING_BUILD
# CHECK: desktop | metainfo | mime | icons | manpages KV4CLI [KV4]
set -euo pipefail
check=$1
src=$2
build=$3
id=org.korvale.kv4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "$check: $*" >&2
    exit 1
}

# The media types the desktop entry names, one a line, sorted.
entry_types() { sed -n 's/^MimeType=//p' "$src/$id.desktop" | tr ';' '\n' | sed '/^$/d' | sort; }

case "$check" in
desktop)
    desktop-file-validate "$src/$id.desktop"
    # Docks match the window to its launcher by the window's class, which is the program's name.
    grep -qx 'StartupWMClass=kv4' "$src/$id.desktop" || fail "no StartupWMClass=kv4"
    ;;
metainfo)
    appstreamcli validate --pedantic --no-net "$build/$id.metainfo.xml"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$build/$id.metainfo.xml" ||
        fail "no project_license GPL-3.0-or-later"
    grep -q '<url type="bugtracker">https://' "$build/$id.metainfo.xml" || fail "no bugtracker url"
    # One release a changelog entry, newest first, with its date and one item a change.
    changelog=$src/../debian/changelog
    expected=$(dpkg-parsechangelog -l "$changelog" --all --format rfc822 |
        sed -n 's/^Version: //p; s/^Date: //p' |
        while read -r version && read -r date; do
            echo "$version $(date -u -d "$date" +%F)"
        done)
    releases=$(sed -n 's:.*<release version="\([^"]*\)" date="\([^"]*\)">.*:\1 \2:p' "$build/$id.metainfo.xml")
    [ -n "$expected" ] && [ "$releases" = "$expected" ] ||
        fail "releases '$releases', the changelog has '$expected'"
    items=$(grep -c '^  \* ' "$changelog")
    listed=$(sed -n '/<releases>/,/<\/releases>/p' "$build/$id.metainfo.xml" | grep -c '<li>')
    [ "$listed" -eq "$items" ] ||
        fail "the releases do not hold the changelog's $items items"
    # It names both programs and the media types the desktop entry opens.
    provided=$(sed -n 's:.*<mediatype>\(.*\)</mediatype>.*:\1:p' "$build/$id.metainfo.xml" | sort)
    [ "$provided" = "$(entry_types)" ] || fail "metainfo media types differ from the desktop entry's"
    for binary in kv4 kv4cli; do
        grep -q "<binary>$binary</binary>" "$build/$id.metainfo.xml" || fail "no <binary>$binary"
    done
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$build/$id.metainfo.xml" ||
        fail "no launchable $id.desktop"
    ;;
mime)
    # A database of our types alone, as update-mime-database builds it on installation.
    mkdir -p "$tmp/mime/packages"
    cp "$src/$id.xml" "$tmp/mime/packages/"
    XDG_DATA_DIRS="$tmp" update-mime-database "$tmp/mime"
    grep -qx 'text/x-korvale4-source:\*\.kv4' "$tmp/mime/globs" || fail "*.kv4 is not mapped"
    grep -qx 'application/x-korvale4-image:\*\.ob4' "$tmp/mime/globs" || fail "*.ob4 is not mapped"
    grep -qx 'text/x-korvale4-source text/plain' "$tmp/mime/subclasses" ||
        fail "the source type is not a kind of text/plain"
    declared=$(sed -n 's/^\([^:#]*\):.*/\1/p' "$tmp/mime/globs" | sort -u)
    [ "$declared" = "$(entry_types)" ] || fail "the desktop entry's MimeType= differs from the declared types"
    ;;
icons)
    for size in 48 256; do
        rsvg-convert -w "$size" -h "$size" "$src/$id.svg" -o "$tmp/$size.png"
        file "$tmp/$size.png" | grep -q "PNG image data, $size x $size" || fail "the SVG does not render at $size"
        file "$build/icons/${size}x$size/$id.png" | grep -q "PNG image data, $size x $size" ||
            fail "no ${size}x$size PNG icon"
        # Drawn, not blank: the picture has its colours.
        colours=$(identify -format '%k' "$build/icons/${size}x$size/$id.png")
        [ "$colours" -ge 8 ] || fail "the ${size}x$size icon is blank ($colours colours)"
    done
    ;;
manpages)
    kv4cli=$4
    for page in kv4 kv4cli; do
        warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$src/$page.1" 2>&1)
        [ -z "$warnings" ] || fail "$page.1: $warnings"
        zcat "$build/$page.1.gz" | cmp -s - "$src/$page.1" || fail "$page.1.gz is not $page.1"
    done
    # Every command of the terminal tool has its section in the man page.
    commands=$("$kv4cli" --help | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p; s/^  \([a-z][a-z]*\)$/\1/p')
    [ -n "$commands" ] || fail "kv4cli --help lists no commands"
    for c in $commands; do
        grep -q "^\.SS \"$c\b" "$src/kv4cli.1" || fail "kv4cli.1 does not describe the command $c"
    done
    # The window program's help names what its man page names: the usage line is the synopsis,
    # each option and argument has its entry.
    kv4=${5:-}
    if [ -n "$kv4" ]; then
        page=$(MANWIDTH=200 MANPAGER=cat man -l "$src/kv4.1" 2>/dev/null | sed 's/^ *//')
        help=$(QT_QPA_PLATFORM=offscreen "$kv4" --help)
        usage=$(sed -n '1s/^Uso: //p' <<<"$help")
        synopsis=$(sed -n '/^SYNOPSIS$/{n;p;q}' <<<"$page")
        [ -n "$usage" ] && [ "$usage" = "$synopsis" ] ||
            fail "kv4 --help's usage line '$usage' is not the synopsis '$synopsis'"
        options=$(sed -n '/^Opciones:$/,/^$/s/^  \(-[^ ]*, --[a-z-]*\) .*/\1/p' <<<"$help")
        arguments=$(sed -n '/^Argumentos:$/,/^$/s/^  \([A-Z][A-Z]*\) .*/\1/p' <<<"$help")
        [ -n "$options" ] && [ -n "$arguments" ] || fail "kv4 --help lists no options or arguments"
        while read -r entry; do
            grep -qxF -- "$entry" <<<"$page" || fail "kv4.1 has no entry '$entry'"
        done <<<"$options
$arguments"
    fi
    ;;
*)
    fail "unknown check"
    ;;
esac
echo "$check: ok"
