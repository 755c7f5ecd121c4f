#pragma once
// The settings screen: a pet panel ("ChooseCharactersPanel") with the carousel of the four
// pets, and a level-and-music panel ("LevelAndMusicSettingsPanel") with seven toggles for the
// word level (toggle i is level i: the word lists level1..level6, then "My words", the
// family's own words, offered once the family has typed one) and one toggle that switches
// the background music off. Both settings take effect at once: the music stops or
// starts on the toggle, and the next question of any game uses the new level.
//
// At the first frame it finds "CurrentPetText", "ArrowPreviousBtn", "ArrowNextBtn", the two
// panels and their two tabs ("PetsBtn", "LevelMusicBtn") by name, shows the pet panel and
// places the pets round the stored one. The tab of the open panel stands out (full colour,
// a little larger); the other is dimmed. Every tap on a toggle pops like a button, and the
// music toggle's "Label" says what the music is now: "Music on" or "Music off".
// Picking a pet is the FirstSettingsScript's selectCharacter, which stays on this screen.
//
// Scene fields: "character" (the four pets), "levelBtn" (seven toggles), "musicBtn".
// Operations: showCharacters, showLevelMusic, setLevelTo1 .. setLevelTo7 (bound to the
// level toggles' change), setMusic (the music toggle's change), moveRight (previous pet),
// moveLeft (next pet).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace wp {

class Toggle;

class SettingsScript : public Component {
  public:
    static constexpr int kLevels = 7;

    // Set in the scene.
    std::vector<ObjectRef> character;  // the pets, by index
    std::vector<ObjectRef> levelBtn;   // toggle i stands for word level i
    ObjectRef musicBtn;                // on: the music is switched off

    // Found by name at the first frame.
    Ref<GameObject> currentPetText, leftBtn, rightBtn, characterGroup, levelMusicGroup;
    Ref<GameObject> petsTab, levelMusicTab;

    // The pet in the middle of this screen's carousel.
    static inline std::int32_t petNum = 0;
    // The preferences "board1".."board4", read at the first frame.
    static inline std::array<std::int32_t, 4> boardNum{};

    void showCharacters();
    void showLevelMusic();
    void setLevelTo1() { setLevelTo(0); }
    void setLevelTo2() { setLevelTo(1); }
    void setLevelTo3() { setLevelTo(2); }
    void setLevelTo4() { setLevelTo(3); }
    void setLevelTo5() { setLevelTo(4); }
    void setLevelTo6() { setLevelTo(5); }
    void setLevelTo7() { setLevelTo(6); }
    void setMusic();
    void moveRight();
    void moveLeft();

    void start() override;

  private:
    void setLevelTo(int level);
    Toggle* levelToggle(int level) const;
    Toggle* musicToggle() const;
    void showCaptionFor(int pet);
    void showOpenTab(bool pets);
    void showMusicLabel();
    void offerMyWords();
    void popOnTaps();

    Vec3 tabScale_{1, 1, 1};
    float musicX_ = 0;  // where the scene puts the music toggle, beside "My words"
};

}  // namespace wp
