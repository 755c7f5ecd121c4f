// The window host's microphone fed by SDL's disk audio driver, which stands in for a sound
// card: a capture device reads raw samples in the format the capture opened it with (32-bit
// floats, mono, 22050 Hz) from the file SDL_DISKAUDIOFILEIN names, then silence.
#include "engine/audio/capture/SdlAudioCapture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/audio/Recordings.h"
#include "support/TakeFixtures.h"
#include "support/TempFolder.h"

using namespace wp;
using namespace wp::test;

namespace {

struct DiskDriver {
    TempFolder folder{"diskmic"};
    explicit DiskDriver(const std::vector<float>& samples) {
        const auto file = folder.path() / "mic.raw";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(samples.data()),
                   std::streamsize(samples.size() * sizeof(float)));
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);
        // No pause between reads: the take fills at once, up to its longest.
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        Recordings::instance().setFolders(folder.path() / "recordings", {});
    }
    ~DiskDriver() {
        for (const char* name :
             {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIODELAY", "SDL_DISKAUDIOFILE"})
            unsetenv(name);
        Recordings::instance().setFolders({}, {});
    }
};

}  // namespace

TEST(SdlAudioCaptureTest, ATakeFromTheDiskDriverIsTheFileThenSilenceUpToTenSeconds) {
    std::vector<float> said;
    addSilence(said, 0.5);
    addWord(said, 0.8, 0.4);
    addSilence(said, 0.5);
    DiskDriver disk(said);

    SdlAudioCapture mic;
    std::string error;
    ASSERT_TRUE(mic.start(error)) << error;
    EXPECT_TRUE(mic.capturing());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<float> take = mic.stop();
    EXPECT_FALSE(mic.capturing());

    ASSERT_EQ(take.size(), 220500u) << "10 s at 22050 Hz";
    for (size_t i : {size_t(0), size_t(11025 + 8820), said.size() - 1})
        EXPECT_EQ(take[i], said[i]) << "sample " << i;
    EXPECT_EQ(take[said.size()], 0.0f);
    EXPECT_EQ(take.back(), 0.0f);

    // Kept as a recording: the word and a little air.
    const auto out = Recordings::instance().keep("audio/dolch/cat", take, mic.rate());
    ASSERT_TRUE(out.kept) << out.message;
    EXPECT_NEAR(out.seconds, 0.9, 0.1);
}

TEST(SdlAudioCaptureTest, NoFileForTheDiskDriverIsNoMicrophone) {
    DiskDriver disk({});
    setenv("SDL_DISKAUDIOFILEIN", (disk.folder.path() / "none.raw").c_str(), 1);
    SdlAudioCapture mic;
    std::string error;
    EXPECT_FALSE(mic.start(error));
    EXPECT_EQ(error, "No microphone was found.");
    EXPECT_FALSE(mic.capturing());
    EXPECT_TRUE(mic.stop().empty());
}
