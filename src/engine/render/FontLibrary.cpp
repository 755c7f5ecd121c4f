/*
 * Finds one font file, opens it at whole point sizes as line heights are asked for, and draws or
 * measures text with it. Rendering, measuring and glyph checks get their font from font(), which
 * settles the file first, then makes sure SDL_ttf runs, then turns pixels into points through the
 * measured heightPerPoint_. Opened fonts stay in a map by point size and belong to the library. An
 * empty file_ after the search means there is no text at all.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemFonts.h"

namespace wp {

namespace {
constexpr int kMeasurePoints = 100;
constexpr size_t kMaxOpenFonts = 24;
constexpr int kMaxLineHeightPx = 1024;

std::string lowerCase(std::string s) {
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The views point into the caller's text, which must outlive them. There is always at least one
// line, and a trailing '\n' adds an empty one: "a\n" gives "a" and "".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}
}  // namespace

FontLibrary& FontLibrary::instance() {
    // Never destroyed: the fonts must not be closed after SDL_ttf has shut down.
    static FontLibrary* lib = new FontLibrary();
    return *lib;
}

bool FontLibrary::ensureTtf() {
    if (TTF_WasInit()) return true;
    // SDL_ttf was shut down (or never started): fonts opened before are gone with it.
    fonts_.clear();
    // Zero makes font() measure the face again before it converts a size.
    heightPerPoint_ = 0;
    if (TTF_Init() != 0) {
        Log::write(std::string("Text: TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    return true;
}

bool FontLibrary::openFile() {
    // The search runs once; a failed one is remembered too, so its log line is not repeated.
    if (searched_) return !file_.empty();
    searched_ = true;
    auto& content = ContentLoader::instance();
    // Andika from the content first, then as the system has it; bold, else the regular face.
    if (auto f = content.resolve("fonts/Andika-Bold", ".ttf")) {
        file_ = f->string();
        return true;
    }
    const auto andika = SystemFonts::match("Andika:bold");
    // The match may be a substitute of another family, so the name is compared before it counts as
    // Andika.
    const bool isAndika = andika && lowerCase(andika->family) == "andika";
    if (isAndika && andika->bold) {
        file_ = andika->file;
        return true;
    }
    std::string regular;
    if (auto f = content.resolve("fonts/Andika-Regular", ".ttf"))
        regular = f->string();
    else if (isAndika)
        regular = andika->file;
    if (!regular.empty()) {
        file_ = regular;
        Log::write("Text: Andika Bold was not found; using the regular face " + regular);
        return true;
    }
    // Without Andika the words are still drawn, in the face the system would use.
    if (auto other = SystemFonts::match("sans-serif:bold")) {
        file_ = other->file;
        Log::write(
            "Text: the Andika font was not found (fonts/Andika-Bold.ttf in the content, "
            "or the fonts-sil-andika package); using " +
            other->family + " (" + other->file + ") instead");
        return true;
    }
    Log::write(
        "Text: the Andika font was not found (fonts/Andika-Bold.ttf in the content, "
        "or the fonts-sil-andika package), nor any other face; text is not drawn");
    return false;
}

bool FontLibrary::available() {
    return openFile() && ensureTtf() && font(32) != nullptr;
}

const std::string& FontLibrary::fontFile() {
    openFile();
    return file_;
}

// The pointer stays the library's own, and a later call may close it when the map is full, so
// fetch it afresh for each use.
TTF_Font* FontLibrary::font(int lineHeightPx) {
    if (!openFile() || !ensureTtf()) return nullptr;
    if (heightPerPoint_ <= 0) {
        TTF_Font* probe = TTF_OpenFont(file_.c_str(), kMeasurePoints);
        if (!probe) {
            Log::write("Text: " + file_ + " could not be opened: " + TTF_GetError());
            // With searched_ still true, an empty name makes later calls give up in openFile()
            // without trying or logging again.
            file_.clear();
            return nullptr;
        }
        heightPerPoint_ = float(TTF_FontHeight(probe)) / kMeasurePoints;
        fonts_[kMeasurePoints] = probe;
        if (heightPerPoint_ <= 0) heightPerPoint_ = 1;
    }
    lineHeightPx = std::clamp(lineHeightPx, 1, kMaxLineHeightPx);
    // At 1.5 pixels per point, 48 pixels give 32 points. Rounding lets neighbouring heights share
    // a font, so the real height can differ slightly from the one asked for.
    const int points = std::max(1, int(std::lround(lineHeightPx / heightPerPoint_)));
    if (auto it = fonts_.find(points); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) closeAll();  // a rare burst of sizes; start over
    TTF_Font* f = TTF_OpenFont(file_.c_str(), points);
    if (!f) {
        Log::write("Text: " + file_ + " could not be opened: " + TTF_GetError());
        return nullptr;
    }
    fonts_[points] = f;
    return f;
}

SDL_Surface* FontLibrary::render(std::string_view text, int lineHeightPx, int wrapPx,
                                 TextAlign align) {
    if (text.empty() || lineHeightPx < 1) return nullptr;
    TTF_Font* f = font(lineHeightPx);
    if (!f) return nullptr;
    // Alignment is kept in the shared font, so it is set before each rendering.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    // Clamped because a negative width would become a huge unsigned one.
    SDL_Surface* out = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white,
                                                      static_cast<Uint32>(std::max(0, wrapPx)));
    if (!out) Log::write(std::string("Text could not be drawn: ") + TTF_GetError());
    return out;
}

Vec2 FontLibrary::measure(std::string_view text, float lineHeightPx) {
    if (text.empty() || lineHeightPx <= 0) return {0, 0};
    // Measured at one fixed size and scaled, so results grow evenly with the line height and no
    // font is opened per size.
    TTF_Font* f = font(kMaxLineHeightPx / 8);
    if (!f) return {0, 0};
    const float k = lineHeightPx / float(TTF_FontHeight(f));
    int widest = 0;
    const auto lines = splitLines(text);
    for (auto line : lines) {
        int w = 0, h = 0;
        const std::string s(line);
        if (!s.empty() && TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    const float height = TTF_FontHeight(f) + float(lines.size() - 1) * TTF_FontLineSkip(f);
    return {widest * k, height * k};
}

bool FontLibrary::hasGlyph(char32_t codepoint) {
    TTF_Font* f = font(32);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint)) != 0;
}

// The chosen file is kept, so reopening needs no new search.
void FontLibrary::closeAll() {
    if (TTF_WasInit())
        for (auto& [pt, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    heightPerPoint_ = 0;
}

}  // namespace wp
