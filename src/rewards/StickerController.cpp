/*
 * Keeps the stickers of the book's current page in three places: a list in memory, that page's
 * file and the pieces in the scene. Adding, moving and removing take one path: the list is edited,
 * save writes all of it, and load reads the file back and rebuilds the pieces. The list has to be
 * read from the page's file before anything is saved, or the save would replace the stored
 * stickers with an empty list. A load that finds a file replaces the pieces, so piece pointers
 * from before it must not be kept.
 */
#include "rewards/StickerController.h"

#include <algorithm>

#include <cstdio>

#include "app/SettingKeys.h"
#include "engine/content/Prefab.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/DataFile.h"
#include "engine/store/RecordFile.h"
#include "engine/store/Stores.h"

namespace wp {

WP_COMPONENT(StickerController, t) {
    t.op("save", &StickerController::save);
    t.op("load", &StickerController::load);
}

namespace {
constexpr const char* kTemplates = "prefabs/";

std::string pointText(Vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}
}  // namespace

// The data folder path ends with a separator, so the name lands inside the folder.
std::string StickerController::stickerFile() {
    return Stores::profileFolder() + std::string(key::StickerFile);
}

// Page 0, or anything below it, uses the plain sticker file. Later pages carry their number
// counted from one, so page 1 ends in "2.dat".
std::string StickerController::pageFile(int page) {
    if (page <= 0) return stickerFile();
    return Stores::profileFolder() + std::string(key::StickerPageFile) + std::to_string(page + 1) +
           ".dat";
}

// Only the controller that claims the instance reads the file. Nothing is placed here; pieces
// appear with the first load.
void StickerController::awake() {
    if (!claimInstance()) return;
    readCollection();
}

// Start from what earlier runs saved: every save rewrites the whole file from this list.
void StickerController::readCollection() {
    const std::string file = pageFile(page_);
    masterStickerList.clear();
    if (auto data = RecordFile::load<StickerData>(file))
        masterStickerList = std::move(data->stickerList);
    // The file is set aside before the list is cut and saved over it, so the surplus stickers are
    // still kept there.
    if (masterStickerList.size() > kMaxStickers) {
        AtomicFile::setAside(file, "more stickers (" + std::to_string(masterStickerList.size()) +
                                       ") than the book holds");
        masterStickerList.resize(kMaxStickers);
        save();
    }
}

// The old pieces are cleared here because load returns early when the new page has no file yet,
// which would leave them standing. page_ must change before the read, as it picks the file.
void StickerController::usePage(int page) {
    clearPlaced();
    page_ = std::max(0, page);
    readCollection();
    load();
}

void StickerController::saveSticker(Vec3 stickerLocation, std::string stickerName) {
    if (full()) {
        Log::write("Sticker \"" + stickerName + "\" not placed: the book holds " +
                   std::to_string(kMaxStickers) + " stickers");
        return;
    }
    Log::write(pointText(stickerLocation));
    Sticker sticker;
    sticker.name = std::move(stickerName);
    sticker.locationX = stickerLocation.x;
    sticker.locationY = stickerLocation.y;
    sticker.locationZ = stickerLocation.z;
    masterStickerList.push_back(std::move(sticker));
    save();
    if (Instance) Instance->load();
}

void StickerController::save() {
    StickerData data;
    data.stickerList = masterStickerList;
    RecordFile::save(pageFile(page_), data);
}

void StickerController::load() {
    // No file, or one set aside as unreadable: nothing to place.
    std::optional<StickerData> data = RecordFile::load<StickerData>(pageFile(page_));
    if (!data) return;
    clearPlaced();
    Scene* scene = gameObject().scene();
    if (!scene) return;
    const std::size_t count = std::min(data->stickerList.size(), kMaxStickers);
    // The index counts entries, not pieces: if the second of three has no template, placed_ holds
    // indexes 0 and 2.
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const Sticker& s = data->stickerList[static_cast<std::size_t>(i)];
        const Vec3 at{s.locationX, s.locationY, s.locationZ};
        GameObject* piece = Prefab::instantiate(kTemplates + s.name, *scene, at);
        if (!piece) {
            Log::write("Sticker \"" + s.name + "\" at " + pointText(at) +
                       " skipped: no piece template");
            continue;
        }
        placed_.push_back({piece, i});
    }
}

void StickerController::moveSticker(int index, Vec3 stickerLocation) {
    if (index < 0 || index >= static_cast<int>(masterStickerList.size())) return;
    Sticker& s = masterStickerList[static_cast<std::size_t>(index)];
    s.locationX = stickerLocation.x;
    s.locationY = stickerLocation.y;
    s.locationZ = stickerLocation.z;
    save();
    load();
}

// Later stickers move down one place: after removing 2, the former 3 is 2. The load at the end
// gives the pieces their new indexes.
void StickerController::removeSticker(int index) {
    if (index < 0 || index >= static_cast<int>(masterStickerList.size())) return;
    masterStickerList.erase(masterStickerList.begin() + index);
    save();
    load();
}

void StickerController::clearPlaced() {
    for (auto& p : placed_)
        if (GameObject* piece = p.piece.get()) GameObject::destroy(piece);
    placed_.clear();
}

// A position in this result can differ from the place in the collection, since skipped and
// destroyed pieces are left out; indexOf gives the real one.
std::vector<GameObject*> StickerController::placed() const {
    std::vector<GameObject*> out;
    for (const auto& p : placed_)
        if (GameObject* piece = p.piece.get(); piece && !piece->isDestroyed()) out.push_back(piece);
    return out;
}

int StickerController::indexOf(const GameObject* piece) const {
    for (const auto& p : placed_)
        if (piece && p.piece.get() == piece) return p.index;
    return -1;
}

}  // namespace wp
