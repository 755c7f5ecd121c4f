// Every game of the registry brings its content: a word list for each of the six levels, a
// voice line and a built clip for every clip its rules row names, and its menu picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cycle/GameRules.h"

namespace fs = std::filesystem;

namespace wp {
namespace {

// Two trees are compared: the sources hold the word lists and the voice table, the build tree the
// clips and pictures. Gaps from every game are gathered before the one final check, so a single
// run names them all.
const fs::path kSource = fs::path(WORDPETS_SOURCE_DIR) / "content";
const fs::path kBuilt = fs::path(WORDPETS_BUILD_DIR) / "content";

// Keeps the text before the first tab of each line, or the whole line if it has no tab. An
// unreadable table gives an empty set.
std::set<std::string> voiceLines() {
    std::set<std::string> paths;
    std::ifstream in(kSource / "voice" / "lines.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        paths.insert(line.substr(0, line.find('\t')));
    }
    return paths;
}

// A list that cannot be opened yields no lines, so it counts as having no words. A lone "\r" is a
// blank line with a Windows ending.
bool hasWord(const fs::path& list) {
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line != "\r") return true;
    return false;
}

TEST(GameContentTest, EveryRegisteredGameHasItsWordListsVoiceLinesAndMenuPicture) {
    ASSERT_TRUE(fs::is_directory(kBuilt / "audio"))
        << kBuilt.string() << "/audio is missing: build the `content` target first";
    const std::set<std::string> lines = voiceLines();
    // Stops here, or an unreadable table would be reported as a missing voice line for every clip.
    ASSERT_FALSE(lines.empty());
    const auto games = GameRules::all();
    ASSERT_FALSE(games.empty());
    std::vector<std::string> missing;
    for (const GameRules* game : games) {
        const std::string key(game->key);
        for (int level = 1; level <= 6; ++level) {
            const std::string list = "words/" + key + "/level" + std::to_string(level) + ".txt";
            if (!hasWord(kSource / list)) missing.push_back(key + ": " + list + " (no words)");
        }
        // A row numbered 0 passes without a spoken name or a menu picture.
        if (game->gameNumber >= 1 && game->nameClip.empty())
            missing.push_back(key + ": a spoken name");
        for (std::string_view clip : game->clips()) {
            const std::string path(clip);
            if (!lines.contains(path)) missing.push_back(key + ": voice line " + path);
            // Clip paths carry no extension; either format is enough.
            if (!fs::exists(kBuilt / (path + ".ogg")) && !fs::exists(kBuilt / (path + ".wav")))
                missing.push_back(key + ": built clip " + path);
        }
        if (game->gameNumber >= 1) {
            const std::string picture(game->menuPicture);
            if (picture.empty() || !fs::exists(kBuilt / (picture + ".png")))
                missing.push_back(key + ": menu picture \"" + picture + "\"");
        }
    }
    std::ostringstream out;
    for (const auto& m : missing) out << "\n  " << m;
    EXPECT_TRUE(missing.empty()) << "missing:" << out.str();
}

}  // namespace
}  // namespace wp
