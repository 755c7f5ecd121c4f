/*
 * Turns pointer events on a piece into movement and into calls on its PieceGame. Touch down
 * records the grip offset, every drag event adds it to the finger's position, and the release
 * clears the flag that limits the drag report to one.
 */
#include "cycle/DragScript.h"

#include "cycle/QuestionAnswerAudio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace wp {

WP_COMPONENT(DragScript, t) {
    t.field("currentGame", &DragScript::currentGame);
    t.field("spriteNum", &DragScript::spriteNum);
    t.field("letter", &DragScript::letter);
}

void DragScript::start() {
    game();
}

void DragScript::onPointerDown(Vec2 world) {
    PieceGame* g = game();
    const Vec3 piece = gameObject().position();
    // A piece at x 5 gripped at x 4.5 has offset 0.5; a finger at 6 then puts it at 6.5, without a
    // jump.
    offset = piece - Vec3(world, piece.z);
    // Word pieces carry no letter; the voice leaves a nameless request alone.
    QuestionAnswerAudio::sayLetter(letter);
    if (g) g->piecePickedUp(*this);
}

void DragScript::onPointerDrag(Vec2 world) {
    const Vec3 piece = gameObject().position();
    gameObject().setPosition(Vec3(world.x + offset.x, world.y + offset.y, piece.z));
    if (!objTapped) {
        objTapped = true;
        if (PieceGame* g = game()) g->pieceDragged(*this);
    }
}

void DragScript::onPointerUp(Vec2) {
    objTapped = false;
    if (PieceGame* g = game()) g->pieceDropped(*this);
}

std::vector<GameObject*> DragScript::dropTargets() {
    PieceGame* g = game();
    return g ? g->dropTargets(*this) : std::vector<GameObject*>{};
}

}  // namespace wp
