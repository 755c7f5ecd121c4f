#pragma once
// Numbers typed or stored as decimal text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace wp {

class DecimalText {
  public:
    // A decimal 32-bit integer: optional blanks (space, tab, line ends) around, an optional
    // sign, digits only. "7", " -3 " and "+12" read; "3.0", "1e3", "1 2", "" and
    // "2147483648" do not.
    static std::optional<std::int32_t> toInt32(std::string_view text);
};

}  // namespace wp
