#pragma once
// The game in a web page: the window host drawing into the page's canvas, with the frames
// driven by the browser (one a display refresh), the data folder on the browser's lasting
// storage, links opened in a new tab, and, when the page's address has ?control=1, the
// control protocol of the headless host in the page (wordpets.control(line)). With
// ?frame-stats=1 the frame figures (--frame-stats) go to the console every 600 frames.
//
// Under control the page's own clock runs the game: `advance S` runs frames of 1/60 s of
// virtual time at once, as in the headless host, and the browser's frames only draw them.
#include <memory>
#include <string>

#include "engine/host/ControlSession.h"
#include "engine/host/HostControl.h"
#include "engine/host/WindowHost.h"

namespace wp {

class BrowserHost : public WindowHost {
  public:
    // Where the page keeps the lasting data folder and puts the packed content.
    static constexpr const char* kDataFolder = "/data";
    static constexpr const char* kContentFolder = "/content";

    // Starts the game and hands its frames to the browser; returns at once, the page goes on.
    static int run(const HostOptions& options);
    // The running host (nullptr before run).
    static BrowserHost* current();

    // One line of the control protocol and its answer line; an error answer unless the page
    // was opened with ?control=1.
    std::string control(const std::string& line);

    BrowserHost(const HostOptions& options, bool controlled);
    ~BrowserHost() override;

  protected:
    int loop() override;
    void worldCreated() override;
    void worldEnding() override;

  private:
    static void browserFrame(void* host);
    static constexpr long kFramesBetweenFigures = 600;

    long frames_ = 0;
    std::unique_ptr<HostControl> control_;
    std::unique_ptr<ControlSession> session_;
};

}  // namespace wp
