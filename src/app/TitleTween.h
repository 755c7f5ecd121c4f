#pragma once
// Drops a title in: at its first frame the object jumps to world y = 10, above the top of
// the menu camera's view (which ends at 7.68), and springs back to where the scene placed it
// over one second.
//
// On a canvas the object jumps instead to the canvas height at which the main camera shows
// world y = 10, and comes back along its local y, so UI titles and buttons drop in from the
// same place as world ones.
//
// Scene file:
//
//   {"name": "Title", "position": [5.12, 5.6],
//    "components": [{"type": "SpriteRenderer", ...}, {"type": "TitleTween"}]}
#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"

namespace wp {

class TitleTween : public Component {
  public:
    // World height the title and the menu buttons come in from.
    static constexpr float kDropHeight = 10;

    void start() override;

    // Jumps `obj` up to the drop height and tweens it back to where it stands.
    static TweenId dropIn(GameObject& obj, float seconds, Ease ease);
};

}  // namespace wp
