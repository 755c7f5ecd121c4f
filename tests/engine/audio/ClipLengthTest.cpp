/*
 * Checks that a clip's length follows from the sample count and rate of the file on disk, for WAV
 * and Ogg Vorbis alike, and that unreadable files give empty clips. The tests write their own
 * files into a temporary content folder and load them through ContentLoader by a path without
 * extension, so the loader has to choose the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/ClipReader.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "support/TempContent.h"

using namespace wp;

namespace {

// Only the shell's exit status counts, 0 when the tool is found; its output is thrown away.
bool haveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct Shape {
    std::uint32_t frames, rate;
    std::uint16_t channels;
};
// From one frame, about 0.00002 s at 48000 Hz, to 100003 frames at 16000 Hz, 6.2501875 s: lengths
// that rounding to milliseconds would spoil.
const Shape kShapes[] = {{22050, 22050, 1}, {12345, 44100, 2}, {1, 48000, 1}, {100003, 16000, 1}};

}  // namespace

// The game waits a clip's length before the next clip, so the length must be the file's
// own sample count over its rate, exactly.
TEST(ClipLengthTest, WavLengthsAreExactToTheSample) {
    test::TempContent content;
    int i = 0;
    for (const Shape& s : kShapes) {
        const std::string path = "audio/wav" + std::to_string(i++);
        content.writeWav(path + ".wav", s.frames, s.rate, s.channels);
        auto clip = ContentLoader::instance().clip(path);
        SCOPED_TRACE(path);
        ASSERT_FALSE(clip->empty());
        EXPECT_EQ(clip->frames, s.frames);
        EXPECT_EQ(clip->rate, static_cast<int>(s.rate));
        EXPECT_EQ(clip->channels, s.channels);
        // Exact comparison works because the expected value is the same division in double.
        EXPECT_EQ(clip->length, double(s.frames) / double(s.rate));
    }
}

TEST(ClipLengthTest, OggLengthsAreExactToTheSampleAndPreferredOverWav) {
    if (!haveTool("oggenc")) GTEST_SKIP() << "oggenc is not installed";
    test::TempContent content;
    int i = 0;
    for (const Shape& s : kShapes) {
        const std::string path = "audio/ogg" + std::to_string(i++);
        // Named .src.wav so that it is not the .wav beside the .ogg under the clip's path.
        const auto wav = content.writeWav(path + ".src.wav", s.frames, s.rate, s.channels);
        const auto ogg = content.root() / (path + ".ogg");
        const std::string cmd = "oggenc -Q -o '" + ogg.string() + "' '" + wav.string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // Its 10 frames match no shape, so picking it would fail the frame check.
        content.writeWav(path + ".wav", 10, 8000, 1);  // the .ogg beside it wins
        auto clip = ContentLoader::instance().clip(path);
        SCOPED_TRACE(path);
        ASSERT_FALSE(clip->empty());
        EXPECT_EQ(clip->file.extension(), ".ogg");
        EXPECT_EQ(clip->frames, s.frames);
        EXPECT_EQ(clip->length, double(s.frames) / double(s.rate));
    }
}

TEST(ClipLengthTest, UnreadableFilesAreEmptyClipsWithALogLine) {
    test::TempContent content;
    content.write("audio/garbage.wav", "RIFF not really a wave file");
    content.write("audio/notogg.ogg", "OggS\0\0\0");
    LogCapture log;
    EXPECT_TRUE(ContentLoader::instance().clip("audio/garbage")->empty());
    EXPECT_TRUE(ContentLoader::instance().clip("audio/notogg")->empty());
    EXPECT_TRUE(log.contains("audio/garbage"));
    EXPECT_TRUE(log.contains("audio/notogg"));
    std::string error;
    EXPECT_FALSE(ClipReader::readOgg({'O', 'g', 'g', 'S'}, error));
}
