#pragma once
// Draws a frame of the World into an SDL renderer: the clear colour of the main camera,
// the world (sprites, texts and particle pieces sorted by layer, order in layer, then z),
// then the UI canvases on top. Pictures become textures once per renderer; texts are
// rendered once at the pixel size the screen needs and kept until they change.
//
// Big pictures (a quarter of the screen or more, upright) that are drawn at the same size
// frame after frame, like backgrounds, get a texture made once at exactly that size on the
// screen, so each frame is a plain copy rather than a rescale of the whole picture; opaque
// pictures are copied without blending.
//
// Positions come in the host's screen size (Camera::setDefaultScreenSize); when the
// renderer's output is larger (a high-DPI window) everything is drawn at the output's own
// resolution, so pictures and text stay sharp.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextAlign.h"
#include "engine/render/ui/UIRect.h"

namespace wp {

class Camera;
class Canvas;
class Image;
class InputField;
class Text;
struct Picture;

class Graphics {
  public:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels
    };

    explicit Graphics(SDL_Renderer* renderer);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // Draws the current state of the World (does not present).
    void draw();

    // Writes what the renderer holds now as a PNG; false after a log line. Call it after
    // draw() and before presenting.
    static bool screenshot(SDL_Renderer* renderer, const std::string& path);
    bool screenshot(const std::string& path) const { return screenshot(renderer_, path); }

    // The world's draw list for this frame, in drawing order.
    static std::vector<DrawItem> gatherWorld();

    // The texture of a picture (made on first use); nullptr for an empty slot.
    SDL_Texture* pictureTexture(const std::shared_ptr<const Picture>& pic);
    // The texture of a picture at `w` x `h` output pixels when it is drawn at that size
    // steadily and big enough to be worth it, else its own texture (nullptr for none).
    SDL_Texture* pictureTextureAt(const std::shared_ptr<const Picture>& pic, int w, int h);
    // The texture of `owner`'s text at a line height in pixels, re-rendered only when the
    // text, size, wrap width or alignment change; nullptr for empty text or no font.
    const TextTexture* textTexture(const void* owner, const std::string& text, int lineHeightPx,
                                   int wrapPx, TextAlign align);

    // Of the last frame: the number of pictures, rectangles and texts drawn.
    int drawnCount() const { return drawn_; }
    size_t cachedPictures() const { return pictures_.size(); }
    // Pictures drawn from a texture made at their size on the screen, in the last frame.
    int screenSizedCount() const { return screenSized_; }
    size_t cachedTexts() const { return texts_.size(); }

  private:
    struct PictureEntry {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr;  // at the picture's own pixels; may be dropped
        SDL_Texture* sized = nullptr;    // at sizedW x sizedH output pixels
        int sizedW = 0, sizedH = 0;
        int lastW = 0, lastH = 0, sameFrames = 0;  // how steadily it is drawn at one size
        std::uint64_t lastUsed = 0;
    };
    struct TextEntry {
        std::string text;
        int lineHeightPx = 0, wrapPx = 0;
        TextAlign align = TextAlign::Center;
        TextTexture tex;
        std::uint64_t lastUsed = 0;
    };

    void drawWorld(const Camera& cam);
    void drawItem(const DrawItem& item, const Camera& cam);
    void drawCanvas(const Canvas& canvas);
    void drawImage(Image& img, const Canvas& canvas, const UIRect& r);
    void drawText(Text& t, const Canvas& canvas, const UIRect& r);
    void drawField(InputField& f, const Canvas& canvas, const UIRect& r);
    // Draws a text block inside a screen rectangle, lined up as asked; returns where it went.
    SDL_FRect placeText(const void* owner, const std::string& text, float lineHeightPx,
                        float stretchX, const SDL_FRect& box, TextAlign align, int vAlign,
                        bool wrap, Color tint);
    SDL_FRect toOutput(const Canvas& canvas, const UIRect& r) const;
    void copy(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst, float rotationCcw,
              bool flipX, bool flipY, Color tint);
    // Draws a picture into dst (output pixels), from a screen-sized texture when it has one.
    void copyPicture(const std::shared_ptr<const Picture>& pic, SDL_FRect dst, float rotationCcw,
                     bool flipX, bool flipY, Color tint);
    PictureEntry* entryOf(const std::shared_ptr<const Picture>& pic);
    static void destroy(PictureEntry& e);
    void sweep();

    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;
    std::unordered_map<const Picture*, PictureEntry> pictures_;
    std::unordered_map<const void*, TextEntry> texts_;
    std::uint64_t frame_ = 0;
    float sx_ = 1, sy_ = 1;  // output pixels per screen pixel
    int drawn_ = 0;
    int screenSized_ = 0;
    int outW_ = 0, outH_ = 0;
};

}  // namespace wp
