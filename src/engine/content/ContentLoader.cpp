/*
 * Turns content paths into files under one root folder and hands out the pictures, clips, JSON and
 * texts read from them. A request looks in the cache for its kind, if there is one, then goes
 * through resolve, which remembers lookups, to findFile, which checks the path and asks root() for
 * the folder, searching for it when needed. Pictures are remembered weakly and kept alive by a
 * scene, while clips and prefabs stay until their cache is cleared; other JSON and texts are read
 * afresh each time. The maps carry no lock, so calls must not overlap between threads.
 */
#include "engine/content/ContentLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/audio/ClipReader.h"
#include "engine/audio/Recordings.h"
#include "engine/audio/SpeechSynth.h"
#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace wp {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Content paths are relative and stay inside the root: no absolute paths, no "..".
bool safePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // With backslashes refused, '/' is the only separator the loop below has to split on. The
    // colon rules out drive prefixes such as "C:cat".
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is caught. For "pets/" (5 characters) the second
    // round starts at 5, finds an empty part and refuses the path; with < it would pass.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

fs::path basePath() {
    // SDL hands over this string, so it is copied into the path and then freed. When SDL cannot
    // tell the folder, the empty path makes candidateRoots leave out the places relative to the
    // binary.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path p(base);
    SDL_free(base);
    return p;
}

// The width and height in a PNG file's header (signature, then the IHDR chunk first), and
// whether the file can hold no transparency at all: grey or colour without alpha, and no
// transparent-colour chunk before the pixels.
bool pngHeader(const fs::path& file, int& w, int& h, bool& opaque) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[33] = {};  // signature, IHDR's length, type, 13 bytes of data and CRC
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature, kSignature + 8, b) ||
        std::string_view(reinterpret_cast<const char*>(b + 12), 4) != "IHDR")
        return false;
    auto be32 = [](const unsigned char* at) {
        // Each byte is widened before the shift, because a byte of 0x80 or more shifted by 24
        // would overflow a signed int.
        return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) |
               (std::uint32_t(at[2]) << 8) | std::uint32_t(at[3]);
    };
    // IHDR's data starts at byte 16 (8 of signature, 4 of length, 4 of type), with the width
    // first, the height at 20 and the colour type at 25.
    const std::uint32_t pw = be32(b + 16), ph = be32(b + 20);
    // Larger than any picture this game draws, small enough that a damaged header cannot
    // ask for gigabytes later.
    constexpr std::uint32_t kMaxSide = 16384;
    if (pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide) return false;
    w = int(pw);
    h = int(ph);
    const unsigned colourType = b[25];
    // The size is known from here on, so the remaining exits all return true. A file that ends
    // early or never reaches its pixels in 64 chunks merely stays marked as not opaque.
    opaque = false;
    if (colourType != 0 && colourType != 2) return true;
    // The chunks up to the first pixel data: a handful, each skipped by its length.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return true;
        const std::string_view type(reinterpret_cast<const char*>(head + 4), 4);
        if (type == "tRNS") return true;
        if (type == "IDAT") {
            opaque = true;
            return true;
        }
        // The length counts the data alone, so 4 more bytes skip the CRC. A chunk with 4 bytes of
        // data moves the stream on by 8, to the next chunk's length.
        if (!in.seekg(std::streamoff(be32(head)) + 4, std::ios::cur)) return true;
    }
    return true;
}

// False only when the file cannot be opened. An empty file succeeds with an empty text.
bool readFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

ContentLoader& ContentLoader::instance() {
    static ContentLoader loader;
    return loader;
}

std::vector<fs::path> ContentLoader::candidateRoots() {
    std::vector<fs::path> out;
    const fs::path base = basePath();
    // An installed binary takes the content of its own prefix (PREFIX/games/wordpets and
    // PREFIX/share/wordpets/content), before the build tree it was made in, which may
    // still be on this machine with other content.
    if (!base.empty()) {
        out.push_back(base / "content");
        out.push_back((base / ".." / "share" / "wordpets" / "content").lexically_normal());
    }
    out.push_back(fs::path(WORDPETS_BUILD_DIR) / "content");
    return out;
}

bool ContentLoader::holdsContent(const fs::path& dir) {
    // The error_code form makes a missing or unreadable folder answer false instead of throwing.
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}

bool ContentLoader::setRoot(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::write("Content folder " + dir.string() +
                   " does not exist; searching the usual places");
        located_ = false;
        // The search may well find a root, but the result is still false: it tells that `dir` was
        // refused, not that there is no content.
        locateRoot();
        return false;
    }
    clearCache();
    root_ = dir;
    located_ = true;
    return true;
}

