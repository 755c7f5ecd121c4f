#pragma once
// The named sorting layers, back to front. A renderer names its layer; the drawing order is
// layer, then order in layer, then z.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wp {

struct FieldContext;

class SortingLayers {
  public:
    static constexpr const char* kDefault = "Default";

    // Back to front: "Background", "Default", "Pieces", "Particles", "Foreground", "UI".
    static const std::vector<std::string>& names();
    // The position of a layer in that list, or -1 for a name that is not a layer.
    static int indexOf(std::string_view name);
    // The position of a layer, or that of "Default" after one log line naming `who`.
    static int resolve(std::string_view name, std::string_view who);
    // Reads a scene field naming a layer; a name that is not a layer fails the load.
    static bool assignField(std::string& out, const nlohmann::json& j, FieldContext& ctx);
};

}  // namespace wp
