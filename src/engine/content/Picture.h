#pragma once
// A decoded picture from the content tree. The surface is RGBA32 so the renderers can
// upload it as is; a null surface is the empty slot a missing file leaves (draws nothing).
#include <string>

struct SDL_Surface;

namespace wp {

struct Picture {
    std::string path;  // content path without extension, e.g. "pictures/ui/star"
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;  // owned; freed with the picture

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    bool empty() const { return surface == nullptr; }
};

}  // namespace wp
