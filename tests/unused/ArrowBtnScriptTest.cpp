#include "app/AppFixture.h"
#include "unused/NextBtnScript.h"
#include "unused/PreviousBtnScript.h"

namespace wp {
namespace {

using ArrowBtnScriptTest = test::AppFixture;

// The stored pet number hides the arrow that would lead past the first or the last pet;
// it is never written, so in practice both arrows show.
TEST_F(ArrowBtnScriptTest, ThePetPreferenceHidesTheArrowAtItsEnd) {
    const struct {
        int pet;  // 0: absent
        bool nextShown, previousShown;
    } cases[] = {{0, true, true}, {1, true, false}, {2, true, true}, {4, false, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.pet);
        Stores::prefs().deleteAll();
        if (c.pet) Stores::prefs().setInt("pet", c.pet);
        Scene& s = openScene("Settings");
        GameObject* next = s.createObject("ArrowNextBtn");
        GameObject* previous = s.createObject("ArrowPreviousBtn");
        s.createObject("Arrows")->addComponent<NextBtnScript>();
        s.createObject("Arrows2")->addComponent<PreviousBtnScript>();
        EXPECT_EQ(next->activeSelf(), c.nextShown);
        EXPECT_EQ(previous->activeSelf(), c.previousShown);
        NextBtnScript::Instance->showBtn();
        EXPECT_TRUE(next->activeSelf());
        PreviousBtnScript::Instance->hideBtn();
        EXPECT_FALSE(previous->activeSelf());
    }
}

}  // namespace
}  // namespace wp
