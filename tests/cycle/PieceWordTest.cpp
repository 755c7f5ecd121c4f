#include "cycle/PieceWord.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/TextRenderer.h"

using namespace wp;
using namespace wp::test;

namespace {

struct PieceWordTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        if (!FontLibrary::instance().available())
            GTEST_SKIP() << "the Andika font is not installed";
    }
};

struct Case {
    const char* what;
    float room;    // the room on the piece, as a share of the word's width at its full size
    float widest;  // how far the piece may grow
    bool onPiece;  // the text is the piece's child (else there is no piece to grow)
    // Expected: the piece's growth, the font size as a share of the full size, and the
    // letters' width over their height.
    float grow, size, narrow;
};

// A floor of 0.65 of the full size, letters narrowed to 0.7 at most.
const Case kCases[] = {
    {"a short word keeps its size", 1.2f, 1.15f, true, 1, 1, 1},
    {"a longer word above the floor is only made smaller", 0.8f, 1.15f, true, 1, 0.8f, 1},
    {"a piece that may not grow: narrower letters at the floor", 0.5f, 1, true, 1, 0.65f, 0.769f},
    {"the piece grows as far as it may, the letters do the rest", 0.5f, 1.15f, true, 1.15f, 0.65f,
     0.885f},
    {"the piece grows just enough", 0.5f, 2, true, 1.3f, 0.65f, 1},
    {"too long even then: below the floor, never cut", 0.3f, 1.15f, true, 1.15f, 0.493f, 0.7f},
    {"no piece: the letters alone", 0.5f, 1.15f, false, 1, 0.65f, 0.769f},
};

TEST_F(PieceWordTest, ALongWordKeepsTheFloorAsFarAsItsPieceAndLettersAllow) {
    constexpr float kLargest = 5;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        GameObject* piece = scene->createObject(std::string("Piece ") + c.what);
        GameObject* word = scene->createObject(std::string("Word ") + c.what);
        if (c.onPiece) word->setParent(piece);
        auto* text = word->addComponent<TextRenderer>();
        text->text = "grandparents";
        text->fontSize = kLargest;
        text->color = {0, 0, 0, 1};
        const float full = text->bounds().size.x;
        ASSERT_GT(full, 0);
        const float room = full * c.room;
        // Fitted twice, as a word shown again is: the second fit starts afresh.
        const WordRoom r{room, 0, kLargest, c.widest};
        if (!c.onPiece) PieceWord::fit(*text, nullptr, r);
        const float grow = PieceWord::fit(*text, c.onPiece ? piece : nullptr, r);
        EXPECT_NEAR(grow, c.grow, 0.005f);
        EXPECT_NEAR(piece->localScale().x, c.grow, 0.005f);
        EXPECT_NEAR(text->fontSize / kLargest, c.size, 0.005f);
        const Vec3 s = word->worldScale();
        EXPECT_NEAR(s.x / s.y, c.narrow, 0.005f);
        EXPECT_LE(text->bounds().size.x, room * c.grow * 1.001f) << "on its piece";
    }
}

}  // namespace
