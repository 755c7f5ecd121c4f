/*
 * Loads image files as RGBA32 surfaces and controls how long a picture holds its pixels. pixels()
 * fills the surface on demand through decodeFile and uploaded() drops it, so the two can alternate
 * while a file is set.
 */
#include "engine/content/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace wp {

Picture::~Picture() {
    if (surface) SDL_FreeSurface(surface);
}

SDL_Surface* Picture::decodeFile(const std::filesystem::path& file, const std::string& what,
                                 bool* opaque) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::write("Picture " + what + " could not be read: " + IMG_GetError());
        return nullptr;
    }
    // Read before the conversion, because an RGBA32 surface has an alpha channel whatever the file
    // had.
    if (opaque)
        *opaque = !SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) && !SDL_HasColorKey(loaded);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) Log::write("Picture " + what + " could not be converted: " + SDL_GetError());
    return rgba;
}

SDL_Surface* Picture::pixels() const {
    // A failed decode leaves the surface null, so the next call tries the file again.
    if (!surface && !empty() && !file.empty()) surface = decodeFile(file, path, &opaque);
    return surface;
}

void Picture::uploaded() const {
    if (keepPixels || !surface || file.empty()) return;
    SDL_FreeSurface(surface);
    surface = nullptr;
}

}  // namespace wp
