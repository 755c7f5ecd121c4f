/*
 * Fills the grown-ups' area: each child's word progress and level, the volumes, and the switches
 * for adverts, recorded voice, scanning, calm and practice. start() paints these panels and opens
 * the progress tab; a slider or switch then hands its value to the class that keeps it, and the
 * matching show method reads it back. The progress page depends on shownChild_ (whose record),
 * viewLevel_ (which words) and page_. After a change of child, readShownRecord() has to run before
 * buildProgress(), which draws from the record it loads.
 */
#include "settings/GrownUpsScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdvertsSwitch.h"
#include "app/AudioManager.h"
#include "app/ChildProfiles.h"
#include "app/MyVoiceSwitch.h"
#include "app/PlaySettings.h"
#include "app/ProgressRecord.h"
#include "app/SettingKeys.h"
#include "app/SoundVolumes.h"
#include "cycle/GameRules.h"
#include "cycle/MyWords.h"
#include "cycle/WordList.h"
#include "cycle/WordMastery.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/Slider.h"
#include "engine/render/ui/Text.h"
#include "engine/render/ui/Toggle.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Stores.h"

namespace wp {

// Controls in the scene call these operations by their strings, so a string changed here has to
// change there as well.
WP_COMPONENT(GrownUpsScript, t) {
    t.op("showTab", &GrownUpsScript::showTab)
        .op("showChild", &GrownUpsScript::showChild)
        .op("showLevel", &GrownUpsScript::showLevel)
        .op("previousPage", &GrownUpsScript::previousPage)
        .op("nextPage", &GrownUpsScript::nextPage)
        .op("setLevel", &GrownUpsScript::setLevel)
        .op("levelDown", &GrownUpsScript::levelDown)
        .op("levelUp", &GrownUpsScript::levelUp)
        .op("askReset", &GrownUpsScript::askReset)
        .op("confirmReset", &GrownUpsScript::confirmReset)
        .op("cancelReset", &GrownUpsScript::cancelReset)
        .op("setMusicVolume", &GrownUpsScript::setMusicVolume)
        .op("setVoiceVolume", &GrownUpsScript::setVoiceVolume)
        .op("setEffectsVolume", &GrownUpsScript::setEffectsVolume)
        .op("setAdverts", &GrownUpsScript::setAdverts)
        .op("setMyVoice", &GrownUpsScript::setMyVoice)
        .op("setScanning", &GrownUpsScript::setScanning)
        .op("setScanPace", &GrownUpsScript::setScanPace)
        .op("setCalm", &GrownUpsScript::setCalm)
        .op("setPractice", &GrownUpsScript::setPractice);
}

namespace {

using Mastery = ProgressRecord::Mastery;
using Group = SoundSource::Group;

// Tabs and panels are paired by position, and that position is the number showTab() receives. The
// progress page has to stay at 0, because selectTab() rebuilds it on that number.
constexpr const char* kTabs[] = {"ProgressTab", "SoundTab",    "AdvertsTab", "VoiceTab",
                                 "PlayTab",     "ChildrenTab", "MyWordsTab"};
constexpr const char* kPanels[] = {"ProgressPanel", "SoundPanel",    "AdvertsPanel", "VoicePanel",
                                   "PlayPanel",     "ChildrenPanel", "MyWordsPanel"};
// Counted from kTabs alone, while kPanels is read up to the same count, so a tab added to one list
// needs its panel in the other.
constexpr int kTabCount = int(std::size(kTabs));
// The chosen tab in its own colour, the others paler, as on the settings screen.
constexpr Color kTabChosen{1, 1, 1, 1};
constexpr Color kTabOther{1, 1, 1, 0.5f};
constexpr Color kInk{0.23f, 0.16f, 0.34f, 1};
constexpr const char* kChipOn = "pictures/grownups/chip-on";
constexpr const char* kChipOff = "pictures/grownups/chip-off";
constexpr const char* kTile = "pictures/grownups/tile";
constexpr const char* kBar = "pictures/grownups/bar";

// Tile colours by how well a word is known.
Color masteryColor(Mastery m) {
    switch (m) {
        case Mastery::Known:
            return {0.36f, 0.76f, 0.40f, 1};
        case Mastery::Learning:
            return {0.99f, 0.82f, 0.30f, 1};
        case Mastery::Practise:
            return {0.95f, 0.45f, 0.40f, 1};
        // New takes the grey below the switch, which also serves a value outside the enum.
        case Mastery::New:
            break;
    }
    return {0.82f, 0.83f, 0.86f, 1};
}
// The first three colour the parts of a word's bar, from left to right in this order: right at the
// first try, right later, missed. The fourth is for the bars of play time.
constexpr Color kFirstTime{0.18f, 0.60f, 0.28f, 1};
constexpr Color kLater{0.96f, 0.62f, 0.12f, 1};
constexpr Color kMissed{0.84f, 0.22f, 0.22f, 1};
constexpr Color kMinutes{0.30f, 0.52f, 0.88f, 1};

// Chart geometry, in canvas units, from the chart's top-left corner.
constexpr float kRowHeight = 38;
constexpr float kTileWidth = 120;
constexpr float kTileInset = 14;  // the tile's outline and a little room inside it
constexpr float kWordSize = 28;
constexpr float kBarX = 130;
constexpr float kBarMax = 210;
constexpr float kBarHeight = 22;
// 130 + 210 + 12 = 352, so the "seen" text starts clear of the longest bar.
constexpr float kSeenX = kBarX + kBarMax + 12;

// A day takes 16 + 5 = 21 units across, and its bar is at most 64 high.
constexpr float kDayBar = 16, kDayGap = 5, kDayMaxHeight = 64;

// The children's chips share the row right of their label, in canvas units from the middle.
constexpr float kChildChipsX = -265, kChildChipsWidth = 335, kChildChipGap = 6;
constexpr float kChildChipMax = 150, kChildNameSize = 22, kChildNameSmallest = 15;

// The lines of "ReadyBox" (as the scene places them) and how far they move down when there
// is no button under them.
constexpr float kReadyTextY = 50, kReadyNoteY = 12, kReadyDrop = 30;

// Inactive objects are searched as well, because start() fills panels whose tab is not open.
Text* textOf(const char* name) {
    GameObject* o = GameObject::findIncludingInactive(name);
    return o ? o->getComponent<Text>() : nullptr;
}

Image* imageOf(const char* name) {
    GameObject* o = GameObject::findIncludingInactive(name);
    return o ? o->getComponent<Image>() : nullptr;
}

// A picture tinted `color` under `parent`, placed by its top-left corner from the parent's
// top-left.
GameObject* box(GameObject* parent, const std::string& name, const char* picture, Vec2 at,
                Vec2 size, Color color) {
    GameObject* o = parent->scene()->createObject(name);
    o->setParent(parent, false);
    auto* image = o->addComponent<Image>();
    image->setPicture(ContentLoader::instance().picture(picture));
    image->color = color;
    // The chart's pictures are there to be looked at and must not take taps.
    image->raycastTarget = false;
    image->setAnchor({0, 1});
    image->setPivot({0, 1});
    image->setSize(size);
    // `at` counts downwards from the top, while local y grows upwards, so a box at {0, 38} is
    // placed at y = -38.
    o->setLocalPosition({at.x, -at.y, 0});
    return o;
}

// Placed in the same way as box(). The object is returned so that a caller can still set wrapping
// or fit the text to a width.
GameObject* label(GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
                  Vec2 size, float fontSize, TextAlign align, Color color = kInk) {
    GameObject* o = parent->scene()->createObject(name);
    o->setParent(parent, false);
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->setAnchor({0, 1});
    t->setPivot({0, 1});
    t->setSize(size);
    o->setLocalPosition({at.x, -at.y, 0});
    return o;
}

// The highest level the child can be given: the family's words once there are some.
int topLevel() {
    // Levels count from 0 in the code and from 1 on the page, so 5 is the one shown as "Level 6".
    return MyWords::words().empty() ? 5 : MyWords::kLevel;
}

std::string levelName(int level) {
    return level == MyWords::kLevel ? "My words" : "Level " + std::to_string(level + 1);
}

std::string percent(float v) {
    // Rounded, not cut: 0.756 shows as 76%, where a plain cast would give 75%.
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

}  // namespace

// Gathers one level's words from all games: level 2 reads "words/<key>/level3" for each set of
// rules. A game without that file is passed over, and a word found in several games is kept once,
// where it was first met. A level outside the range gives an empty list.
std::vector<std::string> GrownUpsScript::levelWords(int level) {
    std::vector<std::string> words;
    if (level == MyWords::kLevel) return MyWords::words();
    if (level < 0 || level > 5) return words;
    for (const GameRules* rules : GameRules::all()) {
        const std::string path =
            "words/" + std::string(rules->key) + "/level" + std::to_string(level + 1);
        const auto text = ContentLoader::instance().text(path);
        if (!text) continue;
        for (std::string& w : WordList::parse(*text, path + ".txt"))
            if (std::find(words.begin(), words.end(), w) == words.end())
                words.push_back(std::move(w));
    }
    return words;
}

// This form reads the record of the child who is playing, whichever child the page shows;
// buildProgress() passes record() to the other form instead.
std::vector<std::string> GrownUpsScript::metWords(int level) {
    return metWords(level, ProgressRecord::data());
}

// Lists the words of a level that the child has met, those in most need of practice first.
std::vector<std::string> GrownUpsScript::metWords(int level, const ProgressData& record) {
    struct Met {
        std::string word;
        int rank;
    };
    std::vector<Met> met;
    for (std::string& w : levelWords(level)) {
        const auto s = ProgressRecord::stats(record, w);
        // A word that was seen but not yet answered stays in the list; one with neither count is
        // left out.
        if (s.seen == 0 && s.answers == 0) continue;
        // 3 is the rank of a known word, which sorts last; the other cases lower it.
        int rank = 3;
        switch (ProgressRecord::mastery(s)) {
            case Mastery::Practise:
                rank = 0;
                break;
            case Mastery::Learning:
                rank = 1;
                break;
            case Mastery::New:
                rank = 2;
                break;
            case Mastery::Known:
                break;
        }
        met.push_back({std::move(w), rank});
    }
    // A stable sort keeps the level's own order within a rank. Known a, practise b, known c and
    // learning d come out as b, d, a, c.
    std::stable_sort(met.begin(), met.end(),
                     [](const Met& a, const Met& b) { return a.rank < b.rank; });
    std::vector<std::string> out;
    for (Met& m : met) out.push_back(std::move(m.word));
    return out;
}

// Both measures have to call a word known, and one word failing either is enough for false. The
// test for an empty list is needed because all_of is true when there is nothing to check, which
// would make a level without words count as known.
bool GrownUpsScript::levelKnown(int level, const ProgressData& record) {
    const std::vector<std::string> words = levelWords(level);
    return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) {
        return WordMastery::state(record, w).known() &&
               ProgressRecord::mastery(ProgressRecord::stats(record, w)) == Mastery::Known;
    });
}

