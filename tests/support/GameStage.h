#pragma once
// The stage of every game and question-cycle test: a hand-built "GameScene" with a content
// root of its own holding every question clip, praise and encouragement as WAVs of known
// lengths, the voice channel, the recording sound backend, a log of every clip and message
// with the world time it happened (first, count, messages, clips), and the child's finger.
// newScene() starts a fresh world (a new visit of the game scene) on the same content, and
// buildGame() puts a game on it with the scene objects it finds by name (SceneParts):
//
//   stage.newScene();
//   game = stage.buildGame<Bingo>({.gameNumber = 3, .channels = {"AudioFx"}, .btnText = true,
//                                  .pet = Vec3{0, 0, 0}},
//                                 [](Bingo& g) { g.spriteList = {...}; });
//
// The stage puts the clock, the word level and the saved pet back when it goes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/MainAppManager.h"
#include "app/Messages.h"
#include "app/SettingKeys.h"
#include "cycle/AudioFx.h"
#include "cycle/GameDecider.h"
#include "cycle/GameRules.h"
#include "cycle/QuestionAnswerAudio.h"
#include "cycle/RepeatAudio.h"
#include "cycle/SoundEffectsAudio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Stores.h"
#include "support/TempContent.h"
#include "support/TempFolder.h"

namespace wp::test {

// Clip lengths are whole frames of 1/60 s, so each wait ends exactly on a frame boundary.
// The table gives the clips whose lengths the tests count with; every other clip a game's
// rules row names gets kOtherClip.
struct VoiceClip {
    const char* path;
    double seconds;
};
inline const VoiceClip kVoiceClips[] = {
    {"audio/questions/flashcards", 0.5},
    {"audio/questions/flashcards-instructions", 0.75},
    {"audio/questions/memory-game", 1.0},
    {"audio/questions/pop-balloon", 1.25},
    {"audio/questions/pop-balloon-with-the-word", 1.5},
    {"audio/questions/bingo", 1.75},
    {"audio/questions/bingo-instructions", 2.0},
    {"audio/questions/spelling", 2.25},
    {"audio/questions/spelling-instructions", 2.5},
    {"audio/questions/first-words-instructions", 2.75},
    {"audio/questions/find-the-word", 0.25},
    {"audio/dolch/cat", 0.5},
    {"audio/dolch/dog", 0.5},
    {"audio/win-fx", 1.0},
    {"audio/letters/c", 0.25},
};

inline constexpr double kOtherClip = 0.5;

// Every clip the games' rules rows name: their spoken names and questions.
inline std::vector<std::string> gameClips() {
    std::vector<std::string> out;
    for (const GameRules* game : GameRules::all())
        for (std::string_view clip : game->clips()) out.emplace_back(clip);
    return out;
}

// The length of a clip on the stage; 0 for a clip it does not have.
inline double voiceLength(const std::string& path) {
    for (const VoiceClip& c : kVoiceClips)
        if (path == c.path) return c.seconds;
    for (const std::string& clip : gameClips())
        if (path == clip) return kOtherClip;
    return 0;
}

struct Spoken {
    double t;
    std::string clip;
    bool operator==(const Spoken&) const = default;
};

// One clip or message of the trace.
struct Event {
    double t;
    std::string kind;  // "message" or "audio"
    std::string what;  // message type or clip path
};

struct Posted {
    double t;
    std::string type;
};

// Records the end-of-question messages with their times.
struct MessageLog : Component {
    std::vector<Posted> posted;
    void awake() override {
        MessageBus::add(msg::HighFiveDropDown, this, &MessageLog::onDrop);
        MessageBus::add(msg::HideHighFive, this, &MessageLog::onHide);
        MessageBus::add(msg::QuestionOver, this, &MessageLog::onOver);
    }
    void onDestroy() override {
        MessageBus::remove(msg::HighFiveDropDown, this, &MessageLog::onDrop);
        MessageBus::remove(msg::HideHighFive, this, &MessageLog::onHide);
        MessageBus::remove(msg::QuestionOver, this, &MessageLog::onOver);
    }
    void onDrop(std::int32_t) { note(msg::HighFiveDropDown); }
    void onHide(std::int32_t) { note(msg::HideHighFive); }
    void onOver(float) { note(msg::QuestionOver); }
    void note(std::string_view type) {
        posted.push_back({World::current().clock().time(), std::string(type)});
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (auto& p : posted) out.push_back(p.type);
        return out;
    }
};

// The objects of the game scene that a game finds by name, as one test wants them; they are
// made in this order, before "GameManager".
struct SceneParts {
    int gameNumber = 0;                 // MainAppManager's levelNumber
    std::vector<std::string> channels;  // "AudioFx", "SoundEffectsAudio", "AudioManager"
    bool scoreText = true;              // "ScoreText", showing "0"
    bool repeatAudio = true;            // "RepeatAudio"
    std::vector<std::string> plain;     // bare objects found by name ("Background", "RepeatBtn")
    bool btnText = false;               // "BtnText": the pieces' text template, on their layer
    float btnTextSize = 0;              // its font size; 0 keeps the text's own
    std::optional<Vec3> pet;            // "Pet", a picture at this place: the game's character
    std::string petPicture;
};

class GameStage {
  public:
    static constexpr double kFrame = 1.0 / 60;

