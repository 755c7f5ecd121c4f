#pragma once
// The grown-ups' area ("GrownUps"), opened from the main menu through the parent gate. Three
// tabs, one panel each:
//
//   "ProgressTab"  the words of the current word level the child has met, one row each: the
//                  word on a tile coloured by how well it is known (known, learning, to
//                  practise, new), a bar of its answers (right the first time, right later,
//                  missed) and how often it was seen; the words to practise first; the
//                  minutes played on each of the last 14 days; the word level (the same
//                  preference as the settings screen) and a reset of the progress that asks
//                  once more before it deletes anything.
//   "SoundTab"     the sliders "MusicVolume", "VoiceVolume", "EffectsVolume": kept and heard
//                  at once.
//   "AdvertsTab"   the switch "AdvertsToggle": off, and no advert is loaded or shown.
//
// The component sits on the scene's canvas and finds the named objects of the scene:
// "ProgressPanel", "SoundPanel", "AdvertsPanel", "Chart", "PractiseList", "PlayTime",
// "PlayTimeText", "Level1".."Level6", "ResetBtn", "ResetAsk", "MusicVolumeText",
// "VoiceVolumeText", "EffectsVolumeText", "AdvertsState".
// Operations: showTab (0, 1, 2), setLevel (0..5), askReset, confirmReset, cancelReset,
// setMusicVolume, setVoiceVolume, setEffectsVolume (0..1), setAdverts (true: adverts on).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace wp {

class GrownUpsScript : public Component {
  public:
    static constexpr int kRows = 10;     // word rows in the chart
    static constexpr int kPractise = 5;  // words to practise first

    void showTab(int tab);
    void setLevel(int level);
    void askReset();
    void confirmReset();
    void cancelReset();
    void setMusicVolume(float v);
    void setVoiceVolume(float v);
    void setEffectsVolume(float v);
    void setAdverts(bool on);

    int shownTab() const { return tab_; }
    // Every word of a level (0..5) over all the games' lists, in list order, once each.
    static std::vector<std::string> levelWords(int level);
    // The words of the level the child has met, most in need first, as the chart shows them.
    static std::vector<std::string> metWords(int level);

    void start() override;

  private:
    void selectTab(int tab);
    void buildProgress();
    void showLevel();
    void showVolumes();
    void showAdverts();
    void clearChildren(GameObject* parent);

    int tab_ = 0;
};

}  // namespace wp
