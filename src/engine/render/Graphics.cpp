#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/content/Picture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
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

namespace {
constexpr std::uint64_t kKeepTextFrames = 120;
constexpr std::uint64_t kKeepPictureFrames = 1800;
constexpr std::uint64_t kSweepEvery = 60;
constexpr float kFieldPadding = 14;  // canvas units between a field's edge and its text

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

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

Graphics::Graphics(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer_) {
        Log::write("Graphics: no renderer; nothing will be drawn");
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 px = 0xFFFFFFFFu;
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

Graphics::~Graphics() {
    for (auto& [p, e] : pictures_) destroy(e);
    for (auto& [o, e] : texts_) SDL_DestroyTexture(e.tex.texture);
    if (white_) SDL_DestroyTexture(white_);
}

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
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.sized) SDL_DestroyTexture(e.sized);
    e.texture = e.sized = nullptr;
}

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
    SDL_Surface* px = pic->pixels();
    if (!px) return nullptr;
    e->texture = SDL_CreateTextureFromSurface(renderer_, px);
    pic->uploaded();
    if (!e->texture) {
        Log::write("Picture " + pic->path + " could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e->texture, SDL_ScaleModeLinear);
    return e->texture;
}

SDL_Texture* Graphics::pictureTextureAt(const std::shared_ptr<const Picture>& pic, int w, int h) {
    // A screen-sized texture pays once a picture covers a good part of the screen and keeps
    // its size; one that grows or shrinks is drawn from its own texture meanwhile.
    constexpr int kSteadyFrames = 3;
    PictureEntry* e = entryOf(pic);
    if (!e) return nullptr;
    const bool big = w > 0 && h > 0 && std::int64_t(w) * h * 4 >= std::int64_t(outW_) * outH_;
    if (!big) return pictureTexture(pic);
    if (e->sized && e->sizedW == w && e->sizedH == h) return e->sized;
    e->sameFrames = (e->lastW == w && e->lastH == h) ? e->sameFrames + 1 : 0;
    e->lastW = w;
    e->lastH = h;
    if (e->sameFrames < kSteadyFrames && (e->texture || e->sized)) {
        if (!e->texture) pictureTexture(pic);
        return e->texture;
    }
    // Scaled straight into the texture's own pixels: no second copy on the way.
    SDL_Surface* px = pic->pixels();
    SDL_Texture* tex =
        px ? SDL_CreateTexture(renderer_, px->format->format, SDL_TEXTUREACCESS_STREAMING, w, h)
           : nullptr;
    SDL_Surface* into = nullptr;
    bool ok = tex && SDL_LockTextureToSurface(tex, nullptr, &into) == 0;
    if (ok) {
        SDL_SetSurfaceBlendMode(px, SDL_BLENDMODE_NONE);  // a copy, not drawn over anything
        ok = (px->w == w && px->h == h) ? SDL_BlitSurface(px, nullptr, into, nullptr) == 0
                                        : SDL_SoftStretchLinear(px, nullptr, into, nullptr) == 0;
        SDL_UnlockTexture(tex);
    }
    if (px) pic->uploaded();
    if (!ok) {
        Log::write("Picture " + pic->path + " could not be made at " + std::to_string(w) + "x" +
                   std::to_string(h) + ": " + SDL_GetError());
        if (tex) SDL_DestroyTexture(tex);
        return pictureTexture(pic);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (e->sized) SDL_DestroyTexture(e->sized);
    e->sized = tex;
    e->sizedW = w;
    e->sizedH = h;
    // The picture's own texture is not needed while it is drawn at this size.
    if (e->texture) SDL_DestroyTexture(e->texture);
    e->texture = nullptr;
    return tex;
}

void Graphics::copyPicture(const std::shared_ptr<const Picture>& pic, SDL_FRect dst,
                           float rotationCcw, bool flipX, bool flipY, Color tint) {
    SDL_Texture* tex = nullptr;
    if (rotationCcw == 0) {
        const int w = int(std::lround(dst.w)), h = int(std::lround(dst.h));
        tex = pictureTextureAt(pic, w, h);
        PictureEntry* e = tex ? entryOf(pic) : nullptr;
        if (e && tex == e->sized) {
            // Whole pixels, the texture's own size: a plain copy.
            dst = {std::round(dst.x), std::round(dst.y), float(w), float(h)};
            ++screenSized_;
        }
    } else {
        tex = pictureTexture(pic);
    }
    if (!tex) return;
    // An opaque picture at full strength covers what is under it: no blending needed.
    SDL_SetTextureBlendMode(tex,
                            pic->opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    copy(tex, nullptr, dst, rotationCcw, flipX, flipY, tint);
}

const Graphics::TextTexture* Graphics::textTexture(const void* owner, const std::string& text,
                                                   int lineHeightPx, int wrapPx, TextAlign align) {
    if (!renderer_ || text.empty() || lineHeightPx < 1) return nullptr;
    TextEntry& e = texts_[owner];
    e.lastUsed = frame_;
    // The same text as last time: the texture made then (or nothing, if that failed).
    if (e.lineHeightPx == lineHeightPx && e.text == text && e.wrapPx == wrapPx && e.align == align)
        return e.tex.texture ? &e.tex : nullptr;
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    e.tex = {};
    e.text = text;
    e.lineHeightPx = lineHeightPx;
    e.wrapPx = wrapPx;
    e.align = align;
    SDL_Surface* s = FontLibrary::instance().render(text, lineHeightPx, wrapPx, align);
    if (!s) return nullptr;
    e.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.tex.width = s->w;
    e.tex.height = s->h;
    SDL_FreeSurface(s);
    if (!e.tex.texture) return nullptr;
    SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex.texture, SDL_ScaleModeLinear);
    return &e.tex;
}

void Graphics::copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, float rotationCcw,
                    bool flipX, bool flipY, Color tint) {
    if (!tex || dst.w <= 0 || dst.h <= 0) return;
    SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(tex, byte(tint.a));
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotationCcw == 0 && flip == 0)
        SDL_RenderCopyF(renderer_, tex, src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, src, &dst, -rotationCcw, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    ++drawn_;
}

void Graphics::draw() {
    if (!renderer_) return;
    ++frame_;
    // The textures of pictures that have gone (a scene just replaced) go before anything
    // new is made.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired()) {
            destroy(it->second);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    drawn_ = 0;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    outW_ = outW;
    outH_ = outH;
    screenSized_ = 0;
    sx_ = float(outW) / float(Camera::defaultScreenWidth());
    sy_ = float(outH) / float(Camera::defaultScreenHeight());

    const Camera* cam = Camera::main();
    const Color clear = cam ? cam->clear : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
    SDL_RenderClear(renderer_);
    if (cam) drawWorld(*cam);
    for (Canvas* cv : Canvas::all()) drawCanvas(*cv);
    if (frame_ % kSweepEvery == 0) sweep();
}

void Graphics::drawWorld(const Camera& cam) {
    const Bounds view{cam.center(), {cam.halfWidth() * 2, cam.halfHeight * 2}};
    for (const DrawItem& item : gatherWorld()) {
        if (item.kind != DrawItem::Kind::Text &&
            !Bounds::around(item.center, item.size, item.rotation).overlaps(view))
            continue;
        drawItem(item, cam);
    }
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
        const float k = px / float(renderPx);
        const float w = t->width * k * (item.size.y > 0 ? item.size.x / item.size.y : 1);
        const float h = t->height * k;
        // Left-aligned text starts at the object, right-aligned ends there: move the centre
        // along the text's own (turned) x axis.
        float shift = 0;
        if (item.align == TextAlign::Left) shift = w * 0.5f;
        if (item.align == TextAlign::Right) shift = -w * 0.5f;
        const float r = item.rotation * std::numbers::pi_v<float> / 180.f;
        const float cx = at.x + shift * std::cos(r), cy = at.y - shift * std::sin(r);
        copy(t->texture, nullptr, {cx - w * 0.5f, cy - h * 0.5f, w, h}, item.rotation, item.flipX,
             item.flipY, item.tint);
        return;
    }
    const float w = item.size.x * ppu * sx_, h = item.size.y * ppu * sy_;
    const SDL_FRect dst{at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    if (item.kind == DrawItem::Kind::Solid)
        copy(white_, nullptr, dst, item.rotation, item.flipX, item.flipY, item.tint);
    else
        copyPicture(item.picture, dst, item.rotation, item.flipX, item.flipY, item.tint);
}

SDL_FRect Graphics::toOutput(const Canvas& canvas, const UIRect& r) const {
    const Vec2 lo = r.min(), size = r.size();
    const Vec2 topLeft = canvas.canvasToScreen({lo.x, lo.y + size.y});
    const float k = canvas.scale();
    return {topLeft.x * sx_, topLeft.y * sy_, size.x * k * sx_, size.y * k * sy_};
}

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
    SDL_Rect src{0, 0, std::max(1, int(std::lround(tw * f))), th};
    dst.w *= f;
    copy(tex, &src, dst, 0, r.flipX(), r.flipY(), img.color);
}

