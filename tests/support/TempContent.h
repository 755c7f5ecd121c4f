#pragma once
// A content root of its own for one test: files written on demand, the ContentLoader
// pointed at it while the test runs and put back to the usual search afterwards.
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "support/TempFolder.h"

namespace wp::test {

class TempContent {
  public:
    TempContent() : folder_("content"), root_(folder_.path()) {
        ContentLoader::instance().setRoot(root_);
    }
    ~TempContent() {
        ContentLoader::instance().clearCache();
        ContentLoader::instance().locateRoot();
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

    std::filesystem::path write(const std::string& relative, const std::string& bytes) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        return file;
    }
    std::filesystem::path writeJson(const std::string& relative, const nlohmann::json& j) const {
        return write(relative, j.dump(2));
    }

    // A 16-bit PCM WAV of exactly `frames` sample frames (a quiet tone).
    static std::string wav(std::uint32_t frames, std::uint32_t rate, std::uint16_t channels) {
        const std::uint32_t dataBytes = frames * channels * 2;
        std::string out;
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&](std::uint16_t v) {
            out.push_back(static_cast<char>(v & 0xff));
            out.push_back(static_cast<char>(v >> 8));
        };
        out += "RIFF";
        u32(36 + dataBytes);
        out += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(channels);
        u32(rate);
        u32(rate * channels * 2);
        u16(static_cast<std::uint16_t>(channels * 2));
        u16(16);
        out += "data";
        u32(dataBytes);
        for (std::uint32_t f = 0; f < frames; ++f) {
            const auto s = static_cast<std::int16_t>(3000 * std::sin(f * 0.05));
            for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(s));
        }
        return out;
    }
    std::filesystem::path writeWav(const std::string& relative, std::uint32_t frames,
                                   std::uint32_t rate = 44100, std::uint16_t channels = 1) const {
        return write(relative, wav(frames, rate, channels));
    }

    // A PNG of the given size, one colour; with `alpha` false a colour PNG with no alpha
    // channel at all.
    std::filesystem::path writePng(const std::string& relative, int w, int h,
                                   bool alpha = true) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
            0, w, h, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
        return file;
    }

  private:
    TempFolder folder_;  // removed after the loader has let go of it
    std::filesystem::path root_;
};

}  // namespace wp::test
