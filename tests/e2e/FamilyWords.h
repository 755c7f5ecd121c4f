#pragma once
// The family's own words set up through the real binary: typed into the grown-ups' My words
// page, then chosen as the seventh level on the settings screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ControlClient.h"

namespace wp::e2e {

inline std::vector<std::string> withScene(std::vector<std::string> args, const std::string& scene) {
    args.insert(args.end(), {"--scene", scene});
    return args;
}

// Types each word into the grown-ups' page and adds it.
inline void addWords(const std::vector<std::string>& args, const std::vector<std::string>& typed) {
    ControlClient game(withScene(args, "GrownUps"));
    game.advance(2);
    game.click("MyWordsTab");
    game.advance(0.3);
    for (const std::string& w : typed) {
        game.click("WordInput");
        game.expectOk("text " + w);
        game.click("AddWordBtn");
        game.advance(0.2);
    }
    game.quit();
}

inline void chooseMyWordsLevel(const std::vector<std::string>& args) {
    ControlClient game(withScene(args, "Settings"));
    game.advance(1);
    game.click("LevelMusicBtn");
    game.advance(0.5);
    const nlohmann::json toggle = game.object("level7");
    ASSERT_TRUE(toggle.is_object() && toggle["active"].get<bool>());
    game.click("level7");
    game.advance(0.3);
    game.quit();
}

}  // namespace wp::e2e
