/*
 * Works out sticker progress from two stored numbers and a text list. The list is read afresh on
 * each call that needs it. Its order is the earning order, so the stored count is also the index
 * of the next sticker.
 */
#include "rewards/StickerAlbum.h"

#include <algorithm>
#include <sstream>

#include "app/SettingKeys.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/store/Stores.h"

namespace wp {

std::vector<StickerAlbum::Entry> StickerAlbum::entries() {
    std::vector<Entry> out;
    auto text = ContentLoader::instance().text(kOrderFile);
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank lines too, so the number in the log matches the file.
        ++number;
        std::istringstream words(line);
        Entry e;
        std::string extra;
        if (!(words >> e.name)) continue;  // a blank line
        if (!(words >> e.picture) || (words >> extra)) {
            Log::write(std::string(kOrderFile) + " line " + std::to_string(number) +
                       " skipped: expected a template name and a picture");
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

int StickerAlbum::earnedCount() {
    const int total = static_cast<int>(entries().size());
    // The stored count can exceed the list's length: 12 stored with 10 listed gives 10.
    return std::clamp(Stores::prefs().getInt(std::string(key::Stickers)), 0, total);
}

bool StickerAlbum::allEarned() {
    const int total = static_cast<int>(entries().size());
    return total > 0 && Stores::prefs().getInt(std::string(key::Stickers)) >= total;
}

int StickerAlbum::pages() {
    return 1 + std::clamp(Stores::prefs().getInt(std::string(key::StickerPages)), 0, kMaxPages - 1);
}

bool StickerAlbum::addPage() {
    const int have = pages();
    if (have >= kMaxPages) return false;
    // The preference holds the pages beyond the first, so the present total is the new value: with
    // 1 page it stores 1, and pages() then gives 2.
    Stores::prefs().setInt(std::string(key::StickerPages), have);
    return true;
}

StickerAlbum::Entry StickerAlbum::earnNext() {
    const std::vector<Entry> all = entries();
    const int total = static_cast<int>(all.size());
    // A negative count (a hand-edited file) starts again from the first sticker.
    const int earned = std::max(0, Stores::prefs().getInt(std::string(key::Stickers)));
    if (earned >= total) return {};
    Stores::prefs().setInt(std::string(key::Stickers), earned + 1);
    // The old count is the index: with 3 earned, entry 3, the fourth, is returned and 4 is stored.
    return all[static_cast<std::size_t>(earned)];
}

}  // namespace wp
