/*
 * Runs a settings screen with two panels behind two tabs: one slides through the pets, the other
 * holds the level and music toggles. start finds the objects by name and notes the tab scale and
 * the music toggle's place, which later layout changes are worked out from. showLevelMusic carries
 * the stored settings to the toggles; setLevelTo and setMusic carry them back, reading the
 * toggle's state after the tap has changed it. petNum is the pet in view, and moving it writes no
 * setting here; the caption tells whether that pet is the stored one.
 */
#include "settings/SettingsScript.h"

#include <string>

#include "app/AudioManager.h"
#include "app/SettingKeys.h"
#include "cycle/MusicManager.h"
#include "cycle/MyWords.h"
#include "cycle/ShownText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ui/Toggle.h"
#include "engine/store/Stores.h"
#include "settings/FirstSettingsScript.h"
#include "settings/SettingsAudio.h"

namespace wp {

WP_COMPONENT(SettingsScript, t) {
    t.field("character", &SettingsScript::character)
        .field("levelBtn", &SettingsScript::levelBtn)
        .field("musicBtn", &SettingsScript::musicBtn)
        .op("showCharacters", &SettingsScript::showCharacters)
        .op("showLevelMusic", &SettingsScript::showLevelMusic)
        .op("setLevelTo1", &SettingsScript::setLevelTo1)
        .op("setLevelTo2", &SettingsScript::setLevelTo2)
        .op("setLevelTo3", &SettingsScript::setLevelTo3)
        .op("setLevelTo4", &SettingsScript::setLevelTo4)
        .op("setLevelTo5", &SettingsScript::setLevelTo5)
        .op("setLevelTo6", &SettingsScript::setLevelTo6)
        .op("setLevelTo7", &SettingsScript::setLevelTo7)
        .op("setMusic", &SettingsScript::setMusic)
        .op("moveRight", &SettingsScript::moveRight)
        .op("moveLeft", &SettingsScript::moveLeft);
}

namespace {
constexpr int kLastPet = SettingsAudio::kPetCount - 1;

void setShown(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.get()) o->setActive(shown);
}

// A missing object is logged here, at start, and leaves an empty Ref that the later steps skip.
Ref<GameObject> findByName(const char* name) {
    GameObject* o = GameObject::findIncludingInactive(name);
    if (!o) Log::write(std::string("SettingsScript: no object ") + name);
    return o;
}
}  // namespace

void SettingsScript::start() {
    currentPetText = findByName("CurrentPetText");
    leftBtn = findByName("ArrowPreviousBtn");
    rightBtn = findByName("ArrowNextBtn");
    characterGroup = findByName("ChooseCharactersPanel");
    levelMusicGroup = findByName("LevelAndMusicSettingsPanel");
    petsTab = findByName("PetsBtn");
    levelMusicTab = findByName("LevelMusicBtn");
    // Must be read before showOpenTab scales the tab. The one scale taken here serves both tabs.
    if (GameObject* tab = petsTab.get()) tabScale_ = tab->localScale();
    // The place from the scene, kept because offerMyWords may move the toggle to the middle and
    // has to bring it back.
    if (musicBtn) musicX_ = musicBtn->localPosition().x;
    setShown(levelMusicGroup, false);
    showOpenTab(true);
    // Once per screen: popOnTaps appends handlers, so a second call would sound the pop twice for
    // one tap.
    popOnTaps();
    showMusicLabel();

    const char* boards[] = {"board1", "board2", "board3", "board4"};
    for (int i = 0; i < 4; ++i) boardNum[i] = Stores::prefs().getInt(boards[i]);

    const auto stored = FirstSettingsScript::storedPet();
    petNum = stored.value_or(0);
    showCaptionFor(petNum);
    FirstSettingsScript::placePets(character, petNum);
    // At either end the arrow that leads nowhere is hidden; in between, both stay as the scene set
    // them.
    if (petNum == 0)
        setShown(leftBtn, false);
    else if (petNum == kLastPet)
        setShown(rightBtn, false);
}

// No pet stored yet counts as pet 0, the one the choice stores when it first opens.
void SettingsScript::showCaptionFor(int pet) {
    // With pet 2 stored, the caption appears on reaching pet 2 and goes again on moving to 1 or 3.
    setShown(currentPetText, FirstSettingsScript::storedPet().value_or(0) == pet);
}

// The tabs pop like every other button of the game.
void SettingsScript::showCharacters() {
    AudioManager::playPopButton();
    setShown(levelMusicGroup, false);
    setShown(characterGroup, true);
    showOpenTab(true);
}

void SettingsScript::showOpenTab(bool pets) {
    constexpr float kOpenScale = 1.08f, kClosedScale = 0.94f;
    const Color open{1, 1, 1, 1}, closed{1, 1, 1, 0.55f};
    auto look = [&](const Ref<GameObject>& tab, bool isOpen) {
        GameObject* t = tab.get();
        if (!t) return;
        // Worked out from the kept scale and not from the tab's present one, so switching back and
        // forth does not multiply the factors.
        t->setLocalScale(tabScale_ * (isOpen ? kOpenScale : kClosedScale));
        if (auto* sprite = t->getComponent<SpriteRenderer>())
            sprite->color = isOpen ? open : closed;
    };
    look(petsTab, pets);
    look(levelMusicTab, !pets);
}

void SettingsScript::popOnTaps() {
    std::vector<Toggle*> toggles;
    // Buttons without a Toggle come back as null and are passed over below.
    for (int i = 0; i < int(levelBtn.size()); ++i) toggles.push_back(levelToggle(i));
    toggles.push_back(musicToggle());
    for (Toggle* t : toggles)
        if (t) t->onClick.push_back([] { AudioManager::playPopButton(); });
}

