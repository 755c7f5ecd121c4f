/*
 * Converts JSON values to plain text, and text back to integers or JSON. Failures come back as an
 * empty optional, so callers need no exception handling.
 */
#include "engine/content/JsonText.h"

#include "engine/core/DecimalText.h"

#include <charconv>
#include <limits>

namespace wp {

std::string JsonText::of(const nlohmann::json& value) {
    using V = nlohmann::json::value_t;
    switch (value.type()) {
        case V::null:
        case V::discarded:
            return "";
        case V::boolean:
            return value.get<bool>() ? "True" : "False";
        case V::string:
            return value.get_ref<const std::string&>();
        case V::number_integer:
            return std::to_string(value.get<std::int64_t>());
        // The JSON library stores parsed non-negative integers as unsigned, so 7 comes through
        // here and -7 through the case above.
        case V::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case V::number_float: {
            // Shortest text that reads back as the same double: 0.5, 3 (for 3.0), 1e+21.
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof(buf), value.get<double>());
            // to_chars writes no terminating zero, so the end pointer sets the length.
            return std::string(buf, r.ptr);
        }
        default:
            return value.dump();
    }
}

// A key that is present with a null value gives "", which differs from the empty optional of a
// missing key.
std::optional<std::string> JsonText::at(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return of(*it);
}

std::optional<std::int32_t> JsonText::toInt32(std::string_view text) {
    return DecimalText::toInt32(text);
}

std::optional<nlohmann::json> JsonText::parse(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace wp
