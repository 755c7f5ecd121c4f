// Checks the word lists as sources (every game gets words it can lay out) and the built
// content tree (every word and every fixed clip has its recording).
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cycle/GameRules.h"
#include "cycle/SoundAlike.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWords = fs::path(WORDPETS_SOURCE_DIR) / "content" / "words";
const fs::path kBuiltContent = fs::path(WORDPETS_BUILD_DIR) / "content";
constexpr int kLevels = 6;
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();

// What each mini-game needs of every one of its six lists.
struct GameLimits {
    const char* key;
    std::size_t minWords;
    std::size_t minLetters;
    std::size_t maxLetters;
    bool lettersOnly;  // a-z only: the word is split into letter pieces
};

const GameLimits kGames[] = {
    // Spelling: one letter tile per letter, a box row for words of 3 to 8 letters.
    {"spelling", 1, 3, 8, true},
    // A balloon's distractor draw avoids up to six words; the word also goes on a biscuit.
    {"popBalloon", 7, 1, 6, false},
    // Five different words a question, each avoiding the last question's word.
    {"firstWords", 6, 1, 8, false},
    // Five pairs a board; words are written small on a card.
    {"memoryGame", 5, 1, 6, false},
    // Sixteen different words a board, written small in a cell.
    {"bingo", 16, 1, 6, false},
    // The deck is the whole list on one big card each.
    {"flashCards", 1, 1, kAnyLength, false},
};

// Every clip the game asks for by a fixed path (words come from the lists). Numbered
// families are given as prefix and count: prefix + "1" .. prefix + count.
const char* const kFixedClips[] = {
    "audio/questions/flashcards",
    "audio/questions/flashcards-instructions",
    "audio/questions/memory-game",
    "audio/questions/pop-balloon",
    "audio/questions/pop-balloon-with-the-word",
    "audio/questions/bingo",
    "audio/questions/bingo-instructions",
    "audio/questions/spelling",
    "audio/questions/spelling-instructions",
    "audio/questions/first-words",
    "audio/questions/first-words-instructions",
    "audio/questions/find-the-word",
    "audio/questions/coda",
    "audio/questions/luna",
    "audio/questions/patch",
    "audio/questions/rusty",
    "audio/questions/good-choice-cute-pet",
    "audio/questions/select-your-player",
    "audio/questions/pick-a-game",
    "audio/win-fx",
    "audio/kidsapplause",
    "audio/fx/popbutton",
    "audio/fx/correct",
    "audio/fx/wrong",
    "audio/fx/eating",
    "audio/fx/flip-card",
    "audio/music/background",
};

struct ClipFamily {
    const char* prefix;
    int count;
};
const ClipFamily kNumberedClips[] = {
    {"audio/positive/positive-", 22},
    {"audio/negative/negative-", 10},
};

std::vector<std::string> readList(const fs::path& file) {
    std::vector<std::string> words;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        words.push_back(line);
    }
    return words;
}

fs::path listFile(const std::string& game, int level) {
    return kWords / game / ("level" + std::to_string(level) + ".txt");
}

bool isLowerWord(const std::string& w, bool lettersOnly) {
    if (w.empty()) return false;
    for (char c : w) {
        bool letter = c >= 'a' && c <= 'z';
        if (!letter && (lettersOnly || c != '\'')) return false;
    }
    return true;
}

std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const auto& line : lines) out << "\n  " << line;
    return out.str();
}

std::vector<std::string> allClipPaths() {
    std::set<std::string> paths(std::begin(kFixedClips), std::end(kFixedClips));
    for (char c = 'a'; c <= 'z'; ++c) paths.insert(std::string("audio/letters/") + c);
    for (const auto& family : kNumberedClips)
        for (int n = 1; n <= family.count; ++n) paths.insert(family.prefix + std::to_string(n));
    std::vector<std::string> games{"dolch"};
    for (const auto& g : kGames) games.push_back(g.key);
    // Every game's own lists and clips, those of a game the table above does not know too.
    for (const wp::GameRules* g : wp::GameRules::all()) {
        games.emplace_back(g->key);
        for (std::string_view clip : g->clips()) paths.emplace(clip);
    }
    for (const auto& game : games)
        for (int level = 1; level <= kLevels; ++level)
            for (const auto& word : readList(listFile(game, level)))
                if (!word.empty()) paths.insert("audio/dolch/" + word);
    return {paths.begin(), paths.end()};
}

