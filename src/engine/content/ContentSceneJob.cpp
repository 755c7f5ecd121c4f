#include "engine/content/ContentSceneJob.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace wp {

using nlohmann::json;

namespace {

// Counts list entries and their nested children: a list of one object with two children gives 3.
// Objects that a prefab would bring in are not looked up, so the result is an estimate for the
// progress bar.
std::size_t countObjects(const json& list) {
    if (!list.is_array()) return 0;
    std::size_t n = 0;
    for (const auto& o : list) {
        ++n;
        if (o.is_object())
            if (auto it = o.find("children"); it != o.end()) n += countObjects(*it);
    }
    return n;
}

}  // namespace

// file_ is made from name_, not from the parameter, which has been moved from by then. That relies
// on name_ being declared before file_ in the class.
ContentSceneJob::ContentSceneJob(std::string name, json file, ContentSceneSource* source)
    : name_(std::move(name)),
      file_("scenes/" + name_ + ".json"),
      json_(std::move(file)),
      source_(source) {}

ContentSceneJob::~ContentSceneJob() = default;

// Returns true in both cases, so step() can pass it straight on: true means no steps are left, not
// that the scene loaded. On success the builder is kept, because take() still reads its kept
// roots.
bool ContentSceneJob::finish(bool ok) {
    if (!ok) {
        Log::write("Scene " + name_ + " was not loaded");
        builder_.reset();
        scene_.reset();
    }
    phase_ = ok ? Phase::Done : Phase::Failed;
    return true;
}

bool ContentSceneJob::start() {
    auto fail = [&](const std::string& what) {
        Log::write(file_ + ": " + what);
        return false;
    };
    if (!json_.is_object()) return fail("a scene file must be a JSON object");
    for (const auto& [key, value] : json_.items())
        if (key != "camera" && key != "objects") return fail("unknown key '" + key + "'");

    // From here on a failed check leaves a half-made scene and builder behind; step() answers the
    // false with finish(false), which drops them.
    scene_ = std::make_unique<Scene>(name_);
    builder_ = std::make_unique<ObjectBuilder>(file_, scene_.get());

    // The camera block becomes the first root, built like any other object so its values
    // get the same checks.
    if (auto it = json_.find("camera"); it != json_.end()) {
        if (!it->is_object()) return fail("'camera' must be an object");
        json camera = {{"type", "Camera"}};
        json object = {{"name", "Main Camera"}};
        for (const auto& [key, value] : it->items()) {
            // Only the centre belongs to the object, as its position; the other two keys are
            // passed on as fields of the Camera component, whose own setters check them.
            if (key == "center")
                object["position"] = value;
            else if (key == "halfHeight" || key == "clear")
                camera[key] = value;
            else
                return fail("unknown key '" + key + "' in the camera block");
        }
        object["components"] = json::array({camera});
        json_["camera"] = object;  // kept in the file's JSON, which outlives the builder
    }
    auto objects = json_.find("objects");
    if (objects != json_.end() && !objects->is_array()) return fail("'objects' must be an array");

    // Queued in reverse: the builder works from the back.
    if (objects != json_.end())
        for (auto it = objects->rbegin(); it != objects->rend(); ++it) builder_->queue(*it);
    // Queued last, so it is popped first and the camera is built before the file's own objects.
    if (auto it = json_.find("camera"); it != json_.end()) builder_->queue(*it);
    // A camera plus two root objects, one of them with a child, gives 3 + 1 = 4.
    expected_ = std::max<std::size_t>(1, countObjects(objects != json_.end() ? *objects : json()) +
                                             (json_.contains("camera") ? 1 : 0));
    return true;
}

