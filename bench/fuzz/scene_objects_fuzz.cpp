// Scene and prefab files: the text parsed as the content loader does, its objects built
// strictly into a scene (a scene file's "objects") and detached (a prefab's root object),
// then their references resolved.
#include <memory>
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

constexpr std::size_t kSlice = 64;

void buildAll(wp::ObjectBuilder& builder) {
    for (int slices = 0; slices < 64 && !builder.idle(); ++slices)
        if (!builder.build(kSlice)) return;
    if (builder.idle()) builder.resolveReferences();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    const auto parsed = nlohmann::json::parse(wp::fuzz::bytes(data, size), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return 0;
    if (const auto objects = parsed.find("objects");
        objects != parsed.end() && objects->is_array()) {
        wp::World world;
        wp::Scene* scene = world.scenes().activate(std::make_unique<wp::Scene>("Fuzz"));
        wp::ObjectBuilder builder("scenes/Fuzz.json", scene);
        for (const auto& o : *objects) builder.queue(o);
        buildAll(builder);
    } else {
        wp::World world;
        wp::ObjectBuilder builder("prefabs/Fuzz.json", nullptr);
        builder.queue(parsed);
        buildAll(builder);
        auto root = builder.takeDetached();
    }
    return 0;
}
