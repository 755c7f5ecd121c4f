#pragma once
// The records of the sticker file "sticker.dat": one placed sticker, and the whole file's
// content (every saved sticker, oldest first). Fields in this order.
#include <string>
#include <vector>

namespace wp {

struct Sticker {
    float locationX = 0;
    float locationY = 0;
    float locationZ = 0;
    std::string name;  // the piece template: "prefabs/" + name

    template <class V>
    void fields(V& v) {
        v("locationX", locationX);
        v("locationY", locationY);
        v("locationZ", locationZ);
        v("name", name);
    }
};

struct StickerData {
    static constexpr const char* recordType = "StickerData";
    std::vector<Sticker> stickerList;

    template <class V>
    void fields(V& v) {
        v("stickerList", stickerList);
    }
};

}  // namespace wp
