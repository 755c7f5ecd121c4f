#!/usr/bin/env bash
# Builds the SDL2 stack for the browser (SDL2, SDL2_image with PNG, SDL2_mixer with Ogg
# Vorbis, SDL2_ttf with FreeType, and zlib, libpng, libogg, libvorbis, FreeType under them)
# from Debian's own source packages, at the versions the native build links, with emscripten.
#
# The sources come through apt's ordinary source download, but with a private apt state
# (its own sources list, lists and cache), so the machine's apt set-up is never touched: the
# deb-src lines are made at run time from the machine's own deb lines.
#
# Everything is built once into a cache folder outside the work tree, keyed by the emscripten
# version and the package versions; later builds find it and skip all of this.
#
# Usage: sdl-stack.sh            prints the prefix folder (building it first when missing)
# Environment: WORDPETS_WEB_CACHE  the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/wordpets-web)
#              WORDPETS_APT_LOCK   a lock file that apt commands are run under (flock), if set
set -euo pipefail

cache_root="${WORDPETS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wordpets-web}"
jobs="${WORDPETS_WEB_JOBS:-$(nproc)}"

# emscripten's JavaScript tools load Debian's node modules (acorn); a Node.js that did not come
# from Debian does not look in their folder by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

log() { echo "sdl-stack: $*" >&2; }

# The packages, by the -dev package whose version the native build uses, and the folder name
# their source unpacks to.
DEV_PACKAGES=(zlib1g-dev libpng-dev libogg-dev libvorbis-dev libfreetype-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev)

version_of() {
  local v
  v="$(dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true)"
  if [ -z "$v" ]; then
    v="$(apt-cache policy "$1" | awk '/Candidate:/ {print $2}')"
  fi
  if [ -z "$v" ] || [ "$v" = "(none)" ]; then
    log "no version of $1 is known to apt"
    exit 1
  fi
  echo "$v"
}

emver="$(emcc --version | head -1 | sed -E 's/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/')"
key="emscripten-$emver"
declare -A VERSION
for p in "${DEV_PACKAGES[@]}"; do
  VERSION[$p]="$(version_of "$p")"
  key+=" $p=${VERSION[$p]}"
done
# The build recipe below is part of the key too: a changed recipe builds a new stack.
key+=" recipe=$(sha256sum "$0" | cut -c1-16)"
stack="$cache_root/stack-$(echo "$key" | sha256sum | cut -c1-16)"
prefix="$stack/prefix"

if [ -f "$stack/done" ]; then
  echo "$prefix"
  exit 0
fi

with_lock() {
  if [ -n "${WORDPETS_APT_LOCK:-}" ]; then flock "$WORDPETS_APT_LOCK" "$@"; else "$@"; fi
}

# --- the private apt state and the sources -------------------------------------------
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/etc/sources.list.d" "$apt_dir/etc/preferences.d" "$apt_dir/state/lists/partial" \
  "$apt_dir/cache/archives/partial"

# deb-src lines from the machine's deb lines: one-line files and deb822 files alike.
make_source_list() {
  : >"$apt_dir/etc/sources.list"
  rm -f "$apt_dir/etc/sources.list.d/"*
  local f n=0
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$apt_dir/etc/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    # Types: deb [deb-src] becomes Types: deb-src; stanzas that are switched off stay off.
    sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$apt_dir/etc/sources.list.d/machine-$n.sources"
  done
  if ! grep -qs . "$apt_dir/etc/sources.list" && [ "$n" -eq 0 ]; then
    log "the machine has no apt sources to take deb-src lines from"
    exit 1
  fi
}

APT_OPTS=(-o "Dir::Etc::sourcelist=$apt_dir/etc/sources.list"
  -o "Dir::Etc::sourceparts=$apt_dir/etc/sources.list.d"
  -o "Dir::Etc::preferencesparts=$apt_dir/etc/preferences.d"
  -o "Dir::State=$apt_dir/state" -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

src_dir="$stack/src"
mkdir -p "$src_dir"
fetch_sources() {
  local want=() p
  for p in "${DEV_PACKAGES[@]}"; do
    if ! ls -d "$src_dir/.got-$p" >/dev/null 2>&1; then want+=("$p=${VERSION[$p]}"); fi
  done
  [ "${#want[@]}" -eq 0 ] && return 0
  make_source_list
  log "updating the private source lists"
  with_lock apt-get "${APT_OPTS[@]}" -q update >&2
  for p in "${want[@]}"; do
    log "fetching the source of $p"
    # The archive keeps only the newest revision of a release; when the installed one has
    # gone from it (a security update since), the newest source of the package is taken.
    if ! (cd "$src_dir" && with_lock apt-get "${APT_OPTS[@]}" -q source "$p" >&2); then
      log "the source of $p is no longer in the archive; taking its newest source"
      (cd "$src_dir" && with_lock apt-get "${APT_OPTS[@]}" -q source "${p%%=*}" >&2)
    fi
    touch "$src_dir/.got-${p%%=*}"
  done
}
fetch_sources

# The unpacked folder of a source package: NAME-UPSTREAMVERSION.
source_folder() {
  local d
  d="$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)"
  if [ -z "$d" ]; then
    log "no unpacked source for $1 in $src_dir"
    exit 1
  fi
  echo "$d"
}

# --- the builds ----------------------------------------------------------------------
mkdir -p "$prefix"
CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2"
  # Configure checks that run a test program run it in Node.js; this emscripten loads its
  # wasm with fetch where fetch exists, which Node.js has only for addresses, not files.
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch")

build() {
  local name="$1"
  shift
  local src build_dir
  src="$(source_folder "$name")"
  build_dir="$stack/build/$name"
  if [ -f "$build_dir/.installed" ]; then return 0; fi
  log "building $(basename "$src")"
  rm -rf "$build_dir"
  emcmake cmake -S "$src" -B "$build_dir" "${CMAKE_COMMON[@]}" "$@" >"$stack/$name.log" 2>&1 ||
    { tail -40 "$stack/$name.log" >&2; exit 1; }
  cmake --build "$build_dir" -j "$jobs" >>"$stack/$name.log" 2>&1 ||
    { tail -40 "$stack/$name.log" >&2; exit 1; }
  cmake --install "$build_dir" >>"$stack/$name.log" 2>&1 ||
    { tail -40 "$stack/$name.log" >&2; exit 1; }
  touch "$build_dir/.installed"
}

# zlib's own configure script (its CMake list names Windows files Debian's source leaves out).
build_zlib() {
  local src build_dir
  src="$(source_folder zlib)"
  build_dir="$stack/build/zlib"
  if [ -f "$build_dir/.installed" ]; then return 0; fi
  log "building $(basename "$src")"
  rm -rf "$build_dir"
  mkdir -p "$stack/build"
  cp -a "$src" "$build_dir"
  (cd "$build_dir" && CFLAGS="-O2" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$stack/zlib.log" 2>&1 ||
    { tail -40 "$stack/zlib.log" >&2; exit 1; }
  touch "$build_dir/.installed"
}

build_zlib
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DM_LIBRARY=""
build libogg -DINSTALL_DOCS=OFF
build libvorbis
build freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

echo "$key" >"$stack/done"
log "built into $prefix"
echo "$prefix"
