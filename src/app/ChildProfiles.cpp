#include "app/ChildProfiles.h"

#include <algorithm>
#include <set>

#include "app/SettingKeys.h"
#include "engine/audio/Recordings.h"
#include "engine/core/Log.h"
#include "engine/store/DataFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/RecordFile.h"
#include "engine/store/SaveStore.h"
#include "engine/store/Stores.h"

namespace wp {
namespace {

struct ChildRecord {
    std::string folder;
    std::string name;
    std::int32_t colour = 0;

    template <class V>
    void fields(V& v) {
        v("folder", folder);
        v("name", name);
        v("colour", colour);
    }
};

struct ChildrenRecord {
    static constexpr const char* recordType = "Children";
    std::vector<ChildRecord> children;
    std::int32_t current = 0;
    // The number the next child's folder gets; numbers are never used twice, so a new child
    // never finds a removed child's files.
    std::int32_t nextFolder = 1;

    template <class V>
    void fields(V& v) {
        v("children", children);
        v("current", current);
        v("nextFolder", nextFolder);
    }
};

// The files of one child in a data folder from before profiles: the save file, the progress,
// the sticker book's pages and the player record. The preferences hold the family's settings
// too, so they are copied and the family's copy stays.
std::vector<std::string> oldFiles(const std::string& data) {
    std::vector<std::string> out;
    for (const std::string& name : DataFile::files(data)) {
        const bool page = name.starts_with(key::StickerPageFile) && name.ends_with(".dat");
        if (name == SaveStore::fileName || name == "progress.dat" || name == key::StickerFile ||
            name == key::PlayerInfoFile || page)
            out.push_back(name);
    }
    return out;
}

struct State {
    std::string dataFolder;  // ends in '/'; empty for stores kept in memory
    std::vector<ChildProfiles::Child> children{ChildProfiles::Child{}};
    int current = 0;
    std::int32_t nextFolder = 1;
};

State& state() {
    static State s;
    return s;
}

std::string folderName(std::int32_t number) {
    return "child-" + std::to_string(number);
}

// The largest number a child's folder name may carry ("child-" and at most six digits).
constexpr std::int32_t kLastFolderNumber = 999'999;

// The number in "child-N", or nullopt for any other name (a list we did not write could
// name anything, "../x" included).
std::optional<std::int32_t> folderNumber(std::string_view name) {
    constexpr std::string_view prefix = "child-";
    if (!name.starts_with(prefix) || name.size() == prefix.size() ||
        name.size() > prefix.size() + 6)
        return std::nullopt;
    std::int32_t n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || folderName(n) != name) return std::nullopt;
    return n;
}

bool save() {
    State& s = state();
    if (s.dataFolder.empty()) return true;
    ChildrenRecord r;
    for (const ChildProfiles::Child& c : s.children)
        r.children.push_back({c.folder, c.name, c.colour});
    r.current = s.current;
    r.nextFolder = s.nextFolder;
    return RecordFile::save(s.dataFolder + ChildProfiles::fileName, r);
}

// Copies the single child's files of an older data folder into `folder`. False (nothing
// removed) when one could not be copied.
bool copyOldFiles(const std::string& data, const std::string& folder) {
    bool copied = true;
    auto copy = [&](std::string_view name) {
        const std::string from = data + std::string(name);
        if (!DataFile::exists(from)) return;
        const auto bytes = DataFile::read(from);
        if (!bytes || !DataFile::write(folder + std::string(name), *bytes)) copied = false;
    };
    for (const std::string& name : oldFiles(data)) copy(name);
    copy(PreferenceStore::fileName);
    return copied;
}

void removeOldFiles(const std::string& data) {
    for (const std::string& name : oldFiles(data)) DataFile::remove(data + name);
}

bool hasOldFiles(const std::string& data) {
    return !oldFiles(data).empty();
}

void makeFolder(const std::string& folder) {
    DataFile::makeFolder(folder);
}

// The list when the data folder has none (a fresh install, an older one, or a list that was
// set aside): the child folders already there, in order, or else a first child who takes
// over the files of the data folder itself.
void makeList(State& s) {
    s.children.clear();
    s.current = 0;
    std::vector<std::int32_t> found;
    for (const std::string& name : DataFile::folders(s.dataFolder))
        if (const auto n = folderNumber(name)) found.push_back(*n);
    // Files of one child still in the data folder mean the move to the first child's folder
    // was cut short (or never began): whatever "child-1" holds is a partial copy of them.
    const bool older = hasOldFiles(s.dataFolder);
    if (older || found.empty()) {
        if (std::find(found.begin(), found.end(), 1) == found.end()) found.push_back(1);
        if (older && !copyOldFiles(s.dataFolder, s.dataFolder + folderName(1) + "/")) {
            // Nothing is lost: the old files stay where they are and are used as they stand.
            Log::write(
                "Children: could not copy the files of the data folder for the first"
                " child; keeping them where they are");
            s.children.push_back({"", "", 0});
            s.nextFolder = 2;
            return;
        }
        makeFolder(s.dataFolder + folderName(1));
    } else {
        Log::write("Children: no list of the children; keeping the " +
                   std::to_string(found.size()) + " child folders found");
    }
    std::sort(found.begin(), found.end());
    if (found.size() > std::size_t(ChildProfiles::kMaxChildren))
        found.resize(ChildProfiles::kMaxChildren);
    for (std::int32_t n : found) s.children.push_back({folderName(n), "", 0});
    s.nextFolder = found.back() + 1;
    if (!save()) return;
    if (older) {
        removeOldFiles(s.dataFolder);
        Log::write("Children: the files of the data folder are now the first child's");
    }
}

// Keeps a list read from disk within what this game writes.
void keepToBounds(State& s, ChildrenRecord& r) {
    std::set<std::string> seen;
    s.children.clear();
    for (ChildRecord& c : r.children) {
        const auto n = folderNumber(c.folder);
        if (!n || !seen.insert(c.folder).second) {
            Log::write("Children: a child entry with an unusable folder name was dropped");
            continue;
        }
        if (s.children.size() >= std::size_t(ChildProfiles::kMaxChildren)) break;
        s.nextFolder = std::max(s.nextFolder, *n + 1);
        s.children.push_back({c.folder, ChildProfiles::cleanName(c.name).text,
                              std::clamp(c.colour, 0, ChildProfiles::kColours - 1)});
    }
    // Held to the numbers there are, so a count from a list we did not write cannot run past
    // what a folder name can carry.
    s.nextFolder = std::max(s.nextFolder, std::clamp(r.nextFolder, 1, kLastFolderNumber + 1));
    if (s.children.empty()) {
        makeList(s);
        return;
    }
    s.current = std::clamp(r.current, 0, int(s.children.size()) - 1);
}

// The number of a new child's folder: the next one, and once they have all been used, the
// first whose folder is not there (a removed child's folder went with them, so still no
// child finds another's files).
std::int32_t newFolderNumber(State& s) {
    if (s.nextFolder <= kLastFolderNumber) return s.nextFolder++;
    for (std::int32_t n = 1; n <= kLastFolderNumber; ++n) {
        const std::string name = folderName(n);
        const bool listed =
            std::any_of(s.children.begin(), s.children.end(),
                        [&](const ChildProfiles::Child& c) { return c.folder == name; });
        if (!listed && (s.dataFolder.empty() || !DataFile::exists(s.dataFolder + name))) return n;
    }
    return 0;  // not reached: a family has at most four folders
}

// A child's folder that is missing is made afresh; a file where the folder should be is set
// aside first. Either way only that child starts afresh.
void checkFolder(const std::string& data, const ChildProfiles::Child& c) {
    if (c.folder.empty()) return;
    const std::string folder = data + c.folder;
    if (DataFile::isFolder(folder)) return;
    if (DataFile::isOther(folder)) {
        DataFile::setAside(folder, "a child's folder that is not a folder");
        Log::write("Children: " + c.folder + " starts afresh");
    } else {
        Log::write("Children: " + c.folder + " is missing; that child starts afresh");
    }
    makeFolder(folder);
}

// Ends in '/'.
std::string folderPath(int index) {
    const State& s = state();
    const std::string& name = s.children[std::size_t(index)].folder;
    return name.empty() ? s.dataFolder : s.dataFolder + name + "/";
}

bool valid(int index) {
    return index >= 0 && index < int(state().children.size());
}

// The playing child's stores, and their recordings before the family's.
void openCurrent() {
    State& s = state();
    if (s.dataFolder.empty()) return;  // the stores keep everything in memory anyway
    Stores::openProfile(folderPath(s.current));
    std::vector<std::filesystem::path> others;
    for (int i = 0; i < int(s.children.size()); ++i)
        if (i != s.current) others.emplace_back(folderPath(i) + "recordings");
    Recordings::instance().setFolders(folderPath(s.current) + "recordings",
                                      s.dataFolder + "recordings", std::move(others));
}

// The host opens the playing child's stores as it starts, before any scene: whichever
// scene comes first then reads that child's files.
const bool kOpenedAtStart = [] {
    Stores::setProfileOpener(&ChildProfiles::open);
    return true;
}();

}  // namespace

