#include "settings/GrownUpsScript.h"

#include "ads/AdvertsSwitch.h"
#include "app/AppFixture.h"
#include "app/ChildProfiles.h"
#include "app/ProgressRecord.h"
#include "app/SoundVolumes.h"
#include "cycle/MyWords.h"
#include "cycle/WordMastery.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ui/Button.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/Slider.h"
#include "engine/render/ui/Text.h"
#include "engine/render/ui/Toggle.h"
#include "engine/store/PreferenceStore.h"

namespace wp {
namespace {

using Group = SoundSource::Group;

struct GrownUpsScriptTest : test::AppFixture {
    void TearDown() override {
        // The slider test leaves music at 0.3 and effects at 0; the volumes are static, so without
        // this a later test would start with them.
        for (Group g : {Group::Music, Group::Voice, Group::Effects})
            SoundSource::setGroupVolume(g, 1);
        AppFixture::TearDown();
    }
    void open() {
        load("GrownUps");
        frames(2);
    }
    static void tap(const std::string& name) {
        GameObject* o = obj(name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on screen";
        o->getComponent<Button>()->click();
    }
    static std::string text(const std::string& name) {
        return obj(name)->getComponent<Text>()->text;
    }
    static void play(const char* word, const char* history) {
        // One sighting per call however long the history, then one answer per letter: M is wrong,
        // F and R are right, and F alone also sets the last argument. "MMR" gives one sighting and
        // three answers; an empty history gives a word met but not answered.
        ProgressRecord::seen(word);
        for (const char* h = history; *h; ++h)
            ProgressRecord::answer(word, "spelling", *h != 'M', *h == 'F');
    }
};

TEST_F(GrownUpsScriptTest, EachTabShowsItsOwnPanel) {
    open();
    EXPECT_TRUE(shown("ProgressPanel"));
    EXPECT_FALSE(shown("SoundPanel"));
    EXPECT_FALSE(shown("AdvertsPanel"));
    tap("SoundTab");
    EXPECT_FALSE(shown("ProgressPanel"));
    EXPECT_TRUE(shown("SoundPanel"));
    tap("AdvertsTab");
    EXPECT_TRUE(shown("AdvertsPanel"));
    EXPECT_FALSE(shown("SoundPanel"));
    tap("ProgressTab");
    EXPECT_TRUE(shown("ProgressPanel"));
}

// The chart shows the level's words the child met, the ones to practise first at the top,
// each tile in the colour of how well it is known.
TEST_F(GrownUpsScriptTest, TheChartShowsTheWordsMetColouredByHowWellTheyAreKnown) {
    Stores::prefs().setInt("level", 0);
    play("big", "FFF");
    play("and", "MMR");
    play("away", "");
    play("you", "FM");
    play("zebra", "MMM");  // on no list of the level
    play("look", "R");     // right, though not the first time: learning, nothing to practise
    open();
    std::vector<std::string> rows;
    for (auto& c : obj("Chart")->children())
        if (c->name().starts_with("Word_")) rows.push_back(c->name().substr(5));
    EXPECT_EQ(rows, (std::vector<std::string>{"and", "look", "you", "away", "big"}));
    auto colour = [](const char* word) {
        return obj(std::string("Word_") + word)->getComponent<Image>()->color;
    };
    EXPECT_GT(colour("big").g, colour("big").r) << "known: green";
    EXPECT_GT(colour("and").r, colour("and").g) << "to practise: red";
    EXPECT_EQ(text("PractiseList"), "and\nyou") << "only words with misses";
    EXPECT_EQ(text("Seen_and"), "seen 1");
}

TEST_F(GrownUpsScriptTest, TheResetAsksOnceMoreBeforeItDeletesTheProgress) {
    Stores::prefs().setInt("level", 0);
    play("and", "MF");
    open();
    tap("ResetBtn");
    EXPECT_TRUE(shown("ResetAsk"));
    tap("ResetNoBtn");
    EXPECT_FALSE(shown("ResetAsk"));
    // "MF" was two answers, so 2 shows that asking and refusing changed nothing.
    EXPECT_EQ(ProgressRecord::stats("and").answers, 2) << "kept";
    tap("ResetBtn");
    tap("ResetYesBtn");
    EXPECT_EQ(ProgressRecord::stats("and").answers, 0);
    frames(1);
    EXPECT_EQ(GameObject::find("Word_and"), nullptr);
    EXPECT_TRUE(shown("NoWords"));
}

// Looking at another level's words is only looking; the child's level has a control of its
// own, the same preference as the settings screen.
TEST_F(GrownUpsScriptTest, ViewingALevelNeverChangesTheChildsLevelItsOwnControlDoes) {
    Stores::prefs().setInt("level", 2);
    play("and", "MF");   // level 1
    play("about", "M");  // level 5
    open();
    auto* area = obj("GrownUpsCanvas")->getComponent<GrownUpsScript>();
    EXPECT_EQ(area->shownLevel(), 2) << "it opens on the child's level";
    EXPECT_EQ(text("ChildLevelText"), "Level 3");
    tap("View5");
    EXPECT_EQ(Stores::prefs().getInt("level"), 2);
    EXPECT_NE(GameObject::find("Word_about"), nullptr);
    tap("View1");
    EXPECT_EQ(Stores::prefs().getInt("level"), 2);
    EXPECT_NE(GameObject::find("Word_and"), nullptr);
    EXPECT_EQ(text("ChildLevelText"), "Level 3");

    tap("LevelUp");
    EXPECT_EQ(Stores::prefs().getInt("level"), 3);
    EXPECT_EQ(text("ChildLevelText"), "Level 4");
    EXPECT_EQ(area->shownLevel(), 3) << "the page follows a new level";
    for (int i = 0; i < 3; ++i) tap("LevelDown");
    EXPECT_EQ(Stores::prefs().getInt("level"), 0);
    EXPECT_FALSE(shown("LevelDown")) << "nothing below level 1";
    for (int i = 0; i < 5; ++i) tap("LevelUp");
    EXPECT_EQ(Stores::prefs().getInt("level"), 5);
    EXPECT_FALSE(shown("LevelUp")) << "nothing above level 6";
}

// With brothers and sisters a chip per child chooses whose progress the page shows, read from
// that child's own files: who plays stays the same, and the level control and the reset act
// on the child shown, never on the one playing.
TEST_F(GrownUpsScriptTest, TheChildChipsShowEachChildsOwnProgressWithoutChangingWhoPlays) {
    ChildProfiles::open();
    Stores::prefs().setInt("level", 0);
    play("and", "MF");
    open();
    EXPECT_FALSE(shown("ProgressChild0")) << "one child: nobody to switch to";

    ASSERT_TRUE(ChildProfiles::rename(0, "Ann"));
    ASSERT_EQ(ChildProfiles::add("Mia", 3), 1);
    ASSERT_TRUE(ChildProfiles::choose(1));
    Stores::prefs().setInt("level", 0);
    play("big", "FFF");
    ASSERT_TRUE(ChildProfiles::choose(0));
    open();
    EXPECT_EQ(text("ProgressChild0Name"), "Ann");
    EXPECT_EQ(text("ProgressChild1Name"), "Mia");
    EXPECT_FALSE(shown("ProgressChild2"));
    auto* area = obj("GrownUpsCanvas")->getComponent<GrownUpsScript>();
    EXPECT_EQ(area->shownChild(), 0) << "it opens on the child playing";
    EXPECT_NE(GameObject::find("Word_and"), nullptr);
    EXPECT_EQ(GameObject::find("Word_big"), nullptr);

    tap("ProgressChild1");
    frames(1);
    EXPECT_EQ(GameObject::find("Word_and"), nullptr);
    EXPECT_NE(GameObject::find("Word_big"), nullptr);
    EXPECT_EQ(text("PractiseList"), "Nothing yet");
    EXPECT_EQ(ChildProfiles::current(), 0) << "looking is not playing";

    tap("LevelUp");
    EXPECT_EQ(text("ChildLevelText"), "Level 2");
    EXPECT_EQ(PreferenceStore(ChildProfiles::folderOf(1)).getInt("level"), 1);
    EXPECT_EQ(Stores::prefs().getInt("level"), 0) << "the child playing keeps their level";

    tap("ResetBtn");
    tap("ResetYesBtn");
    frames(1);
    EXPECT_TRUE(shown("NoWords"));
    EXPECT_EQ(
        ProgressRecord::stats(ProgressRecord::read(ChildProfiles::folderOf(1)), "big").answers, 0);
    EXPECT_EQ(ProgressRecord::stats("and").answers, 2) << "the child playing keeps theirs";

    tap("ProgressChild0");
    frames(1);
    EXPECT_NE(GameObject::find("Word_and"), nullptr);
    EXPECT_EQ(text("ChildLevelText"), "Level 1");
}

// Every word met can be seen, a page of seven at a time.
TEST_F(GrownUpsScriptTest, TheWordsListPagesThroughEveryWordMet) {
    Stores::prefs().setInt("level", 0);
    const std::vector<std::string> words = {"a",    "and",  "away", "big",   "blue",  "can",
                                            "come", "down", "find", "for",   "funny", "go",
                                            "help", "here", "jump", "little"};
    for (const auto& w : words) play(w.c_str(), "R");
    open();
    auto rows = [] {
        std::vector<std::string> out;
        for (auto& c : obj("Chart")->children())
            if (c->name().starts_with("Word_")) out.push_back(c->name().substr(5));
        return out;
    };
    std::vector<std::string> all = rows();
    EXPECT_EQ(all.size(), 7u);
    EXPECT_EQ(text("PageText"), "1 to 7 of 16 words");
    EXPECT_FALSE(shown("PagePrev"));
    tap("PageNext");
    frames(1);
    for (auto& w : rows()) all.push_back(w);
    tap("PageNext");
    frames(1);
    EXPECT_EQ(text("PageText"), "15 to 16 of 16 words");
    EXPECT_FALSE(shown("PageNext"));
    for (auto& w : rows()) all.push_back(w);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, words) << "each word on exactly one page";
    tap("PagePrev");
    frames(1);
    EXPECT_EQ(text("PageText"), "8 to 14 of 16 words");
}

// The family's words run to twelve letters: each word stays inside its tile, a short one at
// the tiles' own size.
TEST_F(GrownUpsScriptTest, ALongWordOfTheFamilysStaysInsideItsTile) {
    if (!FontLibrary::instance().available()) GTEST_SKIP() << "no font to measure with";
    ASSERT_EQ(MyWords::add("grandparents"), "");
    ASSERT_EQ(MyWords::add("mia"), "");
    Stores::prefs().setInt("level", MyWords::kLevel);
    play("grandparents", "R");
    play("mia", "R");
    open();
    for (const char* w : {"grandparents", "mia"}) {
        SCOPED_TRACE(w);
        GameObject* tile = obj(std::string("Word_") + w);
        ASSERT_NE(tile, nullptr);
        const Text* t = tile->children().front()->getComponent<Text>();
        const float width = FontLibrary::instance().measure(t->text, 100).x / 100 * t->fontSize;
        EXPECT_EQ(t->text, w);
        EXPECT_LE(width, 110.0f) << "a tile is 120 wide, its outline inside";
    }
    EXPECT_EQ(obj("Word_mia")->children().front()->getComponent<Text>()->fontSize, 28.0f);
}

// The family's words have a chip of their own on any level of the child's: looking at them
// changes nothing, and a family without words of its own has no such chip.
TEST_F(GrownUpsScriptTest, TheFamilysWordsCanBeLookedAtFromAnyLevel) {
    play("and", "R");
    open();
    EXPECT_FALSE(shown("View7")) << "no words of the family's yet";
    ASSERT_EQ(MyWords::add("mia"), "");
    play("mia", "M");
    Stores::prefs().setInt("level", 0);
    open();
    ASSERT_TRUE(shown("View7"));
    EXPECT_EQ(text("View7Text"), "My words");
    EXPECT_EQ(GameObject::find("Word_mia"), nullptr) << "it opens on level 1";
    tap("View7");
    EXPECT_NE(GameObject::find("Word_mia"), nullptr);
    EXPECT_EQ(GameObject::find("Word_and"), nullptr);
    EXPECT_EQ(Stores::prefs().getInt("level"), 0);
    EXPECT_EQ(text("ChildLevelText"), "Level 1");
    tap("View1");
    EXPECT_NE(GameObject::find("Word_and"), nullptr) << "and back";
}

// When every word of the child's level is known, the level's page says so and offers the next
// level; it changes only when the grown-up takes it. A word is known when its tile is green
// and the practice draw has it in a known box: either alone is not enough.
TEST_F(GrownUpsScriptTest, EveryWordOfTheLevelKnownOffersTheNextLevelWithoutTakingIt) {
    struct Case {
        const char* name;
        int level;            // the child's level, 0..5
        const char* oneWord;  // the history of one word of it; every other word is "FFF"
        const char* ready;    // "ReadyText", or "" when the page offers nothing
        const char* button;   // "ReadyBtnText", or "" when there is no button
    };
    const Case cases[] = {
        {"every word known", 0, "FFF", "Ready for level 2", "Move to level 2"},
        {"known at a later level", 3, "FFFF", "Ready for level 5", "Move to level 5"},
        {"a word missed last", 0, "FFM", "", ""},
        {"a word never answered", 0, "", "", ""},
        {"green, but missed three times lately", 0, "FFFFFFFFFFFFFFFFFFFFMMM", "", ""},
        {"in a known box, but right too rarely", 0, "MFFF", "", ""},
        {"the last level", 5, "FFF", "Every word is known", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressRecord::reset();
        Stores::prefs().setInt("level", c.level);
        const std::vector<std::string> words = GrownUpsScript::levelWords(c.level);
        ASSERT_GT(words.size(), 1u);
        play(words[1].c_str(), c.oneWord);
        for (std::size_t i = 0; i < words.size(); ++i)
            if (i != 1) play(words[i].c_str(), "FFF");
        open();
        const bool ready = *c.ready != 0;
        EXPECT_EQ(shown("ReadyBox"), ready);
        EXPECT_EQ(shown("PractiseList"), !ready) << "the box takes the place of the practice";
        if (ready) {
            EXPECT_EQ(text("ReadyText"), c.ready);
        }
        EXPECT_EQ(shown("ReadyBtn"), *c.button != 0);
        if (*c.button) {
            EXPECT_EQ(text("ReadyBtnText"), c.button);
        }
        EXPECT_EQ(Stores::prefs().getInt("level"), c.level) << "never by itself";
        if (!*c.button) continue;

        tap(c.level == 0 ? "View2" : "View1");  // another level's page does not offer it
        EXPECT_FALSE(shown("ReadyBox"));
        tap(std::string("View") + std::to_string(c.level + 1));
        tap("ReadyBtn");
        EXPECT_EQ(Stores::prefs().getInt("level"), c.level + 1);
        EXPECT_EQ(text("ChildLevelText"), "Level " + std::to_string(c.level + 2));
        EXPECT_FALSE(shown("ReadyBox")) << "the new level's words are not known yet";
    }
}

// The offer is about the child shown: another child's words known make it show on their page
// only, and taking it moves that child up, not the one playing.
TEST_F(GrownUpsScriptTest, TheNextLevelIsOfferedForTheChildShown) {
    ChildProfiles::open();
    Stores::prefs().setInt("level", 0);
    play("and", "FFM");
    ASSERT_EQ(ChildProfiles::add("Mia", 3), 1);
    ASSERT_TRUE(ChildProfiles::choose(1));
    Stores::prefs().setInt("level", 0);
    for (const std::string& w : GrownUpsScript::levelWords(0)) play(w.c_str(), "FFF");
    ASSERT_TRUE(ChildProfiles::choose(0));
    open();
    EXPECT_FALSE(shown("ReadyBox")) << "the child playing is not ready";
    tap("ProgressChild1");
    frames(1);
    EXPECT_TRUE(shown("ReadyBox"));
    EXPECT_EQ(text("ReadyText"), "Ready for level 2");
    tap("ReadyBtn");
    EXPECT_EQ(PreferenceStore(ChildProfiles::folderOf(1)).getInt("level"), 1);
    EXPECT_EQ(Stores::prefs().getInt("level"), 0) << "the child playing keeps their level";
}

// Moving the voice or effects slider lets the grown-up hear the new volume.
TEST_F(GrownUpsScriptTest, TheVoiceAndEffectsSlidersPlayASampleOfTheirOwn) {
    open();
    tap("SoundTab");
    auto playing = [](const char* name) {
        return obj(name)->getComponent<SoundSource>()->isPlaying();
    };
    obj("MusicVolume")->getComponent<Slider>()->setValue(0.4f);
    EXPECT_FALSE(playing("VoiceSample"));
    EXPECT_FALSE(playing("EffectsSample"));
    obj("VoiceVolume")->getComponent<Slider>()->setValue(0.6f);
    EXPECT_TRUE(playing("VoiceSample"));
    EXPECT_FLOAT_EQ(SoundSource::groupVolume(Group::Voice), 0.6f);
    obj("EffectsVolume")->getComponent<Slider>()->setValue(0.2f);
    EXPECT_TRUE(playing("EffectsSample"));
}

TEST_F(GrownUpsScriptTest, SlidersAndTheAdvertAndPracticeSwitchesAreKeptAndShownAgain) {
    open();
    tap("SoundTab");
    obj("MusicVolume")->getComponent<Slider>()->setValue(0.3f);
    obj("EffectsVolume")->getComponent<Slider>()->setValue(0.0f);
    EXPECT_FLOAT_EQ(SoundSource::groupVolume(Group::Music), 0.3f) << "heard at once";
    EXPECT_EQ(text("MusicVolumeText"), "30%");
    tap("AdvertsTab");
    Toggle* adverts = obj("AdvertsToggle")->getComponent<Toggle>();
    EXPECT_TRUE(adverts->isOn());
    adverts->click();
    EXPECT_TRUE(AdvertsSwitch::off());
    Toggle* practice = obj("PracticeToggle")->getComponent<Toggle>();
    EXPECT_TRUE(practice->isOn()) << "practice is on until a grown-up turns it off";
    practice->click();
    EXPECT_FALSE(WordMastery::on());

    open();  // the area opened again
    EXPECT_FLOAT_EQ(obj("MusicVolume")->getComponent<Slider>()->value, 0.3f);
    EXPECT_FLOAT_EQ(obj("VoiceVolume")->getComponent<Slider>()->value, 1.0f);
    EXPECT_FLOAT_EQ(obj("EffectsVolume")->getComponent<Slider>()->value, 0.0f);
    EXPECT_FALSE(obj("AdvertsToggle")->getComponent<Toggle>()->isOn());
    EXPECT_NE(text("AdvertsState").find("off"), std::string::npos);
    EXPECT_FALSE(obj("PracticeToggle")->getComponent<Toggle>()->isOn());
    EXPECT_EQ(text("PracticeState"), "Off: every word is asked as often as any other.");
}

}  // namespace
}  // namespace wp