// shownChild_ has to be set before childLevel(), which reads that child's preferences. The
// progress page itself is built by selectTab(0), once the record has been read.
void GrownUpsScript::start() {
    shownChild_ = ChildProfiles::current();
    viewLevel_ = childLevel();
    showVolumes();
    showMyVoice();
    showAdverts();
    showPlay();
    showPractice();
    showLevels();
    cancelReset();
    selectTab(0);
    // Paired with applyKept() in onDestroy(): what is changed here for the length of the visit is
    // put back there.
    PlaySettings::pauseScanning();
}

void GrownUpsScript::onDestroy() {
    PlaySettings::applyKept();
}

void GrownUpsScript::showTab(int tab) {
    AudioManager::playPopButton();
    selectTab(tab);
}

// The silent half of showTab(), so that start() can open the first tab without a pop. A number out
// of range is logged and leaves the open tab as it was.
void GrownUpsScript::selectTab(int tab) {
    if (tab < 0 || tab >= kTabCount) {
        Log::write("GrownUpsScript: no tab " + std::to_string(tab));
        return;
    }
    tab_ = tab;
    for (int i = 0; i < kTabCount; ++i) {
        if (GameObject* panel = GameObject::findIncludingInactive(kPanels[i]))
            panel->setActive(i == tab);
        if (Image* image = imageOf(kTabs[i])) image->color = i == tab ? kTabChosen : kTabOther;
    }
    // The progress page is rebuilt at each opening, since the other tabs can change the children
    // and the family's words in the meantime.
    if (tab == 0) {
        // The children may have changed on their own page since.
        if (shownChild_ >= ChildProfiles::count()) shownChild_ = ChildProfiles::current();
        // Read again even when the index still fits: after a removal the same index may stand for
        // another child.
        readShownRecord();
        showChildren();
        showLevels();
        buildProgress();
    }
}