void ChildProfiles::open() {
    (void)kOpenedAtStart;
    State& s = state();
    s = State{};
    s.dataFolder = Stores::dataFolder().string();
    if (s.dataFolder.empty()) return;
    if (s.dataFolder.back() != '/') s.dataFolder += '/';
    if (auto r = RecordFile::load<ChildrenRecord>(s.dataFolder + fileName))
        keepToBounds(s, *r);
    else
        makeList(s);
    for (const Child& c : s.children) checkFolder(s.dataFolder, c);
    openCurrent();
}

const std::vector<ChildProfiles::Child>& ChildProfiles::children() {
    return state().children;
}

int ChildProfiles::count() {
    return int(state().children.size());
}

int ChildProfiles::current() {
    return state().current;
}

bool ChildProfiles::choose(int index) {
    if (!valid(index)) return false;
    State& s = state();
    if (s.current != index) {
        s.current = index;
        save();
    }
    openCurrent();
    return true;
}

std::optional<int> ChildProfiles::add(std::string_view name, int colour) {
    State& s = state();
    if (count() >= kMaxChildren) {
        Log::write("Children: the family already has " + std::to_string(kMaxChildren) +
                   " children");
        return std::nullopt;
    }
    if (!s.dataFolder.empty() && s.children.front().folder.empty()) {
        Log::write(
            "Children: the first child's files could not be given a folder; no more children");
        return std::nullopt;
    }
    Child c{folderName(newFolderNumber(s)), cleanName(name).text,
            std::clamp(colour, 0, kColours - 1)};
    s.children.push_back(c);
    if (!save()) {
        s.children.pop_back();
        return std::nullopt;
    }
    if (!s.dataFolder.empty()) makeFolder(s.dataFolder + c.folder);
    return count() - 1;
}

