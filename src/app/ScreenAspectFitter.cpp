/*
 * Adjusts a camera, and optionally a background, to the screen's shape using a table of aspect
 * rows from the scene. Reading the scene fills the rows; start() then finds the camera, records
 * the starting size and scale and applies the matching rows. After that update() applies them
 * again when the aspect changes, or each frame with livePreview on. The changes are offsets from
 * the recorded values, so recording must come before the first apply.
 */
#include "app/ScreenAspectFitter.h"

#include <cmath>
#include <string>

#include "engine/core/FieldValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace wp {

namespace {

using nlohmann::json;

// A row is an object whose keys are the record's fields; any other key is a typo in the
// scene and fails its load like an unknown field would.
bool readRow(CustomAspect& row, const json& j, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error = "each row must be an object, not " + j.dump();
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        if (key == "name") {
            ok = fieldio::assign(row.name, value, ctx);
        } else if (key == "aspect") {
            ok = fieldio::assign(row.aspect, value, ctx);
        } else if (key == "cameraSizeChange") {
            ok = fieldio::assign(row.cameraSizeChange, value, ctx);
        } else if (key == "backgroundScaleChange") {
            ok = fieldio::assign(row.backgroundScaleChange, value, ctx);
        } else if (key == "offsetUI") {
            ok = fieldio::assign(row.offsetUI, value, ctx);
        } else {
            ctx.error = "unknown key '" + key + "' in a row";
            return false;
        }
        if (!ok) {
            ctx.error = "key '" + key + "' of a row has a value of the wrong type: " + value.dump();
            return false;
        }
    }
    return true;
}

// Rows are read into a local list and moved in only when all of them are good, so a failure leaves
// the component's rows untouched. Keys left out of a row keep their defaults, and an error gains
// the row's index, counted from 0.
bool readRows(ScreenAspectFitter& f, const json& j, FieldContext& ctx) {
    if (!j.is_array()) {
        ctx.error = "an array of rows";
        return false;
    }
    std::vector<CustomAspect> rows(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        if (!readRow(rows[i], j[i], ctx)) {
            ctx.error = "row " + std::to_string(i) + ": " + ctx.error;
            return false;
        }
    }
    f.customAspects = std::move(rows);
    return true;
}

// Both sides must be finite and positive before targetAspect() divides them.
bool usable(const CustomAspect& row) {
    return std::isfinite(row.aspect.x) && std::isfinite(row.aspect.y) && row.aspect.x > 0 &&
           row.aspect.y > 0;
}

}  // namespace

// The recorded fields can be given in the scene, but start() overwrites the aspect and camera size
// once it has a camera, and the background scale if there is a background.
WP_COMPONENT(ScreenAspectFitter, t) {
    t.field("cameraObject", &ScreenAspectFitter::cameraObject)
        .field("orthographicCamera", &ScreenAspectFitter::orthographicCamera)
        .field("livePreview", &ScreenAspectFitter::livePreview)
        .field("backgroundObject", &ScreenAspectFitter::backgroundObject)
        .field("customAspects", readRows)
        .field("cameraInitialSize", &ScreenAspectFitter::cameraInitialSize)
        .field("backgroundInitialScale", &ScreenAspectFitter::backgroundInitialScale)
        .field("currentAspect", &ScreenAspectFitter::currentAspect)
        .field("index", &ScreenAspectFitter::index);
}

