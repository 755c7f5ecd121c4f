#pragma once
// Typed values by key: bool, 32-bit integer, 32-bit float and string, with an existence test.
// Kept in DATA_FOLDER/savefile.json and written atomically on every change. A value keeps its
// type: loading it as another type, or loading an absent key, fails with a log line. Floats
// come back bit for bit.
// The values are read once, when the store opens: keep one store per folder (Stores does).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace wp {

class SaveStore {
  public:
    static constexpr const char* fileName = "savefile.json";

    // Reads the file, if there is one; a corrupt file is set aside and the store starts
    // empty. An empty folder keeps the values in memory only and writes nothing.
    explicit SaveStore(std::filesystem::path dataFolder);

    bool exists(const std::string& key) const;

    // Each returns false (and logs) when the change could not be written to disk; the value
    // still holds for the rest of the run and is written with the next change. A string that
    // is not valid UTF-8, or such a key, is refused and changes nothing.
    bool saveBool(const std::string& key, bool value);
    bool saveInt(const std::string& key, std::int32_t value);
    bool saveFloat(const std::string& key, float value);
    bool saveString(const std::string& key, const std::string& value);

    std::optional<bool> loadBool(const std::string& key) const;
    std::optional<std::int32_t> loadInt(const std::string& key) const;
    std::optional<float> loadFloat(const std::string& key) const;
    std::optional<std::string> loadString(const std::string& key) const;

    bool deleteKey(const std::string& key);
    bool deleteAll();

    // Where the values are kept (empty for a memory-only store).
    const std::filesystem::path& filePath() const { return path_; }

  private:
    using Value = std::variant<bool, std::int32_t, float, std::string>;
    bool save(const std::string& key, Value value);
    template <class T>
    std::optional<T> load(const std::string& key) const;
    bool persist() const;

    std::filesystem::path path_;
    std::map<std::string, Value> values_;
};

}  // namespace wp
