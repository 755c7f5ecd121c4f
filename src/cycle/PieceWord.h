#pragma once
// The word on a game's piece (a balloon, a bone, a bingo cell, a card). A word takes the
// largest size up to its piece's own that fits the room on the piece. A long word (a
// family's "grandparents") is never made smaller than a share of that size, so a young
// child can still read it: first its piece grows sideways, as far as the game's layout
// lets it, then its letters stand a little closer (narrower), and only a word too long
// even for that goes below the floor, so it is never cut.
//
// Sizes are in world units as the text and the piece are scaled when it is called; the
// text's object is scaled alike both ways, apart from what an earlier fit narrowed.
#include "engine/core/Ref.h"

namespace wp {

class GameObject;
class TextRenderer;

struct WordRoom {
    float width = 0;    // the room for the word on the piece as it is now (world units)
    float height = 0;   // 0: any height
    float largest = 0;  // the font size of a short word
    float widest = 1;   // how many times wider the piece may grow (1: not at all)
};

class PieceWord {
  public:
    // The smallest share of `largest` a long word is taken down to before it goes below.
    static constexpr float kFloor = 0.65f;
    // How far the letters of a long word may be narrowed (their width over their height).
    static constexpr float kNarrowest = 0.7f;

    // Sizes the text on `piece` (which may be null: nothing grows) and returns how many
    // times wider the piece was made. The text's object keeps the letters' own shape
    // against the piece's growth: a text that is the piece's child is narrowed back.
    static float fit(TextRenderer& text, GameObject* piece, const WordRoom& room);
};

}  // namespace wp
