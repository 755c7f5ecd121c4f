#include "engine/store/StoreDocument.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace wp {

namespace {

// The first key that an object of the text gives twice, read without building anything.
struct KeyWatch : nlohmann::json_sax<StoreDocument::Json> {
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::string repeated;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        keysOfOpenObjects.emplace_back();
        return true;
    }
    bool key(string_t& key) override {
        if (!keysOfOpenObjects.empty() && !keysOfOpenObjects.back().insert(key).second &&
            repeated.empty())
            repeated = key;
        return true;
    }
    bool end_object() override {
        if (!keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

}  // namespace

int StoreDocument::nestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<StoreDocument::Json> StoreDocument::read(const std::filesystem::path& path,
                                                       std::string_view format,
                                                       std::size_t maxBytes) {
    // A store never grows this big by itself: whatever made it, reading it whole could take
    // all the memory a phone has, so it is set aside unread.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) {
        AtomicFile::setAside(path, "it holds " + std::to_string(size) + " bytes, more than the " +
                                       std::to_string(maxBytes) + " a " + std::string(format) +
                                       " file may");
        return std::nullopt;
    }
    std::optional<std::string> text = AtomicFile::read(path);
    if (!text) return std::nullopt;
    if (text->size() > maxBytes) {  // grew while it was being read
        AtomicFile::setAside(path, "it holds more than the " + std::to_string(maxBytes) +
                                       " bytes a " + std::string(format) + " file may");
        return std::nullopt;
    }
    if (nestingDepth(*text) > kMaxDepth) {
        AtomicFile::setAside(path, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return std::nullopt;
    }
    // A key given twice has no single meaning; the parser would quietly keep one of the
    // two and the next save would lose the other, so such a file is set aside like any
    // other that cannot be understood. Looked for in a pass of its own: the parser's
    // callback form goes over a whole list again at the end of each of its elements, which
    // a list of many thousands turns into minutes.
    KeyWatch watch;
    if (!Json::sax_parse(*text, &watch)) {
        AtomicFile::setAside(path, "not readable JSON");
        return std::nullopt;
    }
    const std::string& repeated = watch.repeated;
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        AtomicFile::setAside(path, "not readable JSON");
        return std::nullopt;
    }
    if (!repeated.empty()) {
        AtomicFile::setAside(path, "the key \"" + repeated + "\" appears twice");
        return std::nullopt;
    }
    auto formatIt = doc.is_object() ? doc.find("format") : doc.end();
    if (formatIt == doc.end() || !formatIt->is_string() || *formatIt != format) {
        AtomicFile::setAside(path, "not a " + std::string(format) + " file");
        return std::nullopt;
    }
    auto versionIt = doc.find("version");
    if (versionIt == doc.end() || !versionIt->is_number_integer() || *versionIt != version) {
        AtomicFile::setAside(path, "unknown " + std::string(format) + " version");
        return std::nullopt;
    }
    return doc;
}

bool StoreDocument::write(const std::filesystem::path& path, std::string_view format,
                          const Json& body) {
    Json doc = Json::object();
    doc["format"] = format;
    doc["version"] = version;
    if (body.is_object()) {
        // A body member called "format" or "version" would replace the envelope's own value here.
        for (auto it = body.begin(); it != body.end(); ++it) doc[it.key()] = it.value();
    }
    std::string text;
    try {
        // dump() throws on invalid UTF-8. That happens before AtomicFile is called, so the earlier
        // file stays as it was.
        text = doc.dump(2);
    } catch (const nlohmann::json::exception& e) {
        Log::write("Could not write " + path.string() + ": " + e.what());
        return false;
    }
    text += '\n';
    return AtomicFile::write(path, text);
}

// Runs the same dump() that write() depends on, so the two agree on what is valid.
bool StoreDocument::isStorableText(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

StoreDocument::Json StoreDocument::floatValue(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 64 characters always hold a float's shortest form
    return std::string(buffer, end);
}

std::optional<float> StoreDocument::toFloat(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    float result = 0.0f;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, result);
    // Requiring end == last refuses trailing characters, as in "0.5x", and ec refuses text outside
    // the float range, such as "1e99".
    if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
    return result;
}

std::optional<std::int32_t> StoreDocument::toInt32(const Json& value) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // Unsigned must be tested first, since is_number_integer() is true for it too:
    // 18446744073709551615 read as int64 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(highest)) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n < lowest || n > highest) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

}  // namespace wp
