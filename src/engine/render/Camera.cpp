/*
 * Keeps the enabled cameras in a list, the newest at the back as main(), and converts between
 * pixels and world units. A camera takes the default screen size when it is enabled, and later
 * changes of the default reach the enabled ones.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"

namespace wp {

namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> c;
    return c;
}
int g_defaultW = 1280, g_defaultH = 720;
}  // namespace

WP_COMPONENT(Camera, t) {
    t.field("halfHeight", &Camera::halfHeight).field("clear", &Camera::clear);
}

Camera* Camera::main() {
    return cameras().empty() ? nullptr : cameras().back();
}

void Camera::setDefaultScreenSize(int width, int height) {
    g_defaultW = std::max(1, width);
    g_defaultH = std::max(1, height);
    for (Camera* c : cameras()) c->setScreenSize(width, height);
}

int Camera::defaultScreenWidth() {
    return g_defaultW;
}
int Camera::defaultScreenHeight() {
    return g_defaultH;
}

void Camera::setScreenSize(int width, int height) {
    // At least one pixel, so pixelsPerUnit() cannot become 0 and screenToWorld() does not divide
    // by it.
    screenW_ = std::max(1, width);
    screenH_ = std::max(1, height);
}

void Camera::onEnable() {
    setScreenSize(g_defaultW, g_defaultH);
    cameras().push_back(this);
}

void Camera::onDisable() {
    std::erase(cameras(), this);
}

Vec2 Camera::screenToWorld(Vec2 s) const {
    const float ppu = pixelsPerUnit();
    const Vec2 c = center();
    // Screen y runs down and world y up, hence the minus. At 100 pixels per unit on 1280x720,
    // pixel (740, 260) lies one unit right of and above the centre.
    return {c.x + (s.x - screenW_ * 0.5f) / ppu, c.y - (s.y - screenH_ * 0.5f) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    const float ppu = pixelsPerUnit();
    const Vec2 c = center();
    return {screenW_ * 0.5f + (w.x - c.x) * ppu, screenH_ * 0.5f - (w.y - c.y) * ppu};
}

}  // namespace wp
