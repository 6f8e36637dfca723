#include "src/audio/SoundManager.h"
#include "src/core/BaseProfile.h"
#include "tests/src/core/BaseProfileTestStore.h"

using Game::Audio::SoundManager;

namespace {

using SoundManagerTest = BaseProfileTestStore;

TEST_F(SoundManagerTest, ReadsTheStoredSoundVolumeFullWhenUnset)
{
    EXPECT_EQ(SoundManager().GetSoundValue(), 1.0f);
    Game::BaseProfile::SoundVolume(0.4f);
    EXPECT_FLOAT_EQ(SoundManager().GetSoundValue(), 0.4f);
}

} // namespace
