#pragma once
// A microphone fed from a WAV file, for the headless host (--microphone FILE.wav): every
// take is the file from its start, read afresh each time a take starts, mixed to mono.
#include <filesystem>

#include "engine/audio/AudioCapture.h"

namespace wp {

class FileAudioCapture : public AudioCapture {
  public:
    explicit FileAudioCapture(std::filesystem::path file) : file_(std::move(file)) {}

    std::string_view name() const override { return "file"; }
    bool start(std::string& error) override;
    std::vector<float> stop() override;
    bool capturing() const override { return capturing_; }
    int rate() const override { return rate_; }

    // The samples of a WAV file as mono floats and its rate; false with `error` set.
    static bool readWav(const std::filesystem::path& file, std::vector<float>& out, int& rate,
                        std::string& error);

  private:
    std::filesystem::path file_;
    std::vector<float> take_;
    int rate_ = 22050;
    bool capturing_ = false;
};

}  // namespace wp
