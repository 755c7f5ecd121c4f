#include "engine/render/Graphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <utility>

#include "engine/content/Picture.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/KeyFocus.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/ui/Canvas.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/InputField.h"
#include "engine/render/ui/Text.h"
#include "engine/store/AtomicFile.h"

namespace wp {

struct Graphics::Sizing {
    int w = 0, h = 0, flip = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    std::atomic<bool> done = false;
    SDL_Surface* result = nullptr;  // written by the worker before `done`; owned until taken

    Sizing() = default;
    Sizing(const Sizing&) = delete;
    Sizing& operator=(const Sizing&) = delete;
    ~Sizing() {
        if (result) SDL_FreeSurface(result);
    }
};

namespace {
constexpr std::uint64_t kKeepTextFrames = 120;
// Frames held back at most for pictures scaled on the worker; then they are made at once.
constexpr int kMaxHeldFrames = 20;
constexpr std::uint64_t kKeepPictureFrames = 1800;
constexpr std::uint64_t kKeepSizedFrames = 120;
constexpr std::uint64_t kSweepEvery = 60;
// A size asked for this many frames running is steady: worth a texture (or a text
// rendering) of its own.
constexpr int kSteadyFrames = 6;
// Sized textures kept per picture (the least lately used goes), and sizes followed. Six hold
// every size a breathing pet passes through, so none is made twice.
constexpr size_t kSizesPerPicture = 6;
constexpr size_t kSizesFollowed = 8;
constexpr float kFieldPadding = 14;  // canvas units between a field's edge and its text

// Clamps before scaling, so a tint outside 0 to 1 saturates instead of wrapping round in the 8-bit
// value. Rounds to nearest: 0.5 gives 127.5, which becomes 128.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// Walks the tree depth first, a parent's items before its children's. An inactive object ends the
// walk there, hiding its whole subtree, while a disabled component hides just itself. `seq` is
// passed by reference, so a single counter runs on through the recursion and from scene to scene.
void gather(GameObject& obj, std::vector<DrawItem>& out, std::uint32_t& seq) {
    if (!obj.activeSelf()) return;
    for (auto& c : obj.components()) {
        if (!c->enabled()) continue;
        if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()))
            s->collect(out, seq);
        else if (auto* t = dynamic_cast<TextRenderer*>(c.get()))
            t->collect(out, seq);
        else if (auto* p = dynamic_cast<ParticleBurst*>(c.get()))
            p->collect(out, seq);
    }
    for (size_t i = 0; i < obj.children().size(); ++i) gather(*obj.children()[i], out, seq);
}
}  // namespace

// The renderer is borrowed, not owned. Without one the object still works as an empty shell:
// draw() and the texture lookups test renderer_ and return early.
Graphics::Graphics(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer_) {
        Log::write("Graphics: no renderer; nothing will be drawn");
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Opaque pictures made at their size on the screen take the screen's own pixel format,
    // so drawing them is a plain copy of rows.
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        // Four bytes per pixel is a condition, not a preference: sizedFromPixels() wraps pixels as
        // 32-bit surfaces and turnOver() moves them as Uint32. Formats with alpha are left out
        // because this one is used for opaque pictures alone. When the test fails, pictures keep
        // their own format.
        if (SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_ALPHA(format) &&
            !SDL_ISPIXELFORMAT_FOURCC(format))
            opaqueFormat_ = format;
    }
    // One white pixel stands for any plain coloured rectangle. copy() recognises this texture by
    // its pointer and fills the rectangle instead; the pixel itself is stretched only when the
    // rectangle is turned.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 px = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

// SDL textures belong to their renderer, so this object has to be destroyed while the renderer is
// still alive.
Graphics::~Graphics() {
    for (auto& [p, e] : pictures_) destroy(e);
    for (auto& [o, e] : texts_) SDL_DestroyTexture(e.tex.texture);
    if (white_) SDL_DestroyTexture(white_);
}

// The order returned is back to front: drawWorld() draws from the start of the list to its end and
// takes later items to lie over earlier ones. Without a world the list is empty.
std::vector<DrawItem> Graphics::gatherWorld() {
    std::vector<DrawItem> items;
    if (!World::exists()) return items;
    std::uint32_t seq = 0;
    for (Scene* s : World::current().scenes().loadedScenes())
        for (size_t i = 0; i < s->roots().size(); ++i) gather(*s->roots()[i], items, seq);
    sortForDrawing(items);
    return items;
}

void Graphics::destroy(PictureEntry& e) {
    e.sizing.reset();
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    for (SizedTexture& s : e.sized) SDL_DestroyTexture(s.texture);
    e.sized.clear();
}

// Counts the textures made at a particular size; a picture's own full-size texture is not
// included.
size_t Graphics::sizedTextures() const {
    size_t n = 0;
    for (const auto& [p, e] : pictures_) n += e.sized.size();
    return n;
}

