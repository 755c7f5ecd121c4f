#include "games/bingo/BingoTouch.h"

#include "cycle/QuestionAnswerAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "games/bingo/Bingo.h"

namespace wp {

WP_COMPONENT(BingoTouch, t) {
    t.field("BtnNumber", &BingoTouch::BtnNumber).field("TargetNumber", &BingoTouch::TargetNumber);
}

void BingoTouch::start() {
    game();
}

// A cell made this frame can be touched before its start, so the game is also looked up
// on the first touch.
Bingo* BingoTouch::game() {
    if (bingo) return bingo.get();
    if (GameObject* manager = GameObject::find("GameManager"))
        bingo = manager->getComponent<Bingo>();
    if (!bingo)
        Log::write("BingoTouch: no Bingo on \"GameManager\"; cell " + std::to_string(BtnNumber) +
                   " takes no touches");
    return bingo.get();
}

void BingoTouch::onPointerDown(Vec2) {
    Bingo* b = game();
    // A marked cell, or any cell once the line is found, is no longer in play.
    if (!b || !b->cellTouchable(BtnNumber)) return;
    if (TargetNumber == BtnNumber) {
        QuestionAnswerAudio::playPositiveAudio();
        if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->setEnabled(false);
        b->CorrectAnswer(BtnNumber);
    } else {
        QuestionAnswerAudio::playNegativeAudio();
        b->WrongAnswer();
    }
}

}  // namespace wp
