/*
 * Keeps one in-memory list of words in step with a record file in the data folder. The public
 * calls all go through current(), which reads the file again when the folder has changed, and
 * checkAgainst judges typed and loaded words alike. Adding and removing work on a copy: the copy
 * is saved first, and only then does it replace the live list and reach the voice, so a failed
 * save leaves both as they were.
 */
#include "cycle/MyWords.h"

#include <algorithm>
#include <map>

#include "cycle/QuestionAnswerAudio.h"
#include "engine/audio/Recordings.h"
#include "engine/audio/SpeechSynth.h"
#include "engine/core/Log.h"
#include "engine/store/RecordFile.h"
#include "engine/store/Stores.h"

namespace wp {

namespace {

struct MyWordsRecord {
    static constexpr const char* recordType = "MyWords";
    std::vector<std::string> words;

    template <class V>
    void fields(V& v) {
        v("words", words);
    }
};

struct State {
    std::string folder;  // the data folder the list was read from
    bool read = false;
    std::vector<std::string> words;
};

State& state() {
    static State s;
    return s;
}

// Empty when the stores have no data folder; current() then loads nothing and save() counts as
// done.
std::string filePath() {
    std::string folder = Stores::dataFolder().string();
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return folder + MyWords::fileName;
}

// A plain range test, so the bytes of an accented letter in UTF-8 fail it.
bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// The first rule broken gives the refusal. The word is filled in even when refused, so look at the
// refusal first: " Mia " gives "mia", and "mia" again is refused as a duplicate.
MyWords::Checked checkAgainst(std::string_view typed, const std::vector<std::string>& list) {
    MyWords::Checked out;
    const auto b = typed.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) {
        out.refusal = "Type a word first.";
        return out;
    }
    const auto e = typed.find_last_not_of(" \t\r\n");
    for (char c : typed.substr(b, e - b + 1))
        out.word.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    // Tested before the length, so that by then one byte is one letter.
    if (!std::all_of(out.word.begin(), out.word.end(), isLetter))
        out.refusal =
            "Only the letters a to z, please: no spaces, digits, apostrophes or other marks.";
    else if (out.word.size() > MyWords::kMaxLetters)
        out.refusal = "A word can have at most 12 letters.";
    else if (std::find(list.begin(), list.end(), out.word) != list.end())
        out.refusal = "\"" + out.word + "\" is already in the list.";
    else if (list.size() >= std::size_t(MyWords::kMaxWords))
        out.refusal = "The list is full at 60 words. Remove one to add another.";
    return out;
}

// The device's voice gets every word ready; the clips of words with a recording or a built
// clip are found before it is asked.
void tellVoice(const std::vector<std::string>& words) {
    std::map<std::string, std::string> sayable;
    for (const std::string& w : words) sayable.emplace(QuestionAnswerAudio::wordPath(w), w);
    SpeechSynth::instance().setSayable(sayable);
}

State& current() {
    State& s = state();
    const std::string folder = Stores::dataFolder().string();
    if (s.read && s.folder == folder) return s;
    // Marked as read before loading, so a file that gives no record leaves an empty list and is
    // not tried again on every call.
    s = State{folder, true, {}};
    const std::string file = filePath();
    if (!file.empty())
        if (auto r = RecordFile::load<MyWordsRecord>(file)) {
            // Only what this game itself would have kept.
            for (const std::string& w : r->words) {
                // Checked against the words taken so far, so a second "mia" in the file is dropped
                // and the limit of 60 holds here too.
                const MyWords::Checked c = checkAgainst(w, s.words);
                // The check folds "Mia" to "mia"; comparing with the stored text drops entries
                // that are not already in their kept form.
                if (c.refusal.empty() && c.word == w)
                    s.words.push_back(c.word);
                else
                    Log::write("My words: \"" + w + "\" in " + MyWords::fileName +
                               " is not a word this list takes; dropped");
            }
        }
    tellVoice(s.words);
    return s;
}

bool save(const std::vector<std::string>& words) {
    const std::string file = filePath();
    if (file.empty()) return true;  // stores in memory: so is the list
    MyWordsRecord r;
    r.words = words;
    return RecordFile::save(file, r);
}

}  // namespace

MyWords::Checked MyWords::check(std::string_view typed) {
    return checkAgainst(typed, current().words);
}

// This refers to the live list, so iterators into it do not outlast a change or a fresh read.
const std::vector<std::string>& MyWords::words() {
    return current().words;
}

std::string MyWords::add(std::string_view typed) {
    State& s = current();
    const Checked c = checkAgainst(typed, s.words);
    if (!c.refusal.empty()) return c.refusal;
    std::vector<std::string> next = s.words;
    next.push_back(c.word);
    if (!save(next)) return "The word could not be kept on this device.";
    s.words = std::move(next);
    tellVoice(s.words);
    Log::write("My words: added \"" + c.word + "\"");
    return {};
}

bool MyWords::remove(std::string_view word) {
    State& s = current();
    // Compared exactly, without folding or trimming: "Mia" does not find "mia".
    auto it = std::find(s.words.begin(), s.words.end(), word);
    if (it == s.words.end()) return false;
    std::vector<std::string> next = s.words;
    // The iterator belongs to the live list, so its index is carried over to the copy.
    next.erase(next.begin() + (it - s.words.begin()));
    if (!save(next)) return false;
    s.words = std::move(next);
    tellVoice(s.words);
    // Nothing of a removed word stays on the device: not its spoken clip, nor any child's
    // recording of it.
    SpeechSynth::instance().forget(QuestionAnswerAudio::wordPath(word));
    Recordings::instance().removeEverywhere(QuestionAnswerAudio::wordPath(word));
    Log::write("My words: removed \"" + std::string(word) + "\"");
    return true;
}

void MyWords::applyKept() {
    // Without this, current() would return the list in memory as long as the folder is the same.
    state().read = false;
    current();
}

}  // namespace wp
