#pragma once
// Spelling, game number 5: the word is spoken, a row of empty boxes waits at the top and the
// word's letters lie scattered below. The child drags each letter into its box; when the last
// one snaps in, the letters hop and are spoken one by one, the word is spoken, praise plays,
// the letters fly off to the pet and the high five leads to the next word.
//
// Timeline of a word of n letters from the drop that completes it (t = 0): letter k hops at
// 3 + k, the word at n + 3, praise, fly-away, "CORRECTANSWER" and a burst at the pet at
// n + 5, the high five at n + 7.5 and the next word at n + 12.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cycle/DragScript.h"
#include "cycle/QuestionGame.h"
#include "engine/core/Ref.h"

namespace wp {

class Spelling : public QuestionGameOf<Spelling> {
  public:
    static constexpr int kMinLetters = 3;   // shorter words are never asked
    static constexpr int kMaxLetters = 8;   // the longest box row
    static constexpr int kSlots = 8;        // scatter places; words of up to 6 use the first 6
    static constexpr int kBoxPicture = 27;  // spriteList entry of the empty box
    static constexpr float kBoxY = 5.65f, kBoxZ = -1, kLetterZ = -1.5f, kPlacedZ = -2;
    static constexpr float kSentBackY = 3.33f;  // where a wrong drop lands, below its own slot
    static constexpr float kSnapDistance = 1.0f;

    Spelling() : QuestionGameOf("spelling") {}

    // Scene fields. Left empty (or short), they fall back to the game's own pictures and
    // letter clips, with a log line for a list that is too short.
    std::vector<std::string> spriteList;            // 0..25 the letters "a".."z", 27 the empty box
    std::vector<std::string> letter;                // clip names of "a".."z", for sayLetter
    std::string objects = "prefabs/SpellingPiece";  // template of boxes and letters

    // Set by the code: the current word and its pieces.
    int getWord = 0;
    int numWords = 0;
    std::string charArray;
    int correctLetter = 0;
    std::vector<Ref<GameObject>> placeHolder;  // the boxes, left to right
    std::vector<Ref<GameObject>> letters;      // piece k carries letter k of the word
    std::vector<float> placeholderPos;
    std::array<int, kSlots> randomPosition{};
    std::vector<int> referenceNum;  // for each box, the letter piece in it; 0 until one is
    std::vector<float> disTance;
    Ref<GameObject> background, background2;

    // The scatter places, (x, y) by slot.
    static const std::array<float, kSlots> xPos, yPos;

    void SetupQuestion() override;
    // A word of 3 to 8 letters: the box row holds no more, and a shorter one is no puzzle.
    bool canAsk(const std::string& word) const override {
        return word.size() >= std::size_t(kMinLetters) && word.size() <= std::size_t(kMaxLetters);
    }
    // The first empty box and a free letter that fills it, the hint's pieces after misses
    // (QuestionGame::rightPieces).
    std::vector<GameObject*> rightPieces() override;
    // A letter let go: judged where it lies.
    void pieceDropped(DragScript& letter) override;
    // The boxes still empty, left to right.
    std::vector<GameObject*> dropTargets(DragScript& letter) override;
    void checkPosition(int letterNumber);

    // "a".."z" give 0..25; anything else gives 0, so it shows and speaks as "a".
    static int letterReturn(std::string_view l);
    // The x of each box for a word of `letters` letters (empty when there is no row), and
    // the scales of boxes and letters.
    static std::vector<float> boxRow(int letters);
    static float boxScale(int letters);
    static float letterScale(int letters);

    void update(float dt) override;

  protected:
    void awakeGame() override;
    void destroyPieces() override;

  private:
    Routine startCounting(Ref<GameObject> piece, int k);
    Routine startCounting2(int n);

    bool chooseWord();
    void makeBoxes();
    void makeLetters();
    GameObject* placePiece(const std::string& name, int picture, Vec3 at, float scale);
    std::string clipOf(char c) const;
    void keepInView(GameObject& piece) const;
    Vec3 freePlace(int letterNumber) const;
    void fillContentDefaults();
    bool filled(int box) const;

    std::vector<bool> boxFilled_;  // referenceNum's 0 cannot tell an empty box from piece 0
    bool contentChecked_ = false;
};

}  // namespace wp
