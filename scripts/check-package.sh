#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, starts the installed game the way
# its menu entry does and plays into a game, runs the desktop validators on the installed
# files, then removes the package and checks that every file it installed is gone.
# Needs root or sudo; refuses to run while the game is installed, and removes the package
# again when a check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

if dpkg-query -W -f='${Status}' wordpets 2>/dev/null | grep -q "install ok installed"; then
  echo "check-package: wordpets is installed already; remove it first" >&2
  exit 1
fi

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target wordpets wordpets-services content icons
rm -f build/release/wordpets_*.deb
(cd build/release && cpack -G DEB)
deb="$(ls build/release/wordpets_*.deb)"
dpkg-deb -I "$deb" | grep -E "^ (Package|Version|Depends):"

work="$(mktemp -d)"
installed=0
cleanup() {
  if [ "$installed" -eq 1 ]; then $SUDO apt-get remove -y -q wordpets >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' > "$work/files"

$SUDO apt-get install -y -q "./$deb"
installed=1

desktop=/usr/share/applications/org.wordpets.WordPets.desktop
desktop-file-validate "$desktop"
appstreamcli validate --no-net /usr/share/metainfo/org.wordpets.WordPets.metainfo.xml
# The menu's command line, started from another folder as a fresh user, headless.
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
mkdir -p "$work/home" "$work/cwd"
play() {  # commands on stdin; the game's answers on stdout, its log in $work/log
  (cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$work/home" $exec_line --headless --control \
    --services http://127.0.0.1:9/ 2>"$work/log")
}
answers="$(printf 'advance 1\nquit\n' | play)"
answers+=$'\n'"$(printf 'advance 2\nclick PlayBtn\nadvance 2\nclick GameBtn1\nadvance 6\nscreenshot %s\nquit\n' \
  "$work/game.png" | play)"
echo "$answers"
grep -q "Content folder /usr/share/wordpets/content" "$work/log"
if echo "$answers" | grep -q '"ok":false'; then
  echo "check-package: the installed game refused a command" >&2
  exit 1
fi
test -s "$work/game.png"
test -n "$(ls -A "$work/home/.local/share/WordPets/WordPets")"
test -z "$(ls -A "$work/cwd")"

$SUDO apt-get remove -y -q wordpets
installed=0
left=0
while read -r f; do
  if [ -e "$f" ]; then echo "check-package: left behind: $f" >&2; left=$((left + 1)); fi
done < "$work/files"
if [ -d /usr/share/wordpets ]; then echo "check-package: /usr/share/wordpets is left" >&2; left=1; fi
[ "$left" -eq 0 ]
echo "check-package: $deb installs, plays, validates and removes cleanly"
