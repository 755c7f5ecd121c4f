#pragma once
// The text form of JSON values, the way the downloaded configurations are read and compared:
// true is "True", false is "False", a number is its shortest decimal form (3, 0.5, -12),
// a string is its own text without quotes, null is "", and an array or object is its JSON text.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wp {

class JsonText {
  public:
    static std::string of(const nlohmann::json& value);

    // The text form of object[key]; nothing when `object` is not an object or lacks the key.
    static std::optional<std::string> at(const nlohmann::json& object, std::string_view key);

    // A decimal 32-bit integer: optional spaces around, an optional sign, digits only.
    // "7", " -3 " and "+12" read; "3.0", "1e3", "" and "2147483648" do not.
    static std::optional<std::int32_t> toInt32(std::string_view text);

    // Parses text; nothing when it is not JSON.
    static std::optional<nlohmann::json> parse(std::string_view text);
};

}  // namespace wp
