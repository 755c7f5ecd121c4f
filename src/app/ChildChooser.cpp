#include "app/ChildChooser.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/ChildProfiles.h"
#include "app/LoadScene.h"
#include "app/StartGame.h"
#include "engine/content/ContentLoader.h"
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
// The name plate's picture is 2.6 wide, like the card; it keeps a margin round the name and
// a gap to the next child's.
constexpr float kPlateWidth = 2.6f, kPlateMargin = 0.4f, kPlateGap = 0.15f;
// The pets by number, as the save file keeps them: the name of each picture and clip.
constexpr const char* kPets[] = {"coda", "luna", "patch", "rusty"};

}  // namespace

std::string ChildChooser::petPicture(int pet) {
    if (pet < 0 || pet > 3) return "pictures/children/no-pet";
    return std::string("pictures/pets/") + kPets[pet];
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
                const float room = step - kPlateGap;
                text->text = child.name;
                text->fitToWidth(room - kPlateMargin, kNameSize);
                // On a plate as wide as the card, or as the name needs, so it reads over
                // the hills behind it.
                if (GameObject* plate = card->findChild("Plate")) {
                    plate->setActive(!child.name.empty());
                    const float width =
                        std::clamp(text->bounds().size.x + kPlateMargin, kPlateWidth * scale, room);
                    plate->setLocalScale({width / (kPlateWidth * scale), 1, 1});
                }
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
    // After the pop of the tap the child's own pet answers with its name, as it does when
    // it is picked; a child without a pet yet is asked to choose one next.
    if (const int pet = ChildProfiles::petOf(child); pet >= 0)
        AudioManager::playAfterPop(
            ContentLoader::instance().clip(std::string("audio/questions/") + kPets[pet]));
}

}  // namespace wp
