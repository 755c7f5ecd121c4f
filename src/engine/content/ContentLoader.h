#pragma once
// Loads everything the game addresses by content path without extension, relative to the
// content root: pictures (.png), clips (.ogg, then .wav), JSON (.json: scenes, prefabs,
// animation sets) and word lists (.txt). A missing picture or clip is an empty slot (never
// null) and one log line per path.
//
// Pictures come at the density the screen asked for (setDensity): a picture at 1x is the
// file NAME@1x.png, at 2x NAME.png; when the file of the density asked for is missing the
// other is used. Every picture asked for is held by the scene being built (or, outside a
// build, the active scene) until that scene goes; the cache itself only remembers pictures
// something still holds, so a picture no scene uses any more is freed.
//
// The root is, in order: the folder given with --content, a `content` folder beside the
// binary, share/wordpets/content of the prefix the binary is installed in, the build
// tree's content folder.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/content/Picture.h"

namespace wp {

class Scene;

class ContentLoader {
  public:
    static ContentLoader& instance();

    // Uses `dir` as the root from now on (and forgets the cache). A folder that does not
    // exist is refused with a log line and the search below is used instead.
    bool setRoot(const std::filesystem::path& dir);
    // Finds the root by the usual search; called on first use when no root was set.
    void locateRoot();
    // The folders searched, in order (for --help and the log).
    static std::vector<std::filesystem::path> candidateRoots();
    const std::filesystem::path& root();

    std::shared_ptr<const Picture> picture(std::string_view path);
    // 1 (pictures at 100 px a world unit) or 2 (200 px); pictures already loaded stay as
    // they are until their scene goes.
    void setDensity(int density);
    int density() const { return density_; }
    // Whether a scene's preload decodes its pictures' pixels (a host that draws every frame)
    // or only reads their sizes (the headless host, which draws for screenshots alone).
    void setDecodeOnPreload(bool on) { decodeOnPreload_ = on; }
    bool decodeOnPreload() const { return decodeOnPreload_; }
    // The scene that holds the pictures asked for from now on (a scene being built); null
    // goes back to the active scene of the World.
    void setBuildingScene(Scene* scene) { building_ = scene; }
    // A clip; a recording the family made for the path (Recordings) comes before the file.
    std::shared_ptr<const Clip> clip(std::string_view path);
    // Drops the cached clips, so the next ask finds a recording made or deleted since.
    void forgetClips();
    // A parsed JSON file; nullopt (after a log line) when missing or malformed.
    std::optional<nlohmann::json> json(std::string_view path);
    // A parsed prefab, cached; null (after a log line) when missing or malformed.
    std::shared_ptr<const nlohmann::json> prefab(std::string_view path);
    // A settings file (.json): one object whose members are texts. Each member is read as
    // its text form (JsonText); a member that is not a string or a number is left out with a
    // log line. nullopt (after a log line) when the file is missing, malformed or no object.
    std::optional<std::map<std::string, std::string, std::less<>>> settings(std::string_view path);
    // A text file (word lists); nullopt (after a log line) when missing.
    std::optional<std::string> text(std::string_view path);

    // The file for a content path with the given extension (".png"), trying the exact path
    // first and then, once, a case-insensitive match of every part. Silent when missing.
    std::optional<std::filesystem::path> resolve(std::string_view path, std::string_view ext);
    // Whether `dir` is a built content tree (it has the scenes/ folder every game needs).
    static bool holdsContent(const std::filesystem::path& dir);

    // Drops every cached picture, clip, prefab and resolved path (objects still holding a
    // picture or clip keep theirs).
    void clearCache();

    // Lets go of the decoded pixels of content pictures that have not been made into a
    // texture: ones a scene preloaded but did not show as it started (the pieces of games
    // not being played). They are decoded again if they are ever shown. Returns how many.
    size_t releaseUndrawnPixels();

  private:
    ContentLoader() = default;
    std::optional<std::filesystem::path> findFile(std::string_view path, std::string_view ext);
    std::shared_ptr<const Clip> loadClip(const std::string& path);
    std::shared_ptr<const Picture> loadPicture(const std::string& path);

    std::filesystem::path root_;
    bool located_ = false;
    std::map<std::string, std::optional<std::filesystem::path>, std::less<>> resolved_;
    std::map<std::string, std::weak_ptr<const Picture>, std::less<>> pictures_;
    int density_ = 2;
    bool decodeOnPreload_ = false;
    Scene* building_ = nullptr;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> prefabs_;
};

}  // namespace wp
