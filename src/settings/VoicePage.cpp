/*
 * Drives the grown-ups' recordings page: one list of words or letters, six rows at a time, with a
 * take, playback and deletion for each row. The taps change a little state (the list, the page,
 * the row being recorded), and refresh then redraws the whole page from that state and from the
 * recordings store. While a take runs, list, page and owner changes, playback and deletion are
 * turned away, so the row still names the same item when Stop arrives. The owner choice is read
 * afresh from the family's preferences each time it is needed.
 */
#include "settings/VoicePage.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/ChildProfiles.h"
#include "app/SettingKeys.h"
#include "cycle/MyWords.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/Recordings.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/Text.h"
#include "engine/store/Stores.h"
#include "settings/GrownUpsScript.h"

namespace wp {

WP_COMPONENT(VoicePage, t) {
    t.op("showList", &VoicePage::showList)
        .op("record", &VoicePage::record)
        .op("play", &VoicePage::play)
        .op("remove", &VoicePage::remove)
        .op("removeAll", &VoicePage::removeAll)
        .op("previousPage", &VoicePage::previousPage)
        .op("nextPage", &VoicePage::nextPage)
        .op("takesFor", &VoicePage::takesFor);
}

namespace {

constexpr const char* kChipOn = "pictures/grownups/chip-on";
constexpr const char* kChipOff = "pictures/grownups/chip-off";

// Inactive objects must be found too: refresh hides rows and buttons with setActive(false) and has
// to reach them again to show them.
GameObject* named(const std::string& name) {
    return GameObject::findIncludingInactive(name);
}

// Null when the object or its Text is absent, which setText treats as nothing to do, so a scene
// may leave out a label.
Text* textOf(const std::string& name) {
    GameObject* o = named(name);
    return o ? o->getComponent<Text>() : nullptr;
}

void setText(const std::string& name, const std::string& text) {
    if (Text* t = textOf(name)) t->text = text;
}

void show(const std::string& name, bool on) {
    if (GameObject* o = named(name)) o->setActive(on);
}

void setChip(const std::string& name, bool on) {
    if (GameObject* o = named(name))
        if (auto* image = o->getComponent<Image>())
            image->setPicture(ContentLoader::instance().picture(on ? kChipOn : kChipOff));
}

std::string playingName() {
    return ChildProfiles::shownName(ChildProfiles::current());
}

// Why a take was not kept, as the clip that says it.
const char* clipOfReason(const std::string& message) {
    // Reasons arrive as display text, so they are matched by comparing whole messages; one that
    // matches none of these gets the general failure clip.
    if (message == VoiceTake::message(VoiceTake::Verdict::Silent))
        return "audio/grownups/take-silent";
    if (message == VoiceTake::message(VoiceTake::Verdict::Clipped))
        return "audio/grownups/take-clipped";
    if (message == VoiceTake::message(VoiceTake::Verdict::TooLong))
        return "audio/grownups/take-too-long";
    if (message == AudioCapture::kRefused) return "audio/grownups/microphone-refused";
    if (message == AudioCapture::kNoMicrophone) return "audio/grownups/no-microphone";
    return "audio/grownups/take-failed";
}

}  // namespace

// Only the letters have a folder of their own; the level words and the family's own words share
// the other one, so a word found in both has one path and one recording.
std::string VoicePage::clipPath(int list, const std::string& item) {
    return (list == kLetters ? "audio/letters/" : "audio/dolch/") + item;
}

std::vector<std::string> VoicePage::items() const {
    if (list_ == kLetters) {
        std::vector<std::string> letters;
        for (char c = 'a'; c <= 'z'; ++c) letters.emplace_back(1, c);
        return letters;
    }
    if (list_ == kMyWords) return MyWords::words();
    return GrownUpsScript::levelWords(list_);
}

// Turns a row on screen into its clip path, or an empty string for a row outside 0..5 or past the
// end of the list, which the callers take as nothing to do. On page 2 of the letters, row 3 is
// item 2 * 6 + 3 = 15, "p", giving "audio/letters/p"; on page 4, row 2 is item 26, past "z", so it
// is empty.
std::string VoicePage::rowClip(int row) const {
    const auto all = items();
    const int i = page_ * kRows + row;
    if (row < 0 || row >= kRows || i >= int(all.size())) return {};
    return clipPath(list_, all[size_t(i)]);
}

// Opens on the list of the child's current word level. The family's own words are tested first
// because their level number and their list number are separate constants; any other level outside
// 0..5 falls back to list 0.
void VoicePage::start() {
    const int level = Stores::prefs().getInt(std::string(key::Level));
    list_ = level == MyWords::kLevel ? kMyWords : level < 0 || level > 5 ? 0 : level;
    refresh();
}

// With fewer than two profiles there is no owner to choose, so the stored choice is ignored.
// Otherwise 1 means the playing child's own, and any other value, including the 0 of an absent
// key, means the whole family's.
Recordings::Scope VoicePage::shown() {
    if (ChildProfiles::count() < 2) return Recordings::Scope::Heard;
    return Stores::familyPrefs().getInt(std::string(key::VoiceForChild)) == 1
               ? Recordings::Scope::Own
               : Recordings::Scope::Family;
}

// With one child there is no one else: their recordings are every child's, so a brother or
// sister added later hears them too.
Recordings::Scope VoicePage::keptIn() {
    return shown() == Recordings::Scope::Own ? Recordings::Scope::Own : Recordings::Scope::Family;
}

void VoicePage::showHint() {
    const std::string how = "Press Record, say the word, then press Stop.";
    switch (shown()) {
        case Recordings::Scope::Heard:
            setText("VoiceMessage", how);
            break;
        case Recordings::Scope::Family:
            setText("VoiceMessage", "Every child hears these, unless they have their own. " + how);
            break;
        case Recordings::Scope::Own:
            setText("VoiceMessage", "Only " + playingName() + " hears these; they go if " +
                                        playingName() + " is removed. " + how);
            break;
    }
}

// Each time the page shows: the playing child may have changed, or been removed.
void VoicePage::onEnable() {
    // The list and page are left as they were, so the page comes back where it was last turned to.
    showHint();
    refresh();
}

// A take the browser was refused the microphone for ends as soon as that is known.
void VoicePage::update(float) {
    // Trouble is polled each frame and only during a take. Clearing takingRow_ before refresh is
    // what brings the other buttons back and turns Stop into Record again.
    if (takingRow_ < 0) return;
    const std::string why = Recordings::instance().takeTrouble();
    if (why.empty()) return;
    Recordings::instance().cancelTake();
    takingRow_ = -1;
    say(why, clipOfReason(why));
    refresh();
}

// A take is not left running on a page no one sees.
void VoicePage::onDisable() {
    if (takingRow_ < 0) return;
    Recordings::instance().cancelTake();
    takingRow_ = -1;
}

void VoicePage::showList(int list) {
    if (list < 0 || list > kMyWords) {
        Log::write("VoicePage: no list " + std::to_string(list));
        return;
    }
    // The row being recorded is remembered only by its position, so changing the list under it
    // would save the take under another word.
    if (takingRow_ >= 0) return;  // a take ends with Stop first
    AudioManager::playPopButton();
    list_ = list;
    page_ = 0;
    refresh();
}

void VoicePage::previousPage() {
    if (page_ == 0 || takingRow_ >= 0) return;
    AudioManager::playPopButton();
    --page_;
    refresh();
}

void VoicePage::nextPage() {
    if (takingRow_ >= 0) return;
    AudioManager::playPopButton();
    // Past the last page this overshoots by one until refresh clamps it, so page_ must not be used
    // between the two.
    ++page_;  // refresh keeps it to the pages there are
    refresh();
}

void VoicePage::takesFor(int whose) {
    if (whose != 0 && whose != 1) {
        Log::write("VoicePage: no choice " + std::to_string(whose) + " of whose recordings");
        return;
    }
    // Switching during a take would change the scope that keptIn gives when the take is finished.
    if (takingRow_ >= 0 || ChildProfiles::count() < 2) return;
    AudioManager::playPopButton();
    Stores::familyPrefs().setInt(std::string(key::VoiceForChild), whose);
    showHint();
    refresh();
}

// One button does both jobs: a tap on the row being recorded finishes the take, and a tap on a row
// while none is running starts one. Taps on other rows during a take do nothing.
void VoicePage::record(int row) {
    const std::string clip = rowClip(row);
    if (clip.empty() || !Recordings::validPath(clip)) return;
    auto& rec = Recordings::instance();
    if (takingRow_ == row) {
        // Cleared before the outcome is known, so a kept and a refused take both leave the page
        // ready for another.
        takingRow_ = -1;
        const auto out = rec.finishTake(clip, keptIn());
        if (out.kept)
            setText("VoiceMessage", "Kept. Press Play to hear it.");
        else
            say(out.message, clipOfReason(out.message));
        refresh();
        return;
    }
    if (takingRow_ >= 0) return;  // one take at a time
    std::string error;
    if (!rec.startTake(error)) {
        say(error, "audio/grownups/no-microphone");
        return;
    }
    // Set only once the take has really started; after a failed start it stays -1 and the page
    // remains usable.
    takingRow_ = row;
    setText("VoiceMessage", "Listening... say the word, then press Stop.");
    refresh();
}

void VoicePage::play(int row) {
    const std::string clip = rowClip(row);
    if (clip.empty() || takingRow_ >= 0) return;
    // For the child alone with none of their own, the family's that they hear.
    const auto scope = shown() == Recordings::Scope::Own ? Recordings::Scope::Heard : shown();
    // The scope chosen above mirrors the Play button in refresh, which is also offered for a
    // family recording when the child has none.
    auto c = Recordings::instance().clipOf(clip, scope);
    if (!c) return;
    if (GameObject* o = named("RecordingPlayback"))
        if (auto* source = o->getComponent<SoundSource>()) source->play(std::move(c));
}

void VoicePage::remove(int row) {
    const std::string clip = rowClip(row);
    if (clip.empty() || takingRow_ >= 0) return;
    AudioManager::playPopButton();
    // Deletes in the scope being shown, and reports it only when the store says something was
    // removed.
    if (Recordings::instance().remove(clip, shown())) setText("VoiceMessage", "Deleted.");
    refresh();
}

void VoicePage::removeAll() {
    if (takingRow_ >= 0) return;
    AudioManager::playPopButton();
    // The count removed picks the message: 3 removed for the playing child reads "Every recording
    // for NAME is deleted (3).", and 0 says there were none.
    const int n = Recordings::instance().removeAll(shown());
    const std::string whose = shown() == Recordings::Scope::Family ? " for every child"
                              : shown() == Recordings::Scope::Own  ? " for " + playingName()
                                                                   : "";
    setText("VoiceMessage",
            n == 0 ? "There are no recordings" + whose + " to delete."
                   : "Every recording" + whose + " is deleted (" + std::to_string(n) + ").");
    refresh();
}

// Shows the text and plays the clip that speaks it; without the audio object the text still
// appears.
void VoicePage::say(const std::string& text, const char* clip) {
    setText("VoiceMessage", text);
    if (GameObject* o = named("VoiceMessageAudio"))
        if (auto* source = o->getComponent<SoundSource>())
            source->play(ContentLoader::instance().clip(clip));
}

// Redraws everything from list_, page_ and takingRow_, so a method that changes one of them, or
// the recordings, calls this last.
void VoicePage::refresh() {
    for (int i = 0; i < 6; ++i) setChip("VoiceList" + std::to_string(i + 1), i == list_);
    setChip("VoiceLetters", list_ == kLetters);
    setChip("VoiceMyWords", list_ == kMyWords);

    const Recordings::Scope scope = shown();
    const bool choice = scope != Recordings::Scope::Heard;
    show("VoiceForAllBtn", choice);
    show("VoiceForChildBtn", choice);
    show("VoiceForOne", !choice);
    setChip("VoiceForAllBtn", scope == Recordings::Scope::Family);
    setChip("VoiceForChildBtn", scope == Recordings::Scope::Own);
    if (Text* t = textOf("VoiceForChildText")) {
        t->text = "For " + playingName();
        t->fitToWidth(208, 22, 14);
    }
    // What a row says of its recording.
    const std::string kept = scope == Recordings::Scope::Family ? "For every child"
                             : scope == Recordings::Scope::Own  ? "Only for " + playingName()
                                                                : "Recorded";

    const auto all = items();
    const int count = int(all.size());
    // Rounds up, with at least one page: 26 letters give (26 + 5) / 6 = 5 pages, and an empty list
    // gives 1, which keeps the clamp's range valid.
    const int pages = std::max(1, (count + kRows - 1) / kRows);
    page_ = std::clamp(page_, 0, pages - 1);
    auto& rec = Recordings::instance();
    for (int row = 0; row < kRows; ++row) {
        const std::string n = std::to_string(row);
        const int i = page_ * kRows + row;
        const bool here = i < count;
        show("VoiceWord" + n, here);
        const std::string clip = here ? clipPath(list_, all[size_t(i)]) : "";
        // A word whose path the store cannot accept still gets its row, but no Record, Play or
        // Delete button.
        const bool can = here && Recordings::validPath(clip);
        const bool has = can && rec.has(clip, scope);
        // The child alone hears the family's recording where they have none: it plays, and
        // is deleted for every child.
        const bool family = can && !has && scope == Recordings::Scope::Own && rec.has(clip);
        // During a take only the recording row keeps this button, since it is the one that stops
        // the take.
        show("RecordBtn" + n, can && (takingRow_ < 0 || takingRow_ == row));
        show("PlayBtn" + n, (has || family) && takingRow_ < 0);
        // Needs a recording in the shown scope itself, the same scope that remove deletes from.
        show("DeleteBtn" + n, has && takingRow_ < 0);
        show("VoiceState" + n, here);
        // The visibility calls above must run for empty rows too, or the last page would keep
        // buttons from the page before; only the texts can be skipped.
        if (!here) continue;
        setText("VoiceWord" + n, all[size_t(i)]);
        setText("RecordBtn" + n + "Text", takingRow_ == row ? "Stop" : "Record");
        if (Text* t = textOf("VoiceState" + n)) {
            t->text = has ? kept : family ? "Every child's" : "";
            t->fitToWidth(186, 22, 14);
        }
    }
    // Counts from 1 for the reader: page 4 of the letters gives "25 to 26 of 26", and an empty
    // list "0 to 0 of 0".
    const int first = count == 0 ? 0 : page_ * kRows + 1;
    const int last = std::min(count, (page_ + 1) * kRows);
    setText("VoicePageText",
            std::to_string(first) + " to " + std::to_string(last) + " of " + std::to_string(count));
    show("VoicePrev", page_ > 0);
    show("VoiceNext", page_ + 1 < pages);
}

}  // namespace wp
