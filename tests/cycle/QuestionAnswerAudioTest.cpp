#include "cycle/QuestionAnswerAudio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "support/GameStage.h"

using namespace wp;
using test::Spoken;

namespace {

constexpr double kTimeTolerance = 1e-6;

std::string q(const char* name) {
    return std::string("audio/questions/") + name;
}
const std::string kCat = "audio/dolch/cat";

struct QuestionAnswerAudioTest : ::testing::Test {
    test::GameStage stage;
    Component* asker = stage.scene->createObject("Asker")->addComponent<Component>();

    void ask(std::string_view type, std::string_view word, std::string_view flag) {
        QuestionAnswerAudio::queQuestion(type, word, flag);
        asker->startRoutine(QuestionAnswerAudio::playQuestion());
    }
    // Each clip of `clips` starts when the one before it has played its whole length.
    std::vector<Spoken> backToBack(const std::vector<std::string>& clips, double from = 0) {
        std::vector<Spoken> out;
        double t = from;
        for (const auto& c : clips) {
            out.push_back({t, c});
            t += test::voiceLength(c);
        }
        return out;
    }
};

void expectSpoken(const std::vector<Spoken>& actual, const std::vector<Spoken>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].clip, expected[i].clip) << "clip " << i;
        EXPECT_NEAR(actual[i].t, expected[i].t, kTimeTolerance) << actual[i].clip;
    }
}

}  // namespace

TEST_F(QuestionAnswerAudioTest, EveryQuestionTypeSpeaksItsChainClipAfterClip) {
    struct Case {
        const char* type;
        const char* word;
        const char* flag;
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {"flashCards", "", "", {q("flashcards"), q("flashcards-instructions")}},
        {"memoryGame", "", "", {q("memory-game")}},
        {"popBalloon", "cat", "true", {q("pop-balloon"), q("pop-balloon-with-the-word"), kCat}},
        {"popBalloon", "cat", "", {q("pop-balloon"), q("pop-balloon-with-the-word"), kCat}},
        {"popBalloon", "cat", "false", {q("pop-balloon-with-the-word"), kCat}},
        {"bingo",
         "cat",
         "instructions",
         {q("bingo"), q("bingo-instructions"), q("find-the-word"), kCat}},
        {"bingo", "cat", "", {q("find-the-word"), kCat}},
        {"spelling", "cat", "instructions", {q("spelling"), q("spelling-instructions"), kCat}},
        {"spelling", "cat", "", {kCat}},
        {"firstWords",
         "cat",
         "instructions",
         {q("first-words-instructions"), q("find-the-word"), kCat}},
        {"firstWords", "cat", "", {q("find-the-word"), kCat}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " \"" + c.flag + "\"");
        stage.spoken.clear();
        const double from = stage.now();
        ask(c.type, c.word, c.flag);
        stage.world->advance(12);
        expectSpoken(stage.spoken, backToBack(c.chain, from));
    }
}

TEST_F(QuestionAnswerAudioTest, AnUnknownQuestionTypeLeavesTheQueuedChainAsItWas) {
    QuestionAnswerAudio::queQuestion("spelling", "cat", "");
    QuestionAnswerAudio::queQuestion("Spelling", "dog", "instructions");
    ASSERT_TRUE(QuestionAnswerAudio::questionPart1);
    EXPECT_EQ(QuestionAnswerAudio::questionPart1->path, kCat);
    EXPECT_FALSE(QuestionAnswerAudio::questionPart2);
}

// The repeat button during bingo's first call: the new chain starts at once and cuts the
// clip playing; the running chain reads the new slots when its wait ends and stops where
// the shorter chain does.
TEST_F(QuestionAnswerAudioTest, ARepeatDuringARunningChainChangesWhatTheRunningChainPlaysNext) {
    ask("bingo", "cat", "instructions");
    stage.world->advance(0.5);
    ask("bingo", "cat", "");
    stage.world->advance(10);
    const double bingo = test::voiceLength(q("bingo"));
    const double find = test::voiceLength(q("find-the-word"));
    expectSpoken(stage.spoken, {{0, q("bingo")},
                                {0.5, q("find-the-word")},
                                {0.5 + find, kCat},  // the repeat's second clip
                                {bingo, kCat}});     // the first chain's slot 2, read late
}

// A prompt that failed to load used to end the chain there, and the child never heard the
// word; the chain now goes on with the next clip at once.
TEST_F(QuestionAnswerAudioTest, AClipMissingInsideAChainIsSkippedAndTheWordIsStillSpoken) {
    std::filesystem::remove(stage.content.root() / "audio/questions/bingo-instructions.wav");
    ContentLoader::instance().clearCache();
    ask("bingo", "cat", "instructions");
    stage.world->advance(10);
    expectSpoken(stage.spoken, backToBack({q("bingo"), q("find-the-word"), kCat}));

    // A word without a recording at the end simply ends the chain.
    stage.spoken.clear();
    const double from = stage.now();
    ask("firstWords", "zebra", "");
    stage.world->advance(5);
    expectSpoken(stage.spoken, {{from, q("find-the-word")}});
}

TEST_F(QuestionAnswerAudioTest, PraiseDrawsOneTo22AndEncouragementOneTo10) {
    std::set<std::string> praise, encouragement;
    for (int seed = 0; seed < 400; ++seed) {
        Random::initState(seed);
        stage.spoken.clear();
        QuestionAnswerAudio::playPositiveAudio();
        QuestionAnswerAudio::playNegativeAudio();
        ASSERT_EQ(stage.spoken.size(), 2u);
        praise.insert(stage.spoken[0].clip);
        encouragement.insert(stage.spoken[1].clip);
    }
    std::set<std::string> allPraise, allEncouragement;
    for (int n = 1; n <= 22; ++n) allPraise.insert("audio/positive/positive-" + std::to_string(n));
    for (int n = 1; n <= 10; ++n)
        allEncouragement.insert("audio/negative/negative-" + std::to_string(n));
    EXPECT_EQ(praise, allPraise) << "never positive-0 or positive-23, and every one of 1..22";
    EXPECT_EQ(encouragement, allEncouragement) << "never negative-11";
}

// A word played during a chain cuts the clip speaking, but the chain's next part still
// comes when its wait ends. A letter request that names no clip cuts nothing.
TEST_F(QuestionAnswerAudioTest, WordsCutTheVoiceButLetterRequestsWithoutAClipLeaveItAlone) {
    ask("spelling", "dog", "instructions");
    stage.world->advance(0.5);
    QuestionAnswerAudio::sayLetter("");
    QuestionAnswerAudio::sayLetter("zz");
    auto* voice = stage.voice->getComponent<SoundSource>();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(stage.clips(), std::vector<std::string>{q("spelling")});

    QuestionAnswerAudio::playWord("cat");
    QuestionAnswerAudio::sayLetter("c");
    stage.world->advance(10);
    const double spelling = test::voiceLength(q("spelling"));
    const double instructions = test::voiceLength(q("spelling-instructions"));
    expectSpoken(stage.spoken, {{0, q("spelling")},
                                {0.5, kCat},
                                {0.5, "audio/letters/c"},
                                {spelling, q("spelling-instructions")},
                                {spelling + instructions, "audio/dolch/dog"}});
}
