#include "games/popballoon/PopBalloon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainAppManager.h"
#include "app/SettingKeys.h"
#include "cycle/AudioFx.h"
#include "cycle/GameDecider.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/RepeatAudio.h"
#include "cycle/SoundEffectsAudio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Stores.h"
#include "support/GameStage.h"

using namespace wp;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kNear = 1e-6;
const std::vector<std::string> kWords = {"cat", "dog", "sun", "big", "red",
                                         "run", "hop", "top", "fun", "yes"};
constexpr double kWordClip = 0.5;
constexpr double kPromptClip = 1.25;   // "audio/questions/pop-balloon"
constexpr double kWithWordClip = 1.5;  // "audio/questions/pop-balloon-with-the-word"
// Where the five balloons rise to (x, y, and their depth), and the biscuits' x.
constexpr Vec3 kPlaces[] = {{1.04f, 2.9f, -1.0f},
                            {2.47f, 4.0448f, -1.1f},
                            {3.86f, 2.8f, -1.2f},
                            {5.61f, 3.89f, -1.3f},
                            {6.97f, 2.84f, -1.4f}};
constexpr float kBiscuitX[] = {1.15f, 2.77f, 4.31f, 5.83f, 7.4f, 8.99f};

std::string repoFile(const std::string& relative) {
    return test::GameStage::sourceFile(relative);
}

// A hand-built game scene for pop balloon on the game stage: the named objects it finds,
// the three sound channels, the real piece and burst prefabs, and the stage's log of every
// message and clip with its world time.
struct PopBalloonTest : ::testing::Test {
    test::GameStage stage;
    std::vector<test::Event>& events = stage.events;
    Scene* scene = nullptr;
    GameObject* manager = nullptr;
    PopBalloon* game = nullptr;
    GameObject* score = nullptr;

    void SetUp() override {
        for (const char* prefab : {"PopBalloonPiece", "Confetti2DBlastPink(Mobile)",
                                   "Confetti2DBlastBlue(Mobile)", "StarsYellow(Mobile)"})
            stage.copyGameContent(std::string("prefabs/") + prefab + ".json");
        std::string list;
        for (auto& w : kWords) {
            list += w + "\n";
            writeClip("audio/dolch/" + w, kWordClip);
        }
        stage.content.write("words/popBalloon/level1.txt", list);
        stage.content.write("words/popBalloon/level2.txt", "one\ntwo\nsix\nten\nred\nbig\n");
        stage.content.write("words/popBalloon/level3.txt", "one\ntwo\nsix\n");
        for (int level = 4; level <= 6; ++level)
            stage.content.write("words/popBalloon/level" + std::to_string(level) + ".txt", list);
        writeClip("audio/questions/pop-balloon", kPromptClip);
        writeClip("audio/questions/pop-balloon-with-the-word", kWithWordClip);
        for (const char* fx : {"audio/fx/popbutton", "audio/fx/correct", "audio/win-fx"})
            writeClip(fx, 0.25);
        test::GameStage::fixClock();
        PopBalloon::resetShared();
        build();
    }

    void writeClip(const std::string& path, double seconds) { stage.writeClip(path, seconds); }

    // A fresh game scene (a new visit); the first question is asked at its first frame.
    void build() {
        game = nullptr;
        stage.newScene();
        scene = stage.scene;
        game = stage.buildGame<PopBalloon>(
            {.gameNumber = 1,
             .channels = {"AudioFx", "SoundEffectsAudio"},
             .btnText = true,
             .btnTextSize = 8},
            [&](PopBalloon& g) {
                g.spriteList = {"",
                                "pictures/popballoon/balloon-red",
                                "pictures/popballoon/balloon-yellow",
                                "pictures/popballoon/balloon-green",
                                "pictures/popballoon/balloon-blue",
                                "pictures/popballoon/balloon-purple",
                                "pictures/popballoon/biscuit-bone",
                                "pictures/popballoon/biscuit-fish"};
                g.objects = "prefabs/PopBalloonPiece";
                for (const char* c : {"red", "yellow", "green", "blue", "purple", "black"}) {
                    g.colourWords.push_back(c);
                    g.colourBalloons.push_back(std::string("pictures/popballoon/balloon-") + c);
                }
                g.repeatAudio.object = scene->find("RepeatAudio");
            });
        manager = stage.manager;
        score = stage.score;
    }