bool ChildProfiles::rename(int index, std::string_view name) {
    if (!valid(index)) return false;
    state().children[std::size_t(index)].name = cleanName(name).text;
    return save();
}

bool ChildProfiles::setColour(int index, int colour) {
    if (!valid(index)) return false;
    state().children[std::size_t(index)].colour = std::clamp(colour, 0, kColours - 1);
    return save();
}

bool ChildProfiles::remove(int index) {
    State& s = state();
    if (!valid(index) || count() < 2) return false;
    const std::string folder = folderPath(index);
    const Child gone = s.children[std::size_t(index)];
    s.children.erase(s.children.begin() + index);
    const bool wasPlaying = s.current == index;
    if (s.current > index || wasPlaying) s.current = wasPlaying ? 0 : s.current - 1;
    // The list goes first: a run cut short after it never shows a child without files.
    if (!save()) {
        s.children.insert(s.children.begin() + index, gone);
        return false;
    }
    if (!s.dataFolder.empty() && !gone.folder.empty()) DataFile::removeFolder(folder);
    if (wasPlaying) openCurrent();
    return true;
}

std::string ChildProfiles::folderOf(int index) {
    if (!valid(index) || state().dataFolder.empty()) return Stores::profileFolder();
    return folderPath(index);
}

std::string ChildProfiles::shownName(int index) {
    if (!valid(index)) return {};
    const std::string& name = state().children[std::size_t(index)].name;
    return name.empty() ? "Child " + std::to_string(index + 1) : name;
}

int ChildProfiles::petOf(int index) {
    if (!valid(index)) return -1;
    // The pet shown first on a choice left before picking is no pet of theirs yet.
    const std::string petKey(key::CurrentCharacter), waiting(key::PetToChoose);
    if (index == current() || state().dataFolder.empty()) {
        if (!Stores::saves().exists(petKey) || Stores::saves().exists(waiting)) return -1;
        return std::clamp(Stores::saves().loadInt(petKey).value_or(-1), -1, 3);
    }
    // Another child's save file, read and let go (their stores are not open).
    const SaveStore other(folderPath(index));
    if (!other.exists(petKey) || other.exists(waiting)) return -1;
    return std::clamp(other.loadInt(petKey).value_or(-1), -1, 3);
}

void ChildProfiles::withPrefsOf(int index, const std::function<void(PreferenceStore&)>& use) {
    if (index == current() || state().dataFolder.empty()) {
        use(Stores::prefs());
        return;
    }
    if (!valid(index)) return;
    PreferenceStore other(folderPath(index));
    use(other);
}

ChildProfiles::Name ChildProfiles::cleanName(std::string_view typed) {
    Name out;
    std::size_t points = 0;
    std::size_t i = 0;
    while (i < typed.size()) {
        const auto b = static_cast<unsigned char>(typed[i]);
        const std::size_t len = b < 0x80           ? 1
                                : (b >> 5) == 0x6  ? 2
                                : (b >> 4) == 0xE  ? 3
                                : (b >> 3) == 0x1E ? 4
                                                   : 0;
        bool ok = len > 0 && i + len <= typed.size();
        std::uint32_t cp = len == 1   ? b
                           : len == 2 ? (b & 0x1F)
                           : len == 3 ? (b & 0x0F)
                                      : (b & 0x07);
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(typed[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are broken UTF-8 too.
        if (ok) {
            constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            ok = cp >= least[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        }
        if (!ok) {
            ++i;
            continue;
        }
        const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
        if (!control) {
            if (points == kMaxNameLength) {
                out.cut = true;
                break;
            }
            out.text.append(typed.substr(i, len));
            ++points;
        }
        i += len;
    }
    return out;
}

}  // namespace wp
