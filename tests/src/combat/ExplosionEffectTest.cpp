#include "tests/src/combat/CombatTestWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/audio/PointSoundManager.h"
#include "src/combat/ExplosionSFX.h"

#include <memory>

using namespace engine;
using Game::Audio::PointSoundManager;
using Game::Audio::TypeOfSound;
using Game::Combat::ExplosionSFX;

namespace {

// A silent mono clip of `seconds` at 8 kHz.
std::shared_ptr<AudioClip> Clip(float seconds)
{
    return std::make_shared<AudioClip>(1, 8000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000), 0));
}

// The explosion effect beside a point-sound manager whose sounds of the explosion kind are a 1.5 s clip at
// half volume, played by pooled sound objects.
class ExplosionEffectTest : public combat_testing::CombatTestWorld {
protected:
    ExplosionEffectTest()
    {
        GameObject* object = GameObject::Create("Effects");
        object->SetActive(false);
        sounds = object->AddComponent<PointSoundManager>();
        sounds->pointSound = Resources::LoadPrototype("Prefabs/PointSound");
        sounds->Volume = 0.8f;
        PointSoundManager::AudioClipConfig boom;
        boom.clip = Clip(1.5f);
        boom.volume = 0.5f;
        boom.type = TypeOfSound::Explosion;
        sounds->AudioClips.push_back(boom);
        explosion = object->AddComponent<ExplosionSFX>();
        object->SetActive(true);
    }

    int InUse(const std::string& pool) const
    {
        const auto* config = this->pool->GetConfig(pool);
        return config ? config->ItemsInUse() : 0;
    }

    PointSoundManager* sounds = nullptr;
    ExplosionSFX* explosion = nullptr;
};

TEST_F(ExplosionEffectTest, EachExplosionShowsItsOwnCopyForItsTimeAndPlaysItsSound)
{
    GameObject* flash = Resources::LoadPrototype("Prefabs/ExplosionFlash");
    explosion->Emit({1, 0, 0}, flash);
    Frames(50); // 1 s
    explosion->Emit({2, 0, 0}, flash);
    EXPECT_EQ(InUse("ExplosionFlash"), 2);
    EXPECT_EQ(explosion->ExplosionPrefab.Get(), flash);
    EXPECT_EQ(InUse("PointSound"), 2); // each sound object is out until its 1.5 s clip has played

    Frames(30); // 1.6 s
    EXPECT_EQ(InUse("PointSound"), 1);
    Frames(75); // 3.1 s after the first
    EXPECT_EQ(InUse("ExplosionFlash"), 1);
    Frames(50);
    EXPECT_EQ(InUse("ExplosionFlash"), 0);
    EXPECT_EQ(InUse("PointSound"), 0);
}

TEST_F(ExplosionEffectTest, ACustomSoundPlaysAtItsOwnVolume)
{
    explosion->Emit({0, 0, 0}, nullptr, Clip(0.5f), 0.5f);
    AudioSource* source = nullptr;
    ASSERT_EQ(pool->GetItemInUse<AudioSource>(std::span<AudioSource*>(&source, 1)), 1);
    EXPECT_NEAR(source->Volume(), 0.4f, 1e-6f); // the manager's 0.8 times the asked 0.5
    EXPECT_NEAR(source->Clip()->Length(), 0.5f, 1e-6f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(ExplosionEffectTest, AKindWithoutClipsPlaysNothingAndSaysSo)
{
    LogCapture log;
    sounds->PlaySoundAtPoint({0, 0, 0}, TypeOfSound::Fail);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong type"));
    EXPECT_EQ(InUse("PointSound"), 0);
}

} // namespace
