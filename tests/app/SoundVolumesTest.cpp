/*
 * Checks that the volume of each sound group takes effect when set, is kept in the preferences,
 * and is applied again after a simulated restart.
 */
#include "app/SoundVolumes.h"

#include "app/AppFixture.h"

namespace wp {
namespace {

using Group = SoundSource::Group;

struct SoundVolumesTest : test::AppFixture {
    void TearDown() override {
        // Group volumes are static, so they go back to full here or later tests would inherit
        // them.
        for (Group g : {Group::Music, Group::Voice, Group::Effects})
            SoundSource::setGroupVolume(g, 1);
        AppFixture::TearDown();
    }
};

TEST_F(SoundVolumesTest, VolumesAreKeptAcrossARestartAndAppliedAtStart) {
    EXPECT_FLOAT_EQ(SoundVolumes::kept(Group::Music), 1.0f) << "nothing kept: full volume";
    SoundVolumes::set(Group::Music, 0.25f);
    // Above full volume; it comes back as 1.0 after the restart.
    SoundVolumes::set(Group::Voice, 1.5f);
    SoundVolumes::set(Group::Effects, 0.0f);
    EXPECT_FLOAT_EQ(SoundSource::groupVolume(Group::Music), 0.25f) << "applied at once";

    // The next start: the store read again from its file, the groups back at full.
    for (Group g : {Group::Music, Group::Voice, Group::Effects}) SoundSource::setGroupVolume(g, 1);
    Stores::init(data_.path());
    SoundVolumes::applyKept();
    EXPECT_FLOAT_EQ(SoundSource::groupVolume(Group::Music), 0.25f);
    EXPECT_FLOAT_EQ(SoundSource::groupVolume(Group::Voice), 1.0f);
    EXPECT_FLOAT_EQ(SoundSource::groupVolume(Group::Effects), 0.0f);

    Stores::prefs().setInt("voiceVolume", 900);  // a damaged value
    // A stored number out of range reads as full volume.
    EXPECT_FLOAT_EQ(SoundVolumes::kept(Group::Voice), 1.0f);
}

}  // namespace
}  // namespace wp