// The label says what the child hears: the toggle is on while the music is off.
void SettingsScript::showMusicLabel() {
    Toggle* toggle = musicToggle();
    GameObject* label = musicBtn ? musicBtn->findChild("Label") : nullptr;
    if (!toggle || !label) return;
    ShownText::set(label, toggle->isOn() ? "Music off" : "Music on");
}

void SettingsScript::showLevelMusic() {
    AudioManager::playPopButton();
    setShown(levelMusicGroup, true);
    setShown(characterGroup, false);
    showOpenTab(false);
    // Has to come before the level is looked up: it decides whether the toggle of the family's
    // words is active, and the test below takes active toggles only. If that level is stored but
    // the list is now empty, the toggle stays untouched and a line is logged.
    offerMyWords();
    const int level = Stores::prefs().getInt(std::string(key::Level));
    if (Toggle* t = levelToggle(level); t && t->gameObject().activeSelf())
        t->setIsOn(true);
    else
        Log::write("SettingsScript: the stored level " + std::to_string(level) + " has no toggle");
    // The setting is stored the way the toggle reads: nonzero means the music is off, so the
    // toggle is on.
    if (Toggle* m = musicToggle())
        m->setIsOn(Stores::familyPrefs().getInt(std::string(key::Music)) != 0);
    showMusicLabel();
}

// The family's words are a level once there is one; the toggle shows the first few.
void SettingsScript::offerMyWords() {
    const int mine = MyWords::kLevel;
    // A scene whose levelBtn has no entry for this level simply does without it.
    if (mine >= int(levelBtn.size()) || !levelBtn[mine]) return;
    const auto& words = MyWords::words();
    levelBtn[mine]->setActive(!words.empty());
    // Alone on its row, the music toggle stands in the middle.
    if (musicBtn) {
        // Only x changes. Once there are words again, the toggle returns to the x noted in start.
        Vec3 at = musicBtn->localPosition();
        at.x = words.empty() ? 0 : musicX_;
        musicBtn->setLocalPosition(at);
    }
    std::string shown;
    // The separator goes before every word but the first: "cat", "dog", "sun", "hat" show as "cat,
    // dog, sun".
    for (std::size_t i = 0; i < words.size() && i < 3; ++i) shown += (i ? ", " : "") + words[i];
    if (GameObject* w = levelBtn[mine]->findChild("Words")) ShownText::set(w, shown);
}

Toggle* SettingsScript::levelToggle(int level) const {
    if (level < 0 || level >= int(levelBtn.size()) || !levelBtn[level]) return nullptr;
    return levelBtn[level]->getComponent<Toggle>();
}

Toggle* SettingsScript::musicToggle() const {
    if (!musicBtn) return nullptr;
    return musicBtn->getComponent<Toggle>();
}

void SettingsScript::setLevelTo(int level) {
    Toggle* chosen = levelToggle(level);
    // Touching the toggle that is on switches it off; the stored level stays.
    if (!chosen || !chosen->isOn()) return;
    Stores::prefs().setInt(std::string(key::Level), level);
    // Leaves a single level lit. Should switching one of the others off lead back into this
    // method, that toggle is no longer on and the call returns at once, leaving the stored level
    // alone.
    for (int i = 0; i < int(levelBtn.size()); ++i)
        if (Toggle* other = levelToggle(i); other && i != level) other->setIsOn(false);
}

void SettingsScript::setMusic() {
    Toggle* toggle = musicToggle();
    MusicManager* music = MusicManager::instance();
    // Without a manager the choice is still stored and the label still follows; only the playing
    // music is not switched.
    if (!music) Log::write("SettingsScript: no MusicManager to switch");
    // A missing toggle takes the other branch and counts as music on.
    if (toggle && toggle->isOn()) {
        Log::write("turned off");
        if (music) music->stopMusic();
        Stores::familyPrefs().setInt(std::string(key::Music), 1);
    } else {
        Log::write("turned on");
        if (music) music->playMusic();
        Stores::familyPrefs().setInt(std::string(key::Music), 0);
    }
    showMusicLabel();
}

void SettingsScript::moveRight() {
    // At the first pet the tap does nothing: no slide, no name.
    if (petNum <= 0) return;
    // Both slides need the old petNum, so it changes after them. From pet 2, pet 2 goes out to
    // kOffScreen, pet 1 comes to 0, and petNum becomes 1; the name and caption then belong to the
    // new pet.
    FirstSettingsScript::slidePet(character, petNum, FirstSettingsScript::kOffScreen);
    FirstSettingsScript::slidePet(character, petNum - 1, 0);
    --petNum;
    SettingsAudio::playNames(petNum);
    showCaptionFor(petNum);
    // Arriving at pet 0 hides the left arrow; leaving the last pet, 3 to 2, brings the right one
    // back. One branch is enough as long as there are more than two pets: with two, both cases
    // would fall on the same move.
    if (petNum == 0)
        setShown(leftBtn, false);
    else if (petNum == kLastPet - 1)
        setShown(rightBtn, true);
}

void SettingsScript::moveLeft() {
    if (petNum >= kLastPet) return;
    // The mirror of moveRight: the present pet leaves on the negative side and the next higher one
    // comes to 0.
    FirstSettingsScript::slidePet(character, petNum, -FirstSettingsScript::kOffScreen);
    FirstSettingsScript::slidePet(character, petNum + 1, 0);
    ++petNum;
    SettingsAudio::playNames(petNum);
    showCaptionFor(petNum);
    // Going from 0 to 1 brings the left arrow back, and going from 2 to 3 hides the right one.
    if (petNum == 1)
        setShown(leftBtn, true);
    else if (petNum == kLastPet)
        setShown(rightBtn, false);
}

}  // namespace wp