    double now() { return stage.now(); }
    void advance(double s) { stage.advance(s); }

    int balloonWith(const std::string& word) {
        for (int i = 0; i < PopBalloon::kBalloons; ++i)
            if (game->balloons[i] && game->balloons[i]->getComponent<NewTouch>()->value == word)
                return i;
        return -1;
    }
    int rightBalloon() { return balloonWith(askedWord()); }
    int wrongBalloon(int skip = -1) {
        for (int i = 0; i < PopBalloon::kBalloons; ++i)
            if (i != rightBalloon() && i != skip) return i;
        return -1;
    }
    std::string askedWord() { return game->chosenLevel[game->correctAnswer]; }
    // A touch on the round part of balloon i, wherever it is now.
    void touch(int i) {
        GameObject* b = game->balloons[i].get();
        ASSERT_NE(b, nullptr);
        stage.tap(b->getComponent<BoxCollider2D>()->worldCenter());
    }
    void waitForRise() { advance(4 + 1.5 + kFrame); }

    std::vector<std::string> messages() const { return stage.messageTypes(); }
    std::vector<std::string> clips() const { return stage.heard(); }
    const test::Event* first(const std::string& what) const { return stage.first(what); }
    int count(const std::string& what) const { return stage.count(what); }
    std::string scoreShown() { return stage.scoreShown(); }
    std::vector<std::string> biscuitTexts() {
        std::vector<std::string> out;
        for (auto& t : game->biscuitTmp) out.push_back(t ? t->text : "<none>");
        return out;
    }
    int piecesNamed(const std::string& prefix) { return stage.piecesNamed(prefix); }
};

}  // namespace

// Over many questions: the right word rides each of the five balloons about as often, the
// five words differ, and each distractor avoids the previous question's words at the places
// not yet refilled.
TEST_F(PopBalloonTest, TheRightWordRidesEveryBalloonAlikeAndNoWordRepeats) {
    std::map<int, int> positions;
    const int questions = 500;
    for (int q = 0; q < questions; ++q) {
        SCOPED_TRACE(q);
        const auto before = game->choiceOfWords;
        advance(0.37);  // another clock seed
        game->destroyPieces();
        game->SetupQuestion();
        const auto& now = game->choiceOfWords;
        const int pos = game->positionOfCorrectAnswer;
        ASSERT_GE(pos, 0);
        ASSERT_LE(pos, 4);
        ++positions[pos];
        EXPECT_EQ(now[pos], game->correctAnswer);
        EXPECT_EQ(std::set<int>(now.begin(), now.end()).size(), 5u);
        for (int i = 0; i < 5; ++i) {
            if (i == pos) continue;
            for (int k = i; k < 5; ++k)
                EXPECT_NE(now[i], before[k]) << "balloon " << i << " took a leftover of " << k;
        }
        // What the balloons carry is what was drawn.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(game->balloons[i]->getComponent<NewTouch>()->value, kWords[now[i]]);
    }
    // 100 each on average; 60 is more than four standard deviations off.
    for (int pos = 0; pos < 5; ++pos) {
        EXPECT_GT(positions[pos], 60) << "balloon " << pos;
        EXPECT_LT(positions[pos], 140) << "balloon " << pos;
    }
}