// --- progress -------------------------------------------------------------------------------

// Another child's progress is read from their folder; the one playing stays the one playing.
void GrownUpsScript::showChild(int child) {
    if (child < 0 || child >= ChildProfiles::count()) {
        Log::write("GrownUpsScript: no child " + std::to_string(child));
        return;
    }
    AudioManager::playPopButton();
    // Set before the calls below, as they all work on shownChild_ or on what was read for it.
    shownChild_ = child;
    readShownRecord();
    viewLevel_ = childLevel();
    page_ = 0;
    // A reset question opened for the previous child must not stay up, because confirmReset()
    // clears the record of whichever child is shown when it is pressed.
    cancelReset();
    showChildren();
    showLevels();
    buildProgress();
}

// For the child who is playing the copy is left empty, since record() then returns the live
// record. For another child this is a snapshot, and it stays as read until the next call.
void GrownUpsScript::readShownRecord() {
    otherRecord_ = shownChild_ == ChildProfiles::current()
                       ? ProgressData{}
                       : ProgressRecord::read(ChildProfiles::folderOf(shownChild_));
}

// The test has to match the one in readShownRecord(); otherwise the page would draw the empty copy
// for the child who is playing.
const ProgressData& GrownUpsScript::record() const {
    return shownChild_ == ChildProfiles::current() ? ProgressRecord::data() : otherRecord_;
}

