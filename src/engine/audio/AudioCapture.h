#pragma once
// Where a parent's takes come from. One take at a time: start() opens the microphone (or
// whatever stands for it), stop() closes it and hands over what was heard, as mono samples
// in -1..1 at rate(). Captures: capture/SdlAudioCapture (the window host's microphone),
// capture/FileAudioCapture (the headless host's --microphone FILE.wav); in the browser
// SdlAudioCapture too, where the page asks for the microphone. With none installed
// there is no microphone, and start() says so.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wp {

class AudioCapture {
  public:
    virtual ~AudioCapture() = default;

    virtual std::string_view name() const = 0;
    // Starts a take; false with `error` set (a sentence a parent can read) when none can be.
    virtual bool start(std::string& error) = 0;
    // Ends the take and returns its samples; empty when none was started.
    virtual std::vector<float> stop() = 0;
    virtual bool capturing() const = 0;
    // Frames per second of the samples stop() returns.
    virtual int rate() const = 0;
    // Why a take that started cannot go on (the browser was refused the microphone, which it
    // learns only after start() returned); empty while nothing is wrong.
    virtual std::string_view trouble() const { return {}; }
    // Called every frame while a take runs, for a capture that waits on something (the
    // browser's answer) before it opens its device.
    virtual void poll() {}

    // The installed capture; one that has no microphone when none was.
    static AudioCapture& current();
    static void install(std::unique_ptr<AudioCapture> capture);

    static constexpr std::string_view kNoMicrophone = "No microphone was found.";
    static constexpr std::string_view kRefused =
        "The microphone was not allowed. Allow it for this page in the browser, then try again.";
};

}  // namespace wp
