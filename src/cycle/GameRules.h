#pragma once
// Where the six mini-games differ in the one question cycle they share: their numbers,
// spoken questions, repeat button, bursts, endings and waits. Written once, here, as a table
// keyed by game key; the decider, the voice, the repeat button, the bursts and QuestionGame
// read a game's row, and every mini-game follows it. A new game adds its row here.
#include <optional>
#include <string_view>
#include <vector>

namespace wp {

struct GameRules {
    // How a game tells its first question since the game scene was entered.
    enum class FirstTime {
        None,             // no first-time question (memory game, flash cards)
        GameStarted,      // `gameStarted` is false; asking it sets it true
        NoPlainEndingYet  // `countTimes2` is 0; it counts the plain endings (first words)
    };
    // Which routine is stage 2 of the celebrated ending.
    enum class StageTwo { None, DelayedDestroyObjects, DelayedDestroyObjects2 };
    // The confetti where a right answer was touched.
    enum class Burst {
        None,         // no confetti
        Confetti,     // pink, then blue; 1 s
        BlueConfetti  // blue only; 0.75 s
    };
    // In a question chain: the clip of the asked word.
    static constexpr std::string_view kWord = "<word>";

    std::string_view key;  // game key, also the question type of queQuestion
    int gameNumber;        // number on the menu and in MainAppManager::levelNumber
    FirstTime firstTime;
    std::string_view firstFlag;  // queQuestion flag of the first question
    std::string_view plainFlag;  // of every later question and every repeat
    // The spoken question, clip by clip (content paths, or kWord): at the first question,
    // and at every later one and every repeat. At most four clips.
    std::vector<std::string_view> firstQuestion;
    std::vector<std::string_view> plainQuestion;
    // Which flags ask the first question: any flag but the plain one, or only the first flag.
    bool firstUnlessPlainFlag;
    bool hasRepeat;                 // the repeat button replays this game's question
    std::string_view questionText;  // what the question text line shows while a question runs
    Burst burst;
    std::vector<int> alsoNumbers;  // other game numbers that run this game too

    // Set on entering the game scene (each activation of the game's component).
    bool enterResetsGameStarted;
    bool enterResetsCountTimes;
    bool enterResetsCountTimes2;
    bool enterResetsMultiplyScore;

    // Scene objects hidden at set-up and those made visible again in stage 2.
    std::vector<std::string_view> hiddenAtSetup;
    std::vector<std::string_view> shownInStageTwo;

    // Right answers of a run that end in the celebrated ending (the earlier ones end
    // plainly); 0: the game never ends a question by itself.
    int runLength;
    std::optional<double> w1;  // stage 1 wait before "highFiveDropDown"
    StageTwo stageTwo;
    std::optional<double> w2;  // stage 2 wait: how long the high five shows
    bool questionOverInStageTwo;
    bool hidesPetInStageOne;
    std::vector<double> plainWaits;  // the plain ending's waits, in order; empty: none

    // The row of a game key (compared exactly), or nullptr.
    static const GameRules* find(std::string_view key);
    // The row whose game number (or one of alsoNumbers) is this, or nullptr.
    static const GameRules* forNumber(int gameNumber);
    // The chain that the question flag `flag` asks.
    const std::vector<std::string_view>& question(std::string_view flag) const;
    static const std::vector<GameRules>& all();
};

}  // namespace wp
