#include "engine/host/HostControl.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/host/ObjectListing.h"
#include "engine/input/KeyFocus.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchAim.h"
#include "engine/render/Graphics.h"
#include "engine/render/ui/InputField.h"

namespace wp {

HostControl::HostControl(Host& host) : host_(host) {}

HostControl::~HostControl() = default;

void HostControl::worldCreated() {
    recorder_.watchScenes(host_.world().scenes());
}

void HostControl::worldEnding() {
    recorder_.stopWatchingScenes();
}

double HostControl::advance(double seconds) {
    // Whole frames until at least `seconds` have passed; the tolerance keeps 1.0 s at 60
    // frames despite the rounding of 1/60.
    const auto frames = static_cast<long long>(std::ceil(seconds / Clock::kFixedStep - 1e-6));
    for (long long i = 0; i < frames; ++i) frame();
    return TraceRecorder::now();
}

void HostControl::frame() {
    ++frames_;
    host_.beginFrameTiming();
    host_.stepFrame(Clock::kFixedStep);
    host_.endFrameTiming();
    host_.markSceneFrame();
}

// With scanning on, a touch anywhere is the switch: the focus takes it whole.
void HostControl::pointerDown(Vec2 world) {
    if (KeyFocus::instance().pointerDown()) return;
    PointerInput::instance().downWorld(world);
}
void HostControl::pointerMove(Vec2 world) {
    if (KeyFocus::instance().tookTouch()) return;
    PointerInput::instance().moveWorld(world);
}
void HostControl::pointerUp() {
    auto& focus = KeyFocus::instance();
    if (focus.tookTouch()) {
        focus.pointerUp();
        return;
    }
    PointerInput::instance().up();
}

bool HostControl::key(const std::string& pressed, bool& quit, std::string& error) {
    // Modifiers held with the key come first: "Shift+Tab", "Ctrl+Q".
    static const std::pair<const char*, Uint16> kModifiers[] = {
        {"Shift+", KMOD_LSHIFT}, {"Ctrl+", KMOD_LCTRL}, {"Alt+", KMOD_LALT}};
    Uint16 modifiers = 0;
    std::string name = pressed;
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, mod] : kModifiers) {
            const size_t n = std::strlen(prefix);
            if (name.size() > n && SDL_strncasecmp(name.c_str(), prefix, n) == 0) {
                modifiers |= mod;
                name.erase(0, n);
                more = true;
            }
        }
    }
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) {
        error = "no key named '" + pressed + "'";
        return false;
    }
    // A window types digits into the focused field through its text events; here the key
    // is its own text.
    if (code >= SDLK_0 && code <= SDLK_9 && modifiers == 0 && !KeyFocus::instance().scanning())
        if (InputField* field = InputField::focused()) field->typeText(name.c_str());
    quit = !host_.keyDown(code, modifiers, false);
    return true;
}

std::optional<ControlTarget::ClickAim> HostControl::aimClick(const std::string& name,
                                                             std::string& error) {
    GameObject* obj = nullptr;
    if (name.find('/') != std::string::npos) {
        for (Scene* s : host_.world().scenes().loadedScenes())
            if ((obj = s->findPath(name)) && obj->activeInHierarchy()) break;
    } else {
        obj = GameObject::find(name);
    }
    if (!obj || !obj->activeInHierarchy() || obj->isDestroyed()) {
        error = "no live object named '" + name + "'";
        return std::nullopt;
    }
    // A finger on that spot touches whatever is on top there: a click that would land on
    // another object is refused rather than reported as a click on this one.
    auto aim = TouchAim::at(*obj, error);
    if (!aim) return std::nullopt;
    return ClickAim{aim->point, aim->taker->path()};
}

nlohmann::ordered_json HostControl::objects() {
    return ObjectListing::rows(host_.world());
}

nlohmann::ordered_json HostControl::trace() {
    return recorder_.take();
}

bool HostControl::screenshot(const std::string& file, bool texts, std::string& error) {
    // Without texts, the frame of the screenshot just taken is drawn again step for step,
    // so the two differ in the texts' pixels alone.
    if (!host_.makeFrameSurface()) {
        error = "no surface to draw the screenshot on (the log says why)";
        return false;
    }
    if (texts || drawnAtFrame_ != frames_) {
        host_.draw();
        drawnAtFrame_ = frames_;
    }
    if (!texts && host_.graphics_) host_.graphics_->redrawWithoutTexts();
    const bool written = Graphics::screenshot(host_.renderer_, file);
    host_.dropFrameSurface();
    if (!written) {
        error = "cannot write " + file + " (the log says why)";
        return false;
    }
    return true;
}

}  // namespace wp
