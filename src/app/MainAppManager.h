#pragma once
// The app state that outlives every scene change: above all the game number chosen on the
// game menu, which the game scene reads at each question. One per process, on the scene
// object "MainAppManager" of the start scene; a copy in a later scene removes itself.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace wp {

class MainAppManager : public Component, public SingleInstance<MainAppManager> {
  public:
    // 1 pop balloon, 2 first words, 3 bingo, 4 memory game, 5 spelling, 6 flash cards;
    // 0 until a game button has been pressed.
    std::int32_t levelNumber = 0;
    // Nothing reads it but its accessors.
    std::string activeScreen = "Start";

    std::int32_t getLevel() const { return levelNumber; }
    void setLevel(int num) { levelNumber = num; }
    const std::string& getScene() const { return activeScreen; }
    void setScene(std::string num) { activeScreen = std::move(num); }

    void awake() override;
    void start() override;
};

}  // namespace wp
