#!/usr/bin/env bash
# Holds the layers of the code:
# - the game code includes no SDL, curl, <filesystem> or JSON library (it reaches them through
#   the engine only);
# - the folders stand in one order, engine < app < cycle < rewards, settings, ads < games, and
#   no include runs up it (a folder includes its own floor and those below; rewards,
#   settings and ads are one floor). The engine, at the bottom, includes no game code, and
#   a game includes no other game's folder. unused/ (components that no scene uses and no
#   code makes) stands above them all: nothing includes it.
set -euo pipefail
cd "$(dirname "$0")/../.."
game_dirs=(src/app src/cycle src/games src/rewards src/settings src/ads src/unused)
present=()
for d in "${game_dirs[@]}"; do [[ -d "$d" ]] && present+=("$d"); done
status=0
if ((${#present[@]})); then
    # SDL2 headers (<SDL.h>, <SDL2/...>, <SDL_mixer.h>), curl, <filesystem>, nlohmann json.
    if grep -rnE --include='*.h' --include='*.cpp' \
        '^\s*#\s*include\s*[<"](SDL[^/]*\.h|SDL2/|curl/|filesystem>|nlohmann/)' "${present[@]}"; then
        echo "layering check: game code above includes SDL, curl, <filesystem> or the JSON library" >&2
        status=1
    fi
fi

# The floor of each folder under src/; the services server stands apart from all of them.
floor_of() {
    case "$1" in
        engine) echo 0 ;;
        app) echo 1 ;;
        cycle) echo 2 ;;
        rewards | settings | ads) echo 3 ;;
        games) echo 4 ;;
        unused) echo 5 ;;
        services) echo 9 ;;
        *) echo "" ;;
    esac
}
against=0
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    from=$(echo "$file" | cut -d/ -f2)
    to=$(echo "$text" | sed -E 's/^\s*#\s*include\s*"([a-z]+)\/.*/\1/')
    fromFloor=$(floor_of "$from")
    toFloor=$(floor_of "$to")
    [[ -z "$fromFloor" || -z "$toFloor" ]] && continue
    # The services server and the game never include each other.
    fromServices=0 toServices=0
    [[ "$from" == services ]] && fromServices=1
    [[ "$to" == services ]] && toServices=1
    otherGame=0
    if [[ "$from" == games && "$to" == games ]]; then
        [[ "$(echo "$file" | cut -d/ -f3)" != "$(echo "$text" | sed -E 's/.*"games\/([^/]+)\/.*/\1/')" ]] && otherGame=1
    fi
    if ((fromServices != toServices || toFloor > fromFloor || otherGame)); then
        why="$from includes $to, above it"
        ((otherGame)) && why="one game includes another game's folder"
        echo "$file:$line: $why: ${text#"${text%%[![:space:]]*}"}" >&2
        against=$((against + 1))
    fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*"[a-z]+/' src || true)
echo "layering check: $against includes against the folder order engine < app < cycle < rewards/settings/ads < games"
if ((against > 0)); then status=1; fi
if ((status == 0)); then echo "layering check: game and engine keep to their layers"; fi
exit "$status"