// A colour word rides a balloon of its own colour, wherever it stands; the other balloons
// keep the five colours between them.
TEST_F(PopBalloonTest, AColourWordRidesItsOwnColour) {
    game->level5 = {"red", "blue", "yellow", "black", "the", "and", "go", "see"};
    Stores::prefs().setInt(std::string(key::Level), 4);
    int colourRides = 0;
    for (int q = 0; q < 100; ++q) {
        SCOPED_TRACE(q);
        advance(0.31);
        game->destroyPieces();
        game->SetupQuestion();
        std::set<std::string> shown;
        for (int i = 0; i < 5; ++i) {
            const std::string w = game->balloons[i]->getComponent<NewTouch>()->value;
            const std::string picture = game->balloons[i]->getComponent<SpriteRenderer>()->picture;
            shown.insert(picture);
            if (w == "the" || w == "and" || w == "go" || w == "see") continue;
            EXPECT_EQ(picture, "pictures/popballoon/balloon-" + w) << "balloon " << i;
            ++colourRides;
        }
        // Five balloons, five colours.
        EXPECT_EQ(shown.size(), 5u);
    }
    EXPECT_GT(colourRides, 100);
}

// Lists shorter than the draw needs give up the leftovers, then repeats; they never hang the
// question. The log says the list is too short only when a word really repeats: five words
// still make five different balloons.
TEST_F(PopBalloonTest, AShortWordListStillGivesAQuestion) {
    stage.content.write("words/popBalloon/level4.txt", "one\ntwo\nsix\nten\nbig\n");
    build();
    struct Case {
        int level;
        size_t differentWords;
    };
    for (const Case c : {Case{1, 6}, Case{3, 5}, Case{2, 3}}) {  // six, five, three words
        SCOPED_TRACE(c.level);
        Stores::prefs().setInt(std::string(key::Level), c.level);
        LogCapture log;
        for (int q = 0; q < 30; ++q) {
            advance(0.29);
            game->destroyPieces();
            game->SetupQuestion();
            const auto& w = game->choiceOfWords;
            EXPECT_EQ(w[game->positionOfCorrectAnswer], game->correctAnswer);
            EXPECT_EQ(std::set<int>(w.begin(), w.end()).size(),
                      std::min<size_t>(5, c.differentWords));
            EXPECT_EQ(std::count(w.begin(), w.end(), game->correctAnswer), 1);
        }
        EXPECT_EQ(log.contains("too few"), c.differentWords < 5);
    }
}

// An empty list gives no question rather than a word out of nothing.
TEST_F(PopBalloonTest, AnEmptyWordListAsksNothing) {
    stage.content.write("words/popBalloon/level4.txt", "\n");
    build();
    Stores::prefs().setInt(std::string(key::Level), 3);
    LogCapture log;
    game->destroyPieces();
    advance(kFrame);
    events.clear();
    game->SetupQuestion();
    EXPECT_TRUE(log.contains("no words to ask"));
    EXPECT_EQ(piecesNamed("Balloon"), 0);
    EXPECT_TRUE(clips().empty());
}

// Answered before the last balloons have set off: they drop with the others instead of
// rising into place after the question is over.
TEST_F(PopBalloonTest, BalloonsThatHaveNotSetOffStayDownAfterTheAnswer) {
    advance(0.5);
    game->verdict("correct", game->positionOfCorrectAnswer);
    advance(2.9);  // the question is cleared at 3 s
    for (int i = 0; i < 5; ++i) {
        if (i == game->positionOfCorrectAnswer) continue;
        EXPECT_NEAR(game->balloons[i]->position().y, -2.3, 1e-4) << i;
    }
}

// The first question of a visit speaks the prompt, the with-the-word line and the word; every
// later question and every repeat speaks the last two.
TEST_F(PopBalloonTest, OnlyTheFirstQuestionOfAVisitSpeaksTheFullPrompt) {
    const std::string word = "audio/dolch/" + askedWord();
    advance(kPromptClip + kWithWordClip + kWordClip);
    EXPECT_EQ(clips(),
              (std::vector<std::string>{"audio/questions/pop-balloon",
                                        "audio/questions/pop-balloon-with-the-word", word}));
    EXPECT_NEAR(first(word)->t, kFrame + kPromptClip + kWithWordClip, kNear);
    EXPECT_EQ(RepeatAudio::currentGame, "popBalloon");

    const auto spokenAfter = [&](auto act) {
        events.clear();
        act();
        advance(kWithWordClip + kWordClip);
        return clips();
    };
    const std::vector<std::string> plain = {"audio/questions/pop-balloon-with-the-word", word};
    EXPECT_EQ(
        spokenAfter([&] { scene->find("RepeatAudio")->getComponent<RepeatAudio>()->playAudio(); }),
        plain)
        << "a repeat";

    waitForRise();
    touch(rightBalloon());
    events.clear();
    advance(3 + kWithWordClip + kWordClip);
    std::vector<std::string> asked;
    for (auto& clip : clips())
        if (clip.rfind("audio/questions/", 0) == 0 || clip.rfind("audio/dolch/", 0) == 0)
            asked.push_back(clip);
    EXPECT_EQ(asked, (std::vector<std::string>{"audio/questions/pop-balloon-with-the-word",
                                               "audio/dolch/" + askedWord()}))
        << "the next question";

    build();  // a new visit
    EXPECT_EQ(clips().front(), "audio/questions/pop-balloon");
}

