#include "engine/content/Picture.h"

#include <SDL.h>

namespace wp {

Picture::~Picture() {
    if (surface) SDL_FreeSurface(surface);
}

}  // namespace wp