void ContentLoader::locateRoot() {
    clearCache();
    // Set before the search, so a failed one counts as done too. root() then returns the empty
    // path without searching and logging again at each call.
    located_ = true;
    std::error_code ec;
    for (const fs::path& c : candidateRoots()) {
        if (fs::is_directory(c, ec)) {
            root_ = c;
            Log::write("Content folder " + c.string());
            return;
        }
    }
    root_.clear();
    std::string where;
    // Appended, not `" " + c.string()`: in the release build GCC 12 reports an overlapping
    // copy inside that operator+ where there is none (its bug 105651).
    for (const fs::path& c : candidateRoots()) where.append(" ").append(c.string());
    Log::write("No content folder found (looked in" + where + ")");
}

const fs::path& ContentLoader::root() {
    std::error_code ec;
    // Checked at each call, so a folder removed while the game runs leads to a new search. An
    // empty root is left alone, as that search has already failed.
    if (located_ && !root_.empty() && !fs::is_directory(root_, ec)) {
        Log::write("Content folder " + root_.string() + " has gone; searching the usual places");
        located_ = false;
    }
    if (!located_) locateRoot();
    return root_;
}

std::optional<fs::path> ContentLoader::resolve(std::string_view path, std::string_view ext) {
    std::string key = std::string(path) + std::string(ext);
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    auto found = findFile(path, ext);
    // Misses are stored as well, so a file added later is not seen until clearCache. The entry
    // goes in after findFile because that may reach locateRoot, which empties this map.
    resolved_.emplace(std::move(key), found);
    return found;
}

std::optional<fs::path> ContentLoader::findFile(std::string_view path, std::string_view ext) {
    if (!safePath(path)) {
        Log::write("Content path '" + std::string(path) + "' is not a plain relative path");
        return std::nullopt;
    }
    const fs::path& r = root();
    if (r.empty()) return std::nullopt;
    std::error_code ec;
    fs::path exact = r / (std::string(path) + std::string(ext));
    if (fs::is_regular_file(exact, ec)) return exact;

    // One case-insensitive walk, part by part.
    const std::string want = std::string(path) + std::string(ext);
    fs::path at = r;
    size_t start = 0;
    // Walks down one part at a time: "Pets/Cat.png" looks for a folder matching "pets", then a
    // regular file matching "cat.png" inside it. The first match is followed without going back,
    // and a part with no match ends the search.
    while (start < want.size()) {
        size_t slash = want.find('/', start);
        const bool last = slash == std::string::npos;
        if (last) slash = want.size();
        const std::string part = lower(std::string_view(want).substr(start, slash - start));
        fs::path next;
        for (const auto& entry : fs::directory_iterator(at, ec)) {
            if (lower(entry.path().filename().string()) == part &&
                (last ? entry.is_regular_file(ec) : entry.is_directory(ec))) {
                next = entry.path();
                break;
            }
        }
        if (next.empty()) return std::nullopt;
        at = next;
        start = slash + 1;
    }
    return at;
}

void ContentLoader::setDensity(int density) {
    // Anything below 2 becomes 1 and anything above becomes 2.
    const int d = density >= 2 ? 2 : 1;
    // Setting the same density again must not empty the map, or pictures still in use would be
    // loaded a second time.
    if (d == density_) return;
    density_ = d;
    pictures_.clear();  // pictures asked for from now on come at the new density
}

std::shared_ptr<const Picture> ContentLoader::picture(std::string_view path) {
    std::shared_ptr<const Picture> pic;
    if (auto it = pictures_.find(path); it != pictures_.end()) pic = it->second.lock();
    if (!pic) {
        pic = loadPicture(std::string(path));
        // Forget pictures nobody holds any more, now and then, so the map stays small.
        if (pictures_.size() > 64)
            std::erase_if(pictures_, [](const auto& e) { return e.second.expired(); });
        // Assigned rather than emplaced: an expired entry may still sit under this path, and
        // emplace would leave it there.
        pictures_[std::string(path)] = pic;
    }
    Scene* holder = building_;
    if (!holder && World::exists()) holder = World::current().scenes().activeScene();
    // Done on a cache hit too, so a picture shared by two scenes outlives the first to go. With no
    // scene at all, only the caller's pointer keeps it.
    if (holder) holder->holdContent(pic);
    return pic;
}

std::shared_ptr<const Picture> ContentLoader::loadPicture(const std::string& path) {
    auto pic = std::make_shared<Picture>();
    pic->path = path;
    // At 1x the file NAME@1x.png, made at half the pixels of NAME.png.
    std::optional<fs::path> file;
    float density = 1;
    // The path is checked before the suffix goes on, since the suffix can change the verdict: "a/"
    // is refused, but "a/@1x" would pass.
    if (density_ == 1 && safePath(path)) {
        file = resolve(path + "@1x", ".png");
        if (file) density = 0.5f;
    }
    if (!file) file = resolve(path, ".png");
    if (!file) {
        Log::write("Missing picture " + path);
        return pic;
    }
    // The size from the header; the pixels wait until something draws the picture.
    int w = 0, h = 0;
    bool opaque = false;
    if (!pngHeader(*file, w, h, opaque)) {
        Log::write("Picture " + path + " could not be read: not a PNG file");
        return pic;
    }
    pic->density = density;
    // The size is given in pixels of the full-density file, so layout does not depend on which
    // file was found: a 1x file 150 wide gives 150 / 0.5 = 300.
    pic->width = static_cast<int>(std::lround(w / density));
    pic->height = static_cast<int>(std::lround(h / density));
    pic->file = *file;
    // The pixels can be read again from the file, which lets releaseUndrawnPixels drop them.
    pic->keepPixels = false;
    pic->opaque = opaque;
    return pic;
}