// Reads the level of the child shown, who need not be the one playing. A stored number out of
// range counts as level 0 here, and the stored value is left alone.
int GrownUpsScript::childLevel() const {
    int level = 0;
    ChildProfiles::withPrefsOf(shownChild_, [&](PreferenceStore& prefs) {
        level = prefs.getInt(std::string(key::Level));
    });
    // 0..5, or the family's words.
    return level < 0 || level > MyWords::kLevel ? 0 : level;
}

void GrownUpsScript::showChildren() {
    const int n = ChildProfiles::count();
    // Only a family of two or more has anyone to switch to.
    const int shown = n >= 2 ? n : 0;
    if (GameObject* label = GameObject::findIncludingInactive("ProgressChildLabel"))
        label->setActive(shown > 0);
    float x = kChildChipsX;
    // Two children could have (335 - 6) / 2 = 164.5 units each and are held at 150; four get (335
    // - 18) / 4 = 79.25. The max() keeps the division sound when no chip is shown.
    const float width =
        std::min(kChildChipMax,
                 (kChildChipsWidth - kChildChipGap * float(shown - 1)) / float(std::max(shown, 1)));
    for (int i = 0; i < ChildProfiles::kMaxChildren; ++i) {
        const std::string name = "ProgressChild" + std::to_string(i);
        GameObject* chip = GameObject::findIncludingInactive(name);
        if (!chip) continue;
        chip->setActive(i < shown);
        if (i >= shown) continue;
        const ChildProfiles::Child& child = ChildProfiles::children()[std::size_t(i)];
        // A chip is placed by its middle. With two chips of 150 the first sits at -265 + 75 = -190
        // and the second at -109 + 75 = -34, while the height stays as the scene has it.
        chip->setLocalPosition({x + width / 2, chip->localPosition().y, 0});
        x += width + kChildChipGap;
        if (auto* image = chip->getComponent<Image>()) {
            // The colour is clamped so that a stored number out of range still names one of the
            // chip pictures.
            image->setPicture(ContentLoader::instance().picture(
                "pictures/children/chip-" +
                std::to_string(std::clamp(child.colour, 0, ChildProfiles::kColours - 1))));
            image->setSize({width, image->size().y});
            // The child shown stands out; the others are paler, as on the children's page.
            image->color = {1, 1, 1, i == shownChild_ ? 1 : 0.45f};
        }
        if (Text* t = textOf((name + "Name").c_str())) {
            t->text = child.name.empty() ? "Child " + std::to_string(i + 1) : child.name;
            t->setSize({width - 16, t->size().y});
            // The name has 16 units less than the chip to fit in, at a size between 22 and 15.
            t->fitToWidth(width - 16, kChildNameSize, kChildNameSmallest);
        }
    }
}

// Looking at another level's words changes nothing but the page.
void GrownUpsScript::showLevel(int level) {
    if (level < 0 || level > MyWords::kLevel) {
        Log::write("GrownUpsScript: no word level " + std::to_string(level));
        return;
    }
    AudioManager::playPopButton();
    viewLevel_ = level;
    page_ = 0;
    showLevels();
    buildProgress();
}

void GrownUpsScript::previousPage() {
    // On the first page a tap does nothing and makes no sound.
    if (page_ == 0) return;
    AudioManager::playPopButton();
    --page_;
    buildProgress();
}

void GrownUpsScript::nextPage() {
    AudioManager::playPopButton();
    ++page_;  // buildProgress keeps it to the pages there are
    buildProgress();
}

// The child's word level, the one the games use; the page shows its words from then on.
void GrownUpsScript::setLevel(int level) {
    // The limit is topLevel() and not MyWords::kLevel as in showLevel(): a child must not be given
    // the family's words while there are none.
    if (level < 0 || level > topLevel()) {
        Log::write("GrownUpsScript: no word level " + std::to_string(level));
        return;
    }
    AudioManager::playPopButton();
    // Written to the preferences of the child shown, so the level of a child who is not playing
    // can be set from here.
    ChildProfiles::withPrefsOf(
        shownChild_, [&](PreferenceStore& prefs) { prefs.setInt(std::string(key::Level), level); });
    viewLevel_ = level;
    page_ = 0;
    showLevels();
    buildProgress();
}