// Finds or creates the cache entry for a picture and marks it as used in this frame. The map is
// keyed by raw address and the entry holds just a weak reference, so the cache never keeps a
// picture alive. An address alone proves nothing, as a new picture may be allocated where a freed
// one lay; the weak reference must still lead to this very picture.
Graphics::PictureEntry* Graphics::entryOf(const std::shared_ptr<const Picture>& pic) {
    if (!renderer_ || !pic || pic->empty()) return nullptr;
    auto it = pictures_.find(pic.get());
    if (it != pictures_.end() && it->second.picture.lock() == pic) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (it != pictures_.end()) {  // a freed picture's address, used again
        destroy(it->second);
        pictures_.erase(it);
    }
    PictureEntry& e = pictures_[pic.get()];
    e.picture = pic;
    e.lastUsed = frame_;
    return &e;
}

SDL_Texture* Graphics::pictureTexture(const std::shared_ptr<const Picture>& pic) {
    PictureEntry* e = entryOf(pic);
    if (!e) return nullptr;
    if (e->texture) return e->texture;
    // Where frames may wait, a picture not decoded yet is decoded on the worker meanwhile.
    if (mayWait_ && !pic->surface && BackgroundJobs::threaded()) {
        pic->decodeAhead();
        if (pic->decodePending()) {
            waiting_ = true;
            return nullptr;
        }
    }
    SDL_Surface* px = pic->pixels();
    if (!px) return nullptr;
    e->texture = SDL_CreateTextureFromSurface(renderer_, px);
    madeTexture_ = true;
    e->textureW = px->w;
    e->textureH = px->h;
    pic->uploaded();
    if (!e->texture) {
        Log::write("Picture " + pic->path + " could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e->texture, SDL_ScaleModeLinear);
    return e->texture;
}

// Counts the frames in a row in which a size was asked for. Several requests within one frame
// count once, and a frame without a request starts the count again at 1. Asked for in frames 10,
// 11 and 12 it returns 1, 2, 3; asked for next in frame 14 it returns 1.
int Graphics::steadyFrames(SizeSeen& s) const {
    if (s.lastFrame != frame_) s.frames = s.lastFrame + 1 == frame_ ? s.frames + 1 : 1;
    s.lastFrame = frame_;
    return s.frames;
}

// Follows several sizes of one picture at once, since the same picture may be drawn at different
// sizes within a frame. Flips are part of the key because they are baked into the sized texture.
int Graphics::steadyFrames(std::vector<SizeSeen>& seen, int w, int h, int flip) const {
    for (SizeSeen& s : seen)
        if (s.w == w && s.h == h && s.flip == flip) return steadyFrames(s);
    // Sizes not asked for in this frame or the one before have lost their run, so they make room
    // first. If the list is still full, the one added earliest goes.
    std::erase_if(seen, [&](const SizeSeen& s) { return s.lastFrame + 1 < frame_; });
    if (seen.size() >= kSizesFollowed) seen.erase(seen.begin());
    seen.push_back({w, h, flip, 1, frame_});
    return 1;
}

SDL_Texture* Graphics::pictureTextureAt(const std::shared_ptr<const Picture>& pic, int w, int h,
                                        bool flipX, bool flipY, bool* exact) {
    if (exact) *exact = false;
    PictureEntry* e = entryOf(pic);
    if (!e) return nullptr;
    if (w <= 0 || h <= 0) return pictureTexture(pic);
    for (SizedTexture& s : e->sized) {
        if (s.w == w && s.h == h && s.flipX == flipX && s.flipY == flipY) {
            s.lastUsed = frame_;
            if (exact) *exact = true;
            return s.texture;
        }
    }
    if (e->texture && e->textureW == w && e->textureH == h && !flipX && !flipY) {
        if (exact) *exact = true;
        return e->texture;
    }
    // Making one costs about a copy of its pixels; a frame makes at most half a screen's
    // worth (and any one), so a scene that starts with many pieces spreads the work.
    const std::int64_t pixels = std::int64_t(w) * h;
    const bool affordable =
        madePixels_ == 0 || madePixels_ + pixels <= std::int64_t(outW_) * outH_ / 2;
    // A big picture is made at its first size straight away: it is most likely a backdrop
    // that stays put, and rescaling it meanwhile costs more than making it.
    const bool big = pixels * 4 >= std::int64_t(outW_) * outH_;
    const int steady = big && e->sized.empty() ? 1 : kSteadyFrames;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const int frames = steadyFrames(e->seen, w, h, flip);
    // Any other picture is made at its sizes from a texture of its own, made first (its
    // pixels may have been decoded while frames waited, and are let go once it is made).
    const bool ownFirst = !big && !e->texture;
    if (frames < steady || !affordable || ownFirst) {
        if (e->texture || e->sized.empty() || ownFirst) return pictureTexture(pic);
        return e->sized.front().texture;  // a big picture between sizes: the nearest at hand
    }
    SDL_Texture* tex = nullptr;
    if (big && e->sized.empty() && !e->texture &&
        (mayWait_ || (e->sizing && e->sizing->done.load()))) {
        tex = sizedOnWorker(pic, *e, w, h, flip);
        if (!tex && waiting_) return nullptr;
    }
    if (!tex) tex = makeSized(pic, *e, w, h, flip);
    madeTexture_ = true;
    if (!tex) return pictureTexture(pic);
    madePixels_ += pixels;
    if (e->sized.size() >= kSizesPerPicture) {
        auto oldest = std::min_element(e->sized.begin(), e->sized.end(),
                                       [](auto& a, auto& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->texture);
        e->sized.erase(oldest);
    }
    e->sized.push_back({w, h, flipX, flipY, tex, frame_});
    // A big picture's own texture is not needed while it is drawn at a size of its own.
    if (big && e->texture) {
        SDL_DestroyTexture(e->texture);
        e->texture = nullptr;
    }
    if (exact) *exact = true;
    return tex;
}

SDL_Texture* Graphics::makeSized(const std::shared_ptr<const Picture>& pic, PictureEntry& e, int w,
                                 int h, int flip) {
    Uint32 own = SDL_PIXELFORMAT_ARGB8888;
    if (e.texture) SDL_QueryTexture(e.texture, &own, nullptr, nullptr, nullptr);
    const Uint32 format = sizedFormat(*pic, e);
    // A picture without a texture of its own (a big one) goes straight from its pixels.
    SDL_Texture* tex = e.texture ? scaledCopy(e.texture, format, w, h, flip)
                                 : sizedFromPixels(*pic, format, w, h, flip);
    // A renderer that cannot draw into the screen's format draws into the picture's own.
    if (!tex && e.texture && format != own) tex = scaledCopy(e.texture, own, w, h, flip);
    if (!tex)
        Log::write("Picture " + pic->path + " could not be made at " + std::to_string(w) + "x" +
                   std::to_string(h) + ": " + SDL_GetError());
    return tex;
}

Uint32 Graphics::sizedFormat(const Picture& pic, const PictureEntry& e) const {
    // An opaque picture takes the screen's own format, so drawing it is a copy of rows.
    Uint32 own = SDL_PIXELFORMAT_ARGB8888;
    if (e.texture) SDL_QueryTexture(e.texture, &own, nullptr, nullptr, nullptr);
    return pic.opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN ? opaqueFormat_ : own;
}

// Draws one texture into a new one of the wanted size, flips included. This borrows the renderer's
// target and the source's blend mode, and both are put back before returning, also on failure, so
// a copy made in the middle of a frame does not divert the drawing that follows.
SDL_Texture* Graphics::scaledCopy(SDL_Texture* from, Uint32 format, int w, int h, int flip) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &mode);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);  // a copy, alpha and all
    // copy() leaves the last tint and opacity set on a texture. Without this reset they would be
    // baked into the new one and then applied a second time when it is drawn.
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    const bool ok = SDL_SetRenderTarget(renderer_, tex) == 0 &&
                    SDL_RenderCopyEx(renderer_, from, nullptr, nullptr, 0, nullptr,
                                     static_cast<SDL_RendererFlip>(flip)) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(from, mode);
    if (!ok) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

SDL_Texture* Graphics::sizedFromPixels(const Picture& pic, Uint32 format, int w, int h, int flip) {
    SDL_Surface* px = pic.pixels();
    if (!px) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    // The pixels in the texture's own order: swapped where they lie when the picture lets
    // them go afterwards anyway, else a copy. No other copy is made on the way.
    SDL_Surface* from = tex ? inFormat(px, format, !pic.keepPixels) : nullptr;
    SDL_Surface* into = nullptr;
    bool ok = from && SDL_LockTextureToSurface(tex, nullptr, &into) == 0;
    if (ok) {
        ok = stretchInto(from, into, flip);
        SDL_UnlockTexture(tex);
    }
    if (from) SDL_FreeSurface(from);
    pic.uploaded();
    if (!ok) {
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

SDL_Surface* Graphics::inFormat(SDL_Surface* px, Uint32 format, bool inPlace) {
    if (inPlace && SDL_ConvertPixels(px->w, px->h, px->format->format, px->pixels, px->pitch,
                                     format, px->pixels, px->pitch) == 0)
        return SDL_CreateRGBSurfaceWithFormatFrom(px->pixels, px->w, px->h, 32, px->pitch, format);
    return SDL_ConvertSurfaceFormat(px, format, 0);
}

bool Graphics::stretchInto(SDL_Surface* from, SDL_Surface* into, int flip) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    const bool ok = (from->w == into->w && from->h == into->h)
                        ? SDL_BlitSurface(from, nullptr, into, nullptr) == 0
                        : SDL_SoftStretchLinear(from, nullptr, into, nullptr) == 0;
    if (ok) turnOver(*into, flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL);
    return ok;
}

SDL_Texture* Graphics::sizedOnWorker(const std::shared_ptr<const Picture>& pic, PictureEntry& e,
                                     int w, int h, int flip) {
    if (e.sizing && (e.sizing->w != w || e.sizing->h != h || e.sizing->flip != flip))
        e.sizing.reset();
    if (!e.sizing) {
        if (!mayWait_) return nullptr;
        // The worker takes the pixels: a content picture lets them go (they are decoded
        // again if ever wanted) or has the worker decode them, one made in memory keeps its
        // own and the worker gets a copy.
        SDL_Surface* from = nullptr;
        std::filesystem::path file;
        const bool content = !pic->keepPixels && !pic->file.empty();
        if (content && !pic->surface && !pic->decoding)
            file = pic->file;
        else if (SDL_Surface* px = pic->pixels())
            from = content ? std::exchange(pic->surface, nullptr) : SDL_DuplicateSurface(px);
        if (!from && file.empty()) return nullptr;
        auto s = std::make_shared<Sizing>();
        s->w = w;
        s->h = h;
        s->flip = flip;
        s->format = sizedFormat(*pic, e);
        e.sizing = s;
        pic->uploaded();
        // SDL reports its errors through a per-thread text.
        BackgroundJobs::atWorkerEnd(&SDL_TLSCleanup);
        BackgroundJobs::start(
            [s, from, file]() mutable {
                std::string error;
                if (!from) from = Picture::decode(file, nullptr, error);
                if (!from) {
                    s->done.store(true);  // made on the main loop instead, which logs why
                    return;
                }
                SDL_Surface* in = inFormat(from, s->format, true);
                SDL_Surface* out =
                    in ? SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format) : nullptr;
                if (out && !stretchInto(in, out, s->flip)) {
                    SDL_FreeSurface(out);
                    out = nullptr;
                }
                if (in) SDL_FreeSurface(in);
                SDL_FreeSurface(from);
                s->result = out;
                s->done.store(true);
            },
            nullptr);
    }
    if (!e.sizing->done.load()) {
        if (mayWait_) {
            waiting_ = true;
        } else {
            e.sizing.reset();  // no waiting in this frame: it is made here instead
        }
        return nullptr;
    }
    const Uint32 format = e.sizing->format;
    SDL_Surface* ready = std::exchange(e.sizing->result, nullptr);
    e.sizing.reset();
    if (!ready) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (tex && SDL_UpdateTexture(tex, nullptr, ready->pixels, ready->pitch) != 0) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    SDL_FreeSurface(ready);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

// Flips a surface in place; its pixels must be four bytes each. Rows are found through the pitch,
// which can be larger than the width times 4.
void Graphics::turnOver(SDL_Surface& s, bool flipX, bool flipY) {
    auto* base = static_cast<Uint8*>(s.pixels);
    auto row = [&](int y) { return reinterpret_cast<Uint32*>(base + std::ptrdiff_t(y) * s.pitch); };
    if (flipX)
        for (int y = 0; y < s.h; ++y) std::reverse(row(y), row(y) + s.w);
    // Going halfway is enough, as each step swaps two rows: with 5 rows, 0 trades with 4 and 1
    // with 3, and row 2 stays. Going all the way would swap them back.
    if (flipY)
        for (int y = 0; y < s.h / 2; ++y) std::swap_ranges(row(y), row(y) + s.w, row(s.h - 1 - y));
}

// Tells whether a rectangle in output pixels lies wholly outside the output; one that merely
// touches an edge counts as outside. For a turned one the test is generous: a 30x40 rectangle is
// taken as reaching 25 pixels from its centre in each direction, whatever its angle, so it is
// never dropped while a corner still shows.
bool Graphics::offScreen(const SDL_FRect& dst, float rotationCcw) const {
    // Turned or not: the circle around a turned one.
    const float reach = rotationCcw == 0 ? 0 : std::hypot(dst.w, dst.h) * 0.5f;
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    const float halfW = rotationCcw == 0 ? dst.w * 0.5f : reach;
    const float halfH = rotationCcw == 0 ? dst.h * 0.5f : reach;
    return cx + halfW <= 0 || cy + halfH <= 0 || cx - halfW >= float(outW_) ||
           cy - halfH >= float(outH_);
}

void Graphics::copyPicture(const std::shared_ptr<const Picture>& pic, SDL_FRect dst,
                           float rotationCcw, bool flipX, bool flipY, Color tint) {
    // A pop-up waiting off the screen is neither decoded nor made into a texture yet.
    if (offScreen(dst, rotationCcw)) return;
    SDL_Texture* tex = nullptr;
    if (rotationCcw == 0) {
        const int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
        bool exact = false;
        tex = pictureTextureAt(pic, w, h, flipX, flipY, &exact);
        if (exact) {
            // Whole pixels, the texture's own size, already the right way round: a plain copy.
            dst = {std::round(dst.x), std::round(dst.y), float(w), float(h)};
            flipX = flipY = false;
            ++screenSized_;
        }
    } else {
        tex = pictureTexture(pic);
    }
    if (!tex) return;
    // An opaque picture at full strength covers what is under it: no blending needed.
    copy(tex, nullptr, dst, rotationCcw, flipX, flipY, tint,
         pic->opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

const Graphics::TextTexture* Graphics::textTexture(const void* owner, const std::string& text,
                                                   int lineHeightPx, int wrapPx, TextAlign align) {
    if (!renderer_ || text.empty() || lineHeightPx < 1) return nullptr;
    TextEntry& e = texts_[owner];
    e.lastUsed = frame_;
    const bool same = e.text == text && e.wrapPx == wrapPx && e.align == align;
    if (e.wanted.w != lineHeightPx) e.wanted = {lineHeightPx, 0, 0, 0};
    const int steady = steadyFrames(e.wanted);
    if (same && e.tex.lineHeightPx == lineHeightPx) return e.tex.texture ? &e.tex : nullptr;
    // The same text at a size on the move: the rendering at hand, scaled, until it settles
    // (unless it would be scaled more than half again, or wrapped lines would change).
    const float ratio =
        e.tex.lineHeightPx > 0 ? float(lineHeightPx) / float(e.tex.lineHeightPx) : 0;
    if (same && e.tex.texture && wrapPx == 0 && steady < kSteadyFrames && ratio > 0.67f &&
        ratio < 1.5f)
        return &e.tex;
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    e.tex = {};
    e.text = text;
    e.wrapPx = wrapPx;
    e.align = align;
    e.tex.lineHeightPx = lineHeightPx;
    ++textRenders_;
    SDL_Surface* s = FontLibrary::instance().render(text, lineHeightPx, wrapPx, align);
    if (!s) return nullptr;
    e.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
    madeTexture_ = true;
    e.tex.width = s->w;
    e.tex.height = s->h;
    SDL_FreeSurface(s);
    if (!e.tex.texture) return nullptr;
    SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex.texture, SDL_ScaleModeLinear);
    return &e.tex;
}

void Graphics::copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, float rotationCcw,
                    bool flipX, bool flipY, Color tint, SDL_BlendMode blend) {
    if (!tex || dst.w <= 0 || dst.h <= 0) return;
    if (offScreen(dst, rotationCcw)) return;
    DrawOp op;
    op.dst = dst;
    op.text = copyingText_;
    op.r = byte(tint.r);
    op.g = byte(tint.g);
    op.b = byte(tint.b);
    op.a = byte(tint.a);
    if (tex == white_ && rotationCcw == 0) {
        // A plain rectangle (a dimming panel, a bar): filled, not stretched from a pixel.
        op.blend = tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    } else {
        op.texture = tex;
        op.blend = blend;
        if (src) {
            op.hasSrc = true;
            op.src = *src;
        }
        op.rotationCcw = rotationCcw;
        op.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    }
    ops_.push_back(op);
    ++drawn_;
}

void Graphics::clear(Color c) {
    DrawOp op;
    op.clear = true;
    op.r = byte(c.r);
    op.g = byte(c.g);
    op.b = byte(c.b);
    ops_.push_back(op);
}

bool Graphics::samePixels(const DrawOp& a, const DrawOp& b) {
    // A renderer without a GPU cuts each coordinate to a whole pixel; a turn is told apart
    // to a tenth of a degree.
    auto px = [](float v) { return int(v); };
    auto turn = [](float deg) { return std::lround(deg * 10); };
    return a.texture == b.texture && a.clear == b.clear && a.hasSrc == b.hasSrc &&
           (!a.hasSrc || (a.src.x == b.src.x && a.src.y == b.src.y && a.src.w == b.src.w &&
                          a.src.h == b.src.h)) &&
           px(a.dst.x) == px(b.dst.x) && px(a.dst.y) == px(b.dst.y) && px(a.dst.w) == px(b.dst.w) &&
           px(a.dst.h) == px(b.dst.h) && turn(a.rotationCcw) == turn(b.rotationCcw) &&
           a.flip == b.flip && a.blend == b.blend && a.r == b.r && a.g == b.g && a.b == b.b &&
           a.a == b.a;
}

void Graphics::replay() {
    play(ops_, true);
    shown_.swap(ops_);
    shownW_ = outW_;
    shownH_ = outH_;
}

void Graphics::redrawWithoutTexts() {
    if (renderer_) play(shown_, false);
}

void Graphics::play(const std::vector<DrawOp>& ops, bool texts) {
    for (const DrawOp& op : ops) {
        if (op.text && !texts) continue;
        if (op.clear) {
            SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, 255);
            SDL_RenderClear(renderer_);
        } else if (!op.texture) {
            SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
            SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            SDL_RenderFillRectF(renderer_, &op.dst);
        } else {
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, op.r, op.g, op.b);
            SDL_SetTextureAlphaMod(op.texture, op.a);
            const SDL_Rect* src = op.hasSrc ? &op.src : nullptr;
            if (op.rotationCcw == 0 && op.flip == 0)
                SDL_RenderCopyF(renderer_, op.texture, src, &op.dst);
            else
                SDL_RenderCopyExF(renderer_, op.texture, src, &op.dst, -op.rotationCcw, nullptr,
                                  static_cast<SDL_RendererFlip>(op.flip));
        }
    }
}

