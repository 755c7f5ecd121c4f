#include "ads/CanvasCrossPromo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/content/DownloadDensity.h"
#include "engine/content/Picture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/ServiceAddresses.h"
#include "engine/platform/PictureCodec.h"
#include "engine/platform/Platform.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/Text.h"
#include "engine/store/DataFile.h"
#include "engine/store/Stores.h"

namespace wp {

// Binds the names used by the scene to members and operations; a changed string here no longer
// matches the scene's own field or operation of that name.
WP_COMPONENT(CanvasCrossPromo, t) {
    t.field("url", &CanvasCrossPromo::url)
        .field("AppID", &CanvasCrossPromo::AppID)
        .field("CrossPromoCanvas", &CanvasCrossPromo::CrossPromoCanvas)
        .field("btnReady", &CanvasCrossPromo::btnReady)
        .field("Background", &CanvasCrossPromo::Background)
        .field("Header", &CanvasCrossPromo::Header)
        .field("closebtn", &CanvasCrossPromo::closebtn)
        .field("MainHeadline", &CanvasCrossPromo::MainHeadline)
        .field("MainDownLoadBtn", &CanvasCrossPromo::MainDownLoadBtn)
        .field("WhiteLine", &CanvasCrossPromo::WhiteLine)
        .field("WhiteLineText", &CanvasCrossPromo::WhiteLineText)
        .field("Iconbg", &CanvasCrossPromo::Iconbg)
        .field("Icon", &CanvasCrossPromo::Icon)
        .field("IconName", &CanvasCrossPromo::IconName)
        .field("OnGplay", &CanvasCrossPromo::OnGplay);
    t.op("startShowing", &CanvasCrossPromo::startShowing)
        .op("OnDestroyClose", &CanvasCrossPromo::OnDestroyClose)
        .op("pressBtnLink", &CanvasCrossPromo::pressBtnLink);
}

// The position matters as well as the text: fillPanel takes indexes 0 to 6 for the fixed images,
// then pairs of background and icon from index 7 on. Index i belongs to the service's entry i + 1,
// so index 8 is "image9app2".
const std::array<const char*, CanvasCrossPromo::kEntries> CanvasCrossPromo::kNameKeys = {
    "image1Background",     "image2Header",    "image3CloseButton", "image4app1",
    "image5DownloadButton", "image6MidBanner", "image7MidTitle",    "image8GameBg",
    "image9app2",           "image10GameBg",   "image11app3",       "image12GameBg",
    "image13app4",          "image14GameBg",   "image15app5",       "image16GameBg",
    "image17app6",          "image18GameBg",   "image19app7",       "image20GameBg",
    "image21app8",          "image22GameBg",   "image23app9",       "image24GameBg",
    "image25app10",         "image26GameBg",   "image27app11",      "image28GameBg",
    "image29app12",         "image30GameBg",   "image31app13"};

namespace {

// Plain ASCII ranges, so the result does not depend on the locale. Dots and slashes fail, which
// keeps directory steps out of any name built from accepted characters.
bool isSafeNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// The first listed app's picture is entry 9 (index 8); each further app is two entries on.
int listedIconIndex(int k) {
    return 8 + 2 * k;
}

// Why a downloaded or kept picture may not be taken at all: not a PNG, larger than a full
// screen at the density it is made at, more than the panel has left, or not whole. Empty
// when it may; nothing is decoded to tell.
std::string refusal(const std::string& bytes, float density, std::size_t left, std::size_t& needs) {
    const auto size = PictureCodec::pngSize(bytes);
    if (!size) return "is not a PNG";
    const PictureLimits limits = DownloadDensity::limits(density);
    if (size->first > limits.maxWidth || size->second > limits.maxHeight)
        return "is " + std::to_string(size->first) + " x " + std::to_string(size->second) +
               " pixels; refused";
    needs = PictureCodec::decodedBytes(*size);
    if (needs > left)
        return "would take the panel over its " +
               std::to_string(CanvasCrossPromo::kMaxPanelBytes >> 20) + " MiB; refused";
    if (!PictureCodec::pngIntact(bytes)) return "does not decode";
    return "";
}

// A missing object, picture or Image component is passed over, so a scene that leaves one out
// still gets the rest of its panel.
void showPicture(const ObjectRef& target, const std::shared_ptr<const Picture>& picture) {
    if (!target || !picture) return;
    if (auto* image = target->getComponent<Image>()) image->setPicture(picture);
}

}  // namespace

// Text that is already fit comes back unchanged, which keeps file names readable and stable
// between runs. "Puzzle Fun" has a space, so it becomes "PuzzleFun-" and 8 hex digits. Empty text
// takes the second path too and yields only the dash and the digits.
std::string CanvasCrossPromo::safeNamePart(const std::string& text) {
    constexpr std::size_t kLongest = 64, kKept = 48;
    if (!text.empty() && text.size() <= kLongest &&
        std::all_of(text.begin(), text.end(), isSafeNameChar))
        return text;
    std::string kept;
    for (char c : text) {
        if (kept.size() >= kKept) break;
        if (isSafeNameChar(c)) kept.push_back(c);
    }
    // FNV-1a over every byte of the original text, so names that lose different characters
    // still name different files.
    std::uint32_t hash = 2166136261u;
    // Going through unsigned char keeps bytes above 127 from being sign-extended, so the hash, and
    // with it the file name, is the same on platforms with signed and unsigned char.
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    // Eight hex digits and the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return kept + "-" + hex;
}

// AppID "abc", name "Chess" and version "12" give "abc_Chess_v12.png". As the version is part of
// the name, a new description version looks for new files and so downloads its pictures again.
std::string CanvasCrossPromo::pictureFile(const std::string& name,
                                          const std::string& version) const {
    return safeNamePart(AppID) + "_" + safeNamePart(name) + "_v" + safeNamePart(version) + ".png";
}

// Doubles from 2 s: failures 1, 2, 3, 4 and 5 give 2, 4, 8, 16 and 32 s, and the sixth would give
// 64 but is cut to 60. The exponent stops at 16, so a long run of failures cannot overflow the
// power.
double CanvasCrossPromo::retryPause(int failures) {
    if (failures <= 0) return 0;
    const double pause = kFirstRetryPause * std::pow(2.0, std::min(failures - 1, 16));
    return std::min(pause, kLongestRetryPause);
}

void CanvasCrossPromo::onEnable() {
    MessageBus::add(msg::GoToLink, this, &CanvasCrossPromo::OnGoToLink);
}

void CanvasCrossPromo::onDisable() {
    MessageBus::remove(msg::GoToLink, this, &CanvasCrossPromo::OnGoToLink);
    for (auto& r : requests_) r->cancel();
    requests_.clear();
    for (auto& j : jobs_) j->cancel();
    jobs_.clear();
}

void CanvasCrossPromo::start() {
    if (CrossPromoCanvas) CrossPromoCanvas->setActive(false);
    if (btnReady) btnReady->setActive(false);
    UIObj.assign(kSlots, nullptr);
    AppName.assign(kSlots, std::string());
    panelBytes_ = 0;
    IsReady = false;
    saveImage = Platform::dataFolder();  // always ends in '/'
    startRoutine(OnCheckUpdate());
    startRoutine(OnStart(0));
}

// Remembers each request so that restartLoading and onDisable can cancel it. Finished ones are
// dropped first to keep the list short; a routine still reading its answer holds its own shared
// pointer, so dropping one here does not end it.
std::shared_ptr<HttpRequest> CanvasCrossPromo::fetch(const std::string& address) {
    std::erase_if(requests_, [](const auto& r) { return r->done() || r->cancelled(); });
    auto request = Http::get(address);
    requests_.push_back(request);
    return request;
}

// ---- the description -------------------------------------------------------------------

namespace {

// Text that is not JSON, or is JSON but not an object, gives nothing, the same as a missing key.
// Callers use this as their test of whether a description is usable at all.
std::optional<std::string> versionOf(const std::string& text) {
    const auto parsed = JsonText::parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return JsonText::at(*parsed, "lastNetworkUpdate");
}

// Keeps a text together with the version read from that same text, so the two are passed on as a
// pair.
struct Description {
    std::string text;
    std::string version;
};

// The description a finished download brought, or nothing (logged) when it failed, is too
// big to be one, or has no version.
std::optional<Description> downloaded(const HttpRequest& r, const char* what) {
    if (!r.ok()) {
        Log::write(std::string("CrossPromo: no description ") + what + " (" + r.error() + ")");
        return std::nullopt;
    }
    // The kept file is read back with this same limit, so the two must change together.
    if (r.text().size() > CanvasCrossPromo::kMaxDescriptionBytes) {
        Log::write("CrossPromo: a description of " + std::to_string(r.text().size()) +
                   " bytes; ignored");
        return std::nullopt;
    }
    auto version = versionOf(r.text());
    if (!version) {
        Log::write("CrossPromo: the description is not JSON with a \"lastNetworkUpdate\"");
        return std::nullopt;
    }
    return Description{r.text(), *version};
}

}  // namespace

Routine CanvasCrossPromo::OnCheckUpdate() {
    auto request = fetch(ServiceAddresses::of(url));
    while (!request->done()) co_await nextFrame();
    const auto got = downloaded(*request, "to check");
    if (!got) co_return;
    jsonVersion = got->version;
    // The ad configuration keeps its version under the same key, so an equal key alone does
    // not say that the kept file is this version: it may be the ad configuration's.
    if (jsonVersion == Stores::familyPrefs().getString(kVersionKey) && keptVersion() == jsonVersion)
        co_return;
    JsonString = got->text;
    // The version is stored only once its text is in the file, so the two never disagree.
    if (DataFile::write(cachePath(), got->text))
        Stores::familyPrefs().setString(kVersionKey, jsonVersion);
    else
        Log::write("CrossPromo: the description could not be kept");
}

Routine CanvasCrossPromo::OnStart(double pause) {
    if (pause > 0) co_await wait(pause);
    const std::string cache = cachePath();
    if (DataFile::exists(cache)) {
        const auto text = DataFile::read(cache, kMaxDescriptionBytes);
        const auto version = text ? versionOf(*text) : std::nullopt;
        if (version) {
            JsonString = *text;
            jsonVersion = *version;
            OnDoneDownloadJson();
            co_return;
        }
        Log::write("CrossPromo: the kept description does not read; fetching it again");
        DataFile::setAside(cache, "a cross-promotion description that does not read");
        Stores::familyPrefs().deleteKey(kVersionKey);
    }
    auto request = fetch(ServiceAddresses::of(url));
    while (!request->done()) co_await nextFrame();
    const auto got = downloaded(*request, "to show");
    if (!got) co_return;
    JsonString = got->text;
    jsonVersion = got->version;
    DataFile::write(cache, got->text);
    OnDoneDownloadJson();
}

// itemData must be set before any btn routine starts, since the lookups of names and addresses go
// through it. The picture loads run side by side, and one that finds its file does not wait for
// the others.
void CanvasCrossPromo::OnDoneDownloadJson() {
    itemData = JsonText::parse(JsonString);
    if (!section()) {
        Log::write("CrossPromo: the description has no section \"" + AppID + "\"");
        return;
    }
    for (int index = 0; index < kEntries; ++index) startRoutine(btn(index));
}

// A missing or unreadable file gives nothing, which compares unequal to any version, so
// OnCheckUpdate treats it as out of date and writes it anew.
std::optional<std::string> CanvasCrossPromo::keptVersion() const {
    const auto text = DataFile::read(cachePath(), kMaxDescriptionBytes);
    return text ? versionOf(*text) : std::nullopt;
}

// The pointer leads into itemData and holds only until that is assigned again, so callers look it
// up each time and do not keep it across a wait.
const nlohmann::json* CanvasCrossPromo::section() const {
    if (!itemData || !itemData->is_object()) return nullptr;
    auto it = itemData->find(AppID);
    if (it == itemData->end() || !it->is_object()) return nullptr;
    return &*it;
}

// Nothing means either that no section is loaded yet or that the key is absent; callers do not
// need to tell the two apart.
std::optional<std::string> CanvasCrossPromo::entryText(const std::string& key) const {
    const nlohmann::json* s = section();
    return s ? JsonText::at(*s, key) : std::nullopt;
}

// ---- one picture -----------------------------------------------------------------------

namespace {

// Counts a routine as running for as long as it lives, however it ends.
struct Counted {
    explicit Counted(int& count) : count_(count) { ++count_; }
    ~Counted() { --count_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

  private:
    int& count_;
};

}  // namespace

Routine CanvasCrossPromo::btn(int index) {
    const Counted running(loadsRunning_);
    const int n = index + 1;
    const auto name = entryText(kNameKeys[index]);
    if (!name) {
        Log::write(std::string("CrossPromo: the description has no \"") + kNameKeys[index] + "\"");
        co_return;
    }
    AppName[index] = *name;

    // The kept picture at the screen's density, else one kept at 2x; each is held as its
    // bytes and decoded when the panel first draws it.
    const auto keptFiles = DownloadDensity::choices(saveImage + pictureFile(*name, jsonVersion));
    for (const auto& kept : keptFiles) {
        if (!DataFile::exists(kept.address)) continue;
        const auto bytes = DataFile::read(kept.address);
        const std::string what = "the kept picture " + kept.address;
        std::size_t needs = 0;
        std::string no = bytes ? refusal(*bytes, kept.density, kMaxPanelBytes - panelBytes_, needs)
                               : std::string("does not read");
        std::shared_ptr<Picture> picture;
        if (no.empty())
            picture = PictureCodec::deferred(
                *bytes, kept.address, DownloadDensity::limits(kept.density), kept.density, no);
        if (picture) {
            panelBytes_ += needs;
            UIObj[index] = std::move(picture);
            co_return;
        }
        Log::write("CrossPromo: " + what + " " + no);
        // Not ours any more: put aside and fetched again below.
        DataFile::setAside(kept.address, "a cross-promotion picture that does not read");
    }

    const std::string given = entryText("image" + std::to_string(n) + "DownloadURL").value_or("");
    // A full http(s) address as it stands; anything else must be a plain path under the
    // service's base.
    std::string address = given;
    if (!Http::isFetchable(given)) address = ServiceAddresses::under(given).value_or("");
    const auto choices = DownloadDensity::choices(address);
    std::shared_ptr<PictureCodec::Decoded> got;
    std::string error;
    float density = 1;
    for (std::size_t c = 0; c < choices.size(); ++c) {
        auto request = fetch(choices[c].address);
        while (!request->done()) co_await nextFrame();
        error = request->error();
        // A picture at the screen's density that cannot be had: the one made at 2x then.
        if (!error.empty() && c + 1 < choices.size()) continue;
        if (!error.empty()) break;
        density = choices[c].density;
        const std::string what = "the picture of entry " + std::to_string(n);
        std::size_t needs = 0;
        if (const std::string no =
                refusal(request->text(), density, kMaxPanelBytes - panelBytes_, needs);
            !no.empty()) {
            Log::write("CrossPromo: " + what + " " + no);
        } else {
            panelBytes_ += needs;
            // Decoded and encoded again off the frame: what is kept is a clean PNG of ours.
            got = decodeOffTheFrame(request->text(), "crosspromo/" + std::to_string(n), true);
            while (!got->picture && got->error.empty()) co_await nextFrame();
            if (!got->picture) {
                panelBytes_ -= needs;
                Log::write("CrossPromo: " + what + " does not decode");
            }
        }
        if (!got || !got->picture) error = "a picture that is not a sane PNG";
        break;
    }
    std::shared_ptr<Picture> picture;
    if (got && got->picture) {
        // The clean copy is what the panel holds too; the pixels decoded to make it go.
        got->picture.reset();
        picture = PictureCodec::deferred(got->png, "crosspromo/" + std::to_string(n),
                                         DownloadDensity::limits(density), density, error);
    }
    if (!picture) {
        Log::write(error + " " + AppID + " " + given);
        restartWanted_ = true;
        co_return;
    }
    UIObj[index] = picture;
    // Kept under the name of the density it was made at.
    std::string file = keptFiles.back().address;
    for (const auto& kept : keptFiles)
        if (kept.density == density) file = kept.address;
    if (!DataFile::write(file, got->png))
        Log::write("CrossPromo: the picture of entry " + std::to_string(n) + " could not be kept");
}

std::shared_ptr<PictureCodec::Decoded> CanvasCrossPromo::decodeOffTheFrame(const std::string& bytes,
                                                                           const std::string& name,
                                                                           bool encodeAgain) {
    auto out = std::make_shared<PictureCodec::Decoded>();
    std::erase_if(jobs_, [](const auto& j) { return j->finished(); });
    jobs_.push_back(PictureCodec::decodeInBackground(bytes, name, {}, encodeAgain,
                                                     [out](PictureCodec::Decoded d) {
                                                         *out = std::move(d);
                                                         if (!out->picture && out->error.empty())
                                                             out->error = "no picture";
                                                     }));
    return out;
}

void CanvasCrossPromo::restartLoading() {
    stopAllRoutines();
    for (auto& r : requests_) r->cancel();
    requests_.clear();
    for (auto& j : jobs_) j->cancel();
    jobs_.clear();
    // Everything is loaded again (the kept pictures from their files), so nothing of this
    // attempt stays to count.
    UIObj.assign(kSlots, nullptr);
    panelBytes_ = 0;
    ++failures_;
    const double pause = retryPause(failures_);
    Log::write("CrossPromo: loading again in " + std::to_string(static_cast<int>(pause)) + " s");
    startRoutine(OnStart(pause));
}

// ---- each frame ------------------------------------------------------------------------

void CanvasCrossPromo::update(float) {
    // The other pictures of this attempt are let come and be kept first.
    if (restartWanted_ && loadsRunning_ == 0) {
        restartWanted_ = false;
        restartLoading();
    }
    if (!IsReady && UIObj.size() >= static_cast<std::size_t>(kEntries) &&
        std::all_of(UIObj.begin(), UIObj.begin() + kEntries,
                    [](const auto& p) { return p != nullptr; })) {
        IsReady = true;
        showing = false;
        failures_ = 0;
        if (OnGplay && btnReady) btnReady->setActive(true);
    }
    if (IsReady && showBtn && !showing) {
        fillPanel();
        showing = true;
    }
}

// Called only once IsReady is set, so the indexes used here hold pictures. The order of the fixed
// objects must follow entries 0 to 6 of kNameKeys.
void CanvasCrossPromo::fillPanel() {
    const ObjectRef* fixed[] = {&Background,      &Header,    &closebtn,     &MainHeadline,
                                &MainDownLoadBtn, &WhiteLine, &WhiteLineText};
    for (int i = 0; i < 7; ++i) showPicture(*fixed[i], UIObj[i]);
    // For k = 0 the background is slot 7 and the icon slot 8; for k = 11 they are 29 and 30. Each
    // list is checked for its own length, so a scene with fewer objects fills as many as it has.
    for (int k = 0; k < kListed; ++k) {
        const int icon = listedIconIndex(k);
        if (k < static_cast<int>(Iconbg.size())) showPicture(Iconbg[k], UIObj[icon - 1]);
        if (k < static_cast<int>(Icon.size())) showPicture(Icon[k], UIObj[icon]);
        if (k < static_cast<int>(IconName.size()) && IconName[k])
            if (auto* text = IconName[k]->getComponent<Text>()) text->text = AppName[icon];
    }
}

// ---- the controls ----------------------------------------------------------------------

void CanvasCrossPromo::startShowing() {
    showBtn = true;
    if (CrossPromoCanvas) CrossPromoCanvas->setActive(true);
}

// Leaves showing as it is, so opening the panel again does not fill it a second time.
void CanvasCrossPromo::OnDestroyClose() {
    showBtn = false;
    if (CrossPromoCanvas) CrossPromoCanvas->setActive(false);
}

// num is the service's entry number, counted from 1: 9 looks up "image9LinkURLGplay". A number
// without an entry gives an empty link and ends at the check below.
void CanvasCrossPromo::pressBtnLink(std::int32_t num) {
    linktogo = entryText("image" + std::to_string(num) + "LinkURLGplay").value_or("");
    Log::write(linktogo);
    // Only web links leave the app from here; nothing else is worth a grown-up's time.
    if (!Http::isFetchable(linktogo)) {
        Log::write("CrossPromo: entry " + std::to_string(num) + " has no web link");
        // Emptied so that a later GoToLink message finds nothing to open.
        linktogo.clear();
        return;
    }
    MessageBus::post(this, msg::ParentGate, std::string(msg::gate::CrossPromo));
}

// Acts on linktogo and ignores the number in the message. The link is tested again because the
// message can arrive when no tap has set one.
void CanvasCrossPromo::OnGoToLink(std::int32_t) {
    if (!Http::isFetchable(linktogo)) {
        Log::write("CrossPromo: no web link to open");
        return;
    }
    Platform::openAddress(linktogo);
}

}  // namespace wp
