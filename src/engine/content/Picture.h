#pragma once
// A picture from the content tree (or decoded from downloaded bytes). The surface is RGBA32
// so the renderers can upload it as is; an empty picture (width 0) is the slot a missing
// file leaves and draws nothing.
//
// Sizes: `width` and `height` are layout pixels, 200 to a world unit at scale 1, whatever
// density the file was made at; `density` is the file's pixels per layout pixel (1 for the
// 2x files, 0.5 for the 1x ones). So world sizes never depend on which file was chosen.
//
// Pixels: a picture from the content tree is decoded only when its pixels are first wanted
// (its size comes from the file's header), gives them up once a texture has been made of
// them (`keepPixels` false) and decodes its file again if a texture is ever wanted anew.
// Pictures made in memory keep theirs. A picture held as encoded bytes (a download) has a
// `source` that decodes them, and is treated like a content picture otherwise.
// decodeAhead() has the pixels decoded on the engine's worker before they are first wanted.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;

namespace wp {

struct PictureDecode;  // a decode handed to the worker

struct Picture {
    std::string path;  // content path without extension, e.g. "pictures/ui/star"
    int width = 0, height = 0;
    float density = 1;
    std::filesystem::path file;  // where the pixels come from again; empty for none
    // Where the pixels come from when there is no file: decodes them (on the main loop or
    // the worker, so it touches nothing but what it holds), or says why not in `error`.
    std::function<SDL_Surface*(bool* opaque, std::string& error)> source;
    bool keepPixels = true;                           // false: pixels freed once uploaded
    mutable bool opaque = false;                      // no transparency (from the header or pixels)
    mutable SDL_Surface* surface = nullptr;           // owned; null once given up
    mutable std::shared_ptr<PictureDecode> decoding;  // handed to the worker, not yet taken

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    bool empty() const { return width <= 0 || height <= 0; }
    // Whether the pixels can be made again once given up (a file or a source).
    bool decodable() const { return !file.empty() || source != nullptr; }

    // The pixels to make a texture of: the decoded surface, decoded again from the file if
    // it was given up; null (after a log line) when there are none. Owned by the picture.
    // A decode handed to the worker is taken (waited for if the worker is at it, done here
    // if it has not begun).
    SDL_Surface* pixels() const;
    // Hands the decoding of the file's pixels to the engine's worker (BackgroundJobs), so
    // they are at hand when first wanted; nothing when they are decoded or on the way.
    // Where there are no threads the work runs in a later frame's poll instead.
    void decodeAhead() const;
    // Whether a decode handed to the worker has not finished yet.
    bool decodePending() const;
    // Tells the picture its pixels are on the graphics side now; frees them unless kept.
    void uploaded() const;

    // Decodes a PNG file to RGBA32; null after a log line naming `what`. `opaque`, when
    // given, tells whether the file has no transparency at all.
    static SDL_Surface* decodeFile(const std::filesystem::path& file, const std::string& what,
                                   bool* opaque = nullptr);
    // The same without the log line (for the worker, which must not log): `error` says why.
    static SDL_Surface* decode(const std::filesystem::path& file, bool* opaque, std::string& error);
};

}  // namespace wp
