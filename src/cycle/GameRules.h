#pragma once
// Where the mini-games differ in the one question cycle they share: their numbers, spoken
// names and menu pictures, spoken questions, repeat button, bursts, endings and waits. Each
// game declares its own row in its own folder, beside its class, the way components declare
// their fields; a row states only what differs from the defaults below:
//
//   WP_GAME_RULES(Spelling, r) {
//       r.key = "spelling";
//       r.gameNumber = 5;
//       r.nameClip = "audio/questions/spelling";
//       r.menuPicture = "pictures/buttons/game-spelling";
//       r.firstQuestion = {"audio/questions/spelling", GameRules::kWord};
//       r.plainQuestion = {GameRules::kWord};
//       r.runLength = 1;
//       r.w1 = 2.0;
//       r.w2 = 4.5;
//   }
//
// The registry is what everything that lists games reads: the games menu, the spoken game
// names, the decider, the voice, the repeat button, the bursts and QuestionGame.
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
    // The confetti where a right answer was touched.
    enum class Burst {
        None,         // no confetti
        Confetti,     // pink, then blue; 1 s
        BlueConfetti  // blue only; 0.75 s
    };
    // In a question chain: the clip of the asked word.
    static constexpr std::string_view kWord = "<word>";
    // The game numbers a row may take, on the menu and in MainAppManager::levelNumber.
    static constexpr int kLowestNumber = 0;
    static constexpr int kHighestNumber = 99;

    std::string_view key;          // game key, also the question type of queQuestion
    int gameNumber = 0;            // number on the menu (its button "GameBtnN"); 0 is taken
    std::vector<int> alsoNumbers;  // other game numbers that run this game too
    std::string_view nameClip;     // the game's spoken name, said when its button is pressed
    std::string_view menuPicture;  // the picture of its button on the games menu

    FirstTime firstTime = FirstTime::None;
    std::string_view firstFlag;  // queQuestion flag of the first question
    std::string_view plainFlag;  // of every later question and every repeat
    // The spoken question, clip by clip (content paths, or kWord): at the first question,
    // and at every later one and every repeat. At most four clips.
    std::vector<std::string_view> firstQuestion;
    std::vector<std::string_view> plainQuestion;
    // Which flags ask the first question: any flag but the plain one, or only the first flag.
    bool firstUnlessPlainFlag = false;
    bool hasRepeat = false;         // the repeat button replays this game's question
    std::string_view questionText;  // what the question text line shows while a question runs
    Burst burst = Burst::None;

    // Set on entering the game scene (each activation of the game's component).
    bool enterResetsGameStarted = false;
    bool enterResetsCountTimes = false;
    bool enterResetsCountTimes2 = false;
    bool enterResetsMultiplyScore = false;

    // Scene objects hidden at set-up and those made visible again in stage 2.
    std::vector<std::string_view> hiddenAtSetup;
    std::vector<std::string_view> shownInStageTwo;

    // Right answers of a run that end in the celebrated ending (the earlier ones end
    // plainly); 0: the game never ends a question by itself.
    int runLength = 0;
    std::optional<double> w1;  // stage 1 wait before "highFiveDropDown"
    std::optional<double> w2;  // stage 2 wait: how long the high five shows
    bool questionOverInStageTwo = false;
    bool hidesPetInStageOne = false;
    std::vector<double> plainWaits;  // the plain ending's waits, in order; empty: none

    // The row of a game key (compared exactly), or nullptr.
    static const GameRules* find(std::string_view key);
    // The row whose game number (or one of alsoNumbers) is this, or nullptr.
    static const GameRules* forNumber(int gameNumber);
    // The chain that the question flag `flag` asks.
    const std::vector<std::string_view>& question(std::string_view flag) const;
    // Every clip the row names by path: its spoken name, then its questions' clips.
    std::vector<std::string_view> clips() const;
    // Every registered row, by game number.
    static std::vector<const GameRules*> all();
    // The games of the games menu (game number 1 and up), by game number.
    static std::vector<const GameRules*> listed();

    // Adds a row to the registry. A row without a key, with a game number out of range, or
    // with a key or number that another row already has is left out, with a log line; false.
    static bool add(GameRules rules);
};

// Registers a game's rules row at static-initialisation time (the game libraries are
// object libraries, so the row is always linked in). The body fills in `rules`, which starts
// from the defaults.
#define WP_GAME_RULES_CAT2(a, b) a##b
#define WP_GAME_RULES_CAT(a, b) WP_GAME_RULES_CAT2(a, b)
#define WP_GAME_RULES(Game, rules)                                                  \
    static void WP_GAME_RULES_CAT(wpDescribeRules_, Game)(::wp::GameRules & rules); \
    static const bool WP_GAME_RULES_CAT(wpRulesRegistered_, Game) = [] {            \
        ::wp::GameRules row;                                                        \
        WP_GAME_RULES_CAT(wpDescribeRules_, Game)(row);                             \
        return ::wp::GameRules::add(std::move(row));                                \
    }();                                                                            \
    static void WP_GAME_RULES_CAT(wpDescribeRules_, Game)(::wp::GameRules & rules)

}  // namespace wp
