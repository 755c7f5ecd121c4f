#include "cycle/NewTouch.h"

#include "cycle/QuestionAnswerAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
    findGames();
}

// A piece made this frame can be touched before its start, so the games are also looked
// up on the first touch.
void NewTouch::findGames() {
    if (gamesFound_) return;
    gamesFound_ = true;
    GameObject* manager = GameObject::find("GameManager");
    if (!manager) {
        Log::write("NewTouch: no \"GameManager\" in the scene; taps on \"" + gameObject().name() +
                   "\" do nothing");
        return;
    }
    for (const auto& c : manager->components()) {
        if (dynamic_cast<PopBalloonCalls*>(c.get())) popBalloon_ = c.get();
        if (dynamic_cast<MemoryGameCalls*>(c.get())) memoryGame_ = c.get();
        if (dynamic_cast<FlashCardsCalls*>(c.get())) flashCards_ = c.get();
    }
}

void NewTouch::onPointerDown(Vec2) {
    findGames();
    if (currentGame == "flashCards") {
        auto* cards = game<FlashCardsCalls>(flashCards_);
        if (!cards) return;
        if (value == "toLeft")
            cards->moveToLeft();
        else
            cards->moveToRight();
    } else if (currentGame == "memoryGame") {
        if (type == "playAgain") {
            if (auto* memory = game<MemoryGameCalls>(memoryGame_)) memory->destroyObjects2();
            clearTapMemory();
            return;
        }
        tapMemoryCard();
    } else if (currentGame == "popBalloon") {
        // The clip starts before the verdict posts its messages.
        const bool right = value == correctAnswer;
        if (right)
            QuestionAnswerAudio::playPositiveAudio();
        else
            QuestionAnswerAudio::playNegativeAudio();
        if (auto* balloons = game<PopBalloonCalls>(popBalloon_))
            balloons->verdict(right ? "correct" : "wrong", referenceNum);
    }
}

void NewTouch::tapMemoryCard() {
    if (!canTapMemory) return;
    // The held card's back is still under the finger while it turns: touching it again is
    // not the second card of a pair (its word would match itself).
    if (checkOne != 0 && refOne == referenceNum) return;
    auto* memory = game<MemoryGameCalls>(memoryGame_);
    QuestionAnswerAudio::playWord(value);
    if (memory) memory->openTheCard(referenceNum);
    if (checkOne == 0) {
        checkOne = 1;
        valueOne = value;
        refOne = referenceNum;
        return;
    }
    if (memory) memory->verdict(valueOne == value ? "correct" : "wrong", refOne, referenceNum);
    clearTapMemory();
}

}  // namespace wp
