/*
 * Puts a frame's items in back-to-front order, so that drawing them in list order lets later ones
 * cover earlier ones where they overlap.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace wp {

bool drawsBefore(const DrawKey& a, const DrawKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.seq < b.seq;
}

void sortForDrawing(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return drawsBefore(a.key, b.key);
    });
}

}  // namespace wp
