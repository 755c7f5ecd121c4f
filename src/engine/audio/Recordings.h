#pragma once
// The family's recordings of words and letters: one Ogg Vorbis file for each content path
// of a clip ("audio/dolch/cat" is kept as recordings/audio/dolch/cat.ogg in the data
// folder), found by the content loader before the built clip while recordings are in use.
// They never leave the device; each can be deleted, and all at once.
//
// Two folders: the playing child's, where new takes are kept and which goes when the child
// is removed, and the family's, kept from before there were children, whose recordings every
// child hears where their own folder has none. A word's recording is the child's when there
// is one, else the family's; deleting a word (or all) deletes what this child hears, both.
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
    bool has(std::string_view contentPath) const;
    // The recording of `contentPath` as a clip, in use or not; null when there is none.
    std::shared_ptr<const Clip> clipOf(std::string_view contentPath) const;
    // The content paths recorded, sorted.
    std::vector<std::string> list() const;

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
    Outcome finishTake(std::string_view contentPath);
    // Ends a take and keeps nothing of it.
    void cancelTake();
    // Keeps `samples` (at `rate`) as the recording of `contentPath`, shaped first.
    Outcome keep(std::string_view contentPath, const std::vector<float>& samples, int rate);

    bool remove(std::string_view contentPath);
    // Removes the recordings of `contentPath` of every child and the family's (a word the
    // family took off its list); how many.
    int removeEverywhere(std::string_view contentPath);
    int removeAll();

    // A path a recording may be kept under: lower-case letters, digits, '-' and '_' in
    // parts joined by '/', none empty.
    static bool validPath(std::string_view contentPath);

  private:
    Recordings() = default;
    // The folders looked in, the child's first.
    std::vector<std::filesystem::path> folders() const;
    // The file of `contentPath` that is played: nullopt when neither folder has one.
    std::optional<std::filesystem::path> found(std::string_view contentPath) const;
    int removeFrom(std::string_view contentPath, const std::vector<std::filesystem::path>& where);

    std::filesystem::path folder_;
    std::filesystem::path shared_;
    std::vector<std::filesystem::path> others_;
    bool inUse_ = true;
};

}  // namespace wp