SDL_FRect Graphics::placeText(const void* owner, const std::string& text, float lineHeightPx,
                              float stretchX, const SDL_FRect& box, TextAlign align, int vAlign,
                              bool wrap, Color tint) {
    const int renderPx = std::max(1, int(std::lround(lineHeightPx)));
    const float k = lineHeightPx / float(renderPx);
    const int wrapPx = wrap ? std::max(1, int(box.w / (k * stretchX))) : 0;
    const TextTexture* t = textTexture(owner, text, renderPx, wrapPx, align);
    if (!t) return {box.x, box.y, 0, 0};
    const float w = t->width * k * stretchX, h = t->height * k;
    float x = box.x + (box.w - w) * 0.5f;
    if (align == TextAlign::Left) x = box.x;
    if (align == TextAlign::Right) x = box.x + box.w - w;
    float y = box.y + (box.h - h) * 0.5f;
    if (vAlign < 0) y = box.y;
    if (vAlign > 0) y = box.y + box.h - h;
    const SDL_FRect dst{x, y, w, h};
    copy(t->texture, nullptr, dst, 0, false, false, tint);
    return dst;
}

void Graphics::drawText(Text& t, const Canvas& canvas, const UIRect& r) {
    if (!t.drawsSomething()) return;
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
    // A steady caret half of each second, after the typed text (before the placeholder).
    const double t = World::exists() ? World::current().clock().time() : 0;
    if (std::fmod(t, 1.0) >= 0.6) return;
    float x = showPlaceholder ? (f.alignment == TextAlign::Left    ? box.x
                                 : f.alignment == TextAlign::Right ? box.x + box.w
                                                                   : box.x + box.w * 0.5f)
                              : at.x + at.w;
    const float caretH = px * 0.8f;
    const float caretW = std::max(2.f, px * 0.06f);
    copy(white_, nullptr, {x, box.y + (box.h - caretH) * 0.5f, caretW, caretH}, 0, false, false,
         f.color);
}

void Graphics::sweep() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired() || frame_ - it->second.lastUsed > kKeepPictureFrames) {
            destroy(it->second);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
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
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * s->pitch + x * 4 + 3] = 255;
    // Encoded in memory and written atomically, so a full disk leaves no partial file.
    const auto png = PictureCodec::encodePng(frame);
    return png && AtomicFile::write(path, *png);
}

}  // namespace wp