// Two wrong balloons, then the right one: encouragement and "WRONGANSWER" twice (the second
// with a hint, "HINTSHOWN", on the right balloon), then praise,
// "CORRECTANSWER" and "QUESTIONOVER" at the touch, 5 points. Balloons already judged take no
// more touches.
TEST_F(PopBalloonTest, WrongBalloonsDropAwayAndTheRightOneScoresOnce) {
    waitForRise();
    events.clear();
    const int wrong1 = wrongBalloon(), wrong2 = wrongBalloon(wrong1), right = rightBalloon();
    touch(wrong1);
    touch(wrong1);  // dropping away: nothing
    touch(wrong2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"WRONGANSWER", "WRONGANSWER", "HINTSHOWN"}));
    EXPECT_EQ(PopBalloon::multiplyScore, 1);
    EXPECT_EQ(scoreShown(), "0");

    events.clear();
    touch(right);
    ASSERT_EQ(messages(), (std::vector<std::string>{"CORRECTANSWER", "QUESTIONOVER"}));
    EXPECT_EQ(events.front().kind, "audio") << "the praise starts before the messages";
    EXPECT_EQ(events.front().what.rfind("audio/positive/positive-", 0), 0u);
    EXPECT_EQ(scoreShown(), "5");
    EXPECT_EQ(PopBalloon::multiplyScore, 2);
    EXPECT_EQ(biscuitTexts()[0], askedWord());

    // The popped balloon and the falling ones: no sound, no message, no score.
    events.clear();
    advance(0.1);
    touch(right);
    touch(wrongBalloon());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(count("audio/fx/popbutton"), 0);
    EXPECT_EQ(scoreShown(), "5");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(game->balloonTouchable(i));

    // Called directly too: a second verdict on this question counts nothing.
    game->verdict("correct", right);
    EXPECT_EQ(scoreShown(), "5");
    EXPECT_EQ(PopBalloon::gameScore, 5);
}

