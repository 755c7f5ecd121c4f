// Pieces and buttons that stand free on the screen must fit inside their own pictures:
// an outline that reaches the edge of the canvas is cut off flat there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kPictures =
    std::filesystem::path(WORDPETS_BUILD_DIR) / "content" / "pictures";

// The highest alpha on the outermost ring of pixels.
int edgeAlpha(SDL_Surface* s) {
    int most = 0;
    auto alpha = [&](int x, int y) {
        return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
    };
    for (int x = 0; x < s->w; ++x)
        most = std::max({most, int(alpha(x, 0)), int(alpha(x, s->h - 1))});
    for (int y = 0; y < s->h; ++y)
        most = std::max({most, int(alpha(0, y)), int(alpha(s->w - 1, y))});
    return most;
}

}  // namespace

TEST(PiecePicturesTest, FreeStandingPiecesAndButtonsLeaveTheEdgesOfTheirPicturesClear) {
    std::vector<std::string> pieces = {"letters/box", "popballoon/biscuit-bone",
                                       "popballoon/biscuit-fish", "firstwords/bone",
                                       "firstwords/fish"};
    for (char c = 'a'; c <= 'z'; ++c) pieces.push_back(std::string("letters/") + c);
    std::vector<std::filesystem::path> files;
    for (const auto& name : pieces) files.push_back(kPictures / (name + ".png"));
    // Every button, of whichever group drew it, at both densities.
    for (const auto& e : std::filesystem::directory_iterator(kPictures / "buttons"))
        if (e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const char* button : {"buttons/home", "buttons/settings", "buttons/stickers@1x"})
        EXPECT_TRUE(std::binary_search(files.begin(), files.end(),
                                       kPictures / (std::string(button) + ".png")))
            << button;
    for (const auto& file : files) {
        const std::string name = std::filesystem::relative(file, kPictures).string();
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        // A faint anti-aliased fringe is allowed; a drawn line is not.
        EXPECT_LE(edgeAlpha(rgba), 8) << name;
        SDL_FreeSurface(rgba);
    }
}
