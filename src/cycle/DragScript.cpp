#include "cycle/DragScript.h"

#include "cycle/QuestionAnswerAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wp {

WP_COMPONENT(DragScript, t) {
    t.field("currentGame", &DragScript::currentGame);
    t.field("spriteNum", &DragScript::spriteNum);
    t.field("letter", &DragScript::letter);
}

void DragScript::start() {
    findGames();
}

// A piece made this frame can be touched before its start, so the games are also looked
// up on the first touch.
void DragScript::findGames() {
    if (gamesFound_) return;
    gamesFound_ = true;
    GameObject* manager = GameObject::find("GameManager");
    if (!manager) {
        Log::write("DragScript: no \"GameManager\" in the scene; drops of \"" +
                   gameObject().name() + "\" are not judged");
        return;
    }
    for (const auto& c : manager->components()) {
        if (dynamic_cast<SpellingCalls*>(c.get())) spelling_ = c.get();
        if (dynamic_cast<FirstWordsCalls*>(c.get())) firstWords_ = c.get();
    }
}

void DragScript::onPointerDown(Vec2 world) {
    findGames();
    const Vec3 piece = gameObject().position();
    offset = piece - Vec3(world, piece.z);
    // Word pieces carry no letter; the voice leaves a nameless request alone.
    QuestionAnswerAudio::sayLetter(letter);
}

void DragScript::onPointerDrag(Vec2 world) {
    const Vec3 piece = gameObject().position();
    gameObject().setPosition(Vec3(world.x + offset.x, world.y + offset.y, piece.z));
    if (currentGame == "firstWords" && !objTapped) {
        objTapped = true;
        if (auto* words = game<FirstWordsCalls>(firstWords_)) words->openMouth();
    }
}

void DragScript::onPointerUp(Vec2) {
    if (currentGame == "spelling") {
        if (auto* spelling = game<SpellingCalls>(spelling_)) spelling->checkPosition(spriteNum);
    } else if (currentGame == "firstWords") {
        objTapped = false;
        if (auto* words = game<FirstWordsCalls>(firstWords_)) {
            words->checkPosition(spriteNum);
            words->closeMouth();
        }
    }
}

}  // namespace wp
