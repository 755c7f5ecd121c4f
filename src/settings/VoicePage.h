#pragma once
// The grown-ups' page of the family's recordings ("VoiceTab", on "VoicePanel"): the words of
// a word level, or the letters a to z, six to a page, each row with
//
//   "VoiceWord0".. the word or letter;  "RecordBtn0".. a take starts, and the same button
//   (now "Stop") ends it;  "PlayBtn0".. plays the recording;  "DeleteBtn0".. deletes it;
//   "VoiceState0".. whose the recording shown is, empty for none.
//
// With more than one child the parent chooses whose new recordings are, kept in the family's
// preferences: "VoiceForAllBtn" every child's (the default: a parent's voice saying a word
// serves them all), heard by each child who has none of their own and kept when a child is
// removed; or "VoiceForChildBtn" ("For NAME") the playing child's alone, removed with their
// profile. The rows then show, play and delete the recordings of that choice; with one child
// they show what the child hears, and new recordings are every child's ("VoiceForOne"
// says so).
//
// The chips "VoiceList1".."VoiceList6", "VoiceLetters" and "VoiceMyWords" (the family's own
// words) choose the list; "VoicePrev",
// "VoiceNext" and "VoicePageText" page it; "DeleteAllBtn" deletes every recording.
// "VoiceMessage" says what happened to the last take, and a refused take is also said
// aloud ("VoiceMessageAudio"). The recording of a row plays on "RecordingPlayback".
//
// Operations: showList (0..5 a level, 6 the letters, 7 the family's words), record, play, remove (a
// row 0..5), previousPage, nextPage, removeAll, takesFor (0 every child, 1 the playing child).
#include <string>
#include <vector>

#include "engine/audio/Recordings.h"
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
    void takesFor(int whose);

    // What the list shows: the words (or letters) and the content paths of their clips.
    std::vector<std::string> items() const;
    static std::string clipPath(int list, const std::string& item);

    void start() override;
    void onEnable() override;
    void update(float dt) override;
    void onDisable() override;

  private:
    void refresh();
    void showHint();
    // Whose recordings the rows show, play and delete, and where a new take is kept.
    static Recordings::Scope shown();
    static Recordings::Scope keptIn();
    void say(const std::string& text, const char* clip);
    std::string rowClip(int row) const;

    int list_ = 0;
    int page_ = 0;
    int takingRow_ = -1;
};

}  // namespace wp
