/*
 * Runs timed changes of an object's position or scale from a pool of reusable slots. Each starting
 * call builds a Tween record, either directly or from a parsed key table, and hands it to the
 * single Engine, which applies it at once or stores it and returns an id. A system entry in the
 * World then calls tick(), which advances the records in start order, writes values and fires
 * completions. Stopping or finishing a stored tween only clears its live flag; compact() recycles
 * the slot later, so indexes stay valid while a tick is looping. The engine is shared by all
 * callers and takes no lock, so calls belong on the thread that ticks the World.
 */
#include "engine/tween/Tweens.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace wp {

namespace {

// Frame times arrive as floats; sums of them miss round numbers by a hair, and a one-second
// tween must end on the sixtieth frame of 1/60 s, not the sixty-first.
constexpr double kTimeSlack = 1e-6;

// Selects which property read() and write() touch, and limits which keyed tweens replace each
// other.
enum class Kind : std::uint8_t { Move, Scale, Shake };

// Bit flags, combined in Tween::axes. readKeys() computes them as 1 << axis, so the x, y, z order
// and the values 1, 2, 4 must stay as they are.
enum Axis : std::uint8_t { AxisX = 1, AxisY = 2, AxisZ = 4, AxisAll = 7 };

// One slot's record. `live` means it still has to run; `begun` means its delay is over and `from`
// has been read. The generation changes with each use of the slot, which is how an old id is told
// from the current one.
struct Tween {
    std::uint32_t generation = 0;
    bool live = false;
    bool begun = false;
    bool keyed = false;
    bool local = false;
    Kind kind = Kind::Move;
    std::uint8_t axes = 0;
    Ref<GameObject> target;
    Vec3 from{}, to{};  // for a shake, `to` is the strength
    int vibrato = 0;
    double elapsed = 0;
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    std::uint64_t bornFrame = 0;  // frames that were under way when it started do not count
    std::function<void()> onComplete;
    std::string completeOp;
    Ref<GameObject> completeTarget;
    OpArg completeArg;
};

// Takes the flagged axes from `with` and the rest from `base`. For example, base (1, 2, 3), with
// (0, 9, 0) and AxisY give (1, 9, 3).
Vec3 pick(Vec3 base, Vec3 with, std::uint8_t axes) {
    if (axes & AxisX) base.x = with.x;
    if (axes & AxisY) base.y = with.y;
    if (axes & AxisZ) base.z = with.z;
    return base;
}

Vec3 read(const Tween& t, const GameObject& obj) {
    switch (t.kind) {
        case Kind::Scale:
            return obj.localScale();
        case Kind::Shake:
            return obj.localPosition();
        case Kind::Move:
            return t.local ? obj.localPosition() : obj.position();
    }
    return {};
}

// The untouched axes are re-read from the object on each write, so a moveX and a moveY on one
// object can run side by side. A shake is the exception: it writes the whole local position,
// overriding what earlier tweens did to it in the same frame.
void write(const Tween& t, GameObject& obj, Vec3 v) {
    switch (t.kind) {
        case Kind::Scale:
            obj.setLocalScale(pick(obj.localScale(), v, t.axes));
            return;
        case Kind::Shake:
            obj.setLocalPosition(v);
            return;
        case Kind::Move:
            if (t.local) {
                obj.setLocalPosition(pick(obj.localPosition(), v, t.axes));
            } else {
                obj.setPosition(pick(obj.position(), v, t.axes));
            }
            return;
    }
}

// Sets the tween to `progress` (0..1 of its time); 1 puts it exactly at its end.
void applyAt(const Tween& t, GameObject& obj, float progress) {
    if (t.kind == Kind::Shake) {
        if (progress >= 1) {
            write(t, obj, t.from);
            return;
        }
        // The phase covers `vibrato` full turns, so the offset starts and ends at zero. With
        // vibrato 2, progress 0.125 gives a phase of pi/2 and the full positive strength; progress
        // 0.375 gives the full negative one.
        const double phase = 2 * std::numbers::pi * t.vibrato * progress;
        const auto s = static_cast<float>(std::sin(phase));
        write(t, obj, t.from + Vec3(t.to.x * s, t.to.y * s, t.to.z * s));
        return;
    }
    if (progress >= 1) {
        // The end value is written as given rather than computed, so no rounding from the
        // interpolation is left in it.
        write(t, obj, t.to);
        return;
    }
    // `e` may leave the range 0 to 1 on overshooting curves: from 2 to 6 with e = 1.1 writes 6.4.
    const float e = Easing::apply(t.ease, progress);
    write(t, obj, t.from + (t.to - t.from) * e);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

class Engine;
Engine& engine();

// Lives inside the World's system entry: when the World goes, so does the engine's tie to it.
struct WorldTie {
    // Only declared here, since its body calls a member of Engine, which is still an incomplete
    // type at this point.
    ~WorldTie();
};

class Engine {
  public:
    Engine() {
        // Room for 512 tweens before any of these vectors has to grow; it is not a limit.
        slots_.reserve(512);
        order_.reserve(512);
        free_.reserve(512);
    }

    // The system's lambda owns the tie and the engine only watches it through a weak pointer.
    // While that tie lives, further calls do nothing, even with a different World; once it has
    // expired, the next call joins the World it is given.
    void install(World& world) {
        if (!tie_.expired()) return;
        auto tie = std::make_shared<WorldTie>();
        tie_ = tie;
        world.addSystem([tie](float dt) { engine().tick(dt); });
    }

    // Leaves serial_ running on purpose: ids handed out under the old World cannot match slots
    // filled under the next one.
    void worldGone() {
        // The objects went with the World; so do the tweens and whatever their callbacks hold.
        for (auto& t : slots_) reset(t);
        slots_.clear();
        order_.clear();
        free_.clear();
        dirty_ = false;
    }

    // Takes a filled-in tween and runs it: at once when it has no time, else from the slots.
    TweenId start(Tween t) {
        GameObject* obj = t.target.get();
        if (!obj) return 0;
        // With no World nothing would ever tick the tween, so its times are zeroed and it takes
        // the immediate path below, completion included. The log line appears only if the caller
        // had asked for time.
        if (!World::exists()) {
            if (t.duration > 0 || t.delay > 0)
                Log::write("Tweens: no World is running; " + obj->name() + " set at once");
            t.delay = 0;
            t.duration = 0;
        } else {
            install(World::current());
        }
        if (t.delay <= 0 && t.duration <= 0) {
            // begin() is needed even for an instant tween: it reads `from`, which an ending shake
            // writes back, and lets a keyed tween replace the ones already running.
            begin(t, *obj);
            applyAt(t, *obj, 1);
            complete(t);
            return 0;
        }
        // Not during a tick: compacting would shift order_ under the running loop and recycle
        // slots whose ids must stay dead until it ends.
        if (!ticking_ && dirty_) compact();
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Tween& slot = slots_[index];
        slot = std::move(t);
        // Zero is skipped when the counter wraps, so a started tween never carries the generation
        // of an empty slot.
        if (++serial_ == 0) ++serial_;
        slot.generation = serial_;
        slot.live = true;
        slot.begun = false;
        slot.elapsed = 0;
        // A tween started during frame N (before the tick) first advances in frame N + 1:
        // frame N's time had passed before it existed.
        slot.bornFrame = World::current().clock().frameCount();
        order_.push_back(index);
        // The generation fills the high half and the slot index plus one the low half, so slot 0
        // with generation 5 gives 0x0000000500000001. find() undoes this.
        return (static_cast<TweenId>(slot.generation) << 32) | (index + 1u);
    }

    // Completions run inside this loop and may start, stop or replace tweens. That works because
    // the loop goes by index, its length is fixed beforehand, and entries are neither moved nor
    // removed until it has finished.
    void tick(float dt) {
        const std::uint64_t frame = World::current().clock().frameCount();
        ticking_ = true;
        const size_t n = order_.size();  // tweens started by completions wait for next frame
        for (size_t i = 0; i < n; ++i) {
            const std::uint32_t index = order_[i];
            Tween& t = slots_[index];
            if (!t.live || t.bornFrame == frame) continue;
            GameObject* obj = t.target.get();
            if (!obj) {
                drop(t);
                continue;
            }
            t.elapsed += dt;
            if (!t.begun) {
                // The slack lets a delay end on its intended frame when the summed frame times
                // fall slightly short. Elapsed time includes the delay, so with delay 0.5 and
                // duration 1 an elapsed 0.75 means a progress of 0.25.
                if (t.elapsed < t.delay - kTimeSlack) continue;
                begin(t, *obj);
            }
            // What is left of the frame after the delay counts, but not float dust: a delay
            // that ends on a frame starts exactly at its start value.
            double run = t.elapsed - t.delay;
            if (run < kTimeSlack) run = 0;
            // The zero-duration test catches a tween that had only a delay; it also keeps the
            // division below from dividing by zero.
            if (t.duration <= 0 || run >= t.duration - kTimeSlack) {
                applyAt(t, *obj, 1);
                // Cleared before the completion runs, so a callback asking about this tween is
                // told it is no longer running.
                t.live = false;
                dirty_ = true;
                // The slot is not reused before compact(), so this tween's id stays dead;
                // its callbacks are moved out because they may start tweens that grow slots_.
                Tween done;
                done.onComplete = std::move(t.onComplete);
                done.completeOp = std::move(t.completeOp);
                done.completeTarget = t.completeTarget;
                done.completeArg = std::move(t.completeArg);
                // `t` must not be used after this call: a callback that starts a tween can
                // reallocate slots_ and leave the reference dangling.
                complete(done);
            } else {
                applyAt(t, *obj, static_cast<float>(run / t.duration));
            }
        }
        ticking_ = false;
        if (dirty_) compact();
    }

    // An id that is 0, finished or from an earlier use of the slot finds nothing and is ignored.
    void kill(TweenId id) {
        if (Tween* t = find(id)) drop(*t);
    }
    // Counts tweens still waiting out their delay as well as moving ones, direct and keyed alike.
    // Those already stopped are skipped, so a second call for the same object returns 0.
    int kill(const GameObject* obj) {
        int n = 0;
        for (std::uint32_t index : order_) {
            Tween& t = slots_[index];
            if (t.live && t.target.get() == obj) {
                drop(t);
                ++n;
            }
        }
        return n;
    }
    void killAll() {
        for (std::uint32_t index : order_) drop(slots_[index]);
    }
    bool isRunning(TweenId id) { return find(id) != nullptr; }
    bool isTweening(const GameObject* obj) const {
        for (std::uint32_t index : order_) {
            const Tween& t = slots_[index];
            if (t.live && t.target.get() == obj) return true;
        }
        return false;
    }
    int running() const {
        int n = 0;
        for (std::uint32_t index : order_) n += slots_[index].live ? 1 : 0;
        return n;
    }

  private:
    // For id 0 the index wraps around to the largest 32-bit value, hence the explicit test. A
    // matching slot is not enough: the generation must agree too, or an old id would reach the
    // slot's next tenant.
    Tween* find(TweenId id) {
        const auto index = static_cast<std::uint32_t>(id & 0xffffffffu) - 1u;
        const auto generation = static_cast<std::uint32_t>(id >> 32);
        if (id == 0 || index >= slots_.size()) return nullptr;
        Tween& t = slots_[index];
        return t.live && t.generation == generation ? &t : nullptr;
    }

    // Reads the start value; a keyed tween replaces running keyed tweens of its kind.
    void begin(Tween& t, GameObject& obj) {
        t.begun = true;
        t.from = read(t, obj);
        if (!t.keyed) return;
        // Only the kind is compared, not the axes: a moveTo on y that begins during a moveTo on x
        // stops the x movement where it is. Keyed tweens still in their delay are spared, and
        // direct tweens neither replace nor get replaced.
        for (std::uint32_t index : order_) {
            Tween& other = slots_[index];
            if (&other != &t && other.live && other.begun && other.keyed && other.kind == t.kind &&
                other.target == t.target)
                drop(other);
        }
    }

    // The callable runs first, then the named operation. The operation's target is looked up only
    // afterwards, so if the callable destroyed that object the operation is skipped.
    static void complete(Tween& t) {
        if (t.onComplete) {
            auto fn = std::move(t.onComplete);
            fn();
        }
        if (!t.completeOp.empty()) callNamed(t.completeTarget.get(), t.completeOp, t.completeArg);
    }

    // Like the content's completion notices: every component whose type declares the
    // operation gets it; an object with none is left alone.
    static void callNamed(GameObject* obj, const std::string& op, const OpArg& arg) {
        if (!obj) return;
        auto& registry = ComponentRegistry::instance();
        // Receivers are gathered as Refs before any is called, because an operation may destroy
        // components or change the list being walked. Each one is checked again right before its
        // call.
        std::vector<Ref<Component>> receivers;
        for (auto& c : obj->components()) {
            const ComponentType* type = registry.find(registry.nameOf(*c));
            if (type && type->operations.count(op)) receivers.emplace_back(c.get());
        }
        for (auto& r : receivers)
            if (Component* c = r.get()) registry.call(*c, op, arg);
    }

    // Marks the tween only. Its slot, its place in order_ and its callbacks stay until compact(),
    // which makes this usable from within a tick.
    void drop(Tween& t) {
        if (!t.live) return;
        t.live = false;
        dirty_ = true;
    }

    static void reset(Tween& t) { t = Tween{}; }

    // Moves the live entries forward without changing their order, since start order decides which
    // tween writes last. With order_ 4, 1, 7 and slot 1 dead, it becomes 4, 7 and slot 1 goes to
    // free_. Resetting the slot also releases what its callbacks captured.
    void compact() {
        size_t w = 0;
        for (size_t r = 0; r < order_.size(); ++r) {
            const std::uint32_t index = order_[r];
            if (slots_[index].live) {
                order_[w++] = index;
            } else {
                reset(slots_[index]);
                free_.push_back(index);
            }
        }
        order_.resize(w);
        dirty_ = false;
    }

    std::vector<Tween> slots_;
    std::vector<std::uint32_t> order_;  // live tweens, in the order they were started
    std::vector<std::uint32_t> free_;
    std::weak_ptr<WorldTie> tie_;
    std::uint32_t serial_ = 0;
    bool ticking_ = false;
    bool dirty_ = false;
};

Engine& engine() {
    // Never destroyed: a World that outlives static destruction must still find it.
    static Engine* e = new Engine;
    return *e;
}

WorldTie::~WorldTie() {
    engine().worldGone();
}

// ---- keyed tables ----

struct Keyed {
    float time = 1;
    float delay = 0;
    Ease ease = Ease::OutExpo;
    bool local = false;
    std::uint8_t axes = 0;
    Vec3 values{};
    std::function<void()> onComplete;
    std::string completeOp;
    GameObject* completeTarget = nullptr;
    bool hasCompleteTarget = false;
    OpArg completeArg;
};

// On a wrong type `out` is left untouched, so callers may read it only after a true result. A flag
// is a type of its own in TweenArg and does not count as a number.
bool number(const TweenArg& a, std::string_view key, float& out) {
    if (auto* d = a.get<double>()) {
        out = static_cast<float>(*d);
        return true;
    }
    Log::write("Tween: \"" + std::string(key) + "\" takes a number, not a " +
               std::string(a.kind()) + "; ignored");
    return false;
}

// Keys are handled in table order, so a repeated key overrides the earlier one. `vectorKey` must
// be lower case, because it is compared with the lowered key.
Keyed readKeys(TweenKeys keys, std::string_view vectorKey) {
    Keyed k;
    Vec3 vec{};
    bool hasVec = false;
    for (const auto& [rawKey, arg] : keys) {
        const std::string key = lower(rawKey);
        if (key == "time") {
            float v;
            if (number(arg, key, v)) k.time = v < 0 ? 0 : v;
        } else if (key == "delay") {
            float v;
            if (number(arg, key, v)) k.delay = v < 0 ? 0 : v;
        } else if (key == "easetype") {
            if (auto* e = arg.get<Ease>()) {
                k.ease = *e;
            } else if (auto* s = arg.get<std::string>()) {
                if (auto e2 = Easing::fromName(*s)) {
                    k.ease = *e2;
                } else {
                    Log::write("Tween: unknown easetype \"" + *s + "\"; easeOutExpo used");
                }
            }
        } else if (key == "islocal") {
            if (auto* b = arg.get<bool>()) k.local = *b;
        } else if (key == "x" || key == "y" || key == "z") {
            float v;
            if (!number(arg, key, v)) continue;
            // Relies on 'x', 'y' and 'z' being consecutive: "z" gives axis 2, stores into values.z
            // and sets bit 4, which is AxisZ.
            const int axis = key[0] - 'x';
            (axis == 0 ? k.values.x : axis == 1 ? k.values.y : k.values.z) = v;
            k.axes |= static_cast<std::uint8_t>(1 << axis);
        } else if (key == vectorKey) {
            if (auto* p = arg.get<Vec3>()) {
                vec = *p;
                hasVec = true;
            } else if (auto* o = arg.get<GameObject*>(); o && *o) {
                vec = vectorKey == "scale" ? (*o)->localScale() : (*o)->position();
                hasVec = true;
            } else {
                Log::write("Tween: \"" + key + "\" takes a point; ignored");
            }
        } else if (key == "oncomplete") {
            if (auto* s = arg.get<std::string>()) {
                k.completeOp = *s;
            } else if (auto* f = arg.get<std::function<void()>>()) {
                k.onComplete = *f;
            }
        } else if (key == "oncompletetarget") {
            if (auto* o = arg.get<GameObject*>()) {
                k.completeTarget = *o;
                // Remembered separately from the pointer, so a target given as null means no
                // receiver instead of falling back to the tweened object.
                k.hasCompleteTarget = true;
            }
        } else if (key == "oncompleteparams") {
            if (auto* d = arg.get<double>()) {
                const double whole = std::round(*d);
                // TweenArg keeps all numbers as double, so the int or float type is chosen again
                // here: 3.0 is passed as the int 3, 2.5 as a float. The bound keeps the value
                // within int range before the cast.
                if (whole == *d && std::abs(whole) < 2147483648.0) {
                    k.completeArg = static_cast<int>(whole);
                } else {
                    k.completeArg = static_cast<float>(*d);
                }
            } else if (auto* b = arg.get<bool>()) {
                k.completeArg = *b;
            } else if (auto* s = arg.get<std::string>()) {
                k.completeArg = *s;
            }
        }
        // Any other key is not ours: ignored.
    }
    if (hasVec) {
        // Single axes given alongside the point override it.
        k.values = pick(vec, k.values, k.axes);
        k.axes = AxisAll;
    }
    return k;
}

// Without any axis or point key `axes` is 0: the tween changes nothing but still takes its time
// and completes.
Tween fromKeyed(GameObject* obj, Kind kind, Keyed&& k) {
    Tween t;
    t.keyed = true;
    t.kind = kind;
    t.local = kind == Kind::Scale ? true : k.local;
    t.axes = k.axes;
    t.target = obj;
    t.to = k.values;
    t.delay = k.delay;
    t.duration = k.time;
    t.ease = k.ease;
    t.onComplete = std::move(k.onComplete);
    t.completeOp = std::move(k.completeOp);
    t.completeTarget = k.hasCompleteTarget ? k.completeTarget : obj;
    t.completeArg = std::move(k.completeArg);
    return t;
}

// Shared by the direct calls other than the shake. `keyed` stays false, so these tweens overlap
// instead of replacing each other. Components of `to` outside `axes` are placeholders that pick()
// never reads.
TweenId direct(GameObject* obj, Kind kind, bool local, std::uint8_t axes, Vec3 to, float duration,
               TweenOptions&& options) {
    if (!obj) return 0;
    Tween t;
    t.kind = kind;
    t.local = local;
    t.axes = axes;
    t.target = obj;
    t.to = to;
    t.duration = duration < 0 ? 0 : duration;
    t.delay = options.delay < 0 ? 0 : options.delay;
    t.ease = options.ease;
    t.onComplete = std::move(options.onComplete);
    return engine().start(std::move(t));
}

}  // namespace

TweenId Tweens::moveTo(GameObject* obj, TweenKeys keys) {
    if (!obj) return 0;
    return engine().start(fromKeyed(obj, Kind::Move, readKeys(keys, "position")));
}

// The object is moved during the call, even when a delay is given, and then waits there. `here`
// has to be read before that jump, since it becomes the end value; only the axes named in the
// table travel back.
TweenId Tweens::moveFrom(GameObject* obj, TweenKeys keys) {
    if (!obj) return 0;
    Keyed k = readKeys(keys, "position");
    // Jump to the values given now, and go back to where the object stands.
    const Vec3 here = k.local ? obj->localPosition() : obj->position();
    const Vec3 there = pick(here, k.values, k.axes);
    if (k.local) {
        obj->setLocalPosition(there);
    } else {
        obj->setPosition(there);
    }
    k.values = here;
    return engine().start(fromKeyed(obj, Kind::Move, std::move(k)));
}

TweenId Tweens::scaleTo(GameObject* obj, TweenKeys keys) {
    if (!obj) return 0;
    return engine().start(fromKeyed(obj, Kind::Scale, readKeys(keys, "scale")));
}

TweenId Tweens::move(GameObject* obj, Vec3 to, float duration, TweenOptions o) {
    return direct(obj, Kind::Move, false, AxisAll, to, duration, std::move(o));
}
TweenId Tweens::moveX(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Move, false, AxisX, {to, 0, 0}, duration, std::move(o));
}
TweenId Tweens::moveY(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Move, false, AxisY, {0, to, 0}, duration, std::move(o));
}
TweenId Tweens::moveZ(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Move, false, AxisZ, {0, 0, to}, duration, std::move(o));
}
TweenId Tweens::localMove(GameObject* obj, Vec3 to, float duration, TweenOptions o) {
    return direct(obj, Kind::Move, true, AxisAll, to, duration, std::move(o));
}
TweenId Tweens::localMoveX(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Move, true, AxisX, {to, 0, 0}, duration, std::move(o));
}
TweenId Tweens::localMoveY(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Move, true, AxisY, {0, to, 0}, duration, std::move(o));
}
TweenId Tweens::localMoveZ(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Move, true, AxisZ, {0, 0, to}, duration, std::move(o));
}
TweenId Tweens::scale(GameObject* obj, Vec3 to, float duration, TweenOptions o) {
    return direct(obj, Kind::Scale, true, AxisAll, to, duration, std::move(o));
}
// Uniform form: the same factor becomes the end value on all three axes, whatever proportions the
// object has now.
TweenId Tweens::scale(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Scale, true, AxisAll, {to, to, to}, duration, std::move(o));
}
TweenId Tweens::scaleX(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Scale, true, AxisX, {to, 0, 0}, duration, std::move(o));
}
TweenId Tweens::scaleY(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Scale, true, AxisY, {0, to, 0}, duration, std::move(o));
}
TweenId Tweens::scaleZ(GameObject* obj, float to, float duration, TweenOptions o) {
    return direct(obj, Kind::Scale, true, AxisZ, {0, 0, to}, duration, std::move(o));
}

