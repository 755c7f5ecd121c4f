#include "cycle/NewTouch.h"

#include "cycle/QuestionAnswerAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace wp {

WP_COMPONENT(NewTouch, t) {
    t.field("currentGame", &NewTouch::currentGame);
    t.field("value", &NewTouch::value);
    t.field("correctAnswer", &NewTouch::correctAnswer);
    t.field("type", &NewTouch::type);
    t.field("referenceNum", &NewTouch::referenceNum);
}

void NewTouch::setTapMemory(bool tap) {
    canTapMemory = tap;
    if (tap) clearTapMemory();
}

void NewTouch::clearTapMemory() {
    refOne = 0;
    checkOne = 0;
    valueOne.clear();
}

void NewTouch::start() {
    game();
}

void NewTouch::onPointerDown(Vec2) {
    if (PieceGame* g = game()) g->pieceTouched(*this);
}

bool NewTouch::speakVerdict() const {
    const bool right = value == correctAnswer;
    if (right)
        QuestionAnswerAudio::playPositiveAudio();
    else
        QuestionAnswerAudio::playNegativeAudio();
    return right;
}

NewTouch::CardTap NewTouch::tapCard() {
    if (!canTapMemory) return {};
    // The held card's back is still under the finger while it turns: touching it again is
    // not the second card of a pair (its word would match itself).
    if (checkOne != 0 && refOne == referenceNum) return {};
    QuestionAnswerAudio::playWord(value);
    if (checkOne == 0) {
        checkOne = 1;
        valueOne = value;
        refOne = referenceNum;
        return {.taken = true};
    }
    const CardTap pair{.taken = true, .pair = true, .match = valueOne == value, .first = refOne};
    clearTapMemory();
    return pair;
}

}  // namespace wp
