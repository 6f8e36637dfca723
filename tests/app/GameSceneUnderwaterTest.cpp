// The underwater look in the city: the hero's surface sensor reports the river's surface, and the camera
// that follows him below it turns the view to water; back on the street the scene's fog returns.
#include "src/camera/UnderwaterEffect.h"
#include "src/character/physics/DontGoThroughThings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"

#include "support/TestProfile.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::GlobalComponent::UnderwaterEffect;

namespace {

TEST(GameSceneUnderwaterTest, TheViewTurnsToWaterWhileTheCameraIsBelowTheRiverAndBackAfterEveryDive)
{
    Paths::SetDataDirectory(CITY_ASSETS_DIR);
    Layers::LoadDefaultTable();
    {
        TestProfile profile;
        Runtime runtime;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Game").IsValid());
        runtime.StepFrames(5, 1.0f / 30.0f);
        UnderwaterEffect* effect = UnderwaterEffect::Instance();
        ASSERT_NE(effect, nullptr);
        Transform& hero = GameObject::Find("Hero")->transform();
        // Placed by hand as the game's teleport places him: the tunnelling guard is told of the jump.
        auto* guard = hero.gameObject().GetComponent<Game::Character::DontGoThroughThings>();
        ASSERT_NE(guard, nullptr);
        Transform& camera = GameObject::Find("GameCamera/Rig")->transform();
        const Vector3 street = hero.Position();
        const Color sceneFog = RenderSettings::FogColor();
        const bool sceneFogOn = RenderSettings::Fog();
        for (int dive = 0; dive < 2; ++dive) {
            SCOPED_TRACE(dive);
            // Mid-river, between two bridges, near the bed: the surface lies at -1.5.
            hero.SetPosition({0, -5, 200});
            guard->SetPrevPostion();
            Physics::SyncTransforms();
            bool under = false;
            for (int frame = 0; frame < 30 && !under; ++frame) {
                runtime.Step(1.0f / 30.0f);
                camera.SetPosition({0, -4, 196}); // the view held under the surface
                under = effect->EffectEnabled();
            }
            EXPECT_TRUE(under);
            EXPECT_NEAR(effect->Depth(), -1.5f, 0.05f);
            EXPECT_EQ(RenderSettings::FogColor(), effect->FogColor);
            hero.SetPosition(street);
            guard->SetPrevPostion();
            Physics::SyncTransforms();
            runtime.StepFrames(30, 1.0f / 30.0f);
            EXPECT_FALSE(effect->EffectEnabled());
            EXPECT_EQ(RenderSettings::Fog(), sceneFogOn);
            EXPECT_EQ(RenderSettings::FogColor(), sceneFog);
        }
    }
    Paths::SetDataDirectory({});
}

} // namespace
