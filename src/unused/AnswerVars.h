#pragma once
// Answer bookkeeping that scenes may carry; nothing in the game reads it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace wp {

class AnswerVars : public Component {
  public:
    std::string correctAnswer;
    std::int32_t questionNumber = 0;
    std::string questionType;

    void newQuestion() { ++questionNumber; }
};

}  // namespace wp
