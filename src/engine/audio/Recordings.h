#pragma once
// The family's recordings of words and letters: one Ogg Vorbis file for each content path
// of a clip ("audio/dolch/cat" is kept as recordings/audio/dolch/cat.ogg in the data
// folder), found by the content loader before the built clip while recordings are in use.
// They never leave the device; each can be deleted, and all at once.
//
// Two folders: the playing child's, which goes when the child is removed, and the family's,
// whose recordings every child hears where their own folder has none. A word's recording is
// the child's when there is one, else the family's. Each operation names the folders it
// looks at (a Scope): what the child hears (both; deleting a word deletes both), the child's
// own, or the family's. A new take is kept in the child's folder or the family's.
//
// A take: startTake() opens the microphone, finishTake(path) closes it, shapes the take
// (VoiceTake) and keeps it, replacing an earlier recording of the same path only when the
// new take is kept.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/VoiceTake.h"

namespace wp {

class Recordings {
  public:
    static Recordings& instance();

    // Whose recordings: what the playing child hears (their own, else the family's), the
    // playing child's own, or the family's (every child's where they have none of their own).
    enum class Scope { Heard, Own, Family };

    // The folder new recordings are kept in; until set, "recordings" in the data folder.
    std::filesystem::path folder() const;
    void setFolder(std::filesystem::path folder);
    // The family's folder, played where folder() has no recording; none while empty.
    const std::filesystem::path& sharedFolder() const { return shared_; }
    // `others`: the folders of the children who are not playing, for removeEverywhere.
    void setFolders(std::filesystem::path own, std::filesystem::path shared,
                    std::vector<std::filesystem::path> others = {});

    // Whether the game plays recordings (the grown-ups' switch); off keeps the files.
    bool inUse() const { return inUse_; }
    void setInUse(bool on);

    // The recording to play for `contentPath`: none while not in use or when there is none.
    std::optional<std::filesystem::path> fileFor(std::string_view contentPath) const;
    bool has(std::string_view contentPath, Scope scope = Scope::Heard) const;
    // The recording of `contentPath` as a clip, in use or not; null when there is none.
    std::shared_ptr<const Clip> clipOf(std::string_view contentPath,
                                       Scope scope = Scope::Heard) const;
    // The content paths recorded, sorted.
    std::vector<std::string> list(Scope scope = Scope::Heard) const;

    struct Outcome {
        bool kept = false;
        std::string message;  // why not, for the parent: empty when kept
        double seconds = 0;
    };

    bool taking() const;
    // Why the take that runs cannot go on (the microphone was refused); empty when it can.
    // Checked every frame of a take.
    std::string takeTrouble();
    // False with the reason when the microphone cannot be opened.
    bool startTake(std::string& error);
    // Keeps the take in the child's folder (Own) or the family's (Family; Heard is Own).
    Outcome finishTake(std::string_view contentPath, Scope into = Scope::Own);
    // Ends a take and keeps nothing of it.
    void cancelTake();
    // Keeps `samples` (at `rate`) as the recording of `contentPath`, shaped first.
    Outcome keep(std::string_view contentPath, const std::vector<float>& samples, int rate,
                 Scope into = Scope::Own);

    bool remove(std::string_view contentPath, Scope scope = Scope::Heard);
    // Removes the recordings of `contentPath` of every child and the family's (a word the
    // family took off its list); how many.
    int removeEverywhere(std::string_view contentPath);
    int removeAll(Scope scope = Scope::Heard);

    // A path a recording may be kept under: lower-case letters, digits, '-' and '_' in
    // parts joined by '/', none empty.
    static bool validPath(std::string_view contentPath);

  private:
    Recordings() = default;
    // The folders of `scope`, the child's first.
    std::vector<std::filesystem::path> folders(Scope scope = Scope::Heard) const;
    // The file of `contentPath` in `scope` (for Heard, the one played): nullopt for none.
    std::optional<std::filesystem::path> found(std::string_view contentPath,
                                               Scope scope = Scope::Heard) const;
    int removeFrom(std::string_view contentPath, const std::vector<std::filesystem::path>& where);

    std::filesystem::path folder_;
    std::filesystem::path shared_;
    std::vector<std::filesystem::path> others_;
    bool inUse_ = true;
};

}  // namespace wp
