/*
 * Gives the piece hooks empty defaults, so a game overrides just those it needs, and finds a
 * piece's game by key among the components of "GameManager".
 */
#include "cycle/PieceGame.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wp {

void PieceGame::pieceTouched(NewTouch&) {}
void PieceGame::piecePickedUp(DragScript&) {}
void PieceGame::pieceDragged(DragScript&) {}
void PieceGame::pieceDropped(DragScript&) {}
std::vector<GameObject*> PieceGame::dropTargets(DragScript&) {
    return {};
}

Component* PieceGame::find(std::string_view key, std::string_view who) {
    GameObject* manager = GameObject::find("GameManager");
    if (!manager) {
        Log::write("no \"GameManager\" in the scene; touches of \"" + std::string(who) +
                   "\" do nothing");
        return nullptr;
    }
    // The first match wins, and it is returned as a Component so that a Ref can hold it.
    for (const auto& c : manager->components())
        if (auto* game = dynamic_cast<PieceGame*>(c.get()))
            if (game->gameKey() == key) return c.get();
    return nullptr;
}

PieceGame* PieceGameLink::game(std::string_view key, std::string_view who) {
    if (!looked_) {
        // Set before the search, so a miss is remembered too, and later calls ignore their key.
        looked_ = true;
        game_ = PieceGame::find(key, who);
    }
    return dynamic_cast<PieceGame*>(game_.get());
}

}  // namespace wp