// Both steps go through setLevel(), which stores the level, moves the view to it and redraws. At
// either end nothing happens, not even the sound.
void GrownUpsScript::levelDown() {
    if (childLevel() > 0) setLevel(childLevel() - 1);
}

void GrownUpsScript::levelUp() {
    if (childLevel() < topLevel()) setLevel(childLevel() + 1);
}

// Two levels are shown at once: the chips mark viewLevel_, the one looked at, while the text and
// the arrows follow childLevel(), the one stored for the child. They differ after showLevel() has
// moved the view alone.
void GrownUpsScript::showLevels() {
    // "My words" is a chip of its own once the family has words, whatever the child's level.
    if (GameObject* o = GameObject::findIncludingInactive("View7"))
        o->setActive(!MyWords::words().empty());
    for (int i = 0; i <= MyWords::kLevel; ++i) {
        const std::string name = "View" + std::to_string(i + 1);
        // The chosen chip is the blue one; its number stays dark, which reads on blue and
        // on white alike.
        if (Image* image = imageOf(name.c_str()))
            image->setPicture(
                ContentLoader::instance().picture(i == viewLevel_ ? kChipOn : kChipOff));
    }
    const int level = childLevel();
    if (Text* t = textOf("ChildLevelText")) t->text = levelName(level);
    if (GameObject* o = GameObject::findIncludingInactive("LevelDown")) o->setActive(level > 0);
    if (GameObject* o = GameObject::findIncludingInactive("LevelUp"))
        o->setActive(level < topLevel());
}

void GrownUpsScript::clearChildren(GameObject* parent) {
    // The pointers are copied first, so that the list being walked is not the one that destroying
    // may change.
    std::vector<GameObject*> old;
    for (auto& c : parent->children()) old.push_back(c.get());
    for (GameObject* c : old) {
        c->setActive(false);  // gone from this frame on; destroyed at its end
        GameObject::destroy(c);
    }
}

