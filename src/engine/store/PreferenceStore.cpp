/*
 * Keeps integer and string settings in a map that the constructor fills once from the file and
 * that the getters read. The setters check the text, change the map and then have persist()
 * rewrite the whole file, so disk follows memory. An empty path_ marks a memory-only store, for
 * which persist() reports success without writing.
 */
#include "engine/store/PreferenceStore.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/StoreDocument.h"

namespace wp {
namespace {
constexpr const char* format = "wordpets-preferences";
}

PreferenceStore::PreferenceStore(std::filesystem::path dataFolder) {
    if (dataFolder.empty()) return;
    path_ = std::move(dataFolder) / fileName;
    const auto readEntry = [](const StoreDocument::Json& v) -> std::optional<Value> {
        if (v.is_string()) return v.get<std::string>();
        // toInt32 refuses fractions, booleans and numbers out of range, so 3000000000 makes
        // readValues set the whole file aside instead of loading a wrapped value.
        if (std::optional<std::int32_t> n = StoreDocument::toInt32(v)) return *n;
        return std::nullopt;
    };
    const auto unreadable = [](const std::string& key) {
        return "value of \"" + key + "\" is neither a 32-bit integer nor a string";
    };
    if (auto loaded = StoreDocument::readValues<Value>(path_, format, readEntry, unreadable))
        values_ = std::move(*loaded);
}

std::int32_t PreferenceStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const auto* n = std::get_if<std::int32_t>(&it->second)) return *n;
    Log::write("Preference \"" + key + "\" holds a string, read as the integer 0");
    return 0;
}

std::string PreferenceStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    Log::write("Preference \"" + key + "\" holds an integer, read as the empty string");
    return {};
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

bool PreferenceStore::setInt(const std::string& key, std::int32_t value) {
    return set(key, value);
}

bool PreferenceStore::setString(const std::string& key, const std::string& value) {
    if (!StoreDocument::isStorableText(value)) {
        Log::write("Preference \"" + key + "\" not set: the text is not valid UTF-8");
        return false;
    }
    return set(key, value);
}

bool PreferenceStore::deleteKey(const std::string& key) {
    // An absent key leaves the map as it was, so this succeeds without a disk write.
    if (values_.erase(key) == 0) return true;
    return persist();
}

bool PreferenceStore::deleteAll() {
    values_.clear();
    return persist();
}

bool PreferenceStore::set(const std::string& key, Value value) {
    // The key is checked before the map is touched: one bad key in values_ would make each later
    // persist() fail for as long as it stayed there.
    if (!StoreDocument::isStorableText(key)) {
        Log::write("Preference not set: its key is not valid UTF-8");
        return false;
    }
    values_[key] = std::move(value);
    return persist();
}

bool PreferenceStore::persist() const {
    if (path_.empty()) return true;
    StoreDocument::Json values = StoreDocument::Json::object();
    for (const auto& entry : values_) {
        // The held alternative becomes a plain JSON integer or string, the two kinds that
        // readEntry accepts.
        std::visit([&](const auto& v) { values[entry.first] = v; }, entry.second);
    }
    return StoreDocument::write(path_, format, {{"values", values}});
}

}  // namespace wp
