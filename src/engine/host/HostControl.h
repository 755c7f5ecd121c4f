#pragma once
// What the control protocol drives on a host: virtual time in steps of 1/60 s, the pointer
// in world units, clicks on named objects, the object listing, the trace and screenshots.
// The headless host reads the commands from standard input; the browser host takes them
// from the page (with ?control=1 in its address).
#include <memory>

#include "engine/host/ControlTarget.h"
#include "engine/host/TraceRecorder.h"

namespace wp {

class Host;

class HostControl : public ControlTarget {
  public:
    // Made before the host starts, so the start-up log is in the first trace.
    explicit HostControl(Host& host);
    ~HostControl() override;
    HostControl(const HostControl&) = delete;
    HostControl& operator=(const HostControl&) = delete;

    // The host calls these around its World's life.
    void worldCreated();
    void worldEnding();

    double advance(double seconds) override;
    void frame() override;
    void pointerDown(Vec2 world) override;
    void pointerMove(Vec2 world) override;
    void pointerUp() override;
    std::optional<ClickAim> aimClick(const std::string& name, std::string& error) override;
    bool key(const std::string& name, bool& quit, std::string& error) override;
    nlohmann::ordered_json objects() override;
    nlohmann::ordered_json trace() override;
    bool screenshot(const std::string& file, bool texts, std::string& error) override;

  private:
    Host& host_;
    TraceRecorder recorder_;
    long long frames_ = 0;         // frames run so far
    long long drawnAtFrame_ = -1;  // when the last screenshot drew
};

}  // namespace wp
