#pragma once
// The tap handler of the pieces of pop balloon, the memory game and flash cards. The game
// that makes a piece fills in what it stands for; on touch down the handler calls that
// game's operation on "GameManager".
//
// The memory game's tap memory (the first card of a pair, and the gate that closes while
// cards turn) is shared by every NewTouch and lives for the whole app.
#include <string>

#include "engine/core/Component.h"

namespace wp {

class NewTouch : public Component {
  public:
    // What NewTouch calls on the mini-games; each game implements its part.
    class PopBalloonCalls {
      public:
        virtual ~PopBalloonCalls() = default;
        virtual void verdict(const std::string& result, int reference) = 0;
    };
    class MemoryGameCalls {
      public:
        virtual ~MemoryGameCalls() = default;
        virtual void openTheCard(int reference) = 0;
        virtual void verdict(const std::string& result, int reference1, int reference2) = 0;
        virtual void destroyObjects2() = 0;
    };
    class FlashCardsCalls {
      public:
        virtual ~FlashCardsCalls() = default;
        virtual void moveToLeft() = 0;
        virtual void moveToRight() = 0;
    };

    // Set by the game that makes the piece.
    std::string currentGame;  // "popBalloon", "memoryGame" or "flashCards"
    std::string value;        // balloon word, card word, or "toLeft" / "toRight"
    std::string correctAnswer;
    std::string type;  // "playAgain" on the memory game's "Play Again" text
    int referenceNum = 0;

    // The shared tap memory.
    static inline int checkOne = 0;
    static inline std::string valueOne;
    static inline int refOne = 0;
    static inline bool canTapMemory = true;

    // Opens or closes the memory game's gate; opening also forgets the held card.
    static void setTapMemory(bool tap);

    void start() override;
    void onPointerDown(Vec2 world) override;

  private:
    void findGames();
    void tapMemoryCard();
    static void clearTapMemory();

    template <class Calls>
    Calls* game(const Ref<Component>& ref) const {
        return dynamic_cast<Calls*>(ref.get());
    }

    bool gamesFound_ = false;
    Ref<Component> popBalloon_, memoryGame_, flashCards_;
};

}  // namespace wp