void ContentSceneJob::preload(const std::string& path, bool shown) {
    ContentLoader& content = ContentLoader::instance();
    if (path.starts_with("pictures/")) {
        // Only pictures the scene shows as it starts. Those of hidden panels, prefabs and
        // animation sets (every pet, every piece a game may spawn) load when something first
        // shows them, and are not held in memory before. They are decoded on the worker
        // while the scene is built, so its first frame finds them ready. Big pictures
        // (backgrounds) wait for their first draw, once the scene before has gone, and are
        // decoded and made at the screen's size on the worker then.
        constexpr long kPreloadPixels = 512 * 1024;
        if (shown) {
            auto pic = content.picture(path);
            const long pixels = long(pic->width * pic->density) * long(pic->height * pic->density);
            if (content.decodeOnPreload() && pixels <= kPreloadPixels) {
                pic->decodeAhead();
                if (pic->decodePending()) decoding_.push_back(pic);
            }
        }
    } else if (path.starts_with("audio/")) {
        content.clip(path);
    } else if (path.starts_with("animations/")) {
        if (auto j = content.json(path)) ObjectBuilder::scanContent(*j, content_, seen_);
    } else if (path.starts_with("prefabs/")) {
        if (auto p = content.prefab(path)) ObjectBuilder::scanContent(*p, content_, seen_);
    }
}

bool ContentSceneJob::step() {
    // What this slice loads belongs to the scene being built.
    struct Holder {
        explicit Holder(Scene* s) { ContentLoader::instance().setBuildingScene(s); }
        ~Holder() { ContentLoader::instance().setBuildingScene(nullptr); }
    } holder(scene_.get());
    switch (phase_) {
        case Phase::Start:
            if (!start()) return finish(false);
            ContentLoader::instance().setBuildingScene(scene_.get());
            phase_ = Phase::Objects;
            return false;
        case Phase::Objects:
            if (!builder_->build(ContentSceneSource::kObjectsPerSlice)) return finish(false);
            if (builder_->idle()) phase_ = Phase::References;
            return false;
        case Phase::References:
            if (!builder_->resolveReferences()) return finish(false);
            content_ = builder_->contentPaths();
            shownAtStart_ = builder_->shownAtStart();
            seen_.insert(content_.begin(), content_.end());
            phase_ = Phase::Content;
            return false;
        case Phase::Content:
            for (std::size_t i = 0;
                 i < ContentSceneSource::kContentPerSlice && preloaded_ < content_.size(); ++i) {
                const std::string path = content_[preloaded_];  // preload may grow the list
                preload(path, shownAtStart_.count(path) > 0);
                ++preloaded_;
            }
            if (preloaded_ < content_.size()) return false;
            if (decoding_.empty()) return finish(true);
            phase_ = Phase::Pictures;
            return false;
        case Phase::Pictures:
            // The loading screen goes on while the worker decodes; the scene's first frame
            // then finds its pictures ready.
            std::erase_if(decoding_, [](const auto& pic) { return !pic->decodePending(); });
            if (!decoding_.empty()) return false;
            return finish(true);
        case Phase::Done:
        case Phase::Failed:
            return true;
    }
    return true;
}

float ContentSceneJob::progress() const {
    constexpr float kObjectsShare = 0.7f;
    switch (phase_) {
        case Phase::Start:
            return 0;
        case Phase::Objects: {
            const std::size_t built = builder_->builtCount();
            return kObjectsShare * float(built) / float(std::max(expected_, built + 1));
        }
        case Phase::References:
            return kObjectsShare;
        case Phase::Pictures:
            return 0.99f;
        case Phase::Content:
            return content_.empty() ? 1.f
                                    : kObjectsShare + (1 - kObjectsShare) * float(preloaded_) /
                                                          float(content_.size());
        case Phase::Done:
        case Phase::Failed:
            return 1;
    }
    return 1;
}

std::unique_ptr<Scene> ContentSceneJob::take() {
    // Gives nullptr before the job is done, after a failure, and on a second call, when scene_ has
    // already been moved out.
    if (phase_ != Phase::Done || !scene_) return nullptr;
    // The kept roots are copied out before the builder goes, filed under the scene's address so
    // that onSceneLive() can find them. The source is a plain pointer and must still exist at this
    // point.
    if (source_ && !builder_->keptRoots().empty())
        source_->pendingKeep_.emplace_back(scene_.get(), builder_->keptRoots());
    builder_.reset();
    return std::move(scene_);
}

}  // namespace wp