// The strength travels in `to`, and the centre of the swing is the local position read once the
// delay is over. A vibrato of 0 or less holds the object still for the duration. The easing in the
// options is not used.
TweenId Tweens::shakePosition(GameObject* obj, float duration, Vec3 strength, int vibrato,
                              TweenOptions o) {
    if (!obj) return 0;
    Tween t;
    t.kind = Kind::Shake;
    t.local = true;
    t.axes = AxisAll;
    t.target = obj;
    t.to = strength;
    t.vibrato = vibrato < 0 ? 0 : vibrato;
    t.duration = duration < 0 ? 0 : duration;
    t.delay = o.delay < 0 ? 0 : o.delay;
    t.ease = Ease::Linear;
    t.onComplete = std::move(o.onComplete);
    return engine().start(std::move(t));
}

void Tweens::kill(TweenId id) {
    engine().kill(id);
}
int Tweens::kill(GameObject* obj) {
    return engine().kill(obj);
}
void Tweens::killAll() {
    engine().killAll();
}
bool Tweens::isRunning(TweenId id) {
    return engine().isRunning(id);
}
bool Tweens::isTweening(const GameObject* obj) {
    return engine().isTweening(obj);
}
int Tweens::runningCount() {
    return engine().running();
}
// Goes through the same check as the first started tween, so calling both leaves a single system
// entry.
void Tweens::install(World& world) {
    engine().install(world);
}

}  // namespace wp
