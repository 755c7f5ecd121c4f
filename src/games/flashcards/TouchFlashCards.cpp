/*
 * Speaks a flash card's word at each touch, using the word FlashCards stored in it when making the
 * card.
 */
#include "games/flashcards/TouchFlashCards.h"

#include "cycle/QuestionAnswerAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(TouchFlashCards, t) {
    t.field("word", &TouchFlashCards::word);
}

void TouchFlashCards::onPointerDown(Vec2) {
    Log::write("audio flash cards " + word);
    QuestionAnswerAudio::playWord(word);
}

}  // namespace wp
