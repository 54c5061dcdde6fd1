#!/usr/bin/env bash
# Installs the browser build's tools (emscripten, Chromium, Node's puppeteer-core) and builds the
# game's libraries for WebAssembly from Debian source packages, once, into build/web-deps/.
#   scripts/web-deps.sh          install what is missing; build the libraries unless cached
#   scripts/web-deps.sh --force  rebuild the libraries
# Everything comes from Debian's archive (packages and source packages) and the npm registry.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
deps="$root/build/web-deps"
prefix="$deps/prefix"
sources="$deps/src"
# Bump when the libraries or their options change: a cache with another key is rebuilt.
cache_key="web-deps-4"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "web-deps: needs root or sudo" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium dpkg-dev cmake ninja-build python3 fonts-dejavu-core
          nlohmann-json3-dev gzip brotli librsvg2-bin)
# A machine may already have its own Node.js (and npm with it); Debian's is taken only without.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "web-deps: installing ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# puppeteer-core drives the system's Chromium; it never downloads a browser of its own.
if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
    echo "web-deps: npm install (tests/web)"
    (cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

if [ "${1:-}" != "--force" ] && [ -f "$deps/stamp" ] && [ "$(cat "$deps/stamp")" = "$cache_key" ]; then
    exit 0
fi

# Source packages come from the same archive and suites as the machine's own Debian entry.
src_list=/etc/apt/sources.list.d/hedgerow-deb-src.sources
if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    echo "web-deps: adding a deb-src entry ($src_list)"
    {
        for f in /etc/apt/sources.list.d/*.sources; do
            [ "$f" = "$src_list" ] && continue
            sed -n '/^Types:.*deb/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/'
            echo
        done
    } | "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/hedgerow-deb-src.list >/dev/null || true
    fi
    "${sudo_cmd[@]}" apt-get update -qq
fi

export NODE_PATH=/usr/share/nodejs
rm -rf "$deps/src" "$prefix" "$deps/stamp" "$deps"/build-*
mkdir -p "$sources" "$prefix"
cd "$sources"
echo "web-deps: fetching source packages"
apt-get source -qq libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3 >/dev/null 2>&1
# zlib's newest source may sit only in an archive this machine cannot reach (a security update):
# then an older version of the same release is taken.
if ! apt-get source -qq zlib >/dev/null 2>&1; then
    for version in $(apt-cache showsrc zlib | sed -n 's/^Version: //p' | sort -u -r); do
        apt-get source -qq "zlib=$version" >/dev/null 2>&1 && break
    done
fi

# The folder a source package unpacked into, e.g. libsdl2-2.26.5+dfsg.
unpacked() { find . -maxdepth 1 -type d -name "$1-*" | sort | head -n1; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix")
build() {  # name, source folder, options...
    local name=$1 dir=$2
    shift 2
    echo "web-deps: building $name"
    local log="$deps/$name.log"
    if ! { emcmake cmake -S "$dir" -B "$deps/build-$name" "${common[@]}" "$@" &&
           cmake --build "$deps/build-$name" &&
           cmake --install "$deps/build-$name"; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "web-deps: $name failed (whole log: $log)" >&2
        exit 1
    fi
}

# zlib (screenshots, the picture cache, FreeType's compressed fonts): the in-memory part of the
# library (no gz* files), compiled on its own. First: FreeType links it instead of its own copy.
echo "web-deps: building zlib"
zlib_dir=$(unpacked zlib)
{
    mkdir -p "$deps/build-zlib" "$prefix/lib" "$prefix/include" && cd "$deps/build-zlib" &&
    zlib_sources=() &&
    for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
        zlib_sources+=("$sources/$zlib_dir/$f.c")
    done &&
    emcc -O2 -c "${zlib_sources[@]}" &&
    emar rcs "$prefix/lib/libz.a" ./*.o &&
    cp "$sources/$zlib_dir/zlib.h" "$sources/$zlib_dir/zconf.h" "$prefix/include/"
} >"$deps/zlib.log" 2>&1 || { tail -n 40 "$deps/zlib.log" >&2; echo "web-deps: zlib failed" >&2; exit 1; }
cd "$sources"

build sdl2 "$(unpacked libsdl2)" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF
build freetype "$(unpacked freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf "$(unpacked libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF -DFreetype_DIR="$prefix/lib/cmake/freetype"
build sdl2_image "$(unpacked libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
mixer_off=()
for codec in CMD FLAC MOD MIDI OPUS VORBIS MP3 GME WAVPACK; do mixer_off+=("-DSDL2MIXER_$codec=OFF"); done
build sdl2_mixer "$(unpacked libsdl2-mixer)" "${mixer_off[@]}" -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
build box2d "$(unpacked box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF

# SQLite: the native configure makes the single-file source, which emcc compiles on its own.
echo "web-deps: building sqlite"
sqlite_dir=$(unpacked sqlite3)
{
    mkdir -p "$deps/build-sqlite" && cd "$deps/build-sqlite" &&
    "$sources/$sqlite_dir/configure" --quiet >/dev/null && make -s sqlite3.c &&
    emcc -O2 -c -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
} >"$deps/sqlite.log" 2>&1 || { tail -n 40 "$deps/sqlite.log" >&2; echo "web-deps: sqlite failed" >&2; exit 1; }

# nlohmann-json is header-only: Debian's headers serve both builds.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"

echo "$cache_key" >"$deps/stamp"
echo "web-deps: libraries ready in $prefix"
