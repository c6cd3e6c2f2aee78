#!/usr/bin/env bash
# The game for the browser.
#   scripts/web.sh          build the library stack (once) and the game into build/web/
#   scripts/web.sh serve    build, then serve build/web/ on 127.0.0.1 (PORT, default 8026)
#   scripts/web.sh test     build, the node tests, then the browser test in headless Chromium
#   scripts/web.sh deps     only the library stack
# The libraries are built from Debian's source packages into build/web-deps/prefix and
# kept; a library is rebuilt only when its source version (or one it is built on)
# changes. docs/web.md.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=${SNOUT_WEB_DEPS:-$root/build/web-deps}
prefix=$deps/prefix
src=$deps/src
obj=$root/build/web-obj
out=$root/build/web
# The stack is long to build; the machine may be shared.
jobs=${SNOUT_WEB_JOBS:-6}

log() { echo "web: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    log "need root or sudo for: $*"
    exit 1
  fi
}

# Debian's emscripten compiles offline against its prebuilt system library; its own
# ports would download, so every library comes from a Debian source package instead.
tools=(emscripten chromium dpkg-dev tcl gcc make cmake ninja-build pkg-config)

install_tools() {
  local missing=() p
  for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # node and npm may come from another packaging of node; either serves.
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  if ! apt_has_sources; then
    log "adding a deb-src entry for the installed Debian archive"
    add_deb_src
    as_root apt-get update -qq
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -qq
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

apt_has_sources() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'
}

# The same archive and suites as the binary entries, for source packages.
add_deb_src() {
  local list=/etc/apt/sources.list.d/snoutline-src.sources
  local uris suites
  uris=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d' ' -f2-)
  suites=$(grep -h '^Suites:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d' ' -f2-)
  if [ -z "$uris" ]; then
    # A one-line sources.list: reuse its first deb line.
    local line
    line=$(grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | head -1)
    uris=$(echo "$line" | awk '{print $2}')
    suites=$(echo "$line" | awk '{print $3}')
  fi
  [ -n "$uris" ] || { log "no Debian archive found in the apt sources"; exit 1; }
  as_root tee "$list" >/dev/null <<SRC
Types: deb-src
URIs: $uris
Suites: $suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
}

# The library stack, in build order (Debian source package names).
stack=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf libogg libvorbis
  libsdl2-mixer box2d sqlite3 nlohmann-json3 googletest)

# The versions the apt sources list, newest first.
source_versions() {
  apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -Vr | uniq
}

# The newest version whose source can be had: the security updates of zlib and libpng
# may be listed but missing from the source archive, and then the one before is used.
# Unpacks it into $src/PKG-VERSION (patches applied); sets `version` and `dir`.
fetch_source() {
  local pkg=$1 v dl=$src/dl-$1
  for v in $(source_versions "$pkg"); do
    dir=$src/$pkg-${v#*:}
    version=$v
    [ -f "$dir/.unpacked" ] && return 0
    rm -rf "$dir" "$dl"
    mkdir -p "$dl"
    if (cd "$dl" && apt-get source -qq --download-only "$pkg=$v" >&2); then
      dpkg-source -x --no-check "$(ls "$dl"/*.dsc | head -1)" "$dir" >/dev/null
      rm -rf "$dl"
      touch "$dir/.unpacked"
      return 0
    fi
    log "$pkg $v: no source in the archive, trying the version before"
  done
  rm -rf "$dl"
  log "no source package $pkg in the apt sources"
  return 1
}

emulator="/usr/bin/node;--no-experimental-fetch"

# Configure checks that run a test program need the emulator, or they fail silently.
ecmake() {
  local from=$1 build=$2
  shift 2
  emcmake cmake -S "$from" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
}

build_lib() {
  local pkg=$1 dir=$2 b=$dir/_web
  rm -rf "$b"
  case $pkg in
    zlib)
      # Debian's zlib builds with its own configure, not with CMake.
      (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
        emmake make install) >&2
      ;;
    libpng1.6)
      ecmake "$dir" "$b" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_ROOT="$prefix" -DCMAKE_C_FLAGS="-O2"
      ;;
    freetype)
      ecmake "$dir" "$b" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
      ;;
    harfbuzz)
      ecmake "$dir" "$b" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
        -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
      ;;
    libsdl2)
      ecmake "$dir" "$b" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
      ;;
    libsdl2-image)
      ecmake "$dir" "$b" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
      ;;
    libsdl2-ttf)
      ecmake "$dir" "$b" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
      ;;
    libogg)
      ecmake "$dir" "$b" -DINSTALL_DOCS=OFF
      ;;
    libvorbis)
      ecmake "$dir" "$b"
      ;;
    libsdl2-mixer)
      ecmake "$dir" "$b" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF
      ;;
    box2d)
      ecmake "$dir" "$b" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
      ;;
    sqlite3)
      # The one-file form is generated on the host (it needs tclsh), then compiled.
      # Exclusive locking: one page owns the database, and WAL then keeps its index in
      # memory instead of a shared-memory file the browser's file system lacks.
      mkdir -p "$b"
      (cd "$b" && "$dir/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null &&
        emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1 -c sqlite3.c -o sqlite3.o &&
        emar rcs libsqlite3.a sqlite3.o) >&2
      mkdir -p "$prefix/include" "$prefix/lib"
      cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
      cp "$b/libsqlite3.a" "$prefix/lib/"
      ;;
    nlohmann-json3)
      ecmake "$dir" "$b" -DJSON_BuildTests=OFF -DJSON_Install=ON
      ;;
    googletest)
      ecmake "$dir" "$b" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON
      ;;
    *)
      log "no recipe for $pkg"
      exit 1
      ;;
  esac
  rm -rf "$b"
}

