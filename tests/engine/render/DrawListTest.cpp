/*
 * Pins down the painting order of pieces without a renderer. Keys are first compared in pairs,
 * then a shuffled list is sorted, where an earlier place means painted underneath. The last test
 * fixes the layer names whose positions those keys hold as numbers.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

using namespace wp;

TEST(DrawListTest, LayerThenOrderThenNearerZDrawsLater) {
    const int bg = SortingLayers::indexOf("Background");
    const int pieces = SortingLayers::indexOf("Pieces");
    struct Case {
        DrawKey under, over;
        const char* why;
    };
    const Case cases[] = {
        {{bg, 100, -5, 9}, {pieces, -100, 5, 0}, "a later layer wins over order and z"},
        {{pieces, 1, -5, 9}, {pieces, 2, 5, 0}, "a higher order wins over z"},
        {{pieces, 0, 1, 9}, {pieces, 0, -1, 0}, "a smaller z is nearer"},
        {{pieces, 0, 0, 1}, {pieces, 0, 0, 2}, "ties keep the scene order"},
    };
    for (const Case& c : cases) {
        // Both directions are checked because a comparison that said yes both ways is no valid
        // order for a sort.
        EXPECT_TRUE(drawsBefore(c.under, c.over)) << c.why;
        EXPECT_FALSE(drawsBefore(c.over, c.under)) << c.why;
    }

    std::vector<DrawItem> items(4);
    items[0].key = cases[0].over;   // Pieces, -100
    items[1].key = cases[0].under;  // Background
    items[2].key = {pieces, -100, 5, 1};
    items[3].key = {bg, 100, -5, 2};
    sortForDrawing(items);
    std::vector<std::uint32_t> seqs;
    for (auto& i : items) seqs.push_back(i.key.seq);
    // The Background items tie on order 100 and z -5, so seq puts 2 before 9; the Pieces items tie
    // as well, giving 0 then 1.
    EXPECT_EQ(seqs, (std::vector<std::uint32_t>{2, 9, 0, 1}));
}

TEST(DrawListTest, LayersAreInTheirFixedOrderAndUnknownNamesFallBackToDefault) {
    EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Background", "Default", "Pieces",
                                                                "Particles", "Foreground", "UI"}));
    EXPECT_EQ(SortingLayers::indexOf("Nope"), -1);
    EXPECT_EQ(SortingLayers::resolve("Nope", "test"), SortingLayers::indexOf("Default"));
    EXPECT_EQ(SortingLayers::resolve("", "test"), SortingLayers::indexOf("Default"));
}