// A right touch at t0: pop and confetti at 0.5, the others down at 1, the next question at
// 3 with the biscuit words kept; the sixth right balloon lands on the sixth biscuit, the high
// five drops at 3, stars at 4, and the next question at 7.5 has six empty biscuits.
TEST_F(PopBalloonTest, ARunOfSixFillsTheBiscuitsAndEndsInTheHighFive) {
    std::vector<std::string> found;
    for (int answer = 0; answer < 6; ++answer) {
        SCOPED_TRACE(answer);
        const bool last = answer == 5;
        waitForRise();
        std::vector<std::string> filled = found;
        filled.resize(6);
        EXPECT_EQ(biscuitTexts(), filled) << "the run's words are drawn again at each question";
        const int right = rightBalloon();
        found.push_back(askedWord());
        events.clear();
        const double t0 = now();
        touch(right);
        EXPECT_EQ(biscuitTexts()[answer], found.back());
        EXPECT_EQ(scoreShown(), std::to_string(5 * (answer + 1) * (answer + 2) / 2));

        advance(0.5 - 2 * kFrame);
        EXPECT_TRUE(game->balloons[right]->getComponent<SpriteRenderer>()->visible);
        EXPECT_EQ(piecesNamed("Confetti"), 0);
        advance(kFrame);
        ASSERT_NE(first("audio/fx/popbutton"), nullptr);
        EXPECT_NEAR(first("audio/fx/popbutton")->t, t0 + 0.5, kNear);
        EXPECT_NEAR(first("audio/fx/correct")->t, t0 + 0.5, kNear);
        EXPECT_FALSE(game->balloons[right]->getComponent<SpriteRenderer>()->visible);
        EXPECT_FALSE(game->balloonTmp[right]->visible);
        EXPECT_EQ(piecesNamed("Confetti"), 2);

        advance(0.5);
        for (int i = 0; i < 5; ++i) {
            if (i == right) continue;
            EXPECT_NEAR(game->balloons[i]->position().y, -2.3, 1e-4) << i;
        }

        const std::string nextPrompt = "audio/questions/pop-balloon-with-the-word";
        if (!last) {
            advance(2 - 2 * kFrame);
            EXPECT_EQ(count(nextPrompt), 0);
            advance(2 * kFrame);
            ASSERT_NE(first(nextPrompt), nullptr);
            EXPECT_NEAR(first(nextPrompt)->t, t0 + 3, kNear);
            EXPECT_EQ(PopBalloon::countTimes, answer + 1);
            EXPECT_EQ(messages(), (std::vector<std::string>{"CORRECTANSWER", "QUESTIONOVER"}));
            continue;
        }
        advance(2 + kFrame);
        ASSERT_NE(first("highFiveDropDown"), nullptr);
        EXPECT_NEAR(first("highFiveDropDown")->t, t0 + 3, kNear);
        EXPECT_EQ(piecesNamed("Balloon") + piecesNamed("Biscuit"), 0) << "cleared with the drop";
        advance(1);
        EXPECT_EQ(piecesNamed("StarsYellow"), 4);
        advance(3.5);
        ASSERT_NE(first("HidehideHigh"), nullptr);
        EXPECT_NEAR(first("HidehideHigh")->t, t0 + 7.5, kNear);
        ASSERT_NE(first(nextPrompt), nullptr);
        EXPECT_NEAR(first(nextPrompt)->t, t0 + 7.5, kNear);
        EXPECT_EQ(messages(), (std::vector<std::string>{"CORRECTANSWER", "QUESTIONOVER",
                                                        "highFiveDropDown", "HidehideHigh"}))
            << "no QUESTIONOVER in the ending";
        EXPECT_EQ(biscuitTexts(), std::vector<std::string>(6, ""));
        EXPECT_EQ(PopBalloon::countTimes, 0);
    }
}

// Dogs (pets 0 and 3, and no pet saved) get bone biscuits with the word centred; cats (1 and
// 2) get fish biscuits with the word 0.1 to the left, over the fish's body.
TEST_F(PopBalloonTest, TheBiscuitsFollowThePet) {
    struct Case {
        std::optional<int> pet;
        const char* picture;
        float textShift;
    };
    const Case cases[] = {
        {std::nullopt, "pictures/popballoon/biscuit-bone", 0},
        {0, "pictures/popballoon/biscuit-bone", 0},
        {1, "pictures/popballoon/biscuit-fish", -0.1f},
        {2, "pictures/popballoon/biscuit-fish", -0.1f},
        {3, "pictures/popballoon/biscuit-bone", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pet.value_or(-1));
        if (c.pet)
            Stores::saves().saveInt(std::string(key::CurrentCharacter), *c.pet);
        else
            Stores::saves().deleteKey(std::string(key::CurrentCharacter));
        build();
        for (int j = 0; j < 6; ++j) {
            GameObject* b = game->biscuits[j].get();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->getComponent<SpriteRenderer>()->picture, c.picture);
            EXPECT_EQ(b->getComponent<SpriteRenderer>()->order, 1);
            EXPECT_NEAR(b->position().x, kBiscuitX[j], 1e-5);
            EXPECT_NEAR(b->position().y, 5.72, 1e-5);
            const Vec3 text = game->biscuitText[j]->position();
            EXPECT_NEAR(text.x - b->position().x, c.textShift, 1e-5);
            EXPECT_NEAR(text.y - b->position().y, 0.13, 1e-5);
            EXPECT_NEAR(text.z, -0.1, 1e-5);
            EXPECT_EQ(game->biscuitText[j]->parent(), b);
            EXPECT_EQ(game->biscuitTmp[j]->fontSize, 4.5f);
        }
    }
}

