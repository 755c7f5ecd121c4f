#pragma once
// The drag handler of spelling's letters and first words' word pieces: the piece follows
// the finger from the point where it was gripped, and on release the game judges where it
// was dropped. The handler never puts a piece back itself; the game decides where it goes.
#include <string>

#include "engine/core/Component.h"

namespace wp {

class DragScript : public Component {
  public:
    // What DragScript calls on the mini-games; each game implements its part.
    class SpellingCalls {
      public:
        virtual ~SpellingCalls() = default;
        virtual void checkPosition(int letterNumber) = 0;
    };
    class FirstWordsCalls {
      public:
        virtual ~FirstWordsCalls() = default;
        virtual void openMouth() = 0;
        virtual void checkPosition(int spriteNum) = 0;
        virtual void closeMouth() = 0;
    };

    // Set by the game that makes the piece.
    std::string currentGame;  // "spelling" or "firstWords"
    int spriteNum = 0;        // letter position in the word, or the word piece's slot
    std::string letter;       // the letter's clip name; word pieces have none

    Vec3 offset{};           // piece position minus the finger, taken at touch down
    bool objTapped = false;  // the pet's mouth was opened during this drag

    void start() override;
    void onPointerDown(Vec2 world) override;
    void onPointerDrag(Vec2 world) override;
    void onPointerUp(Vec2 world) override;

  private:
    void findGames();
    template <class Calls>
    Calls* game(const Ref<Component>& ref) const {
        return dynamic_cast<Calls*>(ref.get());
    }

    bool gamesFound_ = false;
    Ref<Component> spelling_, firstWords_;
};

}  // namespace wp
