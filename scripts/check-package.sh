#!/usr/bin/env bash
# Builds the Debian packages (wordpets and wordpets-data), has lintian check them (any error
# or warning fails), installs them on this machine, starts the installed game the way its
# menu entry does and plays into a game, runs the desktop and AppStream validators on the
# installed files, checks under Xvfb that the window pairs with its menu entry and that the
# desktop keys work (F11, Escape, Ctrl+Q), then removes the packages and checks that every
# file they installed is gone.
# Needs root or sudo; refuses to run while the game is installed, and removes the packages
# again when a check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
PACKAGES=(wordpets wordpets-data)

for p in "${PACKAGES[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "check-package: $p is installed already; remove it first" >&2
    exit 1
  fi
done

bash scripts/install-deps.sh test
cmake --preset release
cmake --build --preset release -j "${JOBS:-$(nproc)}" \
  --target wordpets wordpets-services content icons screenshots compressed_docs
rm -f build/release/wordpets*.deb
(cd build/release && cpack -G DEB)
debs=(build/release/wordpets_*.deb build/release/wordpets-data_*.deb)
for deb in "${debs[@]}"; do
  dpkg-deb -I "$deb" | grep -E "^ (Package|Version|Architecture|Depends):"
done
# Every error and warning fails; informational tags are printed, not held against it.
lintian --fail-on error,warning --info "${debs[@]}"

work="$(mktemp -d)"
installed=0
xvfb=""
wm=""
game=""
cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  if [ "$installed" -eq 1 ]; then $SUDO apt-get remove -y -q "${PACKAGES[@]}" >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
for deb in "${debs[@]}"; do
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$'
done > "$work/files"

$SUDO apt-get install -y -q "${debs[@]/#/./}"
installed=1
test -x /usr/games/wordpets
test -x /usr/games/wordpets-services
/usr/games/wordpets-services --version
# A desktop user's PATH has /usr/games (Debian's /etc/profile); root's has not.
case ":$PATH:" in *:/usr/games:*) ;; *) export PATH="$PATH:/usr/games" ;; esac

desktop=/usr/share/applications/org.wordpets.WordPets.desktop
metainfo=/usr/share/metainfo/org.wordpets.WordPets.metainfo.xml
desktop-file-validate "$desktop"
appstreamcli validate --pedantic --no-net "$metainfo"
appstream-util validate --nonet "$metainfo"
for shot in $(sed -n 's|.*<image[^>]*>.*/\([^/<]*\.png\)</image>.*|\1|p' "$metainfo"); do
  test -s "/usr/share/wordpets/screenshots/$shot"
done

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

# In a window, under a window manager: the desktop finds the menu entry by the window's
# class; F11 puts the window in full screen and Escape takes it out; Escape on the main menu
# does not quit; Ctrl+Q does, with status 0.
exec 9< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ xvfb <&9
read -r display <&9
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
wm=$!
(cd "$work/cwd" && HOME="$work/home" exec $exec_line \
  --services http://127.0.0.1:9/ >"$work/window.log" 2>&1) &
game=$!
win=""
for _ in $(seq 50); do
  win="$(xdotool search --class org.wordpets.WordPets 2>/dev/null | head -1 || true)"
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "check-package: the game's window did not open" >&2; exit 1; }
class="$(xprop -id "$win" WM_CLASS)"
wmclass="$(sed -n 's/^StartupWMClass=//p' "$desktop")"
echo "window: $class"
if [ "$class" != "WM_CLASS(STRING) = \"$wmclass\", \"$wmclass\"" ]; then
  echo "check-package: the window's class is not the menu entry's StartupWMClass $wmclass" >&2
  exit 1
fi
sleep 2  # the main menu is up
xdotool windowactivate --sync "$win"
fullscreen() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
key() { xdotool key "$1"; sleep 1; }
key F11
fullscreen || { echo "check-package: F11 did not make the window full screen" >&2; exit 1; }
key Escape
! fullscreen || { echo "check-package: Escape did not leave full screen" >&2; exit 1; }
key Escape
kill -0 "$game" || { echo "check-package: Escape on the main menu quit the game" >&2; exit 1; }
key ctrl+q
for _ in $(seq 25); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$game" 2>/dev/null; then echo "check-package: Ctrl+Q did not quit" >&2; exit 1; fi
wait "$game" || { echo "check-package: the game ended with status $?" >&2; exit 1; }
game=""
echo "window: F11, Escape and Ctrl+Q work"
kill "$wm" 2>/dev/null || true
wm=""
unset DISPLAY

$SUDO apt-get remove -y -q "${PACKAGES[@]}"
installed=0
left=0
while read -r f; do
  if [ -e "$f" ] || [ -L "$f" ]; then echo "check-package: left behind: $f" >&2; left=$((left + 1)); fi
done < "$work/files"
if [ -d /usr/share/wordpets ]; then echo "check-package: /usr/share/wordpets is left" >&2; left=1; fi
[ "$left" -eq 0 ]
echo "check-package: ${debs[*]} pass lintian, install, play, validate and remove cleanly"
