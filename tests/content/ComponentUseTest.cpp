// Every component the game registers either stands in a scene or prefab of the content, or
// is made by the code, or is one of the few kept out of every scene on purpose (the fence
// below). A component that nothing uses is found here instead of lying about unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace wp {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of every file under `folder` whose name ends in one of `endings`, except the
// component's own pair of files (their names start with the component's name and a dot).
std::string textUnder(const fs::path& folder, const std::set<std::string>& endings) {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && endings.count(e.path().extension().string()))
            all += "\n//FILE " + e.path().filename().string() + "\n" + readFile(e.path());
    return all;
}

// Components that no scene holds and no code makes, each kept for a reason of its own; they
// live in src/unused/.
const std::set<std::string> kKeptOutOfScenes = {
    "AnswerVars",         // question holders that no screen shows
    "ScoreManager",       // the mini-games keep and show their own scores
    "KeySettings",        // player data for controls to bind; nothing calls it yet
    "CreateValues",       // the first-start defaults, for scenes that want them
    "BackgroundTouch",    // a background that takes touches, for scenes that want one
    "NextBtnScript",      // the pet screens' arrows: the settings script drives them itself
    "PreviousBtnScript",  //
    "GamePet",            // the pet of a game screen, for scenes that want one
    "HighFiveBg",         // the high five's background panel
    "TestCallAds",        // the ad test screen's buttons
};

// Every first capture group of `pattern` in `text`.
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        out.insert((*it)[1].str());
    return out;
}

TEST(ComponentUse, EveryComponentStandsInTheContentIsMadeByTheCodeOrIsFencedOff) {
    const fs::path root(WORDPETS_SOURCE_DIR);
    const std::string content = textUnder(root / "content", {".json"});
    const std::string code = textUnder(root / "src", {".h", ".cpp"});
    const std::set<std::string> registered = matches(code, std::regex(R"(\nWP_COMPONENT\((\w+),)"));
    const std::set<std::string> inContent =
        matches(content, std::regex(R"re("type"\s*:\s*"(\w+)")re"));
    const std::set<std::string> madeByCode = matches(
        code,
        std::regex(
            R"((?:addComponent|getComponent|getComponentInChildren|getComponentsInChildren)<(\w+)>)"));
    ASSERT_GT(registered.size(), 20u) << "the registrations were not found in the sources";
    for (const std::string& name : registered) {
        const bool used = inContent.count(name) || madeByCode.count(name);
        if (used)
            EXPECT_FALSE(kKeptOutOfScenes.count(name))
                << name << " is used now: take it off the fence";
        else
            EXPECT_TRUE(kKeptOutOfScenes.count(name))
                << name << " stands in no scene or prefab and no code makes it";
    }
    // The fenced ones stand apart, in the one folder that says what they are.
    for (const std::string& name : kKeptOutOfScenes)
        EXPECT_TRUE(fs::exists(root / "src" / "unused" / (name + ".cpp")))
            << name << " is fenced off but not in src/unused/";
    for (const auto& e : fs::directory_iterator(root / "src" / "unused")) {
        if (e.path().extension() != ".cpp") continue;
        EXPECT_TRUE(kKeptOutOfScenes.count(e.path().stem().string()))
            << e.path().filename() << " is in src/unused/ but something uses it";
    }
}

}  // namespace
}  // namespace wp
