#pragma once
// Whether every text on the screen of the real binary stands out from what is behind it: a
// contrast of at least 4.5 to 1 (relative luminance, as the web's accessibility guidelines
// measure it).
//
// Each screen is drawn twice in the same frame: as shown, and with every text left out
// (`backdrop`). Where the two differ inside a text's box are its letters; the text's colour
// is what the shown frame has where it differs most (the letters' middles), and behind it is
// the backdrop at those same pixels. Nine tenths of a text's letter pixels must reach 4.5:1
// against what is right behind them, so a thin line of a picture crossing a letter does not
// fail it, but a text over a light patch of the sky does. A text that a pop-up covers draws
// nothing that differs and is not counted; nor is one with a box under 8 pixels high.
// A dark outline or a plate drawn as a picture stays in the backdrop, so it counts as what is
// behind the letters, which is how it reads.
//
//   expectReadable(game, "the info panel", "InfoCanvas/");
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "support/TempFolder.h"

namespace wp::e2e::contrast {

using Rgb = std::array<double, 3>;

// Relative luminance of an sRGB colour with channels 0..255.
inline double luminance(const Rgb& c) {
    double out = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double v = c[i] / 255.0;
        out += weight[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return out;
}

inline double contrastRatio(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;

    Rgb at(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
        return {double(p[0]), double(p[1]), double(p[2])};
    }
};

inline std::optional<Pixels> readPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Pixels out;
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(std::size_t(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, out.w * 4,
                    &out.rgba[std::size_t(y) * out.w * 4]);
    SDL_FreeSurface(rgba);
    return out;
}

// One text as it reads on the screen.
struct Reading {
    std::string name, path, text;
    double ratio;  // reached by nine tenths of its letter pixels
    Rgb colour, behind;
};

inline double difference(const Rgb& a, const Rgb& b) {
    return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

inline double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The readings of every text drawn on the screen as it is now.
inline std::vector<Reading> readTexts(ControlClient& game, const std::filesystem::path& folder) {
    const auto shownFile = folder / "shown.png", behindFile = folder / "behind.png";
    game.screenshot(shownFile);
    game.expectOk("backdrop " + behindFile.string());
    const auto shown = readPng(shownFile), behind = readPng(behindFile);
    if (!shown || !behind || shown->w != behind->w || shown->h != behind->h) {
        ADD_FAILURE() << "no screenshots to compare";
        return {};
    }
    // World units to pixels, by what the main camera shows.
    const nlohmann::json objects = game.objects();
    std::array<double, 4> view{};
    for (const nlohmann::json& o : objects)
        if (o.contains("view")) view = o["view"].get<std::array<double, 4>>();
    if (view[2] <= view[0] || view[3] <= view[1]) {
        ADD_FAILURE() << "no main camera listed";
        return {};
    }
    const double ppu = shown->h / (view[3] - view[1]), left = view[0], top = view[3];
    std::vector<Reading> out;
    for (const nlohmann::json& o : objects) {
        if (!o["drawn"].get<bool>() || !o["text"].is_string() || !o.contains("bounds")) continue;
        const auto& b = o["bounds"];
        const int x0 = std::max(0, int(std::floor((b[0].get<double>() - left) * ppu)) - 2);
        const int x1 = std::min(shown->w, int(std::ceil((b[2].get<double>() - left) * ppu)) + 2);
        const int y0 = std::max(0, int(std::floor((top - b[3].get<double>()) * ppu)) - 2);
        const int y1 = std::min(shown->h, int(std::ceil((top - b[1].get<double>()) * ppu)) + 2);
        if (x1 <= x0 || y1 - y0 < 12) continue;
        struct Letter {
            Rgb shown, behind;
            double change;
        };
        std::vector<Letter> letters;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb s = shown->at(x, y), k = behind->at(x, y);
                const double d = difference(s, k);
                // Faint edges of the letters are left to the middles.
                if (d > 60) letters.push_back({s, k, d});
            }
        if (letters.size() < 20) continue;
        // The letters' middles: the quarter of pixels changed most.
        std::sort(letters.begin(), letters.end(),
                  [](const Letter& p, const Letter& q) { return p.change > q.change; });
        const std::size_t middles = std::max<std::size_t>(1, letters.size() / 4);
        Rgb colour{}, behindColour{};
        for (int i = 0; i < 3; ++i) {
            std::vector<double> c, k;
            for (std::size_t j = 0; j < letters.size(); ++j) {
                if (j < middles) c.push_back(letters[j].shown[i]);
                k.push_back(letters[j].behind[i]);
            }
            colour[i] = median(c);
            behindColour[i] = median(k);
        }
        std::vector<double> ratios;
        for (const Letter& l : letters) ratios.push_back(contrastRatio(colour, l.behind));
        std::sort(ratios.begin(), ratios.end());
        out.push_back(
            {o["name"], o["path"], o["text"], ratios[ratios.size() / 10], colour, behindColour});
    }
    return out;
}

inline std::string describe(const Rgb& c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%d,%d,%d)", int(c[0]), int(c[1]), int(c[2]));
    return buf;
}

// Checks every text of the screen as it is now, or only those whose path starts with `under`
// (a pop-up: what it covers is out of play); `where` names the screen in a failure.
inline void expectReadable(ControlClient& game, const std::string& where,
                           const std::string& under = "") {
    static const bool print = std::getenv("WORDPETS_CONTRAST_PRINT") != nullptr;
    wp::test::TempFolder folder("contrast");
    std::vector<Reading> readings = readTexts(game, folder.path());
    std::erase_if(readings, [&](const Reading& r) { return !r.path.starts_with(under); });
    EXPECT_FALSE(readings.empty()) << where << ": no text found to measure";
    for (const Reading& r : readings) {
        if (print)
            std::printf("%-24s %-28s %5.2f %s on %s\n", where.c_str(), r.name.c_str(), r.ratio,
                        describe(r.colour).c_str(), describe(r.behind).c_str());
        EXPECT_GE(r.ratio, 4.5) << where << ": " << r.path << " \"" << r.text << "\" is "
                                << describe(r.colour) << " on about " << describe(r.behind);
    }
}

}  // namespace wp::e2e::contrast
