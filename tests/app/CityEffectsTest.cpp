// The hero's looks in the city: speed lines while he sprints.
#include "src/character/SpeedEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include "support/TestProfile.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(CityEffectsTest, SpeedLinesShowWhileTheHeroSprints)
{
    Paths::SetDataDirectory(CITY_ASSETS_DIR);
    Layers::LoadDefaultTable();
    {
        TestProfile profile;
        Runtime runtime;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Game").IsValid());
        runtime.StepFrames(5, 1.0f / 60.0f);
        GameObject* rig = GameObject::Find("GameCamera/Rig/SpeedEffect");
        ASSERT_NE(rig, nullptr);
        GameObject* root = &rig->transform().Find("RootLines")->gameObject();
        EXPECT_FALSE(root->ActiveSelf());
        Input::SimulateKey(KeyCode::W, true);
        Input::SimulateKey(KeyCode::LeftShift, true);
        runtime.StepFrames(120, 1.0f / 60.0f);
        auto* effect = rig->GetComponent<Game::Character::SpeedEffect>();
        EXPECT_GT(effect->CurrentPlayerVelSqr(), 25.0f);
        EXPECT_TRUE(root->ActiveSelf());
        EXPECT_TRUE(rig->GetComponent<Camera>()->Enabled());
        Input::SimulateKey(KeyCode::W, false);
        Input::SimulateKey(KeyCode::LeftShift, false);
        runtime.StepFrames(60, 1.0f / 60.0f);
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_FALSE(rig->GetComponent<Camera>()->Enabled());
    }
    Paths::SetDataDirectory({});
}

} // namespace
