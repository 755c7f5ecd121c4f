/*
 * Reads and writes an object's text by looking for a Text first and a TextRenderer second, an
 * order that set and get must share so that what one writes the other reads back when an object
 * has both.
 */
#include "cycle/ShownText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/ui/Text.h"

namespace wp {

bool ShownText::set(GameObject* obj, std::string_view text) {
    // A null object fails without a log line; only an object that has neither component is logged.
    if (!obj) return false;
    if (auto* ui = obj->getComponent<Text>()) {
        ui->text = std::string(text);
        return true;
    }
    if (auto* world = obj->getComponent<TextRenderer>()) {
        world->text = std::string(text);
        return true;
    }
    Log::write("no text to show \"" + std::string(text) + "\" on " + obj->path());
    return false;
}

std::string ShownText::get(const GameObject* obj) {
    if (!obj) return {};
    if (auto* ui = obj->getComponent<Text>()) return ui->text;
    if (auto* world = obj->getComponent<TextRenderer>()) return world->text;
    return {};
}

bool ShownText::has(const GameObject* obj) {
    return obj && (obj->getComponent<Text>() || obj->getComponent<TextRenderer>());
}

}  // namespace wp
