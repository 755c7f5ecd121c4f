#pragma once
// Which stickers there are, in the order they are earned, and how many the child has earned.
// Each celebrated ending earns the next one until every sticker is earned; none is earned
// twice.
//
// The stickers are listed in the content file "stickers/order": one a line, the piece
// template's name (under "prefabs/") and its picture; the not-yet-earned look is the
// picture with "-locked" appended, and the line that names it ("You got a lion!") is the
// clip "audio/stickers/" + the picture's own name. The count earned is the preference
// "stickers".
//
//   StickerLion pictures/stickers/lion
#include <string>
#include <vector>

namespace wp {

class StickerAlbum {
  public:
    struct Entry {
        std::string name;     // the piece template, "prefabs/" + name
        std::string picture;  // content path of its picture
        std::string lockedPicture() const { return picture + "-locked"; }
        std::string clip() const {
            return "audio/stickers/" + picture.substr(picture.rfind('/') + 1);
        }
    };
    // Said when every sticker is earned already and the book gets a new page, and when it has
    // all the pages it can hold.
    static constexpr const char* kNewPageClip = "audio/stickers/new-page";
    static constexpr const char* kEveryStickerClip = "audio/stickers/every-sticker";
    static constexpr int kMaxPages = 50;

    static constexpr const char* kOrderFile = "stickers/order";

    // Every sticker in earning order (empty, after a log line, when the list is missing).
    // Malformed lines are skipped with a log line.
    static std::vector<Entry> entries();
    // How many of them are earned: 0 .. entries().size().
    static int earnedCount();
    // Whether every sticker is earned (false when there are none).
    static bool allEarned();
    // Earns the next sticker and returns it; an empty entry when every one is earned already
    // (or there are none).
    static Entry earnNext();
    // The pages of the sticker book, 1 .. kMaxPages, and one more (false when it has them
    // all).
    static int pages();
    static bool addPage();
};

}  // namespace wp