std::shared_ptr<const Clip> ContentLoader::clip(std::string_view path) {
    // Empty clips are cached like any other, so a missing one is searched for and logged once
    // until the cache is cleared.
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto c = loadClip(std::string(path));
    clips_.emplace(std::string(path), c);
    return c;
}

void ContentLoader::forgetClips() {
    // The resolved paths can stay, because loadClip asks Recordings afresh and uses resolve only
    // for the built files.
    clips_.clear();
}

std::shared_ptr<const Clip> ContentLoader::loadClip(const std::string& path) {
    auto c = std::make_shared<Clip>();
    c->path = path;
    // The family's own recording of a word comes before the built one.
    auto file = Recordings::instance().fileFor(path);
    // Noted now, because `file` may be filled from the built clips below and would then no longer
    // tell a recording apart.
    const bool recorded = file.has_value();
    if (!file) file = resolve(path, ".ogg");
    if (!file) file = resolve(path, ".wav");
    // Last, a word the game has no clip of, in the device's own voice.
    if (!file && SpeechSynth::instance().sayable(path))
        if (auto spoken = SpeechSynth::instance().clip(path)) return spoken;
    if (!file) {
        Log::write("Missing clip " + path);
        return c;
    }
    std::string error;
    auto info = ClipReader::read(*file, error);
    if (!info) {
        Log::write("Clip " + path + " could not be read: " + error);
        return c;
    }
    c->setFile(*file, *info);
    c->recorded = recorded;
    return c;
}

std::optional<nlohmann::json> ContentLoader::json(std::string_view path) {
    auto file = resolve(path, ".json");
    if (!file) {
        Log::write("Missing content file " + std::string(path) + ".json");
        return std::nullopt;
    }
    std::string body;
    if (!readFile(*file, body)) {
        Log::write("Content file " + std::string(path) + ".json could not be read");
        return std::nullopt;
    }
    try {
        // An empty or malformed file throws here and ends as nullopt, with the parser's own
        // message in the log.
        return nlohmann::json::parse(body);
    } catch (const nlohmann::json::parse_error& e) {
        Log::write(std::string(path) + ".json: " + e.what());
        return std::nullopt;
    }
}

std::optional<std::map<std::string, std::string, std::less<>>> ContentLoader::settings(
    std::string_view path) {
    auto j = json(path);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        Log::write(std::string(path) + ".json: settings must be one object of texts");
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> out;
    for (auto it = j->begin(); it != j->end(); ++it) {
        // Booleans, nulls, arrays and nested objects are skipped one by one; the other members are
        // still used.
        if (!it->is_string() && !it->is_number()) {
            Log::write(std::string(path) + ".json: " + it.key() + " is not a text; left out");
            continue;
        }
        out[it.key()] = JsonText::of(*it);
    }
    return out;
}

std::shared_ptr<const nlohmann::json> ContentLoader::prefab(std::string_view path) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second;
    std::shared_ptr<const nlohmann::json> p;
    if (auto j = json(path)) p = std::make_shared<const nlohmann::json>(std::move(*j));
    // A null result is cached too, so a broken prefab is parsed and logged once. Callers share one
    // tree, hence the const.
    prefabs_.emplace(std::string(path), p);
    return p;
}

std::optional<std::string> ContentLoader::text(std::string_view path) {
    auto file = resolve(path, ".txt");
    std::string body;
    // An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
    if (!file || !readFile(*file, body)) {
        Log::write("Missing text file " + std::string(path) + ".txt");
        return std::nullopt;
    }
    return body;
}

size_t ContentLoader::releaseUndrawnPixels() {
    size_t released = 0;
    for (auto& [path, weak] : pictures_) {
        const auto pic = weak.lock();
        // Skips pictures that have nothing to release, and those that must keep their pixels or
        // have no file to decode them from again.
        if (!pic || (!pic->surface && !pic->decoding) || pic->keepPixels || pic->file.empty())
            continue;
        pic->uploaded();
        ++released;
    }
    return released;
}

// The root, density and building scene are left as they are. Resolved paths must go whenever the
// root changes, since they point into the old folder.
void ContentLoader::clearCache() {
    resolved_.clear();
    pictures_.clear();
    clips_.clear();
    prefabs_.clear();
}

}  // namespace wp
