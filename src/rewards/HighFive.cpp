#include "rewards/HighFive.h"

#include "app/Messages.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/ShownText.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"

namespace wp {

WP_COMPONENT(HighFive, t) {
    t.field("dropDownObj", &HighFive::dropDownObj);
    t.field("commentText", &HighFive::commentText);
    // For binding to a control or an animation event, as the messages do.
    t.op("highFiveDropDown", &HighFive::highFiveDropDown);
    t.op("hideHighFive", &HighFive::hideHighFive);
}

namespace {
constexpr float kDropSeconds = 1;
}

float HighFive::hiddenHeight() {
    return static_cast<float>(Platform::screenHeight()) * 2.5f;
}

GameObject* HighFive::panel() const {
    return dropDownObj ? dropDownObj.get() : &gameObject();
}

void HighFive::showRandomWord() {
    ShownText::set(commentText.get(),
                   messages[Random::range(0, static_cast<int>(messages.size()))]);
}

std::string HighFive::comment() const {
    return ShownText::get(commentText.get());
}

void HighFive::awake() {
    if (!commentText) Log::write("HighFive: no \"commentText\" on " + gameObject().path());
    showRandomWord();
    listen();
}

// A panel switched off and on again listens again, so the next question still gets its
// high five (adding a listener twice keeps one).
void HighFive::onEnable() {
    listen();
}

void HighFive::listen() {
    MessageBus::add(msg::HighFiveDropDown, this, &HighFive::highFiveDropDown);
    MessageBus::add(msg::HideHighFive, this, &HighFive::hideHighFive);
}

void HighFive::start() {
    tempPos = panel()->localPosition();
    Tweens::localMoveY(panel(), hiddenHeight(), 0);
}

void HighFive::onDisable() {
    MessageBus::remove(msg::HideHighFive, this, &HighFive::hideHighFive);
    MessageBus::remove(msg::HighFiveDropDown, this, &HighFive::highFiveDropDown);
}

void HighFive::highFiveDropDown() {
    showRandomWord();
    QuestionAnswerAudio::cheer();
    Tweens::kill(drop_);
    drop_ = Tweens::localMoveY(panel(), tempPos.y, kDropSeconds, {0, Ease::OutQuad, {}});
}

void HighFive::hideHighFive() {
    // A fall still running would bring the panel back after it was hidden.
    Tweens::kill(drop_);
    drop_ = 0;
    Tweens::localMoveY(panel(), hiddenHeight(), 0);
}

}  // namespace wp
