#pragma once
// First words, game number 2: five word pieces lie on a picnic blanket below the pet, and
// the question names one of them. The child carries a word up to the pet, which opens its
// mouth while a word is carried. Let go on the mouth, the right word is eaten; any other
// word, or a word let go anywhere else, jumps back to its place. Every fifth word eaten
// since the game scene was entered earns the high five, whatever misses came between.
//
// Timeline of the right word from the moment it is let go on the mouth (t = 0): the munch,
// "MUNCHANSWER", the score and praise; the next question at 3, or after the fifth word of a
// run "highFiveDropDown" at 2, the stars at 3 and the next question at 6.25.
#include <array>
#include <string>
#include <vector>

#include "cycle/DragScript.h"
#include "cycle/QuestionGame.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace wp {

class TextRenderer;

class FirstWords : public QuestionGameOf<FirstWords> {
  public:
    static constexpr int kPieces = 5;
    static constexpr int kPets = 4;
    // spriteList entries.
    static constexpr int kBoardPicture = 0;
    static constexpr int kDogPiecePicture = 1;  // pets 0 and 3
    static constexpr int kCatPiecePicture = 2;  // pets 1 and 2
    static constexpr float kMouthReach = 1.0f;  // a word let go nearer than this is judged
    static constexpr float kSentBackZ = -1.5f;
    static constexpr float kFontSize = 5.2f;
    static constexpr Vec3 kBoardAt{5.14f, 2.8f, 0};
    static constexpr Vec2 kBoardScale{0.9f, 0.7f};

    // The piece slots: two rows of two and one in the middle below them.
    static const std::array<float, kPieces> positionX, positionY;

    // Where each pet's pictures go: the closed mouth (`character`) and the open one.
    struct PetPlace {
        Vec3 closedAt;
        float closedScale;
        int openPicture;  // spriteList entry
        Vec3 openAt;
        float openScale;
    };
    static const std::array<PetPlace, kPets> kPetPlaces;

    FirstWords() : QuestionGameOf("firstWords") {}

    // Scene fields. spriteList: 0 the board, 1 the piece of pets 0 and 3, 2 the piece of
    // pets 1 and 2, 4 to 7 the open mouth of pets 0 to 3.
    std::vector<std::string> spriteList;
    std::string objects;  // template of the board and the open mouth: a sprite

    // Set by the code.
    Ref<GameObject> objectText;  // "BtnText", the look of the words
    // Word index on each piece; kept from the previous question until overwritten.
    std::array<int, kPieces> getWords{-1, -1, -1, -1, -1};
    int positionOfAnswer = 0;  // the piece with the asked word
    Ref<GameObject> stand;     // the board
    Ref<GameObject> pet;       // the open mouth, shown only while a word is carried
    std::array<Ref<GameObject>, kPieces> buttons, buttonText;
    std::array<Ref<TextRenderer>, kPieces> myTextMesh;

    void SetupQuestion() override;
    std::size_t wordsNeeded() const override { return kPieces; }
    // The piece of the word asked, the hint's piece after misses (QuestionGame::rightPieces).
    std::vector<GameObject*> rightPieces() override;
    // The pieces: the mouth opens on the first drag event and the word is judged, then the
    // mouth closes, when it is let go.
    void pieceDragged(DragScript& piece) override;
    void pieceDropped(DragScript& piece) override;
    // The pet's mouth.
    std::vector<GameObject*> dropTargets(DragScript& piece) override;
    void openMouth();
    void closeMouth();
    void checkPosition(int spriteNum);

  protected:
    void destroyPieces() override;

  private:
    void carry(int piece, bool carried);
    void chooseWords();
    void placeClosedPet(int petIndex);
    void makePieces(int petIndex);
    void rightWord(int piece);
    void sendBack(int piece);
    const std::string& word(int index) const;
};

}  // namespace wp
