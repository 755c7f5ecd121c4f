/*
 * Runs the sticker shelf and the dragging of stickers between it and the picture. At start the
 * shelf is built and measured, then a shelf page and a book page are shown. A drag begins in
 * pickUp, which copies a shelf sticker, or in peel, which takes a placed one; both go through
 * lift, then carry moves the piece and drop decides where it ends up. One piece is held at a time,
 * and the StickerController keeps the list of placed stickers. Shelf pages (page_) and book pages
 * (bookPage_) turn independently.
 */
#include "rewards/StickerBook.h"

#include <algorithm>
#include <cmath>

#include "app/AudioManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "rewards/PlacedSticker.h"
#include "rewards/StickerController.h"
#include "rewards/TraySticker.h"

namespace wp {

WP_COMPONENT(StickerBook, t) {
    t.field("picture", &StickerBook::picture)
        .field("shelfY", &StickerBook::shelfY)
        .field("slotPitch", &StickerBook::slotPitch)
        .field("previousBtn", &StickerBook::previousBtn)
        .field("nextBtn", &StickerBook::nextBtn)
        .field("emptyHint", &StickerBook::emptyHint)
        .field("pagePreviousBtn", &StickerBook::pagePreviousBtn)
        .field("pageNextBtn", &StickerBook::pageNextBtn)
        .op("nextPage", &StickerBook::nextPage)
        .op("previousPage", &StickerBook::previousPage)
        .op("nextBookPage", &StickerBook::nextBookPage)
        .op("previousBookPage", &StickerBook::previousBookPage);
}

namespace {
constexpr float kStickerSize = 1.3f;  // the pictures' side in world units
constexpr float kHeldZ = -5;          // in front of every placed sticker
constexpr int kHeldOrder = 30;
constexpr float kHeldScale = 1.15f;  // lifted off the shelf
constexpr float kBackSeconds = 0.3f;
constexpr float kSettleSeconds = 0.15f;
// A placed sticker answers to the middle of its picture, past the clear border.
constexpr float kTouchShare = 0.85f;
}  // namespace

// The order matters: buildShelf reads entries_ and earned_, layOut sets perPage_, by which the
// page is then worked out, and showPage gives the slots their positions. With 5 to a shelf-full, 5
// earned opens page 0 and 6 earned page 1.
void StickerBook::start() {
    entries_ = StickerAlbum::entries();
    earned_ = StickerAlbum::earnedCount();
    buildShelf();
    layOut();
    // Open on the shelf-full that holds the newest sticker.
    page_ = earned_ > 0 ? (earned_ - 1) / perPage_ : 0;
    showPage();
    if (GameObject* hint = emptyHint.get()) {
        hint->setActive(earned_ == 0);
        if (earned_ == 0)
            if (auto* voice = hint->getComponent<SoundSource>()) voice->play();
    }

    bookPages_ = StickerAlbum::pages();
    if (StickerController::Instance) {
        turnBookPage(bookPages_ - 1);  // the newest page
    } else {
        Log::write("StickerBook: no StickerController in the scene; placed stickers are not shown");
    }
}

// A window made wider or narrower fits a different number of stickers on the shelf.
void StickerBook::update(float) {
    const Camera* camera = Camera::main();
    if (!camera || camera->aspect() == laidOutAspect_) return;
    const int first = page_ * perPage_;  // keep this sticker in view
    // layOut replaces perPage_, so the first sticker had to be noted before it. Going from 5 to 4
    // a page while on page 2, sticker 10 is found on page 10 / 4 = 2.
    layOut();
    page_ = std::min(first / perPage_, pageCount() - 1);
    showPage();
}

// Without a camera this assumes a view 10.24 wide centred on x 5.12, and the stored aspect of 0
// lets update lay the shelf out again once there is a camera.
void StickerBook::layOut() {
    const Camera* camera = Camera::main();
    laidOutAspect_ = camera ? camera->aspect() : 0;
    const float centreX = camera ? camera->center().x : 5.12f;
    const float width = camera ? 2 * camera->halfWidth() : 10.24f;
    const int n = std::max<int>(1, static_cast<int>(entries_.size()));
    const int withoutArrows = static_cast<int>(std::floor((width - 2 * kEdgeMargin) / slotPitch));
    // When the whole list fits between the edge margins there is one page and no arrow to make
    // room for. The lower limit of 1 keeps the later divisions by perPage_ valid.
    perPage_ =
        withoutArrows >= n
            ? n
            : std::max(1, static_cast<int>(std::floor((width - 2 * kArrowRoom) / slotPitch)));
    // The x of slot 0's middle, chosen so that the row is centred: 5 slots start 2 pitches left of
    // the centre.
    shelfLeft_ = centreX - static_cast<float>(perPage_ - 1) * slotPitch / 2;
    // The arrows stand at the screen's edges, whatever its shape.
    const float edge = width / 2 - kEdgeMargin - kArrowWidth / 2;
    if (previousBtn) previousBtn->setPosition({centreX - edge, shelfY, 0});
    if (nextBtn) nextBtn->setPosition({centreX + edge, shelfY, 0});
}

// Makes one slot per entry, in list order, so that an index means the same sticker in slots_ and
// entries_. Locked ones get neither a collider nor a TraySticker, so they cannot start a drag.
void StickerBook::buildShelf() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const bool earned = i < earned_;
        GameObject* slot = scene->createObject((earned ? "Tray" : "Locked") + std::to_string(i));
        auto* sprite = slot->addComponent<SpriteRenderer>();
        sprite->setPicture(earned ? entries_[i].picture : entries_[i].lockedPicture());
        sprite->layer = "Pieces";
        sprite->order = 10;
        if (earned) {
            auto* box = slot->addComponent<BoxCollider2D>();
            box->size = {kStickerSize, kStickerSize};
            auto* piece = slot->addComponent<TraySticker>();
            piece->book = this;
            piece->index = i;
        }
        slots_.emplace_back(slot);
    }
}

