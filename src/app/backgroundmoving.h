#pragma once
// Scrolls a chain of UI background panels to the left forever. At the first frame the panels
// are lined up to the right of the first one, each overlapping the one before by 5 units;
// a panel whose local x has reached -930 is moved behind the last one of the chain.
//
// Local x is the offset of the panel's pivot from its anchor, in canvas units. The canvas is
// up to 1680 units wide (21:9), so with the panels anchored in the middle a panel gone past
// -930 is only out of sight when its pivot is its right edge ([1, 0.5]). The chain must also
// reach past the right edge of the screen while one panel waits at -930: three panels of
// 1280 do, or two of 1800.
//
// Scene file:
//
//   {"name": "ScrollingBackground", "components": [
//     {"type": "backgroundmoving", "Speed_": 40,
//      "BgObjects": ["MenuCanvas/Bg1", "MenuCanvas/Bg2", "MenuCanvas/Bg3"]}]}
//   with each panel like
//   {"name": "Bg1", "components": [{"type": "Image", "picture": "pictures/...",
//     "anchor": [0.5, 0.5], "pivot": [1, 0.5], "size": [1280, 720]}]}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace wp {

class backgroundmoving : public Component {
  public:
    std::vector<ObjectRef> BgObjects;  // in chain order
    float Speed_ = 0;                  // canvas units per second
    int numBg = 0;                     // the panel that is last in the chain

    void start() override;
    void update(float dt) override;

    // A panel's rectangle width in its own units.
    static float widthOf(const GameObject& panel);

  private:
    std::vector<Ref<GameObject>> panels_;  // BgObjects, noticing panels destroyed under us
    bool lost_ = false;
};

}  // namespace wp
