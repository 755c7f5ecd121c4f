/*
 * Keeps typed values in a map of variants, filled once from the file by the constructor. The
 * public save functions go through save(), which changes the map and has persist() rewrite the
 * whole file; the load functions go through load(), which reads memory only. On disk each value
 * carries a type tag, so an integer and a float stay distinct after a restart. With an empty path_
 * persist() succeeds without writing.
 */
#include "engine/store/SaveStore.h"

#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoreDocument.h"

namespace wp {
namespace {

constexpr const char* format = "wordpets-savefile";

// The type names as the file spells them, in the order of SaveStore::Value.
constexpr const char* typeNames[] = {"bool", "int32", "float", "string"};
// Both arrays are indexed by Value::index(). Reordering the variant without them would write wrong
// type tags, and files saved earlier would no longer match.
constexpr const char* typeNouns[] = {"a bool", "an int32", "a float", "a string"};

using Json = StoreDocument::Json;

}  // namespace

SaveStore::SaveStore(std::filesystem::path dataFolder) {
    if (dataFolder.empty()) return;
    path_ = std::move(dataFolder) / fileName;
    // An entry {"type": T, "value": V} whose value fits its type.
    const auto readTyped = [](const Json& entry) -> std::optional<Value> {
        // Both members must be known to exist before the lookups below, because operator[] on a
        // const Json has no defined result for an absent key.
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value"))
            return std::nullopt;
        const Json& type = entry["type"];
        const Json& v = entry["value"];
        if (type == "bool" && v.is_boolean()) return v.get<bool>();
        if (type == "int32") {
            if (auto n = StoreDocument::toInt32(v)) return *n;
        } else if (type == "float") {
            if (auto f = StoreDocument::toFloat(v)) return *f;
        } else if (type == "string" && v.is_string()) {
            return v.get<std::string>();
        }
        // Reached for an unknown type name and for a value that does not fit its tag: {"type":
        // "int32", "value": "5"} ends here because toInt32 refuses a string.
        return std::nullopt;
    };
    const auto unreadable = [](const std::string& key) {
        return "entry \"" + key + "\" is not a typed value";
    };
    if (auto loaded = StoreDocument::readValues<Value>(path_, format, readTyped, unreadable))
        values_ = std::move(*loaded);
}

bool SaveStore::exists(const std::string& key) const {
    return values_.count(key) != 0;
}

// The parameter's exact type picks the variant alternative in these functions, and so the type tag
// in the file.
bool SaveStore::saveBool(const std::string& key, bool value) {
    return save(key, value);
}
bool SaveStore::saveInt(const std::string& key, std::int32_t value) {
    return save(key, value);
}
bool SaveStore::saveFloat(const std::string& key, float value) {
    return save(key, value);
}

bool SaveStore::saveString(const std::string& key, const std::string& value) {
    if (!StoreDocument::isStorableText(value)) {
        Log::write("Save value \"" + key + "\" not saved: the text is not valid UTF-8");
        return false;
    }
    return save(key, value);
}

std::optional<bool> SaveStore::loadBool(const std::string& key) const {
    return load<bool>(key);
}
std::optional<std::int32_t> SaveStore::loadInt(const std::string& key) const {
    return load<std::int32_t>(key);
}
std::optional<float> SaveStore::loadFloat(const std::string& key) const {
    return load<float>(key);
}
std::optional<std::string> SaveStore::loadString(const std::string& key) const {
    return load<std::string>(key);
}

bool SaveStore::deleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return true;
    return persist();
}

bool SaveStore::deleteAll() {
    // The file is not removed; it is rewritten with an empty values object, which loads as an
    // empty store.
    values_.clear();
    return persist();
}

// Only the exact alternative matches and nothing is converted: after saveInt("a", 3),
// loadFloat("a") is nullopt and logs that the value is an int32, not a float.
template <class T>
std::optional<T> SaveStore::load(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        Log::write("Save value \"" + key + "\" not found");
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    Log::write("Save value \"" + key + "\" is " + typeNouns[it->second.index()] + ", not " +
               typeNouns[Value(T{}).index()]);
    return std::nullopt;
}

bool SaveStore::save(const std::string& key, Value value) {
    // Checked before the map changes, since a bad key left in values_ would also block the writing
    // of the good ones.
    if (!StoreDocument::isStorableText(key)) {
        Log::write("Save value not saved: its key is not valid UTF-8");
        return false;
    }
    values_[key] = std::move(value);
    return persist();
}

bool SaveStore::persist() const {
    if (path_.empty()) return true;
    Json values = Json::object();
    for (const auto& entry : values_) {
        // The lambda names Json as its return type because std::visit needs one result type for
        // all alternatives.
        Json v = std::visit(
            [](const auto& x) -> Json {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>) {
                    return StoreDocument::floatValue(x);
                } else {
                    return x;
                }
            },
            entry.second);
        // A float 0.5 under "a" becomes "a": {"type": "float", "value": "0.5"}, the shape
        // readTyped takes apart.
        values[entry.first] = {{"type", typeNames[entry.second.index()]}, {"value", v}};
    }
    return StoreDocument::write(path_, format, {{"values", values}});
}

}  // namespace wp
