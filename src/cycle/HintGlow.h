#pragma once
// The hint on a right piece after misses: a warm glow ("pictures/ui/hint-glow") pulses
// behind the piece, a little larger than it and following it, and the piece wiggles (it
// rocks about its place), for kSeconds, or until the question is answered when it stays.
// The piece comes a little nearer meanwhile, so that the glow lies over pieces beside it at
// the same depth (cards on a board) and still behind the piece and its word. The piece's own
// turn and depth come back when the hint ends; its tint, place and size stay the game's
// (cards turn by their size, letters are dragged). The question cycle adds it to the
// pieces a game names (QuestionGame::rightPieces).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class HintGlow : public Component {
  public:
    static constexpr float kSeconds = 3.0f;  // a hint that does not stay
    static constexpr const char* kPicture = "pictures/ui/hint-glow";

    // Starts (or starts again) the hint; `stays`: until stop().
    void show(bool stays);
    void stop();
    bool showing() const { return showing_; }
    bool stays() const { return stays_; }
    // The glow behind the piece while the hint shows.
    GameObject* glow() const { return glow_.get(); }

    void update(float dt) override;
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

  private:
    void place();
    void lift();

    bool showing_ = false;
    bool stays_ = false;
    float t_ = 0;
    float turn_ = 0;
    bool lifted_ = false;
    float restZ_ = 0;    // the depth the game gives the piece
    float liftedZ_ = 0;  // the piece's depth while the hint shows
    Ref<GameObject> glow_;
};

}  // namespace wp
