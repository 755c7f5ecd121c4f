#!/usr/bin/env bash
# Installs the Debian packages a command of the project needs:
#   install-deps.sh play   building the game and its content, and playing it
#   install-deps.sh test   that, and the tests, benchmarks, source and package checks (default)
#   install-deps.sh web    play's, and the browser build and its tests (scripts/web.sh)
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
need="${1:-test}"

PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  libvorbis-dev flite1-dev libcurl4-openssl-dev ca-certificates nlohmann-json3-dev libcpp-httplib-dev
  fonts-sil-andika fontconfig
  sox libsox-fmt-all vorbis-tools librsvg2-bin python3
  festival festvox-us-slt-hts
)
TEST_PACKAGES=(
  git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb x11-utils time xdotool openbox
  desktop-file-utils appstream appstream-util lintian file
)

# emscripten compiles the game and the SDL2 stack; dpkg-dev unpacks Debian's source packages
# of that stack; chromium runs the browser tests. npm comes with Node.js where Node.js came
# from elsewhere than Debian, so Debian's npm is only added when there is none.
WEB_PACKAGES=(emscripten dpkg-dev xz-utils chromium)
if ! command -v npm >/dev/null 2>&1; then WEB_PACKAGES+=(npm); fi

case "$need" in
  play) PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  test) PACKAGES=("${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  web) PACKAGES=("${PLAY_PACKAGES[@]}" "${WEB_PACKAGES[@]}") ;;
  *) echo "usage: install-deps.sh [play|test|web]" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
