#pragma once
// Draws a frame of the World into an SDL renderer: the clear colour of the main camera,
// the world (sprites, texts and particle pieces sorted by layer, order in layer, then z),
// then the UI canvases on top, then the keys' focus ring. Pictures become textures once per
// renderer; texts are rendered once at the pixel size the screen needs and kept until they change.
//
// What a frame costs on a renderer without a GPU is mostly pixels moved, so:
// - A picture drawn upright at the same size frame after frame gets a texture made once at
//   exactly that size on the screen (a few sizes per picture), so each frame is a plain copy
//   rather than a rescale. A big one (a quarter of the screen or more, like a background)
//   then gives up its own texture, to save memory. Where frames are drawn only when they
//   change (drawChanged), a big one's first size is scaled on the engine's worker, and the
//   frame is held back (the screen keeps what it shows) until it is ready; so is a frame
//   with a picture whose pixels have not been decoded yet, while the worker decodes them.
// - Nothing under opaque pictures that cover the whole screen (one, or several side by side
//   from its top to its bottom) is drawn, and the screen is not cleared first.
// - Opaque pictures are copied without blending; anything wholly off the screen is skipped.
// - A text whose size is changing (a piece swelling) is drawn scaled from its last rendering
//   and rendered anew once its size holds still.
//
// A frame is first written down as a list of copies and fills, then drawn from it; a host
// that presents only when the screen changes (drawChanged) compares the list with the one it
// last drew, in the whole pixels a renderer without a GPU puts them at, so slow motion is
// drawn at the rate its pixels change.
//
// Positions come in the host's screen size (Camera::setDefaultScreenSize); when the
// renderer's output is larger (a high-DPI window) everything is drawn at the output's own
// resolution, so pictures and text stay sharp.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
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
        int lineHeightPx = 0;       // the line height it was rendered at
    };

    explicit Graphics(SDL_Renderer* renderer);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // Draws the current state of the World (does not present).
    void draw();
    // The same, unless it would put on the output the very pixels last drawn there (no
    // texture made, nothing moved by a whole pixel, faded, turned or swapped); returns
    // whether it drew. `force` draws regardless (the window was exposed).
    bool drawChanged(bool force = false);
    // Frees the textures of pictures nobody holds any more (draw() does this first).
    void releaseGone();

    // Writes what the renderer holds now as a PNG; false after a log line. Call it after
    // draw() and before presenting.
    static bool screenshot(SDL_Renderer* renderer, const std::string& path);
    bool screenshot(const std::string& path) const { return screenshot(renderer_, path); }

    // Draws the frame last drawn again, step for step, leaving out its texts (world texts,
    // canvas texts and what fields show): what stands behind every text, for checks of how
    // well it reads. Only right after draw(), while the frame's textures all still stand.
    void redrawWithoutTexts();

    // The world's draw list for this frame, in drawing order.
    static std::vector<DrawItem> gatherWorld();

    // The texture of a picture (made on first use); nullptr for an empty slot.
    SDL_Texture* pictureTexture(const std::shared_ptr<const Picture>& pic);
    // The texture of a picture at `w` x `h` output pixels (turned over as asked) once it has
    // been drawn so for a few frames running, else its own texture (nullptr for none).
    // `exact`, when given, tells whether the texture is at that size and that way round.
    SDL_Texture* pictureTextureAt(const std::shared_ptr<const Picture>& pic, int w, int h,
                                  bool flipX = false, bool flipY = false, bool* exact = nullptr);
    // The texture of `owner`'s text at a line height in pixels, re-rendered when the text,
    // wrap width or alignment change, and when a new size has held for a few frames; while
    // the size is changing it may be an earlier rendering (its lineHeightPx says which).
    // nullptr for empty text or no font.
    const TextTexture* textTexture(const void* owner, const std::string& text, int lineHeightPx,
                                   int wrapPx, TextAlign align);

    // Of the last frame: the number of pictures, rectangles and texts drawn.
    int drawnCount() const { return drawn_; }
    size_t cachedPictures() const { return pictures_.size(); }
    // Pictures drawn from a texture made at their size on the screen, in the last frame.
    int screenSizedCount() const { return screenSized_; }
    // Textures made at a size on the screen that are held now, of all pictures.
    size_t sizedTextures() const;
    // Draw items of the last frame's world left out under an opaque picture covering all.
    int hiddenCount() const { return hidden_; }
    size_t cachedTexts() const { return texts_.size(); }
    // Texts rendered by the font so far (each rendering costs; drawing a kept one does not).
    std::uint64_t textRenders() const { return textRenders_; }

  private:
    // One step of a frame's drawing: a clear, a fill (no texture) or a copy.
    struct DrawOp {
        SDL_Texture* texture = nullptr;
        bool clear = false;
        bool hasSrc = false;
        SDL_Rect src{};
        SDL_FRect dst{};
        float rotationCcw = 0;
        int flip = 0;  // SDL_RendererFlip bits
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        bool text = false;  // a copy of a text's rendering
    };
    // Whether two steps put the same pixels on the output.
    static bool samePixels(const DrawOp& a, const DrawOp& b);
    // Writes the frame down in ops_ (making textures on the way); then replay() draws it.
    void record();
    void replay();
    void play(const std::vector<DrawOp>& ops, bool texts);
    struct SizedTexture {
        int w = 0, h = 0;  // output pixels
        bool flipX = false, flipY = false;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    // A size a picture or text was asked for lately, and for how many frames running.
    struct SizeSeen {
        int w = 0, h = 0;
        int flip = 0;  // SDL_RendererFlip bits
        int frames = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Sizing;  // a big picture being scaled on the worker
    struct PictureEntry {
        std::weak_ptr<const Picture> picture;
        std::shared_ptr<Sizing> sizing;
        SDL_Texture* texture = nullptr;  // at the picture's own pixels; a big one's is dropped
        int textureW = 0, textureH = 0;
        std::vector<SizedTexture> sized;
        std::vector<SizeSeen> seen;
        std::uint64_t lastUsed = 0;
    };
    struct TextEntry {
        std::string text;
        int wrapPx = 0;
        TextAlign align = TextAlign::Center;
        TextTexture tex;
        SizeSeen wanted;  // the line height asked for (in w), and since when
        std::uint64_t lastUsed = 0;
    };

    void drawWorld(const Camera& cam);
    // The ring round what the keys have focused (KeyFocus).
    void drawFocusRing();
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
              bool flipX, bool flipY, Color tint, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void clear(Color c);
    // Draws a picture into dst (output pixels), from a screen-sized texture when it has one.
    void copyPicture(const std::shared_ptr<const Picture>& pic, SDL_FRect dst, float rotationCcw,
                     bool flipX, bool flipY, Color tint);
    PictureEntry* entryOf(const std::shared_ptr<const Picture>& pic);
    // Counts this frame's request for a size; returns the frames running it has been asked for.
    int steadyFrames(SizeSeen& seen) const;
    int steadyFrames(std::vector<SizeSeen>& seen, int w, int h, int flip) const;
    // A texture at w x h, turned over as asked (`flip`): from the picture's own texture when
    // it has one, else from its pixels; nullptr after a log line.
    SDL_Texture* makeSized(const std::shared_ptr<const Picture>& pic, PictureEntry& e, int w, int h,
                           int flip);
    // The renderer scales and turns over a texture into a new one of `format`.
    SDL_Texture* scaledCopy(SDL_Texture* from, Uint32 format, int w, int h, int flip);
    // Scaled from the picture's pixels (decoded again if need be), with no texture of the
    // picture's own on the way.
    SDL_Texture* sizedFromPixels(const Picture& pic, Uint32 format, int w, int h, int flip);
    // The same on the worker: nullptr while it is at it (the frame waits), or when it
    // cannot be (then it is made here).
    SDL_Texture* sizedOnWorker(const std::shared_ptr<const Picture>& pic, PictureEntry& e, int w,
                               int h, int flip);
    // The format a sized texture of the picture takes.
    Uint32 sizedFormat(const Picture& pic, const PictureEntry& e) const;
    // `px` in `format`: its own pixels converted where they lie (`inPlace`, when they are
    // let go afterwards anyway) or a copy; null on failure.
    static SDL_Surface* inFormat(SDL_Surface* px, Uint32 format, bool inPlace);
    // Copies or scales `from` into `into` (alpha and all) and turns it over as asked.
    static bool stretchInto(SDL_Surface* from, SDL_Surface* into, int flip);
    // Mirrors 32-bit pixels where they lie.
    static void turnOver(SDL_Surface& s, bool flipX, bool flipY);
    // Whether a box in output pixels (turned about its centre) lies wholly off the output.
    bool offScreen(const SDL_FRect& dst, float rotationCcw) const;
    // Where an item covers whole columns of the output (from its top to its bottom) with
    // opaque pixels: its output x from..to; nothing for any other item.
    std::optional<std::pair<float, float>> opaqueColumn(const DrawItem& item,
                                                        const Camera& cam) const;
    // Whether such columns, overlapping one another, cover the whole width of the output.
    bool coverWidth(std::vector<std::pair<float, float>> columns) const;
    SDL_FRect outputRect(const DrawItem& item, const Camera& cam) const;
    static void destroy(PictureEntry& e);
    void sweep();

    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_UNKNOWN;  // the screen's, when it has no alpha
    std::unordered_map<const Picture*, PictureEntry> pictures_;
    std::unordered_map<const void*, TextEntry> texts_;
    std::uint64_t frame_ = 0;
    float sx_ = 1, sy_ = 1;  // output pixels per screen pixel
    int drawn_ = 0;
    int screenSized_ = 0;
    int hidden_ = 0;
    std::int64_t madePixels_ = 0;  // sized textures made this frame, in pixels
    std::uint64_t textRenders_ = 0;
    int outW_ = 0, outH_ = 0;
    std::vector<DrawOp> ops_;    // the frame being drawn
    std::vector<DrawOp> shown_;  // the last frame drawn
    int shownW_ = 0, shownH_ = 0;
    bool madeTexture_ = false;  // a texture was made while recording this frame
    bool mayWait_ = false;      // this frame may wait for the worker (drawChanged)
    bool waiting_ = false;      // something in this frame waits for the worker
    bool copyingText_ = false;  // the copies being written down are of a text
    int heldFrames_ = 0;        // frames held back for it so far
};

}  // namespace wp
