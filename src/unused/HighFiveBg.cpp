/*
 * Brings a praise panel down into view and sends it away again, with the calls only setting a
 * shared number that update acts on in the next frame. At start the panel makes its own praise
 * text from the scene's template; each drop-in picks a new word, waits, cheers and falls, and a
 * leave cancels whichever of these is still under way.
 */
#include "unused/HighFiveBg.h"

#include <string>

#include "cycle/QuestionAnswerAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/render/TextRenderer.h"

namespace wp {

WP_COMPONENT(HighFiveBg, t) {
    t.op("createDropDown", &HighFiveBg::createDropDown);
    t.op("highFiveBg", &HighFiveBg::highFiveBg);
}

namespace {
constexpr Vec3 kCommentOffset{0.1f, -0.55f, -0.1f};
}

void HighFiveBg::createDropDown() {
    down = 1;
    Log::write("high five " + std::to_string(down));
}

void HighFiveBg::highFiveBg() {
    down = 3;
}

void HighFiveBg::setDownValue() {
    down = 0;
}

void HighFiveBg::start() {
    objectText = GameObject::find("BtnText");
    const TextRenderer* tmpl = objectText ? objectText->getComponent<TextRenderer>() : nullptr;
    Scene* scene = gameObject().scene();
    if (!tmpl || !scene) {
        Log::write("HighFiveBg: no \"BtnText\" text to copy; the panel shows no praise word");
    } else {
        // Copied field by field; size, colour and draw order are set here instead of taken from
        // the template.
        GameObject* copy = scene->createObject(objectText->name() + "(Clone)");
        copy->setLocalScale(objectText->localScale());
        auto* text = copy->addComponent<TextRenderer>();
        text->text = tmpl->text;
        text->characterSize = tmpl->characterSize;
        text->layer = tmpl->layer;
        text->alignment = tmpl->alignment;
        text->visible = tmpl->visible;
        text->fontSize = 8;
        text->color = Color{0, 0, 0, 1};
        text->order = 6;
        copy->setPosition(gameObject().position() + kCommentOffset);
        // Parented after it is placed, so the text then travels with the panel as its height is
        // tweened.
        copy->setParent(&gameObject(), true);
        comment = copy;
        commentTmp = text;
    }
    down = 0;
}

void HighFiveBg::update(float) {
    if (down == 1) {
        // Moves on at once so the routine starts once and not every frame; as the number is
        // shared, other panels find 2 and stay put.
        down = 2;
        randomNum = Random::range(1, static_cast<int>(messages.size()));
        if (commentTmp) commentTmp->text = std::string(messages[randomNum]);
        dropping_ = startRoutine(delayDropDown());
    } else if (down == 3) {
        down = 4;
        // A leave asked for while the panel is still coming down wins: the fall would
        // otherwise land after the leave and leave the panel on screen.
        stopRoutine(dropping_);
        Tweens::kill(fall_);
        Tweens::moveY(&gameObject(), kGoneHeight, 2, {1, Ease::OutExpo, {}});
    }
}

Routine HighFiveBg::delayDropDown() {
    co_await wait(2);
    QuestionAnswerAudio::cheer();
    // Landing returns the state to 0, about 3.5 seconds after the request.
    fall_ = Tweens::moveY(&gameObject(), kShownHeight, 1.5f,
                          {0, Ease::InQuad, [this] { setDownValue(); }});
}

}  // namespace wp
