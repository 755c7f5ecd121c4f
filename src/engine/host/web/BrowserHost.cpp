#include "engine/host/web/BrowserHost.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Platform.h"
#include "engine/store/AtomicFile.h"

// The page's side, in host.js.
extern "C" {
int wp_page_asks_for(const char* name);
void wp_first_frame();
void wp_sdl_needs();
int wp_persist_file(const char* path);
int wp_restore_journal();
void wp_open_in_new_tab(const char* address);
}

namespace wp {

namespace {

std::unique_ptr<BrowserHost>& running() {
    static std::unique_ptr<BrowserHost> host;
    return host;
}

}  // namespace

int BrowserHost::run(const HostOptions& given) {
    wp_sdl_needs();
    HostOptions options = given;
    options.frameStats = options.frameStats || wp_page_asks_for("frame-stats") != 0;
    if (!options.dataDir) options.dataDir = kDataFolder;
    if (options.content.empty()) options.content = kContentFolder;
    if (!useDataFolder(options)) {
        Log::write(std::string("Host: cannot use the data folder ") + *options.dataDir);
        return 2;
    }
    if (const int restored = wp_restore_journal(); restored > 0)
        Log::write("Host: " + std::to_string(restored) +
                   " stored files put back from the page's journal");
    AtomicFile::setPersistFunction(
        [](const std::filesystem::path& path) { return wp_persist_file(path.c_str()) != 0; });
    Platform::setAddressHandler([](const std::string& address) {
        Trace::emit({{"kind", "url"}, {"address", address}});
        wp_open_in_new_tab(address.c_str());
        return true;
    });

    auto& host = running();
    host = std::make_unique<BrowserHost>(options, wp_page_asks_for("control") != 0);
    if (!host->start()) {
        host->stop();
        return 1;
    }
    return host->loop();
}

BrowserHost* BrowserHost::current() {
    return running().get();
}

BrowserHost::BrowserHost(const HostOptions& options, bool controlled) : WindowHost(options) {
    // The page's canvas takes the keys only while it has the focus, so the page's own
    // controls keep theirs.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (controlled) {
        control_ = std::make_unique<HostControl>(*this);
        session_ = std::make_unique<ControlSession>(*control_);
        ignorePointer(true);
        // Virtual time stays exact, as in the headless host.
        finishJobsEachFrame_ = true;
        Log::write("Host: under control from the page (virtual time; the page takes no touches)");
    }
}

BrowserHost::~BrowserHost() {
    stop();
}

void BrowserHost::worldCreated() {
    WindowHost::worldCreated();
    if (control_) control_->worldCreated();
}

void BrowserHost::worldEnding() {
    if (control_) control_->worldEnding();
}

int BrowserHost::loop() {
    // Frames at the display's refresh, as the browser schedules them; this returns at once
    // and the page keeps the game running.
    emscripten_set_main_loop_arg(&BrowserHost::browserFrame, this, 0, 0);
    return 0;
}

void BrowserHost::browserFrame(void* self) {
    auto* host = static_cast<BrowserHost*>(self);
    // Under control only the page's commands move the game on.
    if (!host->runFrame(!host->control_)) {
        emscripten_cancel_main_loop();
        return;
    }
    if (host->frames_++ == 0) wp_first_frame();
    // A page is never quit: the figures go to the console every few seconds instead.
    if (host->options_.frameStats && host->frames_ % kFramesBetweenFigures == 0)
        host->logFrameStats();
}

std::string BrowserHost::control(const std::string& line) {
    if (!session_) return R"({"ok":false,"error":"the page was not opened with ?control=1"})";
    return session_->reply(line);
}

}  // namespace wp

// The page's entry for wordpets.control(line).
extern "C" EMSCRIPTEN_KEEPALIVE const char* wordpets_control(const char* line) {
    static std::string answer;
    wp::BrowserHost* host = wp::BrowserHost::current();
    answer = host ? host->control(line ? line : "")
                  : std::string(R"({"ok":false,"error":"the game has not started"})");
    return answer.c_str();
}
