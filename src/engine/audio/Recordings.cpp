/*
 * Maps content paths to .ogg files in the child's and the family's folders, and turns microphone
 * takes into such files. Lookups ask folders() where to look, and found() takes the first folder
 * that holds the file. A take runs from startTake() through finishTake() to keep(), which checks
 * the path, shapes, encodes and only then writes, so a take refused on the way leaves the earlier
 * recording in place. Whatever changes which file a path leads to also makes the content loader
 * forget its clips, or it would go on handing out the old ones.
 */
#include "engine/audio/Recordings.h"

#include <algorithm>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/OggVorbisWriter.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/AtomicFile.h"

namespace wp {

namespace fs = std::filesystem;

Recordings& Recordings::instance() {
    static Recordings r;
    return r;
}

fs::path Recordings::folder() const {
    if (!folder_.empty()) return folder_;
    return fs::path(Platform::dataFolder()) / "recordings";
}

void Recordings::setFolder(fs::path folder) {
    folder_ = std::move(folder);
    ContentLoader::instance().forgetClips();
}

void Recordings::setFolders(fs::path own, fs::path shared, std::vector<fs::path> others) {
    folder_ = std::move(own);
    shared_ = std::move(shared);
    others_ = std::move(others);
    ContentLoader::instance().forgetClips();
}

// Without a family folder (one player, no profiles) the child's folder is the family's too.
std::vector<fs::path> Recordings::folders(Scope scope) const {
    const fs::path own = folder();
    // The comparison is on the spelling of the paths alone: "a/x/../b" and "a/b" count as one
    // folder, but links on the disk are not followed. One folder under both names must not be
    // returned twice.
    const bool apart = !shared_.empty() && shared_.lexically_normal() != own.lexically_normal();
    switch (scope) {
        case Scope::Own:
            return {own};
        case Scope::Family:
            return {apart ? shared_ : own};
        case Scope::Heard:
            break;
    }
    // The order matters: found() stops at the first match, so the child's recording wins over the
    // family's.
    if (apart) return {own, shared_};
    return {own};
}

void Recordings::setInUse(bool on) {
    if (on == inUse_) return;
    inUse_ = on;
    ContentLoader::instance().forgetClips();
}

// Both lookups and writes rely on this check, since the path becomes part of a file name. No dot
// is allowed, so ".." cannot lead out of the folder. "audio/dolch/cat" passes; "audio//cat" fails
// at the second slash and "Cat" at its capital.
bool Recordings::validPath(std::string_view p) {
    if (p.empty() || p.size() > 200 || p.front() == '/' || p.back() == '/') return false;
    char prev = '/';
    for (char c : p) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '/';
        if (!ok || (c == '/' && prev == '/')) return false;
        prev = c;
    }
    return true;
}

namespace {
fs::path fileIn(const fs::path& folder, std::string_view contentPath) {
    return folder / (std::string(contentPath) + ".ogg");
}
}  // namespace

