#!/usr/bin/env bash
# Installs what is missing, builds, then starts the program or runs the tests.
#   bash build.sh run    build and start kv4
#   bash build.sh test   build and run every test
#   bash build.sh asan   build and run every test under the address and UB sanitizers
#   bash build.sh package  build the Debian package build/package/korvale4_<version>_<arch>.deb
#                          with dpkg-buildpackage, and check it with lintian
#   bash build.sh fuzz [SECONDS] [TARGET...]  build the libFuzzer targets and run them
#   bash build.sh web    build the browser edition into build/web
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
    libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra
    xvfb xauth xdotool imagemagick poppler-utils libcli11-dev
    openbox x11-utils qt6-translations-l10n libx11-dev
    libtomlplusplus-dev nlohmann-json3-dev libpugixml-dev
    desktop-file-utils appstream shared-mime-info librsvg2-bin dpkg-dev file groff-base man-db
    clang libclang-rt-14-dev clang-format clang-tidy perl parallel python3-junitparser debhelper lintian
    emscripten chromium)

install_missing() {
    local missing=()
    command -v npm >/dev/null || missing+=(npm)
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "run as root or install sudo" >&2; exit 1; }
        sudo=(sudo)
    fi
    echo "installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}"
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1"
}

# The browser edition: the model compiled by emscripten (build/wasm), the page bundled with the
# npm packages of web/package-lock.json, all of it put together in build/web.
build_web() {
    export NODE_PATH=/usr/share/nodejs # where Debian's emscripten finds its JavaScript optimizer
    local packages="$PWD/web/cmake/packages"
    emcmake cmake -S . -B build/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKV4_GUI=OFF -DKV4_TESTS=OFF -DKV4_BENCH=OFF \
        -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_EXE_LINKER_FLAGS=-fexceptions \
        -DCLI11_DIR="$packages/CLI11" -Dtomlplusplus_DIR="$packages/tomlplusplus" \
        -Dnlohmann_json_DIR="$packages/nlohmann_json" -Dpugixml_DIR="$packages/pugixml" >/dev/null
    cmake --build build/wasm
    bash web/make-page.sh build/wasm build/web
}

case "${1:-}" in
run)
    install_missing
    build default
    exec ./build/default/bin/kv4
    ;;
test)
    install_missing
    build_web
    build default
    ctest --preset default
    ;;
asan)
    install_missing
    build asan
    ctest --preset asan
    ;;
fuzz)
    install_missing
    # The fuzzers need clang able to link its libFuzzer runtime.
    if ! printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' |
        clang++ -fsanitize=fuzzer -x c++ - -o /dev/null; then
        echo "clang++ cannot link libFuzzer (packages clang and libclang-rt-14-dev)" >&2
        exit 1
    fi
    shift
    exec bash fuzz/run.sh "$@"
    ;;
package)
    install_missing
    # What debian/control's Build-Depends names beyond the list above.
    if ! dpkg-checkbuilddeps 2>/dev/null; then
        sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" apt-get update
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends .
    fi
    bash packaging/deb.sh build/package
    version=$(dpkg-parsechangelog -S Version)
    lintian --pedantic --fail-on error,warning \
        build/package/korvale4_"${version}"_"$(dpkg --print-architecture)".changes
    ;;
web)
    install_missing
    build_web
    ;;
*)
    echo "usage: bash build.sh run|test|asan|package|fuzz|web" >&2
    exit 2
    ;;
esac
