// The chooser as a child meets it: it asks who is playing, every name reads on a plate of its
// own however long it is, and a tap is answered with the pop and then the child's own pet
// saying its name.
#include "app/ChildChooser.h"

#include "app/AppFixture.h"
#include "app/ChildProfiles.h"
#include "app/SettingKeys.h"
#include "app/TouchButton.h"
#include "engine/render/TextRenderer.h"

namespace wp {
namespace {

struct ChildChooserTest : test::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        ChildProfiles::open();
        ASSERT_TRUE(ChildProfiles::rename(0, "Mia"));
        Stores::saves().saveInt(std::string(key::CurrentCharacter), 1);  // Luna
        ASSERT_EQ(ChildProfiles::add("Alexandra-Josephine", 3), 1);      // no pet yet
        openScene("Start");
        addServices();
    }
    void openChooser() {
        load("ChooseChild");
        frames(1);
    }
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (const auto& e : events("audio")) out.push_back(e.value("clip", ""));
        return out;
    }
};

TEST_F(ChildChooserTest, TheChooserAsksWhoIsPlaying) {
    openChooser();
    frames(30);
    const auto said = events("audio", "clip", "audio/questions/who-is-playing");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].value("source", ""), "ChooserVoice");
}

TEST_F(ChildChooserTest, EveryNameSitsOnAPlateThatHoldsIt) {
    openChooser();
    for (const char* card : {"Child0", "Child1"}) {
        SCOPED_TRACE(card);
        GameObject* c = obj(card);
        GameObject* plate = c->findChild("Plate");
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(plate->activeInHierarchy());
        const float plateWidth = 2.6f * plate->worldScale().x;
        const float nameWidth = c->findChild("Name")->getComponent<TextRenderer>()->bounds().size.x;
        EXPECT_GT(nameWidth, 0);
        EXPECT_LT(nameWidth, plateWidth);
        EXPECT_GE(plateWidth, 2.6f * c->worldScale().x - 1e-4f) << "never narrower than the card";
    }
    EXPECT_FLOAT_EQ(obj("Child0")->findChild("Plate")->localScale().x, 1) << "a short name";
    EXPECT_GT(obj("Child1")->findChild("Plate")->localScale().x, 1) << "a long name";
}

// A child with a pet hears it answer after the pop; one without gets the pop alone (the pet
// choice that follows asks for a pet).
TEST_F(ChildChooserTest, ATapPopsAndThenTheChildsPetSaysItsName) {
    struct Case {
        const char* card;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"Child0", {"audio/fx/popbutton", "audio/questions/luna"}},
        {"Child1", {"audio/fx/popbutton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        openChooser();
        frames(30);
        clearEvents();
        obj(c.card)->getComponent<TouchButton>()->click();
        frames(1);
        EXPECT_EQ(clips(), std::vector<std::string>{"audio/fx/popbutton"}) << "the pop first";
        frames(30);
        EXPECT_EQ(clips(), c.heard);
    }
}

}  // namespace
}  // namespace wp
