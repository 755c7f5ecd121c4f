#pragma once
// Horizontal alignment of text lines, as scene files name it: "left", "center", "right".
#include <string_view>

namespace wp {

enum class TextAlign { Left, Center, Right };

inline bool parseTextAlign(std::string_view s, TextAlign& out) {
    if (s == "left")
        out = TextAlign::Left;
    else if (s == "center" || s == "centre")
        out = TextAlign::Center;
    else if (s == "right")
        out = TextAlign::Right;
    else
        return false;
    return true;
}

}  // namespace wp
