#pragma once
// The family's own words ("My words"): words no graded list holds, such as a child's name, a
// sibling's, or the school's list of the week, typed in by a grown-up (MyWordsPage). They
// are the seventh word level of every game, and the Voice tab lists them for recording.
//
// A word is 1 to 12 of the letters a to z and nothing else: every game shows it and spelling
// lays it out with its letter pieces, which are lower case, and its clip is kept under the
// word's own name. Capitals are folded to lower case ("Mia" is kept as "mia"), spaces around
// the word are dropped, and anything else (a space inside, a digit, an apostrophe, an accented
// letter) is refused. No word twice, and at most 60 words. Each refusal has its sentence.
//
// The list is kept in the family's data folder ("mywords.json", written atomically), shared
// by every child. A file that cannot be read is set aside and the list starts empty; a file
// holding words this game would not take keeps only those it would, with a log line.
// A word without a clip of its own is said by the device's voice (SpeechSynth).
#include <string>
#include <string_view>
#include <vector>

namespace wp {

class MyWords {
  public:
    static constexpr int kLevel = 6;  // the word level (preference "level") of these words
    static constexpr int kMaxWords = 60;
    static constexpr std::size_t kMaxLetters = 12;
    static constexpr const char* fileName = "mywords.json";

    struct Checked {
        std::string word;     // as it would be kept
        std::string refusal;  // why not, for the grown-up; empty when it may be added
    };
    // `typed` checked as a new word of the list as it stands.
    static Checked check(std::string_view typed);

    // The words in the order they were added.
    static const std::vector<std::string>& words();
    // Adds `typed`: the refusal, or "" when it was added and kept.
    static std::string add(std::string_view typed);
    // Removes `word`; false when it was not in the list or the list could not be kept.
    static bool remove(std::string_view word);

    // Reads the list of the data folder the stores use and tells the voice which words to
    // get ready (at start; words() reads it too when the data folder changed).
    static void applyKept();
};

}  // namespace wp
