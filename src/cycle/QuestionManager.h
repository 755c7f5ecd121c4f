#pragma once
// Holds the line of question text. Every mini-game blanks it at set-up (a single space or
// the empty string), so it never shows anything while a question runs.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class QuestionManager : public Component {
  public:
    // The object whose text shows the question, taken at creation.
    static inline Ref<GameObject> tmp;

    // Without a question line in the scene there is nothing to blank, so nothing happens.
    static void setQuestionText(std::string_view question);

    void awake() override;
};

}  // namespace wp