// The score belongs to the game class for the whole run of the app; a new visit shows the
// scene's own text until the next right balloon, which adds 5 (the streak starts again).
TEST_F(PopBalloonTest, AScoreOf40CarriesOverAVisitAndTheNextRightBalloonShows45) {
    PopBalloon::gameScore = 40;
    PopBalloon::multiplyScore = 4;
    build();
    EXPECT_EQ(scoreShown(), "40");  // from the first frame
    waitForRise();
    touch(rightBalloon());
    EXPECT_EQ(scoreShown(), "45");
}

// Balloons rise one a second from below the screen, linearly over 1.5 s, to their places;
// each word takes the largest size up to 6.5 that is at most 1.08 wide (its balloon's label).
TEST_F(PopBalloonTest, BalloonsRiseOneAfterAnotherToTheirPlaces) {
    const double t0 = now();
    for (int i = 0; i < 5; ++i) {
        GameObject* b = game->balloons[i].get();
        EXPECT_EQ(b->position(), (Vec3{5.12f, -2.5f, kPlaces[i].z}));
        EXPECT_EQ(b->getComponent<SpriteRenderer>()->picture, game->spriteList[i + 1]);
        const Vec3 text = game->balloonText[i]->position();
        EXPECT_NEAR(text.y - b->position().y, 0.4, 1e-5);
        EXPECT_NEAR(text.z, -0.1 - (1 + 0.1 * i), 1e-5);
        TextRenderer* word = game->balloonTmp[i].get();
        EXPECT_LE(word->fontSize, 6.5f);
        if (FontLibrary::instance().available()) {
            const float width = word->bounds().size.x;
            EXPECT_LE(width, 1.08f + 1e-4f);
            EXPECT_TRUE(word->fontSize == 6.5f || width > 1.08f - 1e-3f) << word->text;
        }
    }
    advance(2.75 - (now() - t0));  // balloon 2 is half way, balloon 3 has not set off
    EXPECT_NEAR(game->balloons[2]->position().y, (-2.5 + kPlaces[2].y) / 2, 0.02);
    EXPECT_NEAR(game->balloons[3]->position().y, -2.5, 1e-5);
    waitForRise();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game->balloons[i]->position(), kPlaces[i]) << i;
        EXPECT_TRUE(game->balloonTouchable(i));
    }
}

// Every word of the game's lists fits on its balloon's label (1.08 wide) and its biscuit (0.95)
// at a size a child still reads easily: no smaller than the balloons' and biscuits' plain
// sizes were before they were fitted (5 and 4.5 would be 0.5 and 0.45 units a line).
TEST(PopBalloonWords, EveryWordFitsOnItsBalloonAndBiscuitAtAReadableSize) {
    if (!FontLibrary::instance().available()) GTEST_SKIP() << "the Andika font is not installed";
    std::string widest;
    float widestPx = 0;
    for (int level = 1; level <= 6; ++level) {
        std::istringstream list(
            repoFile("content/words/popBalloon/level" + std::to_string(level) + ".txt"));
        for (std::string word; std::getline(list, word);) {
            if (word.empty()) continue;
            const float px = FontLibrary::instance().measure(word, 100).x;
            if (px > widestPx) widestPx = px, widest = word;
        }
    }
    ASSERT_FALSE(widest.empty());
    // Width in units of a one-unit line, so a font size f (f / 10 units a line) is that wide
    // times f / 10.
    const float perLine = widestPx / 100;
    EXPECT_GE(std::min(6.5f, 10 * 1.08f / perLine), 4.5f) << widest << " on a balloon";
    EXPECT_GE(std::min(4.5f, 10 * 0.95f / perLine), 3.5f) << widest << " on a biscuit";
}