std::optional<fs::path> Recordings::found(std::string_view contentPath, Scope scope) const {
    if (!validPath(contentPath)) return std::nullopt;
    for (const fs::path& folder : folders(scope)) {
        // With an error code instead of an exception, a folder that is missing or cannot be read
        // counts as holding no recording, and the next one is tried.
        std::error_code ec;
        if (fs::path file = fileIn(folder, contentPath); fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

// The switch is checked here and not in found(), so has(), clipOf() and list() still see the files
// while recordings are off.
std::optional<fs::path> Recordings::fileFor(std::string_view contentPath) const {
    if (!inUse_) return std::nullopt;
    return found(contentPath);
}

bool Recordings::has(std::string_view contentPath, Scope scope) const {
    return found(contentPath, scope).has_value();
}

std::shared_ptr<const Clip> Recordings::clipOf(std::string_view contentPath, Scope scope) const {
    const auto where = found(contentPath, scope);
    // found() chooses by existence alone. If the child's file is there but cannot be read, the
    // result is null; the family's is not tried in its place.
    if (!where) return nullptr;
    std::string error;
    const fs::path& file = *where;
    const auto info = ClipReader::read(file, error);
    if (!info) {
        Log::write("Recordings: " + std::string(contentPath) + " cannot be read: " + error);
        return nullptr;
    }
    auto c = std::make_shared<Clip>();
    c->path = std::string(contentPath);
    c->setFile(file, *info);
    c->recorded = true;
    return c;
}

std::vector<std::string> Recordings::list(Scope scope) const {
    std::vector<std::string> out;
    for (const fs::path& root : folders(scope)) {
        std::error_code ec;
        // A missing folder sets `ec` at once and the loop is skipped. An error further on ends the
        // walk of this folder but keeps the paths gathered so far.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".ogg") continue;
            // Turns "recordings/audio/dolch/cat.ogg" back into "audio/dolch/cat", with '/' on
            // every platform, as content paths are written.
            std::string rel =
                it->path().lexically_relative(root).replace_extension().generic_string();
            if (validPath(rel)) out.push_back(std::move(rel));
        }
    }
    // Equal paths must be neighbours for unique() to drop them: a word recorded in both folders is
    // listed once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool Recordings::taking() const {
    return AudioCapture::current().capturing();
}

// Empty also when no take runs, so ask taking() to tell that from a take that goes well.
std::string Recordings::takeTrouble() {
    auto& capture = AudioCapture::current();
    if (!capture.capturing()) return {};
    capture.poll();
    return std::string(capture.trouble());
}

bool Recordings::startTake(std::string& error) {
    return AudioCapture::current().start(error);
}

// Once a take is running, each way out of here stops the capture, so the microphone is not left
// open after a refusal.
Recordings::Outcome Recordings::finishTake(std::string_view contentPath, Scope into) {
    auto& capture = AudioCapture::current();
    if (!capture.capturing()) return {false, std::string(AudioCapture::kNoMicrophone), 0};
    if (const std::string why = takeTrouble(); !why.empty()) {
        capture.stop();
        return {false, why, 0};
    }
    const std::vector<float> take = capture.stop();
    // The rate is asked for after stop(), so the capture must still know it then.
    return keep(contentPath, take, capture.rate(), into);
}

void Recordings::cancelTake() {
    if (auto& capture = AudioCapture::current(); capture.capturing()) capture.stop();
}

Recordings::Outcome Recordings::keep(std::string_view contentPath,
                                     const std::vector<float>& samples, int rate, Scope into) {
    if (!validPath(contentPath)) {
        Log::write("Recordings: no recording can be kept as '" + std::string(contentPath) + "'");
        return {false, "This cannot be recorded.", 0};
    }
    // An empty take or a rate of zero or less comes back as Silent, so the encoder is not reached
    // with either.
    const VoiceTake::Result shaped = VoiceTake::shape(samples, rate);
    if (shaped.verdict != VoiceTake::Verdict::Kept) {
        Log::write("Recordings: take for " + std::string(contentPath) +
                   " refused: " + std::string(VoiceTake::message(shaped.verdict)));
        return {false, std::string(VoiceTake::message(shaped.verdict)), 0};
    }
    std::string error;
    const auto bytes = OggVorbisWriter::encode(shaped.samples, rate, error);
    if (!bytes) {
        Log::write("Recordings: cannot encode " + std::string(contentPath) + ": " + error);
        return {false, "The recording could not be kept.", 0};
    }
    // Own and Family each give exactly one folder, so front() is the one meant. Family falls back
    // to the child's folder when there is no separate one.
    const fs::path where = folders(into == Scope::Family ? Scope::Family : Scope::Own).front();
    if (!AtomicFile::write(fileIn(where, contentPath), *bytes))
        return {false, "The recording could not be kept.", 0};
    ContentLoader::instance().forgetClips();
    // to_string() writes six decimals; the first four characters turn 0.843750 into "0.84".
    Log::write("Recordings: kept " + std::string(contentPath) + " (" +
               std::to_string(shaped.seconds).substr(0, 4) + " s)");
    return {true, "", shaped.seconds};
}

int Recordings::removeFrom(std::string_view contentPath, const std::vector<fs::path>& where) {
    if (!validPath(contentPath)) return 0;
    int n = 0;
    for (const fs::path& folder : where) {
        std::error_code ec;
        // A file that is not there gives false without an error, so it is neither counted nor
        // logged. A folder named twice in `where` counts once for the same reason.
        if (fs::remove(fileIn(folder, contentPath), ec)) ++n;
        if (ec)
            Log::write("Recordings: cannot delete " + std::string(contentPath) + ": " +
                       ec.message());
    }
    ContentLoader::instance().forgetClips();
    return n;
}

// With Heard both files go, and one deleted file is enough for true.
bool Recordings::remove(std::string_view contentPath, Scope scope) {
    return removeFrom(contentPath, folders(scope)) > 0;
}

int Recordings::removeEverywhere(std::string_view contentPath) {
    std::vector<fs::path> all = folders();
    all.insert(all.end(), others_.begin(), others_.end());
    return removeFrom(contentPath, all);
}

// Counts words, not files: one recorded in both folders adds 1 under Heard. The list is complete
// before the first deletion, so no folder is changed while it is being walked.
int Recordings::removeAll(Scope scope) {
    int n = 0;
    for (const auto& p : list(scope))
        if (remove(p, scope)) ++n;
    return n;
}

}  // namespace wp
