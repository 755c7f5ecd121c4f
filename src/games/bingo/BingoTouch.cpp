#include "games/bingo/BingoTouch.h"

#include "cycle/QuestionAnswerAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "games/bingo/Bingo.h"

namespace wp {

WP_COMPONENT(BingoTouch, t) {
    t.field("BtnNumber", &BingoTouch::BtnNumber).field("TargetNumber", &BingoTouch::TargetNumber);
}

void BingoTouch::start() {
    game();
}

Bingo* BingoTouch::game() {
    // A failed lookup, or a game of another type, leaves the reference empty, so the next call
    // tries again.
    if (!bingo) bingo = dynamic_cast<Bingo*>(link_.game(Bingo::kKey, gameObject().name()));
    return bingo.get();
}

void BingoTouch::onPointerDown(Vec2) {
    Bingo* b = game();
    // A marked cell, or any cell once the line is found, is no longer in play.
    if (!b || !b->cellTouchable(BtnNumber)) return;
    // Right after a right answer the child hears the praise; the next word is not called yet.
    if (!b->waitingForTouch()) return;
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
