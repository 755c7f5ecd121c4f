#pragma once
// The game's one typeface, Andika Bold (Andika is made for beginning readers; bold is the
// weight of the lettering in the game's pictures, so labels and pictures match), opened with
// SDL_ttf at the pixel sizes the screen asks for so text stays crisp at any resolution.
// Sizes here are line heights in pixels: a text "f units tall" is one line of that height.
//
// The font file is looked for in the content root (fonts/Andika-Bold.ttf), then among the
// system's fonts through fontconfig; the regular face stands in, with a log line, when bold
// is missing. Without Andika the system's own bold sans-serif face is used, with a log line
// that says what to install; without any face, text draws nothing, after one log line.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextAlign.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace wp {

class FontLibrary {
  public:
    static FontLibrary& instance();

    bool available();
    const std::string& fontFile();

    // The text as white pixels (tint it when drawing), one line per '\n', lines of
    // `lineHeightPx`; with `wrapPx` > 0 lines wrap at that width. The caller frees the
    // surface. nullptr for empty text or when no font is available.
    SDL_Surface* render(std::string_view text, int lineHeightPx, int wrapPx, TextAlign align);
    // Width and height in pixels the text takes at that line height (no wrapping).
    Vec2 measure(std::string_view text, float lineHeightPx);
    bool hasGlyph(char32_t codepoint);

    // Closes every open font; call before TTF_Quit. Fonts reopen on the next use.
    void closeAll();

  private:
    FontLibrary() = default;
    bool ensureTtf();
    bool openFile();
    TTF_Font* font(int lineHeightPx);

    std::string file_;
    bool searched_ = false;
    float heightPerPoint_ = 0;        // line height in pixels of a 1-point font
    std::map<int, TTF_Font*> fonts_;  // by point size
};

}  // namespace wp