int StickerBook::pageCount() const {
    const int n = static_cast<int>(entries_.size());
    // Rounds up: 11 stickers at 5 a page make 3 pages. An empty list still counts as one page.
    return std::max(1, (n + perPage_ - 1) / perPage_);
}

Vec3 StickerBook::slotPosition(int slot) const {
    return {shelfLeft_ + static_cast<float>(slot) * slotPitch, shelfY, 0};
}

void StickerBook::showPage() {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        GameObject* slot = slots_[i].get();
        if (!slot) continue;
        // Sticker 12 at 5 a page belongs to page 2, in slot 2.
        const bool shown = i / perPage_ == page_;
        slot->setActive(shown);
        if (shown) slot->setPosition(slotPosition(i % perPage_));
    }
    if (previousBtn) previousBtn->setActive(page_ > 0);
    if (nextBtn) nextBtn->setActive(page_ < pageCount() - 1);
}

void StickerBook::nextPage() {
    if (page_ >= pageCount() - 1) return;
    AudioManager::playPopButton();
    ++page_;
    showPage();
}

void StickerBook::nextBookPage() {
    // A held sticker blocks the turn, because heldPlaced_ is an index into the list of the page
    // now shown.
    if (held_ || bookPage_ >= bookPages_ - 1) return;
    AudioManager::playPopButton();
    turnBookPage(bookPage_ + 1);
}

void StickerBook::previousBookPage() {
    if (held_ || bookPage_ <= 0) return;
    AudioManager::playPopButton();
    turnBookPage(bookPage_ - 1);
}

void StickerBook::turnBookPage(int page) {
    bookPage_ = std::clamp(page, 0, bookPages_ - 1);
    if (GameObject* b = pagePreviousBtn.get()) b->setActive(bookPage_ > 0);
    if (GameObject* b = pageNextBtn.get()) b->setActive(bookPage_ < bookPages_ - 1);
    StickerController* stickers = StickerController::Instance;
    if (!stickers) return;
    if (stickers->page() == bookPage_)
        stickers->load();
    else
        stickers->usePage(bookPage_);
    makePlacedTouchable();
}

void StickerBook::previousPage() {
    if (page_ <= 0) return;
    AudioManager::playPopButton();
    --page_;
    showPage();
}

// Tests the point itself first, then pulls it inward so that the whole sticker stays on the
// picture: with the left edge at x 1, a drop at 1.2 becomes 1.65. A point off the picture gives
// nothing.
std::optional<Vec2> StickerBook::placeOnPicture(Vec2 world) {
    if (!picture) return std::nullopt;
    auto* sprite = picture->getComponent<SpriteRenderer>();
    if (!sprite) return std::nullopt;
    const Bounds b = sprite->bounds();
    if (!b.contains(world)) return std::nullopt;
    // A sticker may cover the frame, never reach past it onto the shelf.
    const float inset = kStickerSize / 2;
    const Vec2 lo = b.min(), hi = b.max();
    if (hi.x - lo.x <= 2 * inset || hi.y - lo.y <= 2 * inset) return b.center;
    return Vec2{std::clamp(world.x, lo.x + inset, hi.x - inset),
                std::clamp(world.y, lo.y + inset, hi.y - inset)};
}

// The shelf sticker stays where it is and a copy is carried, so one earned sticker can be placed
// many times.
void StickerBook::pickUp(int index, Vec2 world) {
    if (held_ || index < 0 || index >= earned_ || index >= static_cast<int>(slots_.size())) return;
    GameObject* slot = slots_[index].get();
    Scene* scene = gameObject().scene();
    if (!slot || !scene) return;
    const Vec3 from{slot->position().xy(), kHeldZ};
    GameObject* copy = Prefab::instantiate("prefabs/" + entries_[index].name, *scene, from);
    if (!copy) return;  // the loader said which template is missing
    lift(copy, world);
    // Just one of heldEntry_ and heldPlaced_ is 0 or more during a drag; by it drop tells a new
    // sticker from a moved one.
    heldEntry_ = index;
    heldPlaced_ = -1;
}

