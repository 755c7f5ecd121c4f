#pragma once
// Tweens: one engine, ticked each frame after the routines, with two call styles.
//
// Keyed tweens take a table of keys compared without regard to case; keys they do not know
// are ignored. Defaults: "time" 1 s, "delay" 0, "easetype" easeOutExpo.
//   moveTo(obj, {"x"/"y"/"z" or "position", "islocal", ...})   only the axes given move
//   moveFrom(obj, {...})   jumps to the values given at once and tweens back to where it was
//   scaleTo(obj, {"x"/"y"/"z" or "scale", ...})               the local scale
//   "oncomplete": an operation name, called on every component of "oncompletetarget" (the
//   tweened object by default) whose type declares it, with "oncompleteparams" as argument;
//   an object without such an operation is left alone. Or a callable.
// A keyed tween that begins (after its delay) replaces a running keyed tween of the same kind
// (move or scale) on the same object.
//
// Direct tweens take a duration and options (delay, easing, completion); default easing
// easeOutQuad:
//   moveX/moveY/moveZ, move (world), localMoveX/Y/Z, localMove, scale, scaleX/Y/Z, and
//   shakePosition(obj, duration, strength, vibrato): the local position swings `vibrato`
//   times through +-strength per axis, evenly in time, without randomness or fading, and
//   comes back to where it started.
//
// Common rules:
//   - A tween reads its start value when its delay is over.
//   - Duration 0 without a delay applies at once, completion included, inside the call.
//   - Tweens advance in the order they were started; a later one on the same value wins.
//   - A tween whose object has been freed is dropped: no more moves, no completion.
//   - Completions may start tweens, kill tweens and destroy objects.
//   - A tween started during a frame first advances in the next one, so durations are exact.
// The engine joins the current World the first time a tween is started (or at install()) and
// leaves it when that World goes; slots are reused, so a steady frame allocates nothing.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenArg.h"

namespace wp {

class GameObject;
class World;

// Identifies a started tween; 0 is "none" (also what a tween that completed at once gives).
using TweenId = std::uint64_t;

struct TweenOptions {
    float delay = 0;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
};

class Tweens {
  public:
    // Keyed.
    static TweenId moveTo(GameObject* obj, TweenKeys keys);
    static TweenId moveFrom(GameObject* obj, TweenKeys keys);
    static TweenId scaleTo(GameObject* obj, TweenKeys keys);

    // Direct: world position.
    static TweenId move(GameObject* obj, Vec3 to, float duration, TweenOptions options = {});
    static TweenId moveX(GameObject* obj, float to, float duration, TweenOptions options = {});
    static TweenId moveY(GameObject* obj, float to, float duration, TweenOptions options = {});
    static TweenId moveZ(GameObject* obj, float to, float duration, TweenOptions options = {});
    // Direct: local position.
    static TweenId localMove(GameObject* obj, Vec3 to, float duration, TweenOptions options = {});
    static TweenId localMoveX(GameObject* obj, float to, float duration, TweenOptions options = {});
    static TweenId localMoveY(GameObject* obj, float to, float duration, TweenOptions options = {});
    static TweenId localMoveZ(GameObject* obj, float to, float duration, TweenOptions options = {});
    // Direct: local scale.
    static TweenId scale(GameObject* obj, Vec3 to, float duration, TweenOptions options = {});
    static TweenId scale(GameObject* obj, float to, float duration, TweenOptions options = {});
    static TweenId scaleX(GameObject* obj, float to, float duration, TweenOptions options = {});
    static TweenId scaleY(GameObject* obj, float to, float duration, TweenOptions options = {});
    static TweenId scaleZ(GameObject* obj, float to, float duration, TweenOptions options = {});
    // Direct: position shake.
    static TweenId shakePosition(GameObject* obj, float duration, Vec3 strength, int vibrato,
                                 TweenOptions options = {});

    // Stops tweens without their completions.
    static void kill(TweenId id);
    static int kill(GameObject* obj);  // how many were stopped
    static void killAll();

    static bool isRunning(TweenId id);
    static bool isTweening(const GameObject* obj);
    static int runningCount();

    // Joins `world` now (the engine otherwise joins the current World at the first tween).
    static void install(World& world);
};

}  // namespace wp
