#pragma once
// The tap handler of tap pieces (pop balloon's balloons, the memory game's cards, flash
// cards' arrows). The game that makes a piece fills in what it stands for; on touch down the
// handler hands the piece to its game's PieceGame::pieceTouched on "GameManager".
//
// Two shared pieces of answering live here: speaking praise or encouragement for a piece
// that is right or wrong, and the memory game's tap memory (the first card of a pair, and
// the gate that closes while cards turn), which is shared by every NewTouch and lives for
// the whole app.
#include <string>

#include "cycle/PieceGame.h"
#include "engine/core/Component.h"

namespace wp {

class NewTouch : public Component {
  public:
    // Set by the game that makes the piece.
    std::string currentGame;  // the game key, e.g. "popBalloon"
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
    // Forgets the held card, leaving the gate as it is.
    static void clearTapMemory();

    // Praise when the piece's value is its correct answer, encouragement otherwise; true
    // when right. The clip starts before the game posts its messages.
    bool speakVerdict() const;

    // A card tapped on the shared tap memory.
    struct CardTap {
        bool taken = false;  // false: the gate is closed, or it is the held card again
        bool pair = false;   // it is the second card of a pair (the memory is cleared)
        bool match = false;  // the pair's two words are the same
        int first = 0;       // the reference of the pair's first card
    };
    // Speaks a taken card's word; the first card of a pair is held until the second.
    CardTap tapCard();

    void start() override;
    void onPointerDown(Vec2 world) override;

  private:
    PieceGame* game() { return link_.game(currentGame, gameObject().name()); }

    PieceGameLink link_;
};

}  // namespace wp
