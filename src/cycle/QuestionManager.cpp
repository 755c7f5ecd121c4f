/*
 * Points the shared question line at the object that woke last, so a mini-game can set its text
 * through the static call without finding that object.
 */
#include "cycle/QuestionManager.h"

#include "cycle/ShownText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(QuestionManager, t) {
    (void)t;
}

void QuestionManager::awake() {
    if (!ShownText::has(&gameObject()))
        Log::write("QuestionManager: " + gameObject().path() + " has no text to show");
    tmp = &gameObject();
}

void QuestionManager::setQuestionText(std::string_view question) {
    if (GameObject* obj = tmp.get()) ShownText::set(obj, question);
}

}  // namespace wp
