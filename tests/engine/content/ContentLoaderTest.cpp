#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/ContentLoader.h"
#include "engine/content/TempContent.h"
#include "engine/core/Log.h"

using namespace wp;

namespace {

size_t countLines(const LogCapture& log, const std::string& fragment) {
    return static_cast<size_t>(std::count_if(log.lines().begin(), log.lines().end(), [&](auto& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

}  // namespace

TEST(ContentLoaderTest, MissingPictureAndClipAreEmptySlotsWithOneLogLineEach) {
    test::TempContent content;
    LogCapture log;
    auto& loader = ContentLoader::instance();
    auto p1 = loader.picture("pictures/nowhere");
    auto p2 = loader.picture("pictures/nowhere");
    auto c1 = loader.clip("audio/nothing");
    auto c2 = loader.clip("audio/nothing");
    ASSERT_TRUE(p1 && c1);
    EXPECT_TRUE(p1->empty());
    EXPECT_EQ(p1->path, "pictures/nowhere");
    EXPECT_EQ(p1, p2);
    EXPECT_TRUE(c1->empty());
    EXPECT_EQ(c1->length, 0);
    EXPECT_EQ(c1->path, "audio/nothing");
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(countLines(log, "pictures/nowhere"), 1u);
    EXPECT_EQ(countLines(log, "audio/nothing"), 1u);
}

TEST(ContentLoaderTest, PicturesLoadAsRgbaAndAreCached) {
    test::TempContent content;
    content.writePng("pictures/ui/star.png", 6, 4);
    auto& loader = ContentLoader::instance();
    auto pic = loader.picture("pictures/ui/star");
    ASSERT_FALSE(pic->empty());
    EXPECT_EQ(pic->width, 6);
    EXPECT_EQ(pic->height, 4);
    EXPECT_EQ(pic->surface->format->format, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(loader.picture("pictures/ui/star"), pic);
    loader.clearCache();
    EXPECT_NE(loader.picture("pictures/ui/star"), pic);
}

TEST(ContentLoaderTest, ResolveTriesTheExactPathThenIgnoresCase) {
    test::TempContent content;
    content.write("prefabs/StarsYellow(Mobile).json", "{}");
    content.write("words/spelling/level1.txt", "go\nsee\n");
    content.write("words/spelling/LEVEL1.txt", "other");
    auto& loader = ContentLoader::instance();

    auto found = loader.resolve("Prefabs/starsyellow(mobile)", ".json");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename().string(), "StarsYellow(Mobile).json");
    // An exact match wins over one that differs only in case.
    EXPECT_EQ(loader.text("words/spelling/level1"), "go\nsee\n");

    LogCapture log;
    for (const char* bad : {"../outside", "/absolute/path", "words//level1", "a\\b"})
        EXPECT_FALSE(loader.resolve(bad, ".txt")) << bad;
    EXPECT_FALSE(loader.text("words/spelling/level9"));
    EXPECT_TRUE(log.contains("words/spelling/level9"));
}

TEST(ContentLoaderTest, MalformedJsonIsAbsentWithALineNamingTheFile) {
    test::TempContent content;
    content.write("animations/broken.json", "{\"states\": [1, 2");
    LogCapture log;
    EXPECT_FALSE(ContentLoader::instance().json("animations/broken"));
    EXPECT_FALSE(ContentLoader::instance().prefab("prefabs/none"));
    EXPECT_TRUE(log.contains("animations/broken.json"));
    EXPECT_TRUE(log.contains("prefabs/none"));
}

TEST(ContentLoaderTest, SettingsAreTheTextsOfOneObject) {
    test::TempContent content;
    content.write("config/links.json",
                  R"({"site": "https://www.example.com/", "count": 3, "list": [1], "off": null})");
    content.write("settings/array.json", "[\"a\"]");
    LogCapture log;
    auto& loader = ContentLoader::instance();
    auto links = loader.settings("config/links");
    ASSERT_TRUE(links);
    EXPECT_EQ(*links, (std::map<std::string, std::string, std::less<>>{
                          {"site", "https://www.example.com/"}, {"count", "3"}}));
    EXPECT_TRUE(log.contains("list is not a text"));
    EXPECT_TRUE(log.contains("off is not a text"));
    EXPECT_FALSE(loader.settings("settings/array"));
    EXPECT_TRUE(log.contains("settings/array.json"));
    EXPECT_FALSE(loader.settings("settings/none"));
    EXPECT_TRUE(log.contains("settings/none"));
}

TEST(ContentLoaderTest, AMissingRootFolderFallsBackToTheSearchWithALogLine) {
    const auto missing = std::filesystem::temp_directory_path() / "wordpets-no-such-content";
    LogCapture log;
    auto& loader = ContentLoader::instance();
    EXPECT_FALSE(loader.setRoot(missing));
    EXPECT_TRUE(log.contains(missing.string()));
    EXPECT_NE(loader.root(), missing);
}