build_stack() {
  install_tools
  mkdir -p "$prefix" "$src"
  export NODE_PATH=/usr/share/nodejs
  export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
  local pkg version dir stamp t0 rebuilt=0
  for pkg in "${stack[@]}"; do
    stamp=$prefix/.built-$pkg
    # Built before from the newest listed version, on libraries that did not change:
    # nothing to do.
    if [ "$rebuilt" = 0 ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$(source_versions "$pkg" | head -1)" ]; then
      continue
    fi
    # Else the newest version with a source; built before from that one: nothing to do.
    fetch_source "$pkg" || exit 1
    if [ "$rebuilt" = 0 ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
      continue
    fi
    # The libraries after it in the list may be built on it: they follow.
    rebuilt=1
    log "building $pkg $version"
    t0=$SECONDS
    build_lib "$pkg" "$dir"
    echo "$version" >"$stamp"
    log "built $pkg in $((SECONDS - t0)) s"
  done
}

build_game() {
  build_stack
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S "$root" -B "$obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSNOUT_WEB_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DSNOUT_TESTS=ON >/dev/null
  cmake --build "$obj" -j "$jobs"
  mkdir -p "$out"
  cp "$obj/web/snoutline.html" "$out/index.html"
  cp "$obj/web/snoutline.js" "$obj/web/snoutline.wasm" "$obj/web/snoutline.data" "$out/"
  log "the game is in ${out#"$root"/}/ ($(du -ch "$out"/snoutline.wasm "$out"/snoutline.data | tail -1 | cut -f1) of WASM and data)"
}

# puppeteer-core only drives a browser (Debian's chromium); it downloads none.
install_driver() {
  local npmdir=$deps/npm
  if ! cmp -s "$root/scripts/web/package.json" "$npmdir/package.json" || [ ! -d "$npmdir/node_modules/puppeteer-core" ]; then
    mkdir -p "$npmdir"
    cp "$root/scripts/web/package.json" "$npmdir/package.json"
    (cd "$npmdir" && npm install --no-package-lock --no-audit --no-fund --ignore-scripts --loglevel=error >&2)
  fi
}

serve_game() {
  build_game
  exec node "$root/scripts/web/serve.cjs" "$out" "${PORT:-8026}"
}

test_game() {
  build_game
  install_driver
  log "node tests of the browser back-ends"
  ctest --test-dir "$obj" --output-on-failure
  log "the browser test"
  mkdir -p "$root/build/web-test"
  NODE_PATH=$deps/npm/node_modules node "$root/scripts/web/test.cjs" "$out" \
    "$root/assets/Levels/Level1.solution.jsonl" "$root/build/web-test/win.png"
}

cmd=${1:-build}
case $cmd in
  build) build_game ;;
  deps) build_stack ;;
  serve) serve_game ;;
  test) test_game ;;
  *)
    echo "usage: scripts/web.sh [build|deps|serve|test]" >&2
    exit 2
    ;;
esac
