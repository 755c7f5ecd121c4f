// A downloaded ad configuration: read as text the way the download is, then applied to an
// ad manager in a scene, the way a fresh or a cached configuration is.
#include <memory>

#include "FuzzInput.h"
#include "ads/AdManager.h"
#include "engine/content/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/Stores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    auto parsed = wp::JsonText::parse(wp::fuzz::bytes(data, size));
    if (!parsed) return 0;
    wp::JsonText::at(*parsed, "update");
    wp::World world;
    wp::Scene* scene = world.scenes().activate(std::make_unique<wp::Scene>("Fuzz"));
    auto* ads = scene->createObject("AdManager")->addComponent<wp::AdManager>();
    ads->itemData = std::move(parsed);
    ads->OnDoneLoadedJson();
    return 0;
}
