#include "app/ChildChooser.h"

#include <algorithm>

#include "app/ChildProfiles.h"
#include "app/LoadScene.h"
#include "app/StartGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace wp {

WP_COMPONENT(ChildChooser, t) {
    t.field("cards", &ChildChooser::cards).op("choose", &ChildChooser::choose);
}

namespace {

// The game camera shows x 0..10.24 at 4:3, more at wider screens; the cards keep to that.
constexpr float kMiddle = 5.12f;
constexpr float kRoomWide = 9.6f;
constexpr float kNameSize = 6;

}  // namespace

std::string ChildChooser::petPicture(int pet) {
    static const char* const pets[] = {"coda", "luna", "patch", "rusty"};
    if (pet < 0 || pet > 3) return "pictures/children/no-pet";
    return std::string("pictures/pets/") + pets[pet];
}

std::string ChildChooser::cardPicture(int colour) {
    return "pictures/children/card-" +
           std::to_string(std::clamp(colour, 0, ChildProfiles::kColours - 1));
}

void ChildChooser::start() {
    const int n = std::min<int>(ChildProfiles::count(), int(cards.size()));
    // Four cards of 2.6 would not fit side by side on a 4:3 screen.
    const float scale = n > 3 ? 0.85f : 1.0f;
    const float step = std::min(kRoomWide / float(std::max(n, 1)), 3.4f);
    for (int i = 0; i < int(cards.size()); ++i) {
        GameObject* card = cards[std::size_t(i)].get();
        if (!card) continue;
        card->setActive(i < n);
        if (i >= n) continue;
        const ChildProfiles::Child& child = ChildProfiles::children()[std::size_t(i)];
        Vec3 p = card->localPosition();
        p.x = kMiddle + (float(i) - float(n - 1) / 2) * step;
        card->setLocalPosition(p);
        card->setLocalScale({scale, scale, 1});
        if (auto* sprite = card->getComponent<SpriteRenderer>())
            sprite->setPicture(cardPicture(child.colour));
        if (GameObject* pet = card->findChild("Pet"))
            if (auto* sprite = pet->getComponent<SpriteRenderer>())
                sprite->setPicture(petPicture(ChildProfiles::petOf(i)));
        if (GameObject* name = card->findChild("Name"))
            if (auto* text = name->getComponent<TextRenderer>()) {
                // A long name gets smaller rather than running into the next child's.
                text->text = child.name;
                text->fitToWidth(step - 0.2f, kNameSize);
            }
    }
}

void ChildChooser::choose(int child) {
    if (chosen_) return;  // a second tap while the next scene loads
    if (!ChildProfiles::choose(child)) {
        Log::write("ChildChooser: no child " + std::to_string(child));
        return;
    }
    chosen_ = true;
    const std::string next(StartGame::firstScene());
    if (auto* loader = gameObject().getComponent<LoadScene>())
        loader->LoadTheScene(next);
    else
        Log::write("ChildChooser: no LoadScene beside it; staying");
}

}  // namespace wp