// Draws the progress page again from viewLevel_, page_ and record(), and is called after a change
// to any of them. Nothing is carried over from the last drawing except page_, which is brought
// back into range.
void GrownUpsScript::buildProgress() {
    const int level = viewLevel_;
    const ProgressData& shown = record();
    const std::vector<std::string> words = metWords(level, shown);
    const int count = static_cast<int>(words.size());
    // Rounds up: with 8 rows to a page, 17 words give (17 + 7) / 8 = 3 pages. An empty list still
    // counts as one page, which keeps the range of the clamp below valid.
    const int pages = std::max(1, (count + kRows - 1) / kRows);
    // Catches the step past the end that nextPage() may take, and a page number left over when the
    // list has become shorter, as after a reset.
    page_ = std::clamp(page_, 0, pages - 1);
    const int first = page_ * kRows;
    // The last page may be part full, and an empty list gives 0 rows.
    const int rows = std::min(kRows, count - first);

    if (GameObject* chart = GameObject::findIncludingInactive("Chart")) {
        clearChildren(chart);
        if (words.empty()) {
            const std::string which = level == MyWords::kLevel
                                          ? "None of the family's words"
                                          : "No words of level " + std::to_string(level + 1);
            GameObject* none =
                label(chart, "NoWords", which + " played yet. Play a game, then come back here.",
                      {0, 40}, {kSeenX + 90, 100}, 26, TextAlign::Left);
            none->getComponent<Text>()->wrap = true;
        }
        // Starting at 1 also keeps the scale below from dividing by zero when words were seen but
        // none was answered.
        int most = 1;  // one scale for every page, so bars compare across pages
        for (const auto& w : words) most = std::max(most, ProgressRecord::stats(shown, w).answers);
        for (int i = 0; i < rows; ++i) {
            const std::string& w = words[first + i];
            const auto s = ProgressRecord::stats(shown, w);
            const float y = i * kRowHeight;
            GameObject* tile = box(chart, "Word_" + w, kTile, {0, y}, {kTileWidth, kRowHeight - 6},
                                   masteryColor(ProgressRecord::mastery(s)));
            // The family's words run to twelve letters: a long one takes a smaller size.
            label(tile, "WordText", w, {0, 0}, {kTileWidth, kRowHeight - 6}, kWordSize,
                  TextAlign::Center)
                ->getComponent<Text>()
                ->fitToWidth(kTileWidth - kTileInset, kWordSize);
            // If the largest count is 10, an answer is 21 units wide. A word with 4 right at the
            // first try, 6 right in all and 3 misses gets parts of 84, 42 and 63 units, starting
            // at x = 130, 214 and 256. The parts stay within kBarMax as long as right and misses
            // together do not exceed the largest count of answers.
            const float unit = kBarMax / float(most);
            const int later = s.right - s.firstTryRight;
            float x = kBarX;
            // The tile is 38 - 6 = 32 high and the bar 22, so the bar sits 5 units below the
            // tile's top, level with its middle.
            const float barY = y + (kRowHeight - 6 - kBarHeight) / 2;
            const std::pair<int, Color> parts[] = {
                {s.firstTryRight, kFirstTime}, {later, kLater}, {s.misses, kMissed}};
            for (const auto& [n, color] : parts) {
                // A part without answers gets no picture and takes no room.
                if (n <= 0) continue;
                box(chart, "Bar_" + w, kBar, {x, barY}, {unit * float(n), kBarHeight}, color);
                x += unit * float(n);
            }
            label(chart, "Seen_" + w, "seen " + std::to_string(s.seen), {kSeenX, y},
                  {90, kRowHeight - 6}, 22, TextAlign::Left);
        }
    }
    // Counted from 1 for the reader: the second of three pages, with 8 rows and 17 words, says "9
    // to 16 of 17 words".
    if (Text* t = textOf("PageText")) {
        if (count == 0)
            t->text = "";
        else if (pages == 1)
            t->text = count == 1 ? "1 word" : std::to_string(count) + " words";
        else
            t->text = std::to_string(first + 1) + " to " + std::to_string(first + rows) + " of " +
                      std::to_string(count) + " words";
    }
    if (GameObject* o = GameObject::findIncludingInactive("PagePrev")) o->setActive(page_ > 0);
    if (GameObject* o = GameObject::findIncludingInactive("PageNext"))
        o->setActive(page_ < pages - 1);

    if (Text* t = textOf("PractiseList")) {
        // Only words the child has missed: a word answered right every time needs no practice.
        std::vector<std::string> missed;
        // The missed words keep the order of `words`, so those in most need of practice are handed
        // on first.
        for (const auto& w : words)
            if (ProgressRecord::stats(shown, w).misses > 0) missed.push_back(w);
        const auto practise = ProgressRecord::toPractise(shown, missed, kPractise);
        std::string lines;
        for (const auto& w : practise) lines += (lines.empty() ? "" : "\n") + w;
        t->text = lines.empty() ? "Nothing yet" : lines;
    }

    showReady();

    const std::vector<float> minutes = ProgressRecord::minutesPerDay(shown);
    if (GameObject* days = GameObject::findIncludingInactive("PlayTime")) {
        clearChildren(days);
        float most = 10;  // the bars fill up at 10 minutes unless a day was longer
        for (float m : minutes) most = std::max(most, m);
        for (std::size_t i = 0; i < minutes.size(); ++i) {
            // With `most` at 10 a day of 5 minutes is 32 units high; a day of 20 minutes raises
            // `most` to 20 and the same 5 minutes become 16. A day without play keeps a stub of 2
            // units, so its place can still be seen.
            const float h = std::max(2.0f, kDayMaxHeight * minutes[i] / most);
            // The top is set at kDayMaxHeight - h, so that bars of all heights stand on the same
            // line.
            box(days, "Day" + std::to_string(i), kBar, {i * (kDayBar + kDayGap), kDayMaxHeight - h},
                {kDayBar, h}, kMinutes);
        }
    }
    if (Text* t = textOf("PlayTimeText")) {
        float week = 0;
        // Sums the last seven entries: with 10 days it starts at index 3. With fewer than seven it
        // starts at 0, since the unsigned subtraction would wrap round to a huge index.
        for (std::size_t i = minutes.size() >= 7 ? minutes.size() - 7 : 0; i < minutes.size(); ++i)
            week += minutes[i];
        const int today = minutes.empty() ? 0 : static_cast<int>(std::lround(minutes.back()));
        // The week is rounded once, after adding up: seven days of 0.4 minutes make 2.8 and show
        // as 3, where rounding each day would show 0.
        t->text = "Today " + std::to_string(today) + " min, last 7 days " +
                  std::to_string(static_cast<int>(std::lround(week))) + " min";
    }
}