TEST(WordListsTest, DolchListsHoldDistinctLowerCaseWords) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (int level = 1; level <= kLevels; ++level) {
        const fs::path file = listFile("dolch", level);
        const auto words = readList(file);
        if (words.empty()) problems.push_back(file.string() + ": missing or empty");
        for (const auto& w : words) {
            if (!isLowerWord(w, false))
                problems.push_back(file.string() + ": not one lower-case word: '" + w + "'");
            if (!seen.insert(w).second)
                problems.push_back(file.string() + ": '" + w + "' is on two lists");
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(WordListsTest, EveryGameListFitsItsGame) {
    std::vector<std::string> problems;
    for (int level = 1; level <= kLevels; ++level) {
        const auto dolch = readList(listFile("dolch", level));
        const std::set<std::string> source(dolch.begin(), dolch.end());
        for (const auto& game : kGames) {
            const fs::path file = listFile(game.key, level);
            const auto words = readList(file);
            const std::string where = file.lexically_relative(kWords).string() + ": ";
            if (words.size() < game.minWords)
                problems.push_back(where + std::to_string(words.size()) + " words, needs " +
                                   std::to_string(game.minWords));
            std::set<std::string> distinct;
            for (const auto& w : words) {
                if (!isLowerWord(w, game.lettersOnly))
                    problems.push_back(where + "'" + w + "' has characters the game cannot use");
                if (w.size() < game.minLetters || w.size() > game.maxLetters)
                    problems.push_back(where + "'" + w + "' has " + std::to_string(w.size()) +
                                       " letters");
                if (!distinct.insert(w).second)
                    problems.push_back(where + "'" + w + "' is listed twice");
                if (!source.count(w))
                    problems.push_back(where + "'" + w + "' is not on the word level's list");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The table of words the voice says alike holds the pairs a reader hears at once, and every
// list still gives its game enough words when no two alike may be shown together (a group
// counts as one word).
TEST(WordListsTest, EveryGameListFillsItsGameWithoutTwoWordsThatSoundAlike) {
    std::ifstream in(fs::path(WORDPETS_SOURCE_DIR) / "content/config/soundalike.txt");
    std::ostringstream text;
    text << in.rdbuf();
    const wp::SoundAlike alike = wp::SoundAlike::parse(text.str(), "soundalike.txt");
    for (auto [a, b] : {std::pair{"to", "two"},
                        {"to", "too"},
                        {"right", "write"},
                        {"there", "their"},
                        {"no", "know"}})
        EXPECT_TRUE(alike.alike(a, b)) << a << " and " << b;
    EXPECT_FALSE(alike.alike("read", "red"));  // the voice says "read" as "reed"

    std::vector<std::string> problems;
    for (int level = 1; level <= kLevels; ++level) {
        for (const auto& game : kGames) {
            const auto words = readList(listFile(game.key, level));
            std::size_t apart = 0;  // words that sound like none listed before them
            for (std::size_t i = 0; i < words.size(); ++i) {
                bool heard = false;
                for (std::size_t j = 0; j < i && !heard; ++j)
                    heard = alike.alike(words[i], words[j]);
                apart += !heard;
            }
            if (apart < game.minWords)
                problems.push_back(std::string(game.key) + " level " + std::to_string(level) +
                                   ": " + std::to_string(apart) +
                                   " words that sound apart, needs " +
                                   std::to_string(game.minWords));
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(WordListsTest, EveryWordAndFixedClipHasABuiltClip) {
    ASSERT_TRUE(fs::is_directory(kBuiltContent / "audio"))
        << kBuiltContent.string() << "/audio is missing: build the `content` target first";
    std::vector<std::string> missing;
    std::vector<std::string> broken;
    const auto paths = allClipPaths();
    for (const auto& path : paths) {
        // The loader takes .ogg, then .wav.
        const fs::path ogg = kBuiltContent / (path + ".ogg");
        const fs::path wav = kBuiltContent / (path + ".wav");
        if (fs::exists(ogg)) {
            std::ifstream in(ogg, std::ios::binary);
            std::string head(64, '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            if (head.compare(0, 4, "OggS") != 0 || head.find("vorbis") == std::string::npos)
                broken.push_back(path);
        } else if (!fs::exists(wav)) {
            missing.push_back(path);
        }
    }
    ASSERT_FALSE(paths.empty());
    EXPECT_TRUE(missing.empty()) << missing.size() << " clips missing:" << joined(missing);
    EXPECT_TRUE(broken.empty()) << "not Ogg Vorbis:" << joined(broken);
}

}  // namespace
