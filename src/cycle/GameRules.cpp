/*
 * Holds the rules table and its lookups. The table is built on first use and then stays constant,
 * so the row pointers and chain references handed out keep pointing at valid data while the
 * program runs. The decider comes in by game number and the voice by game key; the voice then lets
 * the row choose between its two question chains by flag.
 */
#include "cycle/GameRules.h"

namespace wp {

namespace {

using FT = GameRules::FirstTime;
using S2 = GameRules::StageTwo;
using B = GameRules::Burst;

// Waits in seconds. The columns follow GameRules' fields.
std::vector<GameRules> makeTable() {
    // Designated initialisers have to follow the order in which GameRules declares its fields, so
    // a field moved there has to move in the rows too. The texts are string views onto literals,
    // which outlive the table.
    std::vector<GameRules> rows;
    // The first question runs three clips, ending in the word; later ones and repeats speak the
    // word alone. With a run length of 1 each right answer gets the celebrated ending, so there
    // are no plain waits.
    rows.push_back({
        .key = "spelling",
        .gameNumber = 5,
        .firstTime = FT::GameStarted,
        .firstFlag = "instructions",
        .plainFlag = "",
        .firstQuestion = {"audio/questions/spelling", "audio/questions/spelling-instructions",
                          GameRules::kWord},
        .plainQuestion = {GameRules::kWord},
        .firstUnlessPlainFlag = false,
        .hasRepeat = true,
        .questionText = " ",
        .burst = B::BlueConfetti,
        .alsoNumbers = {},
        .enterResetsGameStarted = true,
        .enterResetsCountTimes = false,
        .enterResetsCountTimes2 = false,
        .enterResetsMultiplyScore = false,  // a spelling streak carries over between visits
        .hiddenAtSetup = {"Background", "Background2"},
        .shownInStageTwo = {"Background", "Background2"},
        .runLength = 1,
        .w1 = 2.0,
        .stageTwo = S2::DelayedDestroyObjects,
        .w2 = 4.5,
        .questionOverInStageTwo = true,
        .hidesPetInStageOne = true,
        .plainWaits = {},
    });
    // The one row that tests against its plain flag: any flag but "false" asks the first question.
    // With a run length of 6, five right answers end plainly, with the 2 s wait, and the sixth is
    // celebrated.
    rows.push_back({
        .key = "popBalloon",
        .gameNumber = 1,
        .firstTime = FT::GameStarted,
        .firstFlag = "true",
        .plainFlag = "false",
        .firstQuestion = {"audio/questions/pop-balloon",
                          "audio/questions/pop-balloon-with-the-word", GameRules::kWord},
        .plainQuestion = {"audio/questions/pop-balloon-with-the-word", GameRules::kWord},
        .firstUnlessPlainFlag = true,
        .hasRepeat = true,
        .questionText = "",
        .burst = B::Confetti,
        .alsoNumbers = {},
        .enterResetsGameStarted = true,
        .enterResetsCountTimes = true,
        .enterResetsCountTimes2 = false,
        .enterResetsMultiplyScore = true,
        .hiddenAtSetup = {},
        .shownInStageTwo = {},
        .runLength = 6,
        .w1 = 2.0,
        .stageTwo = S2::DelayedDestroyObjects2,
        .w2 = 4.5,
        .questionOverInStageTwo = false,  // posted at each right balloon instead
        .hidesPetInStageOne = false,      // no pet picture
        .plainWaits = {2.0},
    });
    // A run of 5 means four plain endings, each with waits of 2.25 s and 0.75 s, 3 s together,
    // then the celebrated one. Resetting the second count on entry is what lets the first question
    // come up again, since this game tells it by that count.
    rows.push_back({
        .key = "firstWords",
        .gameNumber = 2,
        .firstTime = FT::NoPlainEndingYet,
        .firstFlag = "instructions",
        .plainFlag = "",
        .firstQuestion = {"audio/questions/first-words-instructions",
                          "audio/questions/find-the-word", GameRules::kWord},
        .plainQuestion = {"audio/questions/find-the-word", GameRules::kWord},
        .firstUnlessPlainFlag = false,
        .hasRepeat = true,
        .questionText = " ",
        .burst = B::None,
        .alsoNumbers = {},
        .enterResetsGameStarted = false,
        .enterResetsCountTimes = true,
        .enterResetsCountTimes2 = true,
        .enterResetsMultiplyScore = true,
        .hiddenAtSetup = {},
        .shownInStageTwo = {},
        .runLength = 5,
        .w1 = 2.0,
        .stageTwo = S2::DelayedDestroyObjects2,
        .w2 = 4.25,
        .questionOverInStageTwo = false,
        .hidesPetInStageOne = true,
        .plainWaits = {2.25, 0.75},
    });
    // Answers to 4, 0 and 7. Since the decider's number starts at 0, a first decision made without
    // an app manager lands here. Both chains are the same, so the flag makes no difference.
    rows.push_back({
        .key = "memoryGame",
        .gameNumber = 4,
        .firstTime = FT::None,
        .firstFlag = "",
        .plainFlag = "",
        .firstQuestion = {"audio/questions/memory-game"},
        .plainQuestion = {"audio/questions/memory-game"},
        .firstUnlessPlainFlag = false,
        .hasRepeat = false,
        .questionText = "",
        .burst = B::None,
        .alsoNumbers = {0, 7},
        .enterResetsGameStarted = false,
        .enterResetsCountTimes = false,
        .enterResetsCountTimes2 = false,
        .enterResetsMultiplyScore = true,
        .hiddenAtSetup = {"RepeatBtn"},
        .shownInStageTwo = {"RepeatBtn"},
        .runLength = 1,
        .w1 = 3.0,
        .stageTwo = S2::DelayedDestroyObjects,
        .w2 = 4.0,
        .questionOverInStageTwo = true,
        .hidesPetInStageOne = true,
        .plainWaits = {},
    });
    // The first question has four clips, which fills the voice's four slots; a fifth would be left
    // out.
    rows.push_back({
        .key = "bingo",
        .gameNumber = 3,
        .firstTime = FT::GameStarted,
        .firstFlag = "instructions",
        .plainFlag = "",
        .firstQuestion = {"audio/questions/bingo", "audio/questions/bingo-instructions",
                          "audio/questions/find-the-word", GameRules::kWord},
        .plainQuestion = {"audio/questions/find-the-word", GameRules::kWord},
        .firstUnlessPlainFlag = false,
        .hasRepeat = true,
        .questionText = "",
        .burst = B::Confetti,
        .alsoNumbers = {},
        .enterResetsGameStarted = true,
        .enterResetsCountTimes = false,
        .enterResetsCountTimes2 = false,
        .enterResetsMultiplyScore = true,
        .hiddenAtSetup = {"Background"},
        .shownInStageTwo = {"Background"},
        .runLength = 1,
        .w1 = 2.0,
        .stageTwo = S2::DelayedDestroyObjects,
        .w2 = 4.25,
        .questionOverInStageTwo = false,
        .hidesPetInStageOne = true,
        .plainWaits = {},
    });
    // A run length of 0 goes with the absent stage 2 and waits: no ending is due, so this row
    // shows none of its hidden objects again.
    rows.push_back({
        .key = "flashCards",
        .gameNumber = 6,
        .firstTime = FT::None,
        .firstFlag = "",
        .plainFlag = "",
        .firstQuestion = {"audio/questions/flashcards", "audio/questions/flashcards-instructions"},
        .plainQuestion = {"audio/questions/flashcards", "audio/questions/flashcards-instructions"},
        .firstUnlessPlainFlag = false,
        .hasRepeat = false,
        .questionText = " ",
        .burst = B::None,
        .alsoNumbers = {},
        .enterResetsGameStarted = false,
        .enterResetsCountTimes = false,
        .enterResetsCountTimes2 = false,
        .enterResetsMultiplyScore = false,
        .hiddenAtSetup = {"RepeatBtn", "ScoreBg", "Pet"},  // the pet would peek out behind the card
        .shownInStageTwo = {},
        .runLength = 0,  // the child browses the deck until leaving
        .w1 = std::nullopt,
        .stageTwo = S2::None,
        .w2 = std::nullopt,
        .questionOverInStageTwo = false,
        .hidesPetInStageOne = false,
        .plainWaits = {},
    });
    return rows;
}

}  // namespace

const std::vector<GameRules>& GameRules::all() {
    static const std::vector<GameRules> table = makeTable();
    return table;
}

const GameRules* GameRules::find(std::string_view key) {
    for (const GameRules& r : all())
        if (r.key == key) return &r;
    return nullptr;
}

const GameRules* GameRules::forNumber(int gameNumber) {
    for (const GameRules& r : all()) {
        if (r.gameNumber == gameNumber) return &r;
        // For 0, the rows numbered 5, 1 and 2 pass, then the row numbered 4 matches by its extra
        // numbers. The first match wins, so a number should stand in one row; 8 matches none and
        // gives nullptr.
        for (int n : r.alsoNumbers)
            if (n == gameNumber) return &r;
    }
    return nullptr;
}

const std::vector<std::string_view>& GameRules::question(std::string_view flag) const {
    // For spelling, "instructions" gives the first chain while "" and "true" give the plain one;
    // for pop balloon, "true" and "" give the first chain and "false" the plain one.
    const bool first = firstUnlessPlainFlag ? flag != plainFlag : flag == firstFlag;
    return first ? firstQuestion : plainQuestion;
}

}  // namespace wp
