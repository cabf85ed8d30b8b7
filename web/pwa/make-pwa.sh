#!/usr/bin/env bash
# Makes a built page installable and usable without the network: make-pwa.sh OUT
#   the manifest and its icons (the program's SVG icon rendered by rsvg-convert), the worker
#   registration, and the service worker listing every file of OUT under a version that changes
#   with any of them. Run it last, once everything else is in OUT.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$(dirname "$here")")
out=$(realpath "$1")
mkdir -p "$out/icons"
cp "$root/packaging/org.korvale.kv4.svg" "$out/icons/icon.svg"
for size in 48 72 96 128 144 192 256 384 512; do
    rsvg-convert -w "$size" -h "$size" "$root/packaging/org.korvale.kv4.svg" -o "$out/icons/icon-$size.png"
done
cp "$here/manifest.webmanifest" "$here/register.js" "$out/"
# Every file but the worker itself, in byte order of their names, relative to the page; the
# version is a digest of their names and contents.
OUT="$out" TEMPLATE="$here/sw.js" node -e '
    const fs = require("fs"), path = require("path"), crypto = require("crypto");
    const out = process.env.OUT;
    const files = [];
    const walk = (dir) => {
        for (const e of fs.readdirSync(path.join(out, dir), { withFileTypes: true })) {
            const rel = dir ? dir + "/" + e.name : e.name;
            if (e.isDirectory()) walk(rel);
            else if (rel !== "sw.js") files.push(rel);
        }
    };
    walk("");
    files.sort((a, b) => (Buffer.compare(Buffer.from(a), Buffer.from(b))));
    const hash = crypto.createHash("sha256");
    for (const f of files) hash.update(f + "\0").update(fs.readFileSync(path.join(out, f)));
    const version = hash.digest("hex").slice(0, 16);
    const worker = fs.readFileSync(process.env.TEMPLATE, "utf8")
        .replace("@VERSION@", version).replace("@FILES@", JSON.stringify(files));
    fs.writeFileSync(path.join(out, "sw.js"), worker);
    console.log(`offline version ${version}, ${files.length} files`);'