// Rounds to two decimals: 16/9 scales to about 177.78 and gives 1.78. Exact halves go to the even
// neighbour, so 1.125 gives 1.12 and 1.375 gives 1.38.
float ScreenAspectFitter::roundAspect(float ratio) {
    // Written out rather than left to the floating-point rounding mode, so the halves go
    // to even whatever mode some library has left behind.
    const float scaled = ratio * 100.0f;
    // Infinity minus its own floor is not a number, so such values leave before the fraction is
    // taken.
    if (!std::isfinite(scaled)) return scaled;
    const float lower = std::floor(scaled);
    const float frac = scaled - lower;  // exact for floats
    float whole = lower;
    if (frac > 0.5f || (frac == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) whole = lower + 1.0f;
    return whole / 100.0f;
}

float ScreenAspectFitter::targetAspect(const CustomAspect& row) {
    const float ratio = row.aspect.x / row.aspect.y;
    // A 10:16 row is meant for screens that measure 0.63 to two decimals.
    if (ratio == 0.625f) return 0.63f;
    return roundAspect(ratio);
}

// Without any camera it returns before started_ is set, which keeps update() and applyAspects()
// idle.
void ScreenAspectFitter::start() {
    Camera* cam = nullptr;
    if (cameraObject) {
        cam = cameraObject->getComponent<Camera>();
        if (!cam)
            Log::write("ScreenAspectFitter: '" + cameraObject.path +
                       "' has no Camera; the main camera is used");
    }
    if (!cam) cam = Camera::main();
    if (!cam) {
        Log::write("ScreenAspectFitter on '" + gameObject().path() + "': no camera to fit");
        return;
    }
    camera_ = cam;
    // Object and path are set together, so the field names the camera really used, including the
    // main camera as fallback.
    cameraObject.object = &cam->gameObject();
    cameraObject.path = cam->gameObject().path();

    for (const CustomAspect& row : customAspects)
        if (!usable(row))
            Log::write("ScreenAspectFitter: row '" + row.name + "' has aspect (" +
                       std::to_string(row.aspect.x) + ", " + std::to_string(row.aspect.y) +
                       "), which never matches");

    currentAspect = cam->aspect();
    // This holds the half height for an orthographic camera but the z position otherwise;
    // applyAspects() makes the same choice when it writes back.
    cameraInitialSize = orthographicCamera ? cam->halfHeight : cam->gameObject().position().z;
    if (backgroundObject) {
        background_ = backgroundObject.get();
        backgroundInitialScale = backgroundObject->localScale();
    }
    started_ = true;
    applyAspects();
}

void ScreenAspectFitter::update(float) {
    if (!started_) return;
    Camera* cam = camera();
    if (!cam) return;
    // The raw aspect is compared, so even a change too small to alter the rounded value applies
    // the rows again.
    if (cam->aspect() != currentAspect || livePreview) {
        currentAspect = cam->aspect();
        applyAspects();
    }
}

// Callers check started_ first, so a null here means the camera was found and has since gone. The
// flag keeps this to one log line rather than one per frame.
Camera* ScreenAspectFitter::camera() {
    Camera* cam = camera_.get();
    if (!cam && !cameraLost_) {
        cameraLost_ = true;
        Log::write("ScreenAspectFitter: its camera is gone; nothing more to fit");
    }
    return cam;
}

void ScreenAspectFitter::applyAspects() {
    if (!started_) return;  // nothing recorded yet to apply the rows to
    Camera* cam = camera();
    if (!cam) return;
    const float current = roundAspect(cam->aspect());
    for (const CustomAspect& row : customAspects) {
        // Both sides are rounded to two decimals, which makes the exact comparison workable: a
        // 1920 by 1080 view and a 16:9 row both give 1.78. With no match, camera and background
        // stay as they are.
        if (!usable(row) || current != targetAspect(row)) continue;
        // Set from the recorded values, so a later matching row replaces an earlier one and
        // re-applying after a resize never piles changes up.
        if (orthographicCamera) {
            // With a recorded 5 and matching rows of +1 and +2, the result is 7, not 8.
            cam->halfHeight = cameraInitialSize + row.cameraSizeChange;
        } else {
            GameObject& obj = cam->gameObject();
            // Only z comes from the recorded value; x and y are read now, so movement made since
            // start() is kept.
            const Vec3 p = obj.position();
            obj.setPosition({p.x, p.y, cameraInitialSize + row.cameraSizeChange});
        }
        if (GameObject* bg = background_.get())
            bg->setLocalScale(backgroundInitialScale + row.backgroundScaleChange);
    }
}

}  // namespace wp
