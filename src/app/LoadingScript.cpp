#include "app/LoadingScript.h"

#include <algorithm>

#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ui/Image.h"

namespace wp {

WP_COMPONENT(LoadingScript, t) {
    t.field("loadingPanel", &LoadingScript::loadingPanel)
        .field("loadingBar", &LoadingScript::loadingBar)
        .op("loadingFinish", &LoadingScript::loadingFinish);
}

namespace {
// The buttons switched off by their own request; they die with their scene when it goes.
std::vector<Ref<GameObject>>& heldButtons() {
    static std::vector<Ref<GameObject>> held;
    return held;
}
}  // namespace

void LoadingScript::holdButton(GameObject& button) {
    auto& held = heldButtons();
    std::erase_if(held, [](const Ref<GameObject>& b) { return !b.get(); });
    held.emplace_back(&button);
    button.setActive(false);
}

void LoadingScript::releaseButtons() {
    auto held = std::move(heldButtons());
    heldButtons().clear();
    for (auto& ref : held)
        if (GameObject* button = ref.get(); button && !button->isDestroyed())
            button->setActive(true);
}

float LoadingScript::fillFor(float progress) {
    return std::clamp(progress / 0.9f, 0.f, 1.f);
}

void LoadingScript::awake() {
    MessageBus::add(msg::ShowLoading, this, &LoadingScript::OnShowLoading);
    if (loadingPanel) loadingPanel->setActive(false);
}

void LoadingScript::onDisable() {
    MessageBus::remove(msg::ShowLoading, this, &LoadingScript::OnShowLoading);
}

bool LoadingScript::loading() const {
    return ao && !ao->isDone();
}

void LoadingScript::OnShowLoading(std::string scene) {
    // A second request while a scene is loading would load a second scene straight after
    // the first; the first one asked for wins.
    if (loading()) {
        Log::write("LoadingScript: already loading " + SceneString + "; " + scene + " ignored");
        return;
    }
    SceneString = scene;
    setFill(0);
    if (loadingPanel) loadingPanel->setActive(true);
    startRoutine(loadingRoutine(std::move(scene)));
}

void LoadingScript::loadingFinish() {
    ao = World::current().scenes().loadSceneAsync(SceneString);
}

Routine LoadingScript::loadingRoutine(std::string scene) {
    co_await nextFrame();
    ao = World::current().scenes().loadSceneAsync(scene);
    ao->setAllowSceneActivation(false);
    while (!ao->isDone()) {
        const float progress = ao->progress();
        setFill(fillFor(progress));
        if (progress == 0.9f) {
            // Built and held: show it full and let it in. Nothing needs reclaiming here;
            // the old scene's pictures and sounds go with it when the new one replaces it.
            setFill(1);
            ao->setAllowSceneActivation(true);
        }
        co_await nextFrame();
    }
    // A scene that cannot be built leaves the child where they were, not on a loading
    // screen that never ends.
    if (ao->failed()) {
        Log::write("LoadingScript: could not load " + scene);
        if (loadingPanel) loadingPanel->setActive(false);
        releaseButtons();
    }
}

void LoadingScript::setFill(float amount) {
    if (!loadingBar) return;
    if (auto* image = loadingBar->getComponent<Image>()) image->setFillAmount(amount);
}

}  // namespace wp
