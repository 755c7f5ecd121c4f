#pragma once
// What every end-to-end test of the real game needs: its built content and a data folder of
// its own that is gone when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "e2e/ControlClient.h"

namespace wp::e2e {

// The game's own built content, beside the binary.
inline std::string gameContent() {
    return (std::filesystem::path(ControlClient::binary()).parent_path() / "content").string();
}

class DataFolder {
  public:
    explicit DataFolder(const std::string& tag = "game") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("wordpets-" + tag + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path_ = name.data();
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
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