void StickerBook::peel(GameObject* piece, Vec2 world) {
    StickerController* stickers = StickerController::Instance;
    const int index = stickers ? stickers->indexOf(piece) : -1;
    if (held_ || index < 0) return;
    lift(piece, world);
    heldEntry_ = -1;
    heldPlaced_ = index;
}

void StickerBook::lift(GameObject* piece, Vec2 world) {
    const Vec3 from{piece->position().xy(), kHeldZ};
    piece->setPosition(from);
    piece->setLocalScale(piece->localScale() * kHeldScale);
    if (auto* sprite = piece->getComponent<SpriteRenderer>()) sprite->order = kHeldOrder;
    held_ = piece;
    // The piece's offset from the finger, kept so that it does not jump: a piece at x 4 touched at
    // 4.3 gives -0.3, and a move to 6 puts it at 5.7.
    grip_ = from - Vec3(world, kHeldZ);
    AudioManager::playPopButton();
}

void StickerBook::carry(Vec2 world) {
    if (GameObject* piece = held_.get())
        piece->setPosition({world.x + grip_.x, world.y + grip_.y, kHeldZ});
}

void StickerBook::drop(Vec2 world) {
    carry(world);
    GameObject* piece = held_.get();
    // Let go before any return, so that the next drag can start even if the piece is gone or still
    // gliding home.
    held_ = nullptr;
    if (!piece) return;
    StickerController* stickers = StickerController::Instance;
    // The piece's middle decides, not the finger, which may be off it by grip_.
    const std::optional<Vec2> at = placeOnPicture(piece->position().xy());
    if (stickers && heldPlaced_ >= 0) {
        // A sticker taken off the picture: moved, or peeled off for good when let go elsewhere.
        if (at) {
            stickers->moveSticker(heldPlaced_, {*at, frontZ()});
            settle(heldPlaced_);
        } else {
            stickers->removeSticker(heldPlaced_);
        }
        AudioManager::playPopButton();
        makePlacedTouchable();
        return;
    }
    // A full book takes no more: the sticker goes back like one let go off the picture.
    if (stickers && at && heldEntry_ >= 0 && !stickers->full()) {
        // The carried copy is done with; settle below finds the saved sticker among the placed
        // ones by the last index in the list.
        GameObject::destroy(piece);
        stickers->saveSticker({*at, frontZ()}, entries_[heldEntry_].name);
        AudioManager::playPopButton();
        settle(static_cast<int>(stickers->masterStickerList.size()) - 1);
        makePlacedTouchable();
        return;
    }
    // Not on the picture: back to its place on the shelf, then gone.
    GameObject* slot = heldEntry_ >= 0 ? slots_[heldEntry_].get() : nullptr;
    const Vec3 home = slot ? Vec3(slot->position().xy(), kHeldZ) : piece->position();
    // A Ref rather than the bare pointer, since the piece may be gone before the tween ends.
    Ref<GameObject> going(piece);
    Tweens::move(piece, home, kBackSeconds, {0, Ease::OutQuad, [going] {
                                                 if (GameObject* g = going.get())
                                                     GameObject::destroy(g);
                                             }});
}

// In front of every sticker on the picture.
float StickerBook::frontZ() const {
    // Nearer means a smaller z. Starting at 0 puts the first sticker on an empty page one step in
    // front of 0.
    float front = 0;
    if (StickerController* stickers = StickerController::Instance)
        for (const Sticker& s : stickers->masterStickerList) front = std::min(front, s.locationZ);
    return front - kStepNearer;
}

// Pressed down onto the page: the sticker settles from its lifted size.
void StickerBook::settle(int index) {
    StickerController* stickers = StickerController::Instance;
    if (!stickers) return;
    for (GameObject* piece : stickers->placed()) {
        if (stickers->indexOf(piece) != index) continue;
        const Vec3 rest = piece->localScale();
        piece->setLocalScale(rest * kHeldScale);
        Tweens::scale(piece, rest, kSettleSeconds);
    }
}

// Every sticker on the picture can be picked up again.
void StickerBook::makePlacedTouchable() {
    StickerController* stickers = StickerController::Instance;
    if (!stickers) return;
    for (GameObject* piece : stickers->placed()) {
        // Pieces already set up are skipped, so this can run after each change without adding a
        // second collider.
        if (piece->getComponent<PlacedSticker>()) continue;
        auto* box = piece->addComponent<BoxCollider2D>();
        box->size = {kStickerSize * kTouchShare, kStickerSize * kTouchShare};
        piece->addComponent<PlacedSticker>()->book = this;
    }
}

}  // namespace wp
