#pragma once
// How well the child knows each word, read from the progress record, and which words are due
// for practice: the question word of every game is drawn with these weights while the
// grown-ups' switch "PracticeToggle" is on (WordDraw::question).
//
// Each word sits in a box from 0 to kTopBox, replayed from its answers oldest first: a right
// answer at the first try moves it one box up, a miss one box down, a right answer after a
// miss or a hint leaves it where it is. Answers already folded into the word's totals start
// it at (first-try rights - misses), held to the boxes.
//
// A word in box b is due again once kSpacing[b] answers (of any word) have been given since
// its own last answer, or on a later day: a word just missed comes back soon, a known word
// now and then. A new word is always due. Due words are drawn far more often than the rest,
// lower boxes first, but a word that is not due still has a small weight, so every word of
// the level stays in play; the word asked last has none, so no word is asked twice in a row.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wp {

struct ProgressData;

class WordMastery {
  public:
    static constexpr int kTopBox = 5;
    // Answers between two questions of a word in each box.
    static constexpr std::array<int, kTopBox + 1> kSpacing{0, 3, 8, 20, 50, 120};

    // From this box up a word counts as known: its first-try rights have outnumbered its
    // misses by at least this many.
    static constexpr int kKnownBox = 3;

    struct State {
        int box = 0;
        bool answered = false;
        bool due = true;
        bool known() const { return box >= kKnownBox; }
    };

    // The grown-ups' switch (preference "practice": absent or 1 on, 0 off).
    static bool on();
    static void setOn(bool on);

    static State state(std::string_view word);
    // The same from another record (a child who is not playing now).
    static State state(const ProgressData& record, std::string_view word);
    // One weight per word of `list`, each at least 1 except the word asked last (0; when that
    // leaves nothing, every word weighs 1).
    static std::vector<int> weights(const std::vector<std::string>& list);

    // The question word just asked, kept for the rule against asking it twice in a row.
    static void asked(std::string_view word);
    static const std::string& lastAsked();
    static void forgetLastAsked();  // (tests)
};

}  // namespace wp