// Offered on the page of the child's own level, in the place of its words to practise
// (there are none left to practise then).
void GrownUpsScript::showReady() {
    const int level = childLevel();
    // The levels are compared first, so the word lists are not gone through again while another
    // level is being looked at.
    const bool ready = viewLevel_ == level && levelKnown(level, record());
    // Level 6 is the last graded level, and the family's words have none after them.
    const bool last = level >= 5;
    if (GameObject* o = GameObject::findIncludingInactive("ReadyBox")) o->setActive(ready);
    // The box and the list of words to practise take turns in the same place, so one is hidden
    // whenever the other shows.
    for (const char* name : {"PractiseTitle", "PractiseList"})
        if (GameObject* o = GameObject::findIncludingInactive(name)) o->setActive(!ready);
    // The texts of the hidden box may be out of date; they are written anew the next time it
    // appears.
    if (!ready) return;
    // Two is added because the page counts from 1 and this is the level after: for level 1, shown
    // as "Level 2", it gives 3. On a last level the number appears nowhere but on the hidden
    // button.
    const std::string next = std::to_string(level + 2);
    if (Text* t = textOf("ReadyText"))
        t->text = last ? "Every word is known" : "Ready for level " + next;
    // The family's words have to be tested first, because `last` is true for them as well.
    if (Text* t = textOf("ReadyNote"))
        t->text = level == MyWords::kLevel ? "Every one of the family's words is known."
                  : last                   ? "Level 6 is the last level."
                         : "Every word of level " + std::to_string(level + 1) + " is known.";
    if (GameObject* o = GameObject::findIncludingInactive("ReadyBtn")) o->setActive(!last);
    if (Text* t = textOf("ReadyBtnText")) t->text = "Move to level " + next;
    // Without the button the two lines sit in the middle of the box.
    const float drop = last ? kReadyDrop : 0;
    // The lines move from 50 and 12 to 20 and -18 when there is no button. Both are set each time,
    // so they return to their places for a level that has one.
    if (GameObject* o = GameObject::findIncludingInactive("ReadyText"))
        o->setLocalPosition({0, kReadyTextY - drop, 0});
    if (GameObject* o = GameObject::findIncludingInactive("ReadyNote"))
        o->setLocalPosition({0, kReadyNoteY - drop, 0});
}

// The reset button gives way to the question, and cancelReset() swaps them back after either
// answer.
void GrownUpsScript::askReset() {
    AudioManager::playPopButton();
    if (GameObject* ask = GameObject::findIncludingInactive("ResetAsk")) ask->setActive(true);
    if (GameObject* btn = GameObject::findIncludingInactive("ResetBtn")) btn->setActive(false);
}

void GrownUpsScript::confirmReset() {
    AudioManager::playPopButton();
    // The child who is playing has a live record, while another child's is reset in their folder.
    if (shownChild_ == ChildProfiles::current())
        ProgressRecord::reset();
    else
        ProgressRecord::reset(ChildProfiles::folderOf(shownChild_));
    // Without this the copy of another child's record would go on showing the old counts.
    readShownRecord();
    cancelReset();
    buildProgress();
}

// Silent, because start(), showChild() and confirmReset() use it as well to put the question away.
void GrownUpsScript::cancelReset() {
    if (GameObject* ask = GameObject::findIncludingInactive("ResetAsk")) ask->setActive(false);
    if (GameObject* btn = GameObject::findIncludingInactive("ResetBtn")) btn->setActive(true);
}

// --- sound ----------------------------------------------------------------------------------

void GrownUpsScript::showVolumes() {
    // The setters call this while their slider is being moved. Writing the value back must
    // therefore not set off the slider's own operation, or the two would call each other without
    // end.
    const std::pair<const char*, Group> sliders[] = {{"MusicVolume", Group::Music},
                                                     {"VoiceVolume", Group::Voice},
                                                     {"EffectsVolume", Group::Effects}};
    for (const auto& [name, group] : sliders) {
        const float v = SoundVolumes::kept(group);
        if (GameObject* o = GameObject::findIncludingInactive(name))
            if (auto* s = o->getComponent<Slider>()) s->setValue(v, false);
        if (Text* t = textOf((std::string(name) + "Text").c_str())) t->text = percent(v);
    }
}

void GrownUpsScript::setMusicVolume(float v) {
    SoundVolumes::set(Group::Music, v);
    showVolumes();
}

void GrownUpsScript::setVoiceVolume(float v) {
    SoundVolumes::set(Group::Voice, v);
    showVolumes();
    playSample("VoiceSample");
}

void GrownUpsScript::setEffectsVolume(float v) {
    SoundVolumes::set(Group::Effects, v);
    showVolumes();
    playSample("EffectsSample");
}

