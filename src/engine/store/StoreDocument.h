#pragma once
// The JSON envelope shared by the store files: {"format": F, "version": V, ...}. The format
// name is the file's magic, so a file from elsewhere is recognised as foreign instead of
// being half-read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/store/AtomicFile.h"

namespace wp {

class StoreDocument {
  public:
    using Json = nlohmann::ordered_json;

    // The one layout version this build reads and writes.
    static constexpr int version = 1;
    // What a store of each kind may grow to: settings and saves are a few kilobytes; the
    // progress record of the most played child stays well under a megabyte.
    static constexpr std::size_t kMaxSmallFileBytes = 1u << 20;
    static constexpr std::size_t kMaxProgressFileBytes = 8u << 20;
    // No store nests deeper than a handful of levels.
    static constexpr int kMaxDepth = 32;

    // The document in `path`. A missing file is nullopt, quietly. A file larger than
    // `maxBytes` (checked before it is read), nested deeper than kMaxDepth (checked before
    // it is parsed), not JSON, not of `format`, or of another version is set aside (one log
    // line) and is nullopt.
    static std::optional<Json> read(const std::filesystem::path& path, std::string_view format,
                                    std::size_t maxBytes);

    // How deep the arrays and objects of JSON text nest (0 for a plain value), counted
    // without parsing it; brackets inside strings do not count.
    static int nestingDepth(std::string_view text);

    // Writes `body` (an object; its members follow the envelope) atomically. False, with one
    // log line, when the document cannot be written.
    static bool write(const std::filesystem::path& path, std::string_view format, const Json& body);

    // True when `text` can be kept in a store file: JSON text must be valid UTF-8.
    static bool isStorableText(std::string_view text);

    // Values as the store files hold them. A float is kept as its shortest round-trip text
    // ("0.1", "-0", "1e-38", "inf", "nan"), so it reads back bit for bit; JSON numbers
    // cannot hold -0 exactly in every reader, nor infinities and NaN at all.
    static Json floatValue(float value);
    static std::optional<float> toFloat(const Json& value);
    // A JSON integer within the 32-bit signed range.
    static std::optional<std::int32_t> toInt32(const Json& value);

    // The "values" object of the document of `format` in `path` (a small file: at most
    // kMaxSmallFileBytes), each entry read by
    // `readEntry`. Nothing for a missing or foreign file (see read), and for a file with no
    // values object or with an entry that `readEntry` cannot read: any entry this build
    // cannot understand makes the whole file suspect, so it is set aside (with the reason
    // `unreadable(key)`) rather than the entry silently dropped at the next write.
    template <class Value>
    static std::optional<std::map<std::string, Value>> readValues(
        const std::filesystem::path& path, std::string_view format,
        const std::function<std::optional<Value>(const Json&)>& readEntry,
        const std::function<std::string(const std::string& key)>& unreadable) {
        std::optional<Json> doc = read(path, format, kMaxSmallFileBytes);
        if (!doc) return std::nullopt;
        auto valuesIt = doc->find("values");
        if (valuesIt == doc->end() || !valuesIt->is_object()) {
            AtomicFile::setAside(path, "no values object");
            return std::nullopt;
        }
        std::map<std::string, Value> loaded;
        for (auto it = valuesIt->begin(); it != valuesIt->end(); ++it) {
            std::optional<Value> value = readEntry(*it);
            if (!value) {
                AtomicFile::setAside(path, unreadable(it.key()));
                return std::nullopt;
            }
            loaded[it.key()] = std::move(*value);
        }
        return loaded;
    }
};

}  // namespace wp
