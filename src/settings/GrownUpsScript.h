#pragma once
// The grown-ups' area ("GrownUps"), opened from the main menu through the parent gate. Seven
// tabs, one page each, on one panel:
//
//   "ProgressTab"  the words of one word level the child has met, one row each: the word on
//                  a tile coloured by how well it is known (known, learning, to practise,
//                  new), a bar of its answers (right the first time, right later, missed) and
//                  how often it was seen; seven rows a page, with the pager "PagePrev",
//                  "PageNext" and "PageText" ("8 to 14 of 23 words"). The chips "View1".."View6",
//                  and "View7" ("My words") once the family has words, choose which
//                  level's words are shown and change nothing else. The child's
//                  word level (the same preference as the settings screen) is its own control:
//                  "LevelDown", "ChildLevelText" ("Level 3"), "LevelUp". Beside them the words
//                  to practise first (only words with misses), the minutes played on each of
//                  the last 14 days, and a reset of the progress that asks once more.
//                  With two or more children the chips "ProgressChild0".. (name and colour)
//                  choose whose progress the page shows, and whose level the control sets;
//                  who plays stays as it is. It opens on the child playing.
//                  When every word of the child's level is known (levelKnown) and that
//                  level is the one shown, "ReadyBox" takes the place of the words to
//                  practise: "Ready for level N+1" and "ReadyBtn", which moves the child up
//                  (the level never changes by itself); at the last level it only says so.
//   "SoundTab"     the sliders "MusicVolume", "VoiceVolume", "EffectsVolume": kept and heard
//                  at once; moving the voice or effects slider plays a sample of that group
//                  ("VoiceSample", "EffectsSample") at the new volume. Below them the switch
//                  "UseMyVoiceToggle": the family's recordings of words played, or kept
//                  unplayed.
//   "AdvertsTab"   two switches: "PracticeToggle", on by default: the question words follow
//                  what the child knows (WordMastery); off, a plain random draw.
//                  "AdvertsToggle": off, and no advert is loaded or shown.
//   "VoiceTab"     the family's recordings of words and letters (VoicePage).
//   "ChildrenTab"  the children who play (ChildrenTab).
//   "MyWordsTab"   the family's own words (MyWordsPage).
//   "PlayTab"      the switch "ScanToggle" (switch scanning, its pace "ScanSpeed" from 1 to
//                  4 s, shown in "ScanSpeedText") and "CalmToggle" (calm mode). Scanning
//                  waits while this area is open, so the grown-ups' taps stay taps.
//
// The component sits on the scene's canvas and finds the named objects of the scene.
// Operations: showTab (0 to 6), showChild (0..3: whose progress), showLevel (0..6: the level whose
// words are shown; 6 the family's words), previousPage, nextPage, setLevel (0..6, 6 once the
// family has words of its own), levelDown, levelUp (the child's level), askReset, confirmReset,
// cancelReset, setMusicVolume, setVoiceVolume, setEffectsVolume (0..1), setAdverts (true: adverts
// on), setMyVoice (true: recordings played), setScanning, setCalm (true: on), setScanPace (0..1),
// setPractice (true: practice that adapts).
#include <string>
#include <vector>

#include "app/ProgressRecord.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace wp {

class GrownUpsScript : public Component {
  public:
    static constexpr int kRows = 7;      // word rows on a page of the chart
    static constexpr int kPractise = 5;  // words to practise first

    void showTab(int tab);
    void showChild(int child);
    void showLevel(int level);
    void previousPage();
    void nextPage();
    void setLevel(int level);
    void levelDown();
    void levelUp();
    void askReset();
    void confirmReset();
    void cancelReset();
    void setMusicVolume(float v);
    void setVoiceVolume(float v);
    void setEffectsVolume(float v);
    void setAdverts(bool on);
    void setMyVoice(bool on);
    void setScanning(bool on);
    void setScanPace(float v);
    void setCalm(bool on);
    void setPractice(bool on);

    int shownTab() const { return tab_; }
    int shownChild() const { return shownChild_; }
    int shownLevel() const { return viewLevel_; }
    int page() const { return page_; }
    // Every word of a level (0..5) over all the games' lists, in list order, once each; the
    // family's words for level 6.
    static std::vector<std::string> levelWords(int level);
    // The words of the level the child has met, most in need first, as the chart shows them.
    static std::vector<std::string> metWords(int level);
    static std::vector<std::string> metWords(int level, const ProgressData& record);
    // Every word of the level (0..5) is known in `record`: the practice draw has it in a
    // known box (WordMastery) and its tile is green. A level without words is not.
    static bool levelKnown(int level, const ProgressData& record);

    void start() override;
    void onDestroy() override;

  private:
    void selectTab(int tab);
    void buildProgress();
    void showChildren();
    void showLevels();
    // The shown child's record and word level.
    void readShownRecord();
    const ProgressData& record() const;
    int childLevel() const;
    void showReady();
    void showVolumes();
    void playSample(const char* name);
    void showAdverts();
    void showMyVoice();
    void showPlay();
    void showPractice();
    void clearChildren(GameObject* parent);

    int tab_ = 0;
    int shownChild_ = 0;
    ProgressData otherRecord_;  // the shown child's, when another child is playing
    int viewLevel_ = 0;
    int page_ = 0;
};

}  // namespace wp
