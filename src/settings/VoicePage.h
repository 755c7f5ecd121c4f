#pragma once
// The grown-ups' page of the family's recordings ("VoiceTab", on "VoicePanel"): the words of
// a word level, or the letters a to z, six to a page, each row with
//
//   "VoiceWord0".. the word or letter;  "RecordBtn0".. a take starts, and the same button
//   (now "Stop") ends it;  "PlayBtn0".. plays the recording;  "DeleteBtn0".. deletes it;
//   "VoiceState0".. "Recorded" when there is one.
//
// The chips "VoiceList1".."VoiceList6", "VoiceLetters" and "VoiceMyWords" (the family's own
// words) choose the list; "VoicePrev",
// "VoiceNext" and "VoicePageText" page it; "DeleteAllBtn" deletes every recording.
// "VoiceMessage" says what happened to the last take, and a refused take is also said
// aloud ("VoiceMessageAudio"). The recording of a row plays on "RecordingPlayback".
//
// Operations: showList (0..5 a level, 6 the letters, 7 the family's words), record, play, remove (a
// row 0..5), previousPage, nextPage, removeAll.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace wp {

class VoicePage : public Component {
  public:
    static constexpr int kRows = 6;
    static constexpr int kLetters = 6;  // showList's number of the letters
    static constexpr int kMyWords = 7;  // and of the family's own words

    void showList(int list);
    void record(int row);
    void play(int row);
    void remove(int row);
    void removeAll();
    void previousPage();
    void nextPage();

    // What the list shows: the words (or letters) and the content paths of their clips.
    std::vector<std::string> items() const;
    static std::string clipPath(int list, const std::string& item);

    void start() override;
    void onEnable() override;
    void update(float dt) override;
    void onDisable() override;

  private:
    void refresh();
    void say(const std::string& text, const char* clip);
    std::string rowClip(int row) const;

    int list_ = 0;
    int page_ = 0;
    int takingRow_ = -1;
};

}  // namespace wp
