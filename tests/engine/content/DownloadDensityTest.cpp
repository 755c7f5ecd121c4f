// Which address a downloaded picture is asked for at, on screens drawn at 1x and 2x.
#include "engine/content/DownloadDensity.h"

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"

using namespace wp;

namespace {

// The density lives in the shared ContentLoader. TearDown also runs when an ASSERT ends a test
// early, so a 1x screen never leaks into the next test.
struct DownloadDensityTest : ::testing::Test {
    void TearDown() override { ContentLoader::instance().setDensity(2); }
};

}  // namespace

TEST_F(DownloadDensityTest, AOneXScreenAsksForTheOneXFileFirstThenTheTwoXOne) {
    const struct {
        int screen;
        const char* address;
        std::vector<std::pair<std::string, float>> choices;
    } cases[] = {
        {1,
         "http://127.0.0.1:9/ads/pictures/a.png",
         {{"http://127.0.0.1:9/ads/pictures/a@1x.png", 0.5f},
          {"http://127.0.0.1:9/ads/pictures/a.png", 1.f}}},
        {1,
         "http://h.test/p/1.png?v=3",
         {{"http://h.test/p/1@1x.png?v=3", 0.5f}, {"http://h.test/p/1.png?v=3", 1.f}}},
        {1,
         "/data/wordpets_bg_v1.png",
         {{"/data/wordpets_bg_v1@1x.png", 0.5f}, {"/data/wordpets_bg_v1.png", 1.f}}},
        // Nothing to put a density into: asked for as it stands.
        {1, "http://h.test/picture.jpg", {{"http://h.test/picture.jpg", 1.f}}},
        {1, "http://h.test/dir/.png", {{"http://h.test/dir/.png", 1.f}}},
        {1, "http://h.test/a?name=b.png", {{"http://h.test/a?name=b.png", 1.f}}},
        {1, "", {{"", 1.f}}},
        {2,
         "http://127.0.0.1:9/ads/pictures/a.png",
         {{"http://127.0.0.1:9/ads/pictures/a.png", 1.f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " at " + std::to_string(c.screen) + "x");
        // choices() takes no screen density of its own, so it has to be set on the loader first.
        ContentLoader::instance().setDensity(c.screen);
        const auto got = DownloadDensity::choices(c.address);
        // Fatal on purpose: the loop below indexes the expected list by the size of the actual
        // one.
        ASSERT_EQ(got.size(), c.choices.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].address, c.choices[i].first);
            EXPECT_EQ(got[i].density, c.choices[i].second);
        }
    }
}

TEST_F(DownloadDensityTest, APictureMadeAtOneXMayBeAFullScreenAtOneX) {
    // The limits scale with the density: 1920 * 0.5 = 960 and 1080 * 0.5 = 540.
    EXPECT_EQ(DownloadDensity::limits(0.5f).maxWidth, 960);
    EXPECT_EQ(DownloadDensity::limits(0.5f).maxHeight, 540);
    EXPECT_EQ(DownloadDensity::limits(1).maxWidth, 1920);
    EXPECT_EQ(DownloadDensity::limits(1).maxHeight, 1080);
}
