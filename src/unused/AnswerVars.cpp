/*
 * Exposes the answer fields and the question counter to scenes by name; newQuestion only raises
 * the number.
 */
#include "unused/AnswerVars.h"

#include "engine/core/ComponentRegistry.h"

namespace wp {

WP_COMPONENT(AnswerVars, t) {
    t.field("correctAnswer", &AnswerVars::correctAnswer)
        .field("questionNumber", &AnswerVars::questionNumber)
        .field("questionType", &AnswerVars::questionType)
        .op("newQuestion", &AnswerVars::newQuestion);
}

}  // namespace wp
