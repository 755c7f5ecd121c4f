#include "engine/net/HttpRequest.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/content/Picture.h"
#include "engine/core/Log.h"

namespace wp {

void HttpRequest::finish(long status, std::string body, std::string error) {
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    done_ = true;
}

void HttpRequest::notify() {
    if (cancelled_) return;
    // Moved out first, so a callback that holds this request does not keep itself alive
    // through it, and runs once only.
    auto cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb(*this);
}

void HttpRequest::cancel() {
    cancelled_ = true;
    callback_ = nullptr;
}

std::shared_ptr<Picture> HttpRequest::picture() const {
    if (decoded_ || !done_) return picture_;
    decoded_ = true;
    if (body_.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(body_.data(), static_cast<int>(body_.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::write("Http: the body of " + url_ + " is not a picture: " + IMG_GetError());
        return nullptr;
    }
    // The renderers take RGBA32 as is, like pictures from the content tree.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::write("Http: could not convert the picture of " + url_ + ": " + SDL_GetError());
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->path = url_;
    p->width = rgba->w;
    p->height = rgba->h;
    p->surface = rgba;
    picture_ = std::move(p);
    return picture_;
}

}  // namespace wp
