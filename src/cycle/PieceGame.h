#pragma once
// What a mini-game does when the child handles one of its pieces. A piece (a NewTouch for
// a tap piece, a DragScript for a drag piece) carries its game's key; on each touch it finds
// the component on "GameManager" that implements this interface for that key and hands
// itself over. The handlers keep what every piece does the same way (following the finger,
// saying a letter, the memory game's first-card memory); the game does the rest.
//
//   class Bingo : public QuestionGameOf<Bingo> {
//       void pieceTouched(NewTouch& piece) override { ... piece.value ... }
//   };
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace wp {

class Component;
class DragScript;
class GameObject;
class NewTouch;

class PieceGame {
  public:
    virtual ~PieceGame() = default;

    // The key that this game's pieces carry (their `currentGame`).
    virtual std::string_view gameKey() const = 0;

    // A tap piece was touched.
    virtual void pieceTouched(NewTouch& piece);
    // A drag piece was picked up (after it has said its letter).
    virtual void piecePickedUp(DragScript& piece);
    // The first drag event of a drag; the piece follows the finger by itself.
    virtual void pieceDragged(DragScript& piece);
    // A drag piece was let go, wherever that is: the game puts it where it belongs.
    virtual void pieceDropped(DragScript& piece);
    // Where a drag piece may be let go now, for play with keys (KeyFocus): a press picks
    // the piece up, the focus visits these and the next press lets it go on one. None (the
    // default) makes a press on the piece a tap.
    virtual std::vector<GameObject*> dropTargets(DragScript& piece);

    // The game on "GameManager" whose key is `key` (compared exactly), or nullptr. `who`
    // names the asking piece in the log line when there is no "GameManager".
    static Component* find(std::string_view key, std::string_view who);
};

// A piece's link to its game, looked up once: a piece made this frame can be touched before
// its start, so the link is made at the start or at the first touch, whichever comes first.
class PieceGameLink {
  public:
    PieceGame* game(std::string_view key, std::string_view who);

  private:
    bool looked_ = false;
    Ref<Component> game_;
};

}  // namespace wp
