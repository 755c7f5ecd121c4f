#pragma once
// A small world for the app's scene tests: its own data folder and stores, a clean message
// bus, every message and clip recorded, and scenes built by hand under a name.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "cycle/MusicManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/bus/MessageBus.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/Stores.h"
#include "support/TempFolder.h"

namespace wp::test {

// Scenes made by the functions registered under their names; a name nobody registered
// does not exist.
class HandSceneSource : public SceneSource {
  public:
    using Maker = std::function<void(Scene&)>;

    void add(const std::string& name, Maker make = {}) { makers_[name] = std::move(make); }

    std::unique_ptr<SceneBuildJob> begin(const std::string& name) override {
        auto it = makers_.find(name);
        if (it == makers_.end()) return nullptr;
        return std::make_unique<Job>(name, it->second);
    }

  private:
    // Takes a few frames, as a real scene does.
    struct Job : SceneBuildJob {
        Job(std::string n, Maker m) : name(std::move(n)), make(std::move(m)) {}
        std::string name;
        Maker make;
        int done = 0;
        static constexpr int kSlices = 3;
        bool step() override { return ++done >= kSlices; }
        float progress() const override { return float(done) / kSlices; }
        std::unique_ptr<Scene> take() override {
            auto s = std::make_unique<Scene>(name);
            if (make) make(*s);
            return s;
        }
    };
    std::map<std::string, Maker> makers_;
};

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Stores::init(data_.path());
        Platform::setDataFolder(data_.path().string());
        MessageBus::clear();
        Trace::setRecorder([this](nlohmann::json e) { events_.push_back(std::move(e)); });
        world_ = std::make_unique<World>();
        world_->scenes().setSource(&scenes_);
    }
    void TearDown() override {
        world_.reset();
        Trace::setRecorder({});
        MessageBus::clear();
    }

    World& world() { return *world_; }
    // Builds the scene file and makes it the active scene (the kept objects stay).
    Scene& load(const std::string& name) {
        auto built = ContentSceneSource::build(name);
        EXPECT_NE(built, nullptr) << name;
        return *world().scenes().activate(std::move(built));
    }
    // An object of the loaded scenes by name, shown or not.
    static GameObject* obj(const std::string& name) {
        GameObject* o = GameObject::findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    static bool shown(const std::string& name) {
        GameObject* o = obj(name);
        return o && o->activeInHierarchy();
    }
    Scene& active() { return *world_->scenes().activeScene(); }
    // Makes an empty scene of that name the active one.
    Scene& openScene(const std::string& name) {
        return *world_->scenes().activate(std::make_unique<Scene>(name));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->step(1.0 / 60);
    }

    // The process-wide sound objects of the start scene, in the active scene, after their
    // first frame (the audio service has its clips and both are kept).
    void addServices() {
        auto audio = std::make_unique<GameObject>("AudioManager");
        audio->addComponent<SoundSource>();
        audio->addComponent<AudioManager>();
        auto music = std::make_unique<GameObject>("MusicManager");
        auto* tune = music->addComponent<SoundSource>();
        tune->clip = ContentLoader::instance().clip("audio/music/background");
        tune->loop = true;
        music->addComponent<MusicManager>();
        active().add(std::move(audio));
        active().add(std::move(music));
        frames(1);
    }
    SoundSource* musicSource() const {
        GameObject* m = GameObject::find("MusicManager");
        return m ? m->getComponent<SoundSource>() : nullptr;
    }

    // The recorded events of a kind ("message", "audio"), optionally of one type or source.
    std::vector<nlohmann::json> events(const std::string& kind, const std::string& key = {},
                                       const std::string& value = {}) const {
        std::vector<nlohmann::json> out;
        for (auto& e : events_)
            if (e.value("kind", "") == kind && (key.empty() || e.value(key, "") == value))
                out.push_back(e);
        return out;
    }
    std::vector<nlohmann::json> messages(std::string_view type) const {
        return events("message", "type", std::string(type));
    }
    void clearEvents() { events_.clear(); }

    TempFolder data_;
    HandSceneSource scenes_;
    std::vector<nlohmann::json> events_;
    std::unique_ptr<World> world_;
};

}  // namespace wp::test