    TempContent content;
    TempFolder data{"stage-data"};  // the data folder: the games record progress there
    std::unique_ptr<World> world;
    Scene* scene = nullptr;
    GameObject* voice = nullptr;
    MessageLog* messages = nullptr;
    std::vector<Spoken> spoken;  // every clip
    std::vector<Event> events;   // every clip and message
    // Made by buildGame: "GameManager", "ScoreText" and "Pet" (null when not asked for).
    GameObject* manager = nullptr;
    GameObject* score = nullptr;
    GameObject* pet = nullptr;

    GameStage() {
        Platform::setDataFolder(data.path().string());
        AudioBackend::install(std::make_unique<RecordingAudioBackend>());
        for (const VoiceClip& c : kVoiceClips) writeClip(c.path, c.seconds);
        for (const std::string& clip : gameClips()) writeClip(clip, voiceLength(clip));
        for (int n = 1; n <= 23; ++n) writeClip(QuestionAnswerAudio::praisePath(n), 0.25);
        for (int n = 1; n <= 11; ++n) writeClip(QuestionAnswerAudio::encouragementPath(n), 0.25);
        Trace::setRecorder([this](nlohmann::json e) {
            const double t = world ? world->clock().time() : 0;
            if (e["kind"] == "audio") {
                spoken.push_back({t, e["clip"].get<std::string>()});
                events.push_back({t, "audio", e["clip"].get<std::string>()});
            } else if (e["kind"] == "message") {
                events.push_back({t, "message", e["type"].get<std::string>()});
            }
        });
        newScene();
    }
    ~GameStage() {
        world.reset();
        if (logObserver_) Log::removeObserver(logObserver_);
        LocalClock::useSystem();
        Stores::prefs().deleteKey(std::string(key::Level));
        Stores::saves().deleteKey(std::string(key::CurrentCharacter));
        Trace::setRecorder({});
        AudioBackend::install(nullptr);
        PointerInput::instance().reset();
    }
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    // A fresh world whose active scene is an empty "GameScene" with the voice channel and
    // the message log; the logs start again.
    void newScene() {
        PointerInput::instance().reset();
        world.reset();
        world = std::make_unique<World>();
        scene = world->scenes().activate(std::make_unique<Scene>("GameScene"));
        voice = scene->createObject("Voice");
        voice->addComponent<SoundSource>();
        voice->addComponent<QuestionAnswerAudio>();
        messages = scene->createObject("Messages")->addComponent<MessageLog>();
        spoken.clear();
        events.clear();
    }

