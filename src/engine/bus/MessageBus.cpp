/*
 * Keeps the process-wide table of listeners by message type and delivers each post to them before
 * returning. post walks the type's entries by index, calls them through the pointers stored in
 * their Listener, and raises a delivery count meanwhile. While that count is above zero a removal
 * only marks its entry, and the outermost post of the type erases the marked ones at the end.
 * Adding, removing and querying share one search that compares target and operation and passes
 * over marked entries.
 */
#include "engine/bus/MessageBus.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace wp {

namespace {

struct Entry {
    MessageBus::Listener listener;
    std::string typeName;  // kept so a target that is gone can still be named
    bool removed = false;
};

// Listeners of one message type. Entries are only erased when no delivery of the type is
// running; until then a removed entry is just marked.
struct TypeList {
    // In order of registration, which is also the order of delivery.
    std::vector<Entry> entries;
    // Entries not marked removed; this is what listenerCount reports, so it can be less than
    // entries.size() during a delivery.
    size_t live = 0;
    // Posts of this type now on the call stack: 2 when a listener posts the same type again. A
    // count is needed because a flag would be cleared by the inner post while the outer one is
    // still walking the entries.
    int delivering = 0;
    bool dirty = false;
};

// Together with std::equal_to<> this lets find take a string_view without building a std::string.
// The standard guarantees that both hash alike for the same characters.
struct TypeHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Node-based, so a TypeList stays where it is while listeners add new types.
using Registry = std::unordered_map<std::string, TypeList, TypeHash, std::equal_to<>>;

// Built on first call, so listeners can register even while other static objects are still being
// constructed.
Registry& registry() {
    static Registry r;
    return r;
}

// Shifts the indexes of the entries, so it may run only when no post of the type is walking them.
// live stays as it is, since markRemoved has already lowered it.
void compact(TypeList& list) {
    std::erase_if(list.entries, [](const Entry& e) { return e.removed; });
    list.dirty = false;
}

// The index must be that of an entry not yet marked, or live would be lowered twice for it.
void markRemoved(TypeList& list, size_t i) {
    list.entries[i].removed = true;
    --list.live;
    if (list.delivering > 0) {
        list.dirty = true;
    } else {
        list.entries.erase(list.entries.begin() + static_cast<long>(i));
    }
}

// Skipping marked entries means a listener removed and added again during a delivery gets a fresh
// entry at the end, which that delivery does not reach.
long find(const TypeList& list, const MessageBus::Listener& l) {
    for (size_t i = 0; i < list.entries.size(); ++i)
        if (!list.entries[i].removed && list.entries[i].listener == l) return static_cast<long>(i);
    return -1;
}

nlohmann::json toJson(const MessageData& data) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, float>) {
                // The float's own shortest text, so 0.1f is reported as 0.1.
                char buf[32];
                auto r = std::to_chars(buf, buf + sizeof(buf), v);
                // to_chars writes no terminating zero, so the text is cut at r.ptr before strtod
                // reads it.
                return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
            } else {
                return v;
            }
        },
        data);
}

}  // namespace

// The case numbers are positions in the MessageData variant; reordering its alternatives means
// changing them here too.
std::string_view messageDataKind(const MessageData& data) {
    switch (data.index()) {
        case 1:
            return "string";
        case 2:
            return "int";
        case 3:
            return "float";
        case 4:
            return "bool";
        default:
            return "none";
    }
}

namespace busdetail {
std::string describeComponent(const Component& c) {
    return std::string(c.typeName()) + " on " + c.gameObject().name();
}
std::string componentTypeName(const Component& c) {
    return std::string(c.typeName());
}
std::string describeType(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : type.name();
    // The demangler allocates its result with malloc, so it is released with free; on failure d is
    // null, which free accepts.
    std::free(d);
    return out;
}
}  // namespace busdetail

std::string MessageBus::Listener::describeTarget() const {
    return describe_ ? describe_(key_.target) : std::string("?");
}

void MessageBus::post(const void* sender, std::string_view type, MessageData data, float delay) {
    (void)sender;
    if (delay != 0) {
        Log::write("MessageBus: " + std::string(type) +
                   " posted with a delay; messages are delivered at once");
    }
    // Traced before the lookup, so a message without listeners shows up in the trace as well.
    if (Trace::enabled()) {
        Trace::emit({{"kind", "message"}, {"type", std::string(type)}, {"data", toJson(data)}});
    }

    auto it = registry().find(type);
    if (it == registry().end()) return;
    TypeList& list = it->second;

    ++list.delivering;
    // Listeners added while this runs sit beyond `n` and wait for the next post.
    const size_t n = list.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = list.entries[i];
        if (e.removed) continue;
        const Listener& l = e.listener;
        // This test has to come before anything reads the target. The log line uses the stored
        // type name because describe_ would read the freed object.
        if (l.watched_ && l.life_.expired()) {
            Log::write("MessageBus: listener " + e.typeName + " for " + std::string(type) +
                       " no longer exists; removed");
            markRemoved(list, i);
            continue;
        }
        // The entry may move while the listener runs (others add listeners): copy what the
        // call and its log line need.
        const HandlerKey key = l.key_;
        const Listener::Invoke invoke = l.invoke_;
        const Listener::Describe describe = l.describe_;
        const char* expects = l.expects_;
        // False means the data was of another kind and the operation was not called.
        if (!invoke(const_cast<void*>(key.target), key, data)) {
            Log::write("MessageBus: " + std::string(type) + " carries " +
                       std::string(messageDataKind(data)) + " but " + describe(key.target) +
                       " expects " + expects + "; listener skipped");
        }
    }
    // With nested posts of one type the count goes 2, 1, 0, and only the step to 0 compacts.
    if (--list.delivering == 0 && list.dirty) compact(list);
}

void MessageBus::addListener(std::string_view type, const Listener& listener) {
    // A default-made Listener has no trampoline and is ignored.
    if (!listener.invoke_) return;
    auto it = registry().find(type);
    if (it == registry().end()) it = registry().emplace(std::string(type), TypeList{}).first;
    TypeList& list = it->second;
    if (find(list, listener) >= 0) return;
    // Only the type: the object may not be attached yet when a constructor registers.
    list.entries.push_back(Entry{listener, listener.typeName_(listener.key_.target), false});
    ++list.live;
}

void MessageBus::removeListener(std::string_view type, const Listener& listener) {
    auto it = registry().find(type);
    if (it == registry().end()) return;
    long i = find(it->second, listener);
    if (i >= 0) markRemoved(it->second, static_cast<size_t>(i));
}

bool MessageBus::hasListener(std::string_view type, const Listener& listener) {
    auto it = registry().find(type);
    return it != registry().end() && find(it->second, listener) >= 0;
}

size_t MessageBus::listenerCount(std::string_view type) {
    auto it = registry().find(type);
    return it == registry().end() ? 0 : it->second.live;
}

void MessageBus::clear() {
    // The map's nodes are kept, because a post in progress may hold a reference to its TypeList.
    // Going backwards keeps the remaining indexes right when markRemoved erases at once.
    for (auto& [type, list] : registry()) {
        for (size_t i = list.entries.size(); i-- > 0;)
            if (!list.entries[i].removed) markRemoved(list, i);
    }
}

}  // namespace wp
