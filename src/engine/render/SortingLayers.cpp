/*
 * Keeps the fixed list of layers and turns names into positions in it. Scene loading goes through
 * assignField(), which rejects an unknown name, while renderers use resolve(), which logs it and
 * falls back, so a name set later from code still gives a usable index.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/FieldValue.h"
#include "engine/core/Log.h"

namespace wp {

const std::vector<std::string>& SortingLayers::names() {
    // The position in this list is the layer's index, so reordering it changes what is drawn over
    // what.
    static const std::vector<std::string> layers = {"Background", "Default",    "Pieces",
                                                    "Particles",  "Foreground", "UI"};
    return layers;
}

// The match is exact, including upper and lower case.
int SortingLayers::indexOf(std::string_view name) {
    const auto& n = names();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::resolve(std::string_view name, std::string_view who) {
    if (name.empty()) return indexOf(kDefault);
    const int i = indexOf(name);
    if (i >= 0) return i;
    Log::write(std::string(who) + ": unknown sorting layer '" + std::string(name) +
               "', drawn in Default");
    return indexOf(kDefault);
}

bool SortingLayers::assignField(std::string& out, const nlohmann::json& j, FieldContext& ctx) {
    // On failure `out` keeps its old value.
    if (!j.is_string()) return false;
    const std::string name = j.get<std::string>();
    if (indexOf(name) < 0) {
        std::string known;
        for (auto& n : names()) known += (known.empty() ? "" : ", ") + n;
        ctx.error = "unknown sorting layer '" + name + "' (the layers are " + known + ")";
        return false;
    }
    out = name;
    return true;
}

}  // namespace wp
