#pragma once
// The cross-promotion panel: the maker's other apps, shown from a description and 31
// pictures downloaded from the cross-promotion service and kept in the data folder. Nothing
// of the panel ships with the game; the open button appears only once every picture is here.
//
//   start          panel and open button hidden, 32 empty picture slots
//   side by side:  the version check (OnCheckUpdate): a new "lastNetworkUpdate" on the
//                  server (one that differs from "jsonversion" or from the kept file's) is
//                  written to "crosspromo.json" and stored in "jsonversion", for the next
//                  start; and the description load (OnStart): the cached file, or
//                  the download when there is none, then one picture load per entry 0..30
//   picture load   the name of the entry; the picture from its file
//                  AppID_name_vVERSION.png, or downloaded and written there; a failed
//                  download stops everything once the other loads have ended (what came is
//                  kept) and starts the loading again after a pause that grows (2 s, 4 s,
//                  ... at most 60 s) while it keeps failing
//   each frame     all 31 pictures here -> IsReady, the open button shows (when OnGplay);
//                  asked to open and not yet filled -> the 31 images and 12 names are filled
//                  once; they stay filled across closing and opening
//   an app tapped  pressBtnLink(N) keeps the entry's store link and asks the parent gate
//                  ("PARENTGATE" "CROSSPROMO"); "OnGoToLink" opens it
//
// Everything downloaded is checked: a description of at most 256 KiB holding an object for
// AppID; every file name made of its text is reduced to letters, digits, '-' and '_' (with
// a short hash of the original when anything had to go), so it names a file in the data
// folder and nowhere else; a picture is a whole PNG (checked chunk by chunk) of at most a
// full screen at its density, 1920 x 1080 pixels at 2x (read from its header before
// decoding; no place of the panel needs more), and all of them together take at most
// kMaxPanelBytes decoded (the panel's own take 19 MB at 2x), or the load has failed; only
// http and https store links are opened. Pictures come at the screen's density
// (DownloadDensity: on a 1x screen NAME@1x.png, kept as ..._vVERSION@1x.png). A download
// is decoded and encoded again off the frame, on the engine's worker, so what is kept is a
// clean PNG of ours; the panel holds every picture as its PNG bytes and decodes it when it
// first draws it.
//
// Scene fields: "url" (a service name of the services file, or a full address), "AppID",
// "CrossPromoCanvas", "btnReady", "Background", "Header", "closebtn", "MainHeadline",
// "MainDownLoadBtn", "WhiteLine", "WhiteLineText" (objects with an Image), "Iconbg", "Icon"
// (12 objects with an Image each), "IconName" (12 objects with a Text), "OnGplay".
// Operations: startShowing, OnDestroyClose, pressBtnLink (int: the entry number N).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonText.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/PictureCodec.h"

namespace wp {

struct Picture;
class HttpRequest;

class CanvasCrossPromo : public Component {
  public:
    static constexpr int kEntries = 31;
    static constexpr int kSlots = 32;
    static constexpr int kListed = 12;
    static constexpr const char* kCacheFile = "crosspromo.json";
    static constexpr const char* kVersionKey = "jsonversion";
    static constexpr std::size_t kMaxDescriptionBytes = 256 * 1024;
    static constexpr std::size_t kMaxPanelBytes = 32u << 20;
    static constexpr double kFirstRetryPause = 2, kLongestRetryPause = 60;

    // The name key of each entry, by entry index.
    static const std::array<const char*, kEntries> kNameKeys;

    // Set on the scene.
    std::string url;
    std::string AppID;
    ObjectRef CrossPromoCanvas;
    ObjectRef btnReady;
    ObjectRef Background, Header, closebtn, MainHeadline, MainDownLoadBtn, WhiteLine, WhiteLineText;
    std::vector<ObjectRef> Iconbg;
    std::vector<ObjectRef> Icon;
    std::vector<ObjectRef> IconName;
    bool OnGplay = true;

    // Set by the code.
    std::string JsonString;
    std::optional<nlohmann::json> itemData;
    std::string jsonVersion;
    std::string saveImage;
    std::vector<std::shared_ptr<const Picture>> UIObj;
    std::vector<std::string> AppName;
    std::string linktogo;
    bool IsReady = false;
    bool showBtn = false;
    bool showing = false;

    void startShowing();
    void OnDestroyClose();
    void pressBtnLink(std::int32_t num);
    void OnGoToLink(std::int32_t);

    // The picture file of an entry: AppID + "_" + name + "_v" + version + ".png", each part
    // made safe for a file name (see safeNamePart).
    std::string pictureFile(const std::string& name, const std::string& version) const;
    // `text` as it stands when it is 1..64 letters, digits, '-' or '_'; otherwise the safe
    // characters of it (at most 48) followed by '-' and 8 hex digits of a hash of the text,
    // so two different unsafe texts do not share a file.
    static std::string safeNamePart(const std::string& text);
    // How long the loading waits before its next attempt after `failures` failed ones.
    static double retryPause(int failures);

    void onEnable() override;
    void start() override;
    void update(float dt) override;
    void onDisable() override;

  private:
    Routine OnCheckUpdate();
    Routine OnStart(double pause);
    Routine btn(int index);
    void OnDoneDownloadJson();
    void fillPanel();
    void restartLoading();
    const nlohmann::json* section() const;
    // The version of the kept description file, if there is one that reads.
    std::optional<std::string> keptVersion() const;
    std::optional<std::string> entryText(const std::string& key) const;
    std::string cachePath() const { return saveImage + kCacheFile; }
    std::shared_ptr<HttpRequest> fetch(const std::string& address);
    // The outcome of a decode on the worker, filled in on a later frame (picture or error).
    std::shared_ptr<PictureCodec::Decoded> decodeOffTheFrame(const std::string& bytes,
                                                             const std::string& name,
                                                             bool encodeAgain);

    std::vector<std::shared_ptr<HttpRequest>> requests_;
    std::vector<std::shared_ptr<BackgroundJobs::Job>> jobs_;
    std::size_t panelBytes_ = 0;  // decoded bytes of the pictures loaded or being decoded
    int loadsRunning_ = 0;        // picture loads (btn) not yet ended
    bool restartWanted_ = false;
    int failures_ = 0;
};

}  // namespace wp
