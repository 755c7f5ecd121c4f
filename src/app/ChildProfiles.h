#pragma once
// The children who play on this device, up to kMaxChildren, and which of them is playing.
//
// Each child's own files (pet and first-run state, word level, progress, stickers) live in a
// folder of their own inside the data folder ("child-1", "child-2", ...); the family's files
// (volumes, the advert switch, downloads) stay in the data folder itself. So do the family's
// recordings from before there were children; new ones go into the playing child's
// "recordings" folder (Recordings), and go with the child. The list is kept
// in the data folder's "children.json".
//
// open() reads the list and opens the playing child's stores (Stores::openProfile), so the
// rest of the game reads and writes that child's files without knowing there are others.
// A data folder from before profiles (one child's files in the data folder itself) becomes
// the first child's, with nothing lost: those files are copied into "child-1" first, the
// list is written next, and only then are the old copies removed, so a run cut short at any
// point starts over or goes on from a whole state.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wp {

class PreferenceStore;

class ChildProfiles {
  public:
    static constexpr int kMaxChildren = 4;
    // Longer names are cut (code points, not bytes).
    static constexpr std::size_t kMaxNameLength = 20;
    // Colours are numbers 0..kColours-1 (the chooser's button colours, in order).
    static constexpr int kColours = 6;
    static constexpr const char* fileName = "children.json";

    struct Child {
        std::string folder;  // its folder's name inside the data folder
        std::string name;    // may be empty: the chooser then shows the pet alone
        std::int32_t colour = 0;
    };

    // Reads the list from the data folder the stores were opened on (Stores::init), making it
    // when there is none, checks every child's folder and opens the playing child's stores.
    static void open();

    static const std::vector<Child>& children();
    static int count();
    static int current();

    // Makes child `index` the one playing and opens their stores. False for no such child.
    static bool choose(int index);
    // A new child with a fresh folder (not yet playing); its index, or nullopt when the
    // family already has kMaxChildren or the list cannot be written.
    static std::optional<int> add(std::string_view name, int colour);
    static bool rename(int index, std::string_view name);
    static bool setColour(int index, int colour);
    // Removes the child and their folder, and only theirs. The last child cannot be removed.
    // When the one playing goes, the first child left plays.
    static bool remove(int index);

    // The child's folder, ending in '/'.
    static std::string folderOf(int index);
    // The name grown-ups see: the child's, or "Child 2" for the second child without one.
    static std::string shownName(int index);
    // The pet the child chose (0..3), or -1 before the pet choice.
    static int petOf(int index);
    // Runs `use` on the child's preferences: the open store for the one playing, and for
    // another child a store opened on their folder for this call only (a folder never has
    // two stores at once). Nothing runs for no such child.
    static void withPrefsOf(int index, const std::function<void(PreferenceStore&)>& use);

    // A typed name as it is kept: control characters and broken UTF-8 dropped, cut to
    // kMaxNameLength code points. `cut` tells whether it had to be shortened.
    struct Name {
        std::string text;
        bool cut = false;
    };
    static Name cleanName(std::string_view typed);
};

}  // namespace wp