// Runs in each frame, unlike sweep(), and looks only at whether the picture still exists, not at
// its age.
void Graphics::releaseGone() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired()) {
            destroy(it->second);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Graphics::draw() {
    if (!renderer_) return;
    record();
    replay();
}

bool Graphics::drawChanged(bool force) {
    if (!renderer_) return false;
    mayWait_ = !force && heldFrames_ < kMaxHeldFrames;
    record();
    mayWait_ = false;
    if (waiting_) {
        ++heldFrames_;  // the screen keeps what it shows until the worker is done
        return false;
    }
    heldFrames_ = 0;
    const bool same =
        !force && !madeTexture_ && outW_ == shownW_ && outH_ == shownH_ &&
        std::equal(ops_.begin(), ops_.end(), shown_.begin(), shown_.end(), samePixels);
    if (same) return false;
    replay();
    return true;
}

void Graphics::record() {
    ++frame_;
    ops_.clear();
    madeTexture_ = false;
    waiting_ = false;
    // The textures of pictures that have gone (a scene just replaced) go before anything
    // new is made.
    releaseGone();
    drawn_ = 0;
    hidden_ = 0;
    madePixels_ = 0;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    outW_ = outW;
    outH_ = outH;
    screenSized_ = 0;
    sx_ = float(outW) / float(Camera::defaultScreenWidth());
    sy_ = float(outH) / float(Camera::defaultScreenHeight());

    const Camera* cam = Camera::main();
    if (cam) {
        drawWorld(*cam);
    } else {
        clear({0, 0, 0, 1});
    }
    for (Canvas* cv : Canvas::all()) drawCanvas(*cv);
    drawFocusRing();
    if (frame_ % kSweepEvery == 0) sweep();
}

// Over everything: a thick yellow band between two dark ones, so it stands out on the sky,
// the grass and the game's white cards alike.
void Graphics::drawFocusRing() {
    const auto box = KeyFocus::instance().ring();
    if (!box) return;
    const float unit = std::max(2.f, float(Camera::defaultScreenHeight()) / 240.f);
    const float gap = unit, band = unit * 3, edge = unit;
    auto frame = [&](float out, float thick, Color c) {
        const float x = (box->x - out) * sx_, y = (box->y - out) * sy_;
        const float w = (box->w + 2 * out) * sx_, h = (box->h + 2 * out) * sy_;
        const float tx = thick * sx_, ty = thick * sy_;
        copy(white_, nullptr, {x, y, w, ty}, 0, false, false, c);
        copy(white_, nullptr, {x, y + h - ty, w, ty}, 0, false, false, c);
        copy(white_, nullptr, {x, y + ty, tx, h - 2 * ty}, 0, false, false, c);
        copy(white_, nullptr, {x + w - tx, y + ty, tx, h - 2 * ty}, 0, false, false, c);
    };
    const Color dark{0.08f, 0.1f, 0.25f, 1}, yellow{1, 0.84f, 0.05f, 1};
    frame(gap + band + edge, edge, dark);
    frame(gap + band, band, yellow);
    frame(gap, edge, dark);
}

void Graphics::drawWorld(const Camera& cam) {
    const Bounds view{cam.center(), {cam.halfWidth() * 2, cam.viewHalfHeight() * 2}};
    std::vector<DrawItem> items = gatherWorld();
    std::erase_if(items, [&](const DrawItem& item) {
        return item.kind != DrawItem::Kind::Text &&
               !Bounds::around(item.center, item.size, item.rotation).overlaps(view);
    });
    // From the top down: once opaque pictures from the top of the screen to its bottom
    // cover its whole width between them (one backdrop, or a chain of scrolling panels),
    // nothing under the lowest of them shows.
    size_t first = items.size();
    std::vector<std::pair<float, float>> columns;  // output x from..to of each such picture
    bool covered = false;
    while (first > 0 && !covered) {
        if (const auto span = opaqueColumn(items[first - 1], cam)) {
            columns.push_back(*span);
            covered = coverWidth(columns);
        }
        if (!covered) --first;
    }
    if (covered) {
        --first;
        hidden_ = int(first);
    } else {
        clear(cam.clear);
    }
    for (size_t i = first; i < items.size(); ++i) drawItem(items[i], cam);
}

// The world position becomes screen units through the camera, then output pixels through sx_ and
// sy_. The item's centre is mapped and half the size taken off, giving the top-left corner SDL
// expects.
SDL_FRect Graphics::outputRect(const DrawItem& item, const Camera& cam) const {
    const float ppu = cam.pixelsPerUnit();
    const Vec2 c = cam.worldToScreen(item.center);
    const float w = item.size.x * ppu * sx_, h = item.size.y * ppu * sy_;
    return {c.x * sx_ - w * 0.5f, c.y * sy_ - h * 0.5f, w, h};
}

// Two pixels to spare at every edge: a renderer may cut a fractional edge either way.
constexpr float kCoverSpare = 2;

std::optional<std::pair<float, float>> Graphics::opaqueColumn(const DrawItem& item,
                                                              const Camera& cam) const {
    // The picture's opacity is known once it has been decoded: until then it is drawn over.
    if (item.kind != DrawItem::Kind::Picture || item.rotation != 0 || item.tint.a < 1 ||
        !item.picture || !item.picture->opaque)
        return std::nullopt;
    const SDL_FRect r = outputRect(item, cam);
    if (r.y > -kCoverSpare || r.y + r.h < float(outH_) + kCoverSpare || r.w <= 0)
        return std::nullopt;
    return std::pair{r.x, r.x + r.w};
}

bool Graphics::coverWidth(std::vector<std::pair<float, float>> columns) const {
    std::sort(columns.begin(), columns.end());
    // The first from past the left edge, each next one overlapping the ones before.
    float need = -kCoverSpare, reach = -kCoverSpare;
    for (const auto& [from, to] : columns) {
        if (from > need) return false;  // a gap
        reach = std::max(reach, to);
        need = reach - kCoverSpare;
        if (reach >= float(outW_) + kCoverSpare) return true;
    }
    return false;
}

void Graphics::drawItem(const DrawItem& item, const Camera& cam) {
    const float ppu = cam.pixelsPerUnit();
    const Vec2 c = cam.worldToScreen(item.center);
    const Vec2 at{c.x * sx_, c.y * sy_};
    if (item.kind == DrawItem::Kind::Text) {
        const float px = item.size.y * ppu * sy_;  // output pixels per line
        const int renderPx = std::max(1, int(std::lround(px)));
        const TextTexture* t = textTexture(item.owner, *item.text, renderPx, 0, item.align);
        if (!t) return;
        const float k = px / float(t->lineHeightPx);
        const float w = t->width * k * (item.size.y > 0 ? item.size.x / item.size.y : 1);
        const float h = t->height * k;
        // Left-aligned text starts at the object, right-aligned ends there: move the centre
        // along the text's own (turned) x axis.
        float shift = 0;
        if (item.align == TextAlign::Left) shift = w * 0.5f;
        if (item.align == TextAlign::Right) shift = -w * 0.5f;
        const float r = item.rotation * std::numbers::pi_v<float> / 180.f;
        const float cx = at.x + shift * std::cos(r), cy = at.y - shift * std::sin(r);
        copyingText_ = true;
        copy(t->texture, nullptr, {cx - w * 0.5f, cy - h * 0.5f, w, h}, item.rotation, item.flipX,
             item.flipY, item.tint);
        copyingText_ = false;
        return;
    }
    const SDL_FRect dst = outputRect(item, cam);
    if (item.kind == DrawItem::Kind::Solid)
        copy(white_, nullptr, dst, item.rotation, item.flipX, item.flipY, item.tint);
    else
        copyPicture(item.picture, dst, item.rotation, item.flipX, item.flipY, item.tint);
}

// The canvas measures y upwards and the output downwards, so the top-left corner is the lowest x
// with the highest y.
SDL_FRect Graphics::toOutput(const Canvas& canvas, const UIRect& r) const {
    const Vec2 lo = r.min(), size = r.size();
    const Vec2 topLeft = canvas.canvasToScreen({lo.x, lo.y + size.y});
    const float k = canvas.scale();
    return {topLeft.x * sx_, topLeft.y * sy_, size.x * k * sx_, size.y * k * sy_};
}

// Draws in the order in which the canvas visits its objects, so later ones lie over earlier ones.
// Components of the same object are drawn in their own order over the same rectangle.
void Graphics::drawCanvas(const Canvas& canvas) {
    canvas.visit([&](GameObject& obj, const UIRect& r) {
        if (r.empty()) return;
        for (auto& c : obj.components()) {
            if (!c->enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(c.get()))
                drawImage(*img, canvas, r);
            else if (auto* t = dynamic_cast<Text*>(c.get()))
                drawText(*t, canvas, r);
            else if (auto* f = dynamic_cast<InputField*>(c.get()))
                drawField(*f, canvas, r);
        }
    });
}

void Graphics::drawImage(Image& img, const Canvas& canvas, const UIRect& r) {
    if (!img.drawsSomething()) return;
    const auto& pic = img.currentPicture();
    SDL_FRect dst = toOutput(canvas, r);
    if (pic && img.preserveAspect && pic->height > 0 && dst.h > 0) {
        const float aspect = float(pic->width) / float(pic->height);
        // Shrinks the box to the picture's shape and centres it. A square picture in a 200x100 box
        // (2 > 1) becomes 100 wide and moves right by 50; in a 100x200 box it becomes 100 high and
        // moves down by 50.
        if (dst.w / dst.h > aspect) {
            const float w = dst.h * aspect;
            dst.x += (dst.w - w) * 0.5f;
            dst.w = w;
        } else {
            const float h = dst.w / aspect;
            dst.y += (dst.h - h) * 0.5f;
            dst.h = h;
        }
    }
    if (!img.filled) {
        if (pic)
            copyPicture(pic, dst, 0, r.flipX(), r.flipY(), img.color);
        else
            copy(white_, nullptr, dst, 0, r.flipX(), r.flipY(), img.color);
        return;
    }
    // The bar grows from the left: keep the left part of both the picture and the box.
    SDL_Texture* tex = pic ? pictureTexture(pic) : white_;
    if (!tex) return;
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float f = std::clamp(img.fillAmount, 0.f, 1.f);
    // A 200 pixel wide texture filled to 0.25 shows its left 50 pixels in the left quarter of the
    // box, so the picture is cut off and not squeezed. The minimum of 1 keeps the source from
    // being empty at tiny fills; at 0 the box has no width and copy() draws nothing.
    SDL_Rect src{0, 0, std::max(1, int(std::lround(tw * f))), th};
    dst.w *= f;
    copy(tex, &src, dst, 0, r.flipX(), r.flipY(), img.color);
}

SDL_FRect Graphics::placeText(const void* owner, const std::string& text, float lineHeightPx,
                              float stretchX, const SDL_FRect& box, TextAlign align, int vAlign,
                              bool wrap, Color tint) {
    const int renderPx = std::max(1, int(std::lround(lineHeightPx)));
    const int wrapPx =
        wrap ? std::max(1, int(box.w / (lineHeightPx / float(renderPx) * stretchX))) : 0;
    const TextTexture* t = textTexture(owner, text, renderPx, wrapPx, align);
    if (!t) return {box.x, box.y, 0, 0};
    const float k = lineHeightPx / float(t->lineHeightPx);  // below 1 px: the rendering's own
    const float w = t->width * k * stretchX, h = t->height * k;
    float x = box.x + (box.w - w) * 0.5f;
    if (align == TextAlign::Left) x = box.x;
    if (align == TextAlign::Right) x = box.x + box.w - w;
    float y = box.y + (box.h - h) * 0.5f;
    if (vAlign < 0) y = box.y;
    if (vAlign > 0) y = box.y + box.h - h;
    const SDL_FRect dst{x, y, w, h};
    copyingText_ = true;
    copy(t->texture, nullptr, dst, 0, false, false, tint);
    copyingText_ = false;
    return dst;
}

void Graphics::drawText(Text& t, const Canvas& canvas, const UIRect& r) {
    if (!t.drawsSomething()) return;
    // The vertical scale sets the font size and the horizontal one enters as a stretch relative to
    // it. Absolute values are taken, so text in a mirrored rectangle stays readable.
    const float sy = std::fabs(r.scale.y);
    const float px = t.fontSize * sy * canvas.scale() * sy_;
    const int v = t.verticalAlignment == TextVAlign::Top      ? -1
                  : t.verticalAlignment == TextVAlign::Bottom ? 1
                                                              : 0;
    placeText(&t, t.text, px, sy > 0 ? std::fabs(r.scale.x) / sy : 1, toOutput(canvas, r),
              t.alignment, v, t.wrap, t.color);
}

void Graphics::drawField(InputField& f, const Canvas& canvas, const UIRect& r) {
    if (!f.isActiveAndEnabled() || f.fontSize <= 0) return;
    const float sy = std::fabs(r.scale.y);
    const float px = f.fontSize * sy * canvas.scale() * sy_;
    const float pad = kFieldPadding * std::fabs(r.scale.x) * canvas.scale() * sx_;
    SDL_FRect box = toOutput(canvas, r);
    box.x += pad;
    box.w = std::max(0.f, box.w - 2 * pad);
    const bool showPlaceholder = f.text.empty();
    const std::string& shown = showPlaceholder ? f.placeholder : f.text;
    const float stretch = sy > 0 ? std::fabs(r.scale.x) / sy : 1;
    SDL_FRect at{box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0, 0};
    if (!shown.empty())
        at = placeText(&f, shown, px, stretch, box, f.alignment, 0, false,
                       showPlaceholder ? f.placeholderColor : f.color);
    if (!f.isFocused()) return;
    // A steady caret half of each second, after the typed text, or just before the placeholder
    // (never through it).
    const double t = World::exists() ? World::current().clock().time() : 0;
    if (std::fmod(t, 1.0) >= 0.6) return;
    const float caretH = px * 0.8f;
    const float caretW = std::max(2.f, px * 0.06f);
    float x = at.x + at.w;
    if (showPlaceholder) {
        const float gap = px * 0.12f;
        if (shown.empty())
            x = f.alignment == TextAlign::Left    ? box.x
                : f.alignment == TextAlign::Right ? box.x + box.w
                                                  : box.x + box.w * 0.5f;
        else
            x = std::max(box.x, at.x - gap - caretW);
    }
    copy(white_, nullptr, {x, box.y + (box.h - caretH) * 0.5f, caretW, caretH}, 0, false, false,
         f.color);
}

// Frees what has gone unused for too long. A picture's sized textures have a shorter limit than
// the picture itself, so old sizes go while the entry stays. A picture still alive that is dropped
// here gets a new entry the next time it is drawn.
void Graphics::sweep() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        PictureEntry& e = it->second;
        if (e.picture.expired() || frame_ - e.lastUsed > kKeepPictureFrames) {
            destroy(e);
            it = pictures_.erase(it);
            continue;
        }
        std::erase_if(e.sized, [&](const SizedTexture& s) {
            if (frame_ - s.lastUsed <= kKeepSizedFrames) return false;
            SDL_DestroyTexture(s.texture);
            return true;
        });
        ++it;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepTextFrames) {
            SDL_DestroyTexture(it->second.tex.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Saves what the renderer currently holds as a PNG and returns whether the file was written. Call
// it after drawing and before SDL_RenderPresent, since the back buffer's contents are not defined
// after that.
bool Graphics::screenshot(SDL_Renderer* renderer, const std::string& path) {
    if (!renderer) {
        Log::write("Screenshot " + path + ": no renderer");
        return false;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::write("Screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    // A screenshot goes only where it is asked for: no folders are made for it.
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder and skips the test. The error code keeps
    // is_directory() from throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        Log::write("Screenshot " + path + ": no folder " + folder.string());
        return false;
    }
    Picture frame;
    frame.path = "screenshot";
    frame.width = w;
    frame.height = h;
    frame.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!frame.surface) {
        Log::write("Screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    SDL_Surface* s = frame.surface;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        Log::write("Screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    // The frame is opaque; a surface without alpha may read back as 0 there.
    auto* px = static_cast<Uint8*>(s->pixels);
    // RGBA32 means the byte order red, green, blue, alpha on any machine, so alpha is the fourth
    // byte: for x = 2 it is byte 11 of the row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * s->pitch + x * 4 + 3] = 255;
    // Encoded in memory and written atomically, so a full disk leaves no partial file.
    const auto png = PictureCodec::encodePng(frame);
    return png && AtomicFile::write(path, *png);
}

}  // namespace wp