// The group's sample, heard at the volume just set. While a finger drags the slider the
// sample plays on at each new volume rather than starting again every frame.
void GrownUpsScript::playSample(const char* name) {
    GameObject* o = GameObject::findIncludingInactive(name);
    auto* source = o ? o->getComponent<SoundSource>() : nullptr;
    if (source && !source->isPlaying()) source->play();
}

// --- the switches --------------------------------------------------------------------------

namespace {

// A switch shown as it stands, with the line under it that says so.
void showSwitch(const char* toggle, Text* state, bool on, const char* onText, const char* offText) {
    // The switch and its line are each optional; `state` is null when textOf() found no line.
    if (GameObject* o = GameObject::findIncludingInactive(toggle))
        if (auto* t = o->getComponent<Toggle>()) t->setIsOn(on, false);
    if (state) state->text = on ? onText : offText;
}

}  // namespace

void GrownUpsScript::showMyVoice() {
    showSwitch("UseMyVoiceToggle", textOf("MyVoiceState"), MyVoiceSwitch::on(),
               "Words you recorded are played in your voice.",
               "Your recordings are kept, and the game's voice says every word.");
}

void GrownUpsScript::setMyVoice(bool on) {
    AudioManager::playPopButton();
    MyVoiceSwitch::set(on);
    // Shown from what MyVoiceSwitch now holds, not from `on`, so the page tells what was really
    // kept.
    showMyVoice();
}

// AdvertsSwitch holds the opposite of what the switch shows, so the value is turned round here and
// again in setAdverts(). Both have to change together.
void GrownUpsScript::showAdverts() {
    showSwitch("AdvertsToggle", textOf("AdvertsState"), !AdvertsSwitch::off(),
               "Adverts are on: one may show between activities.",
               "Adverts are off: none is loaded or shown.");
}

void GrownUpsScript::setAdverts(bool on) {
    AudioManager::playPopButton();
    AdvertsSwitch::setOff(!on);
    showAdverts();
}

// --- play ----------------------------------------------------------------------------------

void GrownUpsScript::showPlay() {
    const std::pair<const char*, bool> toggles[] = {{"ScanToggle", PlaySettings::scanning()},
                                                    {"CalmToggle", PlaySettings::calm()}};
    for (const auto& [name, on] : toggles)
        if (GameObject* o = GameObject::findIncludingInactive(name))
            if (auto* t = o->getComponent<Toggle>()) t->setIsOn(on, false);
    const double s = PlaySettings::scanSeconds();
    // The slider's position is the pace as a share of this span: between 1 and 4 seconds, a pace
    // of 2.5 gives (2.5 - 1) / 3 = 0.5. setScanPace() does the reverse sum, so a change to one
    // needs the same change to the other.
    const double span = PlaySettings::kSlowestScan - PlaySettings::kFastestScan;
    if (GameObject* o = GameObject::findIncludingInactive("ScanSpeed"))
        if (auto* slider = o->getComponent<Slider>())
            slider->setValue(float((s - PlaySettings::kFastestScan) / span), false);
    if (Text* t = textOf("ScanSpeedText")) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f s", s);
        t->text = buf;
    }
}

void GrownUpsScript::setScanning(bool on) {
    AudioManager::playPopButton();
    PlaySettings::setScanning(on);
    showPlay();
}

// The slider from 0 (a step every second) to 1 (every four seconds).
void GrownUpsScript::setScanPace(float v) {
    const double span = PlaySettings::kSlowestScan - PlaySettings::kFastestScan;
    // The clamp keeps the pace between the fastest and the slowest whatever the slider sends: 0.5
    // gives 1 + 0.5 * 3 = 2.5 seconds, and 1.2 counts as 1. No pop is played here, as a dragged
    // slider can call this many times in a row.
    PlaySettings::setScanSeconds(PlaySettings::kFastestScan +
                                 double(std::clamp(v, 0.f, 1.f)) * span);
    showPlay();
}

void GrownUpsScript::setCalm(bool on) {
    AudioManager::playPopButton();
    PlaySettings::setCalm(on);
    showPlay();
}

void GrownUpsScript::showPractice() {
    showSwitch("PracticeToggle", textOf("PracticeState"), WordMastery::on(),
               "On: the words the child is learning are asked more often.",
               "Off: every word is asked as often as any other.");
}

// The same pattern as the other switches: store first, then paint from what is stored, since
// showPractice() asks WordMastery and is not told the new value.
void GrownUpsScript::setPractice(bool on) {
    AudioManager::playPopButton();
    WordMastery::setOn(on);
    showPractice();
}

}  // namespace wp
