#pragma once
// Small settings by key: 32-bit integers and strings. An absent integer reads as 0 and an
// absent string as "". Kept in DATA_FOLDER/preferences.json; every change is written to disk
// (atomically) before the call returns, so a crash never loses a setting.
// The values are read once, when the store opens: keep one store per folder (Stores does).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace wp {

class PreferenceStore {
  public:
    static constexpr const char* fileName = "preferences.json";

    // Reads the file, if there is one; a corrupt file is set aside and the store starts
    // empty. An empty folder keeps the values in memory only and writes nothing.
    explicit PreferenceStore(std::filesystem::path dataFolder);

    // A key holding a string reads as 0 here (and an integer as "" below), with a log line.
    std::int32_t getInt(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool hasKey(const std::string& key) const;

    // Each returns false (and logs) when the change could not be written to disk; the value
    // still holds for the rest of the run and is written with the next change. A string that
    // is not valid UTF-8, or such a key, is refused and changes nothing.
    bool setInt(const std::string& key, std::int32_t value);
    bool setString(const std::string& key, const std::string& value);
    bool deleteKey(const std::string& key);
    bool deleteAll();

    // Where the values are kept (empty for a memory-only store).
    const std::filesystem::path& filePath() const { return path_; }

  private:
    using Value = std::variant<std::int32_t, std::string>;
    bool set(const std::string& key, Value value);
    bool persist() const;

    std::filesystem::path path_;
    std::map<std::string, Value> values_;
};

}  // namespace wp
