#!/usr/bin/env bash
# Fails when the game code includes SDL, curl, <filesystem> or the JSON library, or when the
# engine includes game code. The game reaches all of those through the engine only.
set -euo pipefail
cd "$(dirname "$0")/../.."
game_dirs=(src/app src/cycle src/games src/rewards src/settings src/ads)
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
if grep -rnE --include='*.h' --include='*.cpp' \
    '^\s*#\s*include\s*"(app|cycle|games|rewards|settings|ads|services)/' src/engine; then
    echo "layering check: the engine includes game code above" >&2
    status=1
fi
if ((status == 0)); then echo "layering check: game and engine keep to their layers"; fi
exit "$status"
