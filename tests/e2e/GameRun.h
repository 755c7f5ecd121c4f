#pragma once
// What every end-to-end test of the real game needs: its built content and a data folder of
// its own that is gone when the test ends.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "support/TempFolder.h"

namespace wp::e2e {

// The game's own built content, beside the binary.
inline std::string gameContent() {
    return (std::filesystem::path(ControlClient::binary()).parent_path() / "content").string();
}

// The data folder of one run of the game.
class DataFolder : public test::TempFolder {
  public:
    explicit DataFolder(const std::string& tag = "game") : TempFolder(tag) {}
};

// Options that start the real game on its content with this data folder.
inline std::vector<std::string> gameArgs(const DataFolder& data) {
    return {"--content", gameContent(), "--data-dir", data.str()};
}

// The object is live, active and drawn.
inline bool shown(ControlClient& game, const std::string& name) {
    const nlohmann::json o = game.object(name);
    return o.is_object() && o["active"].get<bool>() && o["drawn"].get<bool>();
}

}  // namespace wp::e2e
