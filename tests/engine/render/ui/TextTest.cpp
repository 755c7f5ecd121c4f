#include "engine/render/ui/Text.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderFixture.h"

using namespace wp;
using namespace wp::test;

namespace {
struct TextTest : RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        if (!FontLibrary::instance().available())
            GTEST_SKIP() << "the Andika font is not installed";
    }
    static float widthOf(const std::string& text, float size) {
        return FontLibrary::instance().measure(text, 100).x / 100 * size;
    }
};
}  // namespace

// A name in a chip: a short one keeps the largest size, a longer one shrinks to fill the
// room, and one that would go below the smallest size is cut with an ellipsis at a whole
// letter (so a name of letters outside ASCII stays valid text), as long as still fits.
TEST_F(TextTest, FitToWidthShrinksDownToTheSmallestSizeThenCutsWithAnEllipsis) {
    GameObject* o = canvas()->createChild("Name");
    auto* t = o->addComponent<Text>();
    const std::string ellipsis = "\u2026";
    struct Case {
        std::string text;
        bool shrinks, cut;
    };
    const Case cases[] = {
        {"Mia", false, false},
        {"Maximilian", true, false},
        {"Maximilian-Alexander", true, true},
        {"\u00c9lodie-\u00c9lodie-\u00c9lodie", true, true},
        {"\u0410\u043b\u0435\u043a\u0441\u0430\u043d\u0434\u0440\u0430-"
         "\u041c\u0430\u0440\u0438\u044f",
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        t->text = c.text;
        t->fitToWidth(70, 22, 15);
        EXPECT_EQ(t->fontSize < 22, c.shrinks);
        EXPECT_GE(t->fontSize, 15);
        EXPECT_LE(widthOf(t->text, t->fontSize), 70.01f);
        if (!c.cut) {
            EXPECT_EQ(t->text, c.text);
            continue;
        }
        EXPECT_FLOAT_EQ(t->fontSize, 15);
        ASSERT_TRUE(t->text.ends_with(ellipsis));
        const std::string kept = t->text.substr(0, t->text.size() - ellipsis.size());
        EXPECT_FALSE(kept.empty());
        EXPECT_TRUE(c.text.starts_with(kept));
        // The cut falls between letters: what follows it is not the middle of one.
        EXPECT_NE(static_cast<unsigned char>(c.text[kept.size()]) & 0xC0, 0x80);
        // One letter more would not have fitted.
        std::size_t next = kept.size() + 1;
        while (next < c.text.size() && (static_cast<unsigned char>(c.text[next]) & 0xC0) == 0x80)
            ++next;
        EXPECT_GT(widthOf(c.text.substr(0, next) + ellipsis, 15), 70);
    }
}
