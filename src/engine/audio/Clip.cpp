/*
 * Frees the chunk a clip holds, if any, on destruction.
 */
#include "engine/audio/Clip.h"

#include <SDL_mixer.h>

namespace wp {

Clip::~Clip() {
    if (chunk) Mix_FreeChunk(chunk);
}

}  // namespace wp
