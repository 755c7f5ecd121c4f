/*
 * Decodes pictures to RGBA32 surfaces, either on the spot or ahead of time on the background
 * worker. decodeAhead() shares a PictureDecode with the worker, and its mutex and state decide
 * which side does the decoding. pixels() collects that result or decodes by itself, and uploaded()
 * then lets go of what can be made again.
 */
#include "engine/content/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <mutex>
#include <utility>

#include "engine/core/BackgroundJobs.h"
#include "engine/core/Log.h"

namespace wp {

// The pixels of one picture being decoded on the worker, and what came of it.
struct PictureDecode {
    // The worker moves Queued to Running to Done; pixels() moves Queued to Taken, which tells the
    // worker to leave the job alone.
    enum class State { Queued, Running, Done, Taken };
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::Queued;
    SDL_Surface* surface = nullptr;  // owned until taken
    bool opaque = false;
    std::string error;

    PictureDecode() = default;
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;
    // Frees a result nobody collected, as when the picture went away while the worker was
    // decoding.
    ~PictureDecode() {
        if (surface) SDL_FreeSurface(surface);
    }
};

Picture::~Picture() {
    if (surface) SDL_FreeSurface(surface);
}

SDL_Surface* Picture::decode(const std::filesystem::path& file, bool* opaque, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = std::string("could not be read: ") + IMG_GetError();
        return nullptr;
    }
    // Asked of the loaded surface, because the RGBA32 copy has an alpha channel whatever the file
    // had.
    if (opaque)
        *opaque = !SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) && !SDL_HasColorKey(loaded);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) error = std::string("could not be converted: ") + SDL_GetError();
    return rgba;
}

SDL_Surface* Picture::decodeFile(const std::filesystem::path& file, const std::string& what,
                                 bool* opaque) {
    std::string error;
    SDL_Surface* s = decode(file, opaque, error);
    if (!s) Log::write("Picture " + what + " " + error);
    return s;
}

void Picture::decodeAhead() const {
    if (surface || decoding || empty() || !decodable()) return;
    decoding = std::make_shared<PictureDecode>();
    // The worker holds the decode only while it works on it: a picture gone before its turn
    // costs nothing.
    std::weak_ptr<PictureDecode> weak = decoding;
    // SDL_image reports its errors through SDL's per-thread error text.
    BackgroundJobs::atWorkerEnd(&SDL_TLSCleanup);
    // File and source are copied into the job, since the picture may be destroyed while the worker
    // is still decoding.
    BackgroundJobs::start(
        [weak, file = file, source = source] {
            const auto d = weak.lock();
            if (!d) return;
            {
                std::lock_guard lock(d->mutex);
                if (d->state != PictureDecode::State::Queued) return;  // taken meanwhile
                d->state = PictureDecode::State::Running;
            }
            std::string error;
            bool opaque = false;
            // Decoded with the mutex released, so decodePending() on the main loop does not wait
            // for a whole decode.
            SDL_Surface* s = source ? source(&opaque, error) : decode(file, &opaque, error);
            std::lock_guard lock(d->mutex);
            d->surface = s;
            d->opaque = opaque;
            d->error = std::move(error);
            d->state = PictureDecode::State::Done;
            d->finished.notify_all();
        },
        nullptr);
}

// False also after a failed decode: Done covers both outcomes, and pixels() reports the failure.
bool Picture::decodePending() const {
    if (!decoding) return false;
    std::lock_guard lock(decoding->mutex);
    return decoding->state == PictureDecode::State::Queued ||
           decoding->state == PictureDecode::State::Running;
}

SDL_Surface* Picture::pixels() const {
    if (!surface && decoding) {
        // Moving the pointer out makes this a one-time handover: after a failure the next call
        // finds no decode and tries the file or source afresh.
        const auto d = std::move(decoding);
        std::unique_lock lock(d->mutex);
        if (d->state != PictureDecode::State::Queued) {
            // The state is Running or Done here; Done passes at once, Running blocks until the
            // worker notifies.
            d->finished.wait(lock, [&] { return d->state == PictureDecode::State::Done; });
            // Ownership passes to the picture, so the PictureDecode destructor finds null and does
            // not free the surface twice.
            surface = std::exchange(d->surface, nullptr);
            if (!surface) {
                Log::write("Picture " + path + " " + d->error);
                return nullptr;
            }
            opaque = d->opaque;
            return surface;
        }
        d->state = PictureDecode::State::Taken;  // not begun: decoded here, below
    }
    if (surface || empty()) return surface;
    if (source) {
        std::string error;
        surface = source(&opaque, error);
        if (!surface) Log::write("Picture " + path + " " + error);
    } else if (!file.empty()) {
        surface = decodeFile(file, path, &opaque);
    }
    return surface;
}

void Picture::uploaded() const {
    // Drops a decode that was never collected; if it is still queued, the worker's weak pointer
    // finds nothing and skips it.
    decoding.reset();
    // Pixels that could not be made again stay, even when keepPixels is false.
    if (keepPixels || !surface || !decodable()) return;
    SDL_FreeSurface(surface);
    surface = nullptr;
}

}  // namespace wp