    // The objects of `parts` on the current scene, then "GameManager" with the decider and a
    // game of type G, set up by `setUp` before it wakes; the logs start again and the first
    // frame runs (the decider asks for the first question).
    template <class G>
    G* buildGame(const SceneParts& parts, const std::function<void(G&)>& setUp = {}) {
        addParts(parts);
        return startGame<G>(setUp);
    }
    // buildGame in two steps, for a test that adds objects of its own between them.
    template <class G>
    G* startGame(const std::function<void(G&)>& setUp = {}) {
        manager = scene->createObject("GameManager");
        manager->setActive(false);
        manager->addComponent<GameDecider>();
        G* game = manager->addComponent<G>();
        if (pet) game->character.object = pet;
        if (setUp) setUp(*game);
        manager->setActive(true);
        events.clear();
        step();
        return game;
    }
    void addParts(const SceneParts& parts) {
        score = pet = nullptr;
        scene->createObject("MainAppManager")->addComponent<MainAppManager>()->levelNumber =
            parts.gameNumber;
        for (const std::string& channel : parts.channels) {
            GameObject* obj = scene->createObject(channel);
            obj->addComponent<SoundSource>();
            if (channel == "AudioFx") obj->addComponent<AudioFx>();
            if (channel == "SoundEffectsAudio") obj->addComponent<SoundEffectsAudio>();
            if (channel == "AudioManager") obj->addComponent<AudioManager>();
        }
        if (parts.scoreText) {
            score = scene->createObject("ScoreText");
            score->addComponent<TextRenderer>()->text = "0";
        }
        if (parts.repeatAudio) scene->createObject("RepeatAudio")->addComponent<RepeatAudio>();
        for (const std::string& name : parts.plain) scene->createObject(name);
        if (parts.btnText) {
            auto* text = scene->createObject("BtnText")->addComponent<TextRenderer>();
            text->layer = "Pieces";
            if (parts.btnTextSize > 0) text->fontSize = parts.btnTextSize;
        }
        if (parts.pet) {
            pet = scene->createObject("Pet");
            pet->setPosition(*parts.pet);
            auto* picture = pet->addComponent<SpriteRenderer>();
            if (!parts.petPicture.empty()) picture->setPicture(parts.petPicture);
        }
    }
    // Log lines go into `events` too (kind "log", the line as `what`).
    void logIntoEvents() {
        if (logObserver_) return;
        logObserver_ = Log::addObserver([this](std::string_view line) {
            events.push_back({world ? now() : 0, "log", std::string(line)});
        });
    }
    // The local clock follows the world's from a fixed morning, so the games' seeds repeat.
    static void fixClock() { LocalClock::followWorld(LocalClock::fromDate(2024, 5, 1, 9, 30)); }

    void writeClip(const std::string& path, double seconds) {
        constexpr std::uint32_t kRate = 8000;
        content.writeWav(path + ".wav", static_cast<std::uint32_t>(std::lround(seconds * kRate)),
                         kRate);
    }
    // The word list of one level of a game (its folder under words/, e.g. "bingo"), a word
    // a line.
    void writeWordList(const std::string& game, int level, const std::vector<std::string>& words) {
        std::string list;
        for (const auto& w : words) list += w + "\n";
        content.write("words/" + game + "/level" + std::to_string(level) + ".txt", list);
    }
    // Copies a file of the game's own content tree (e.g. "prefabs/SpellingPiece.json").
    void copyGameContent(const std::string& relative) {
        content.write(relative, sourceFile("content/" + relative));
    }
    static std::string sourceFile(const std::string& relative) {
        std::ifstream in(std::filesystem::path(WORDPETS_SOURCE_DIR) / relative);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    double now() { return world->clock().time(); }
    void step() { world->step(kFrame); }
    void advance(double s) { world->advance(s); }

    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (auto& s : spoken) out.push_back(s.clip);
        return out;
    }
    std::vector<std::string> messageTypes() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.kind == "message") out.push_back(e.what);
        return out;
    }
    // The first clip or message named `what`, or nullptr.
    const Event* first(const std::string& what) const {
        for (auto& e : events)
            if (e.what == what) return &e;
        return nullptr;
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const Event& e) { return e.what == what; }));
    }
    // The clips of `events` (since it was last cleared).
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.kind == "audio") out.push_back(e.what);
        return out;
    }
    // A log line of `events` holds `part` (see logIntoEvents).
    bool logged(const std::string& part) const {
        return std::any_of(events.begin(), events.end(), [&](const Event& e) {
            return e.kind == "log" && e.what.find(part) != std::string::npos;
        });
    }
    // Live root objects whose names start with `prefix`.
    int piecesNamed(const std::string& prefix) const {
        int n = 0;
        for (auto& r : scene->roots())
            if (r->name().rfind(prefix, 0) == 0 && !r->isDestroyed()) ++n;
        return n;
    }
    std::string scoreShown() const { return score->getComponent<TextRenderer>()->text; }

    // The child's finger: down at a point (the frame of the down brings no drag), moved
    // (one drag frame each), and lifted; a tap is a press and a lift.
    void press(Vec2 at) {
        PointerInput& input = PointerInput::instance();
        input.downWorld(at);
        input.frame();
        step();
    }
    void moveFinger(Vec2 to) {
        PointerInput& input = PointerInput::instance();
        input.moveWorld(to);
        input.frame();
        step();
    }
    void lift() { PointerInput::instance().up(); }
    void tap(Vec2 at) {
        press(at);
        lift();
    }

  private:
    int logObserver_ = 0;
};

}  // namespace wp::test
